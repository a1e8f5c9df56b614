#pragma once

#include "engine/core/DateTime.h"

#include <string_view>

/// Whether a creature has its birthday: the one rule by which every view marks birthdays.
namespace Verant::Pomlet::Birthday {

/// Whether a creature born on `localBirthDate` has its birthday on the day of `today`: from the year after its birth,
/// the day it turns one, on. One born on 29 February has it on 1 March in common years.
bool IsBirthdayOn(Engine::DateTime localBirthDate, Engine::DateTime today);

/// Whether it is the creature's birthday now, in the zone of the offset `timeSpan` ("+09:00"), or the device's when
/// the text is no offset.
bool IsBirthday(Engine::DateTime localBirthDate, std::string_view timeSpan);

} // namespace Verant::Pomlet::Birthday
