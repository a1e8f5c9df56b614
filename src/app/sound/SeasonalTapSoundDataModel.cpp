/*
 * Swaps a button's tap sound for one drawn by weight from the term in force.
 * SetCurrentSeasonalTapSoundSetting has to find a term first; until then GetTapSoundFileName
 * returns what it was asked for. The term is kept as a copy, so changes to the list or the clock
 * count only at the next such call.
 */
#include "app/sound/SeasonalTapSoundDataModel.h"

#include "engine/core/Parse.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Verant::Pomlet {

void SeasonalTapSoundDataModel::SetCurrentSeasonalTapSoundSetting()
{
    // Cleared first, so that an unknown time, an empty list or a gap between terms leaves no old
    // term in force.
    currentTapSoundTermInfo.reset();
    if (!isStartUseServerTime || termInfoList.empty())
        return;
    const std::int64_t now = serverClock();
    const auto term = std::ranges::find_if(termInfoList, [now](const auto& candidate) {
        return candidate.start_at() <= now && now <= candidate.end_at();
    });
    if (term != termInfoList.end())
        currentTapSoundTermInfo = *term;
}

bool SeasonalTapSoundDataModel::IsAvailableSeasonalTapSound() const
{
    return allowUseSeasonalTapSound && isUseSeasonalTapSound && isExistsSeasonalTapSoundSetting;
}

std::string SeasonalTapSoundDataModel::GetTapSoundFileName(const std::string& requested) const
{
    if (!currentTapSoundTermInfo)
        return requested;

    // A rate that is not a whole number above 0 takes its sound out of the draw.
    std::vector<LotterySoundInfo> candidates;
    for (const auto& sound : currentTapSoundTermInfo->tap_sound_info_list()) {
        const int weight = ParseInt(sound.replace_rate()).value_or(0);
        if (sound.target_sound_name() == requested && weight > 0)
            candidates.push_back({sound.replace_sound_name(), weight});
    }
    return candidates.empty() ? requested : SelectSound(candidates);
}

std::string SeasonalTapSoundDataModel::SelectSound(std::span<const LotterySoundInfo> candidates)
{
    // A double keeps the shares fractional; in whole numbers 1 / 4 would be 0.
    double totalWeight = 0;
    for (const LotterySoundInfo& candidate : candidates)
        totalWeight += candidate.weight;
    return LotterySound(candidates, Random::Shared().Value(), totalWeight);
}

std::string SeasonalTapSoundDataModel::LotterySound(std::span<const LotterySoundInfo> candidates, double draw,
                                                    double totalWeight)
{
    // Weights 1 and 3 have shares 0.25 and 0.75. A draw of 0.2 takes the first; 0.6 exceeds 0.25,
    // drops to 0.35 and takes the second.
    for (const LotterySoundInfo& candidate : candidates) {
        const double share = candidate.weight / totalWeight;
        // The last candidate takes whatever remains, so rounding in the subtractions cannot leave
        // the draw without a winner.
        if (draw <= share || &candidate == &candidates.back())
            return candidate.fileName;
        draw -= share;
    }
    return {};
}

} // namespace Verant::Pomlet
