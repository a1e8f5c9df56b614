/*
 * Describes the authored prize entries to the field system and hands out copies of them, looked up
 * by item id or by place in the list.
 */
#include "app/luckyjumbo/LuckyJumboPrizeDisplaySettings.h"

#include "engine/scene/Fields.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPrizeDisplaySettings);

void LuckyJumboPrizeDisplaySettings::Prize::Describe(Fields& fields)
{
    FIELDS(id, position, scale, direction, animType);
    OPTIONAL_FIELDS(name, waitTimeBeforeAnimPlayMS, waitTimeDiffMS, intervalMS);
}

void LuckyJumboPrizeDisplaySettings::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(prizes);
}

std::optional<LuckyJumboPrizeDisplaySettings::Prize> LuckyJumboPrizeDisplaySettings::Get(const std::string& id) const
{
    // The search runs in list order, so of two entries with one id the later can be had only by
    // index.
    const auto found = std::ranges::find(prizes, id, &Prize::id);
    if (found == prizes.end())
        return std::nullopt;
    return *found;
}

std::optional<LuckyJumboPrizeDisplaySettings::Prize> LuckyJumboPrizeDisplaySettings::Get(int index) const
{
    // With three entries, 0 to 2 give a prize; -1 and 3 give none.
    if (index < 0 || index >= static_cast<int>(prizes.size()))
        return std::nullopt;
    return prizes[index];
}

} // namespace Verant::Pomlet
