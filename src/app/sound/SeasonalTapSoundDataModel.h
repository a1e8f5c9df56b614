#pragma once

#include "app/Prelude.h"
#include "master/tap_sound_master.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One candidate of a weighted draw.
struct LotterySoundInfo {
    std::string fileName;
    int weight = 0;
};

/// The server's time in Unix milliseconds. The clock is the game's, which stands above the sounds.
using ServerClock = std::int64_t (*)();

/// Knows which sounds stand in for a button's tap sound in the current season.
class SeasonalTapSoundDataModel {
public:
    explicit SeasonalTapSoundDataModel(ServerClock serverClock) : serverClock(serverClock) {}

    /// Picks the term in force: the first that holds the server's time, if that is known.
    void SetCurrentSeasonalTapSoundSetting();

    bool IsAvailableSeasonalTapSound() const;

    /// A replacement drawn by weight, or the requested sound if the term has none for it.
    std::string GetTapSoundFileName(const std::string& requested) const;

    /// The candidate on which `draw`, from 0 to 1, falls. Empty without candidates.
    static std::string LotterySound(std::span<const LotterySoundInfo> candidates, double draw, double totalWeight);

    std::vector<::master::TapSoundTermInfo> termInfoList;
    bool allowUseSeasonalTapSound = false;
    bool isUseSeasonalTapSound = false;
    bool isExistsSeasonalTapSoundSetting = false;
    bool isStartUseServerTime = false;

private:
    static std::string SelectSound(std::span<const LotterySoundInfo> candidates);

    ServerClock serverClock;
    std::optional<::master::TapSoundTermInfo> currentTapSoundTermInfo;
};

} // namespace Verant::Pomlet
