#pragma once

#include "app/park/player/ParkPlayer.h"

#include <vector>

namespace Verant::Pomlet::Park {

/// The player of the club hotel's guest room: the avatar and the main creature as every park player's, and the
/// creatures checked into the room, which walk about it on their own and go with the player.
class ParkVoxHotelPlayer final : public ParkPlayer {
public:
    using ParkPlayer::ParkPlayer;

    /// Builds the staying creatures, one a frame, and registers them with the player's creatures.
    Task<> SetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                              IslandPomlet::IsAccessoryBack isAccessoryBack, ICellMap& potMap,
                              ParkDefines::ScreenType screenType);
    void Show(Callback<> onJumpIn, int levelUpValue) override;
    void DestroyCreatures() override;

    const std::vector<Ref<ParkPomlet>>& HotelPomlets() const { return hotelPomlets; }

private:
    Task<> RunSetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                                 IslandPomlet::IsAccessoryBack isAccessoryBack, ParkDefines::ScreenType screenType);
    Task<> CreateHotelPomlet(IslandPomlet::CreateParameter parameter, float parkScale,
                             IslandPomlet::IsAccessoryBack isAccessoryBack, ParkDefines::ScreenType screenType);

    /// The room's cells, which the room keeps for as long as the player.
    ICellMap* hotelMap = nullptr;
    std::vector<Ref<ParkPomlet>> hotelPomlets;
};

} // namespace Verant::Pomlet::Park
