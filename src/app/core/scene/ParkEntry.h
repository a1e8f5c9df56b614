#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {
class ISceneHandler;
}

/// How another scene asks the park to open: the way into a room and the gate and area it leads to. The park reads
/// these arguments as it loads; whoever sends a player there passes them with `SceneType::Park`.
namespace Verant::Pomlet::ParkDefines {

namespace SceneArgumentKey {
inline constexpr std::string_view ChangeRoomType = "ChangeChatRoomType";
inline constexpr std::string_view NextGateId = "NextGateId";
inline constexpr std::string_view NextAreaId = "NextAreaId";
inline constexpr std::string_view NextRoomId = "NextRoomId";
inline constexpr std::string_view RoomName = "RoomName";
/// Where the avatar and the creature stand when the room opens, as cell positions.
inline constexpr std::string_view HomInitialPosition = "HomInitialPosition";
inline constexpr std::string_view PomletInitialPosition = "PomletInitialPosition";
/// The club hotel's guest room opens, with its entrance, and the creature just dressed comes into it.
inline constexpr std::string_view ShowHotel = "ShowHotel";
inline constexpr std::string_view ShowHotelAnimation = "ShowHotelAnimation";
inline constexpr std::string_view DressupPomletUid = "DressupPomletUid";
} // namespace SceneArgumentKey

/// The gate given with a move to an area known by its area id alone, and the park's entrance.
inline constexpr std::string_view ParkDefaultGateId = "GATE_001";
inline constexpr std::string_view ParkEntranceGateAreaId = "PARK_003";
/// The club hotel's lobby, which opens behind the hotel's own curtain.
inline constexpr std::string_view ParkHotelLobbyAreaId = "VOX_006";

/// How the player moves to another room of the park.
enum class ChangeChatRoomType { None, Next, Back, Random, Direct, MoveEntranceRoom, JoinUp, Up, Down };

} // namespace Verant::Pomlet::ParkDefines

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
    /// Cell positions: x and y on the grid, z the height level.
    glm::ivec3 HomPosition{};
    glm::ivec3 PomletPosition{};
    bool IsHotel = false;
};

/// Takes the player back from dressing up to the park's room, to the place that was kept there. `pomletUid` is the
/// creature that was dressed, which comes back into the club hotel's guest room with the avatar.
void ReturnToParkRoom(ISceneHandler& sceneHandler, const ParkDressupData& data, const std::string& pomletUid = {});

} // namespace Verant::Pomlet::Park
