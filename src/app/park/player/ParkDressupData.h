#pragma once

#include "app/field/Cell.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {
class ISceneHandler;
}

namespace Verant::Pomlet::Park {

/// The name of the dress-up scenes' argument that holds where in the park the player stepped out.
inline constexpr std::string_view ParkDressupDataKey = "parkdressupdata";

/// Where a player stepped out of the park to dress up, so that the dress-up scene can send the player back there.
struct ParkDressupData {
    std::string GateId;
    std::string AreaId;
    std::string RoomId;
    bool IsVox = false;
    std::string RoomName;
    CellPosition HomPosition{};
    CellPosition PomletPosition{};
    bool IsHotel = false;
};

/// Takes the player back from dressing up to the park's room, to the place that was kept there. `pomletUid` is the
/// creature that was dressed, which comes back into the club hotel's guest room with the avatar.
void ReturnToParkRoom(ISceneHandler& sceneHandler, const ParkDressupData& data, const std::string& pomletUid = {});

} // namespace Verant::Pomlet::Park
