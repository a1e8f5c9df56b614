#pragma once

#include <string_view>

/// How another scene asks the park to open: the way into a room and the gate and area it leads to. The park reads
/// these arguments as it loads; whoever sends a player there passes them with `SceneType::Park`.
namespace Verant::Pomlet::ParkDefines {

namespace SceneArgumentKey {
inline constexpr std::string_view ChangeRoomType = "ChangeChatRoomType";
inline constexpr std::string_view NextGateId = "NextGateId";
inline constexpr std::string_view NextAreaId = "NextAreaId";
} // namespace SceneArgumentKey

/// The gate given with a move to an area known by its area id alone, and the park's entrance.
inline constexpr std::string_view ParkDefaultGateId = "GATE_001";
inline constexpr std::string_view ParkEntranceGateAreaId = "PARK_003";

/// How the player moves to another room of the park.
enum class ChangeChatRoomType { None, Next, Back, Random, Direct, MoveEntranceRoom, JoinUp, Up, Down };

} // namespace Verant::Pomlet::ParkDefines
