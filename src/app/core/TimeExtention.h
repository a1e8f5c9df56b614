#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

namespace Verant::Pomlet {

/// How a remaining or an elapsed time is worded. Combine them with `|`.
enum class FormatTimeFlag { None = 0, OmitUnderMessage = 1, OmitHead = 2, ShowDateOverDay = 4 };

constexpr FormatTimeFlag operator|(FormatTimeFlag a, FormatTimeFlag b)
{
    return static_cast<FormatTimeFlag>(static_cast<int>(a) | static_cast<int>(b));
}

/// Dates and spans of time in the player's language.
namespace TimeExtention {

std::string FormatTimeYYYYMD(DateTime time);
std::string FormatTimeYYMMDD_HHMM(DateTime time);
std::string FormatTimeYYYYMMDD_HHMM(DateTime time);
/// With the weekday in Japanese, whatever the language.
std::string FormatTimeMMDD_W_HHMM(DateTime time);
/// The time left until a server time, in its largest whole unit; empty once it has passed.
std::string FormatTimeUntil(std::int64_t target, FormatTimeFlag flags = FormatTimeFlag::None);
std::string FormatTimeAgo(std::int64_t time, FormatTimeFlag flags = FormatTimeFlag::None);

} // namespace TimeExtention

} // namespace Verant::Pomlet
