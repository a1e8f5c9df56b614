/*
 * Turns the gap between two millisecond timestamps into a countdown string, dropping fractions of
 * a second.
 */
#include "app/quest/QuestRemainingTime.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace Verant::Pomlet {

std::string QuestRemainingTimeText(std::int64_t endMilliseconds, std::int64_t nowMilliseconds, bool withDays)
{
    const std::int64_t seconds = std::max<std::int64_t>(0, endMilliseconds - nowMilliseconds) / 1000;
    const std::int64_t days = seconds / 86400;
    // With days on, 93,784,000 milliseconds left are 93,784 seconds, written as "1日02:03:04".
    std::string clock = Format("{0:02}:{1:02}:{2:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    if (!withDays || days < 1)
        return clock;
    return Localize("{0}日", days) + clock;
}

} // namespace Verant::Pomlet
