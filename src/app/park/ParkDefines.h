#pragma once

#include "app/core/scene/ParkEntry.h"
#include "app/field/ScreenType.h"
#include "engine/core/Math.h"

#include <optional>
#include <string_view>

/// The park's constants and small enumerations, shared by its scene, its room handlers and its screens.
namespace Verant::Pomlet::ParkDefines {

/// The scale of avatars and creatures in the park.
inline constexpr float CreatureScale = 0.75f;
/// The shared creature of the plump pygmy's room, and where it stands.
inline constexpr std::string_view PlumpPygmyID = "001-m-901";
inline constexpr Engine::Vec2Int PlumpPygmyPosition{47, 44};
inline constexpr int ChatTextInputMAXCharCount = 20;
/// World units that the camera and a dragged creature move in one step of the scroll at the screen's edge.
inline constexpr float AUTO_SCROLL_SPEED_VALUE = 0.15f;
/// In a wide room the edge scroll takes over this far from the camera's centre, in orthographic sizes.
inline constexpr float AUTO_SCROLL_START_OFFSET = 0.35f;
/// Where a player's avatar and creature stand around the player's centre, when they are placed together.
inline constexpr Engine::Vec3 HOM_CENTER_POSITION_OFFSET{-2.0f, -6.0f, 0.0f};
inline constexpr Engine::Vec3 POMLET_CENTER_POSITION_OFFSET{2.0f, -5.0f, 0.0f};
/// The halves of the stored pair "area id,gate id" of the room visited just before.
inline constexpr int AREA_ID = 0;
inline constexpr int GATE_ID = 1;

/// The codes with which the chat room refuses a message, or reports a reply that never came.
inline constexpr int TimeOutErrorCode = -1;
inline constexpr int NgWordErrorCode = 90001;
inline constexpr int DdPickupErrorCode = 90002;
inline constexpr int MaxDdErrorCode = 90003;
inline constexpr int NotVoxMemberErrorCode = 90004;
inline constexpr int MysteryFeedPickupErrorCode = 90005;
inline constexpr int LineTooLongErrorCode = 90006;
inline constexpr int EmptyLineErrorCode = 90007;

/// The chat room types of a gate and of an area.
inline constexpr std::string_view RoomTypeGate = "gt";
inline constexpr std::string_view RoomTypeArea = "ar";

inline constexpr Engine::Vec2 SecretRoomKeyObjectSize{3.0f, 2.0f};
inline constexpr float SecretRoomKeyPutRadius = 5.0f;
/// Spells of this view order or more are shown apart from the others.
inline constexpr int SpellSeparateViewOrder = 1000;

inline constexpr std::string_view ParkHotelFrontSquareAreaId = "PARK_009";

/// The names of the other arguments with which the park scene is loaded, besides those of its way in.
namespace SceneArgumentKey {
inline constexpr std::string_view PrevRoomData = "PrevRoomData";
inline constexpr std::string_view JoinUpFriendData = "JoinUpFriendData";
inline constexpr std::string_view NextRoomData = "NextRoomData";
inline constexpr std::string_view FromVoxMap = "FromVoxMap";
} // namespace SceneArgumentKey

/// Which of a player's two figures an operation addresses.
enum class ParkOperationCreatureType { Diz = 0, Pomlet = 1 };

enum class ParkButtonStatus { Hide = 0, Deactive = 99, Active = 100 };

/// The kind of an entry of the park's map.
enum class RoadMapType { None = 0, Gate = 1, Street = 2, Area = 3 };

/// The areas of the members' club.
enum class VoxAreaType { None = 0, Entrance = 1, ItemShop = 2, Garden = 3, Color = 4, Wisdom = 5 };

/// What a doll stands in for.
enum class ParkDollType { Diz = 0, Pomlet = 1 };

/// The time of day that a park object belongs to: equipment follows the device's clock, food the server's day.
enum class ObjectType { None = 0, Day = 1, Night = 2 };

/// The screen type that an equipment item's position (upper-cased) asks for, if any.
inline std::optional<ScreenType> ScreenTypeOf(std::string_view upperPosition)
{
    if (upperPosition == "WIDE")
        return ScreenType::Wide;
    if (upperPosition == "DOUBLE")
        return ScreenType::Double;
    return std::nullopt;
}

} // namespace Verant::Pomlet::ParkDefines
