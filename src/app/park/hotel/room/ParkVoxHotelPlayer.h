#pragma once

#include "app/park/player/ParkPlayer.h"

#include <string>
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
    /// The player comes back from dressing this creature up: it jumps in with the avatar while the rest stand there.
    void SetReturnDressup(std::string pomletUid) { returnDressupUid = std::move(pomletUid); }
    /// Shows the staying creatures with the player, or comes back from dress-up as set.
    void Show(Callback<> onJumpIn, int levelUpValue) override;
    /// Back from dressing `pomletUid` up: that creature jumps in with the avatar, and everyone else is there at once.
    /// The main creature dressed up comes in as on any entrance.
    void ShowReturnDressup(const std::string& pomletUid, Callback<> onJumpIn);
    void DestroyCreatures() override;

    const std::vector<Ref<ParkPomlet>>& HotelPomlets() const { return hotelPomlets; }

private:
    Task<> RunSetupHotelCreature(std::vector<IslandPomlet::CreateParameter> parameters, float parkScale,
                                 IslandPomlet::IsAccessoryBack isAccessoryBack, ParkDefines::ScreenType screenType);
    void ShowWithGuests(Callback<> onJumpIn, int levelUpValue);
    void ActivateGuest(const Ref<ParkPomlet>& guest);
    /// The staying creatures' name plates, with their birthday marks, for as long as the player's own.
    void DisplayGuestNames();
    Task<> CreateHotelPomlet(IslandPomlet::CreateParameter parameter, float parkScale,
                             IslandPomlet::IsAccessoryBack isAccessoryBack, ParkDefines::ScreenType screenType);

    /// The room's cells, which the room keeps for as long as the player.
    ICellMap* hotelMap = nullptr;
    std::vector<Ref<ParkPomlet>> hotelPomlets;
    std::string returnDressupUid;
};

} // namespace Verant::Pomlet::Park
