#pragma once

#include <cstdint>
#include <string>

namespace Verant::Pomlet {

/// The time left until a moment of the server clock, as the quest screens write it: "{0}日" with the whole days when
/// there are any, then hours, minutes and seconds; a moment past shows 00:00:00.
///.
std::string QuestRemainingTimeText(std::int64_t endMilliseconds, std::int64_t nowMilliseconds, bool withDays);

} // namespace Verant::Pomlet
