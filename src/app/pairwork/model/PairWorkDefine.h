#pragma once

#include "app/core/layer/LayerType.h"
#include "app/core/layer/SubLayerType.h"

#include <string_view>
#include <vector>

namespace pairwork_enum {
enum PostureType : int;
}

namespace Verant::Pomlet {

/// What the pair work's screens share: who the player is in a pair, which view a screen shows, and where they open.
namespace PairWorkDefine {

/// The senior owner, or the new one (the server's mentor and apprentice).
enum class RelationType { Senior, Rookie };

/// The view of a pair-work screen.
enum class InviteStatus { InviteBefore, InviteAfter, Mission, MissionClear, End };

/// The install link that a new owner's recruiting post carries.
inline constexpr std::string_view ShareUrl = "https://pomlet-island.example/install?via=pairwork";
/// Joins the player's progress string and the partner's in one stored value.
inline constexpr char LocalDataConvProgress = '_';
/// The parameter of a pair-formed badge that tells whether the work kit was sent.
inline constexpr std::string_view ImprestReceivedBadgeKey = "imprestReceived";
inline constexpr LayerType DefaultLayerType = LayerType::Middle;

/// The screens that go with the pair-work handler when it unloads.
const std::vector<SubLayerType>& PairWorkLayers();

/// A mentor is a senior owner; every other posture a new one only for the apprentice.
RelationType ConvRelationType(::pairwork_enum::PostureType posture);

} // namespace PairWorkDefine

} // namespace Verant::Pomlet
