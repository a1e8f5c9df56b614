#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <vector>

namespace Verant::Pomlet {

class IslandPomlet;
class PotCellObject;
class PotDropChangeTicketObject;

/// The creatures on the island that is open, the player's own or a visited one.
std::vector<Ref<IslandPomlet>> IslandPomlets();

/// A point of the creature's touch area, where it stands now, that no creature, Diz or item drawn in front of it covers
/// and that lies clear of the buttons along the screen's edges, each of them a step each way of the point too, so that
/// neither the sway of its edge nor another's idle arm takes the point between the frames of a tap; none while there is
/// no such point, as when it is carried or hidden behind another that wanders past. The first attempt takes the point
/// nearest the middle of that area, later ones other parts of its body, in case an ornament stands in front. The
/// creature may be a Diz or one of the little ones that ramble on the island too.
std::optional<Vec2> CreatureTouchPoint(const PotCellObject& creature, int attempt);

/// Stops the agents of the island's creatures, its Diz and the little ones that ramble on it, so that none walks into
/// a tap meant for another.
void StandStillOnTheIsland();

/// Whether a touch at the point is the creature's own, as CreatureTouchPoint's points are: it takes the touch there and
/// a step each way of it, nothing drawn in front of it or lying on the island takes it first there, and no screen or
/// button lies over it.
bool TouchReaches(const PotCellObject& creature, Vec2 point);

/// Where to tap or take up the creature so that the touch is its own: the island's figures stand still, each having
/// ended the step it was in, and the creature is set a few steps aside if what stands in front of it covers it; one
/// that is carried goes aside with its carrier. `step` passes a frame. `pick` chooses the point where the creature
/// stands, none while it has none of the kind; CreatureTouchPoint's first by default. None if no place near is clear.
std::optional<Vec2> ClearTouchPoint(PotCellObject& creature, const std::function<void()>& step,
                                    const std::function<std::optional<Vec2>()>& pick = {});

/// A point where a tap picks up the change ticket that lies on the island: the ticket takes it there, neither the
/// tree's balloon nor a food, which a tap takes first, does, and no screen or button lies over it; none while the
/// ticket lies under the interface, as above the crown under the ticker.
std::optional<Vec2> TicketTouchPoint(const PotDropChangeTicketObject& ticket);

/// A point of the island's gestures from which a drag moves the island: no control takes the press there, and no
/// creature or balloon stands within reach of it, for a creature that stands there would be carried instead; none
/// when the island shows no such point.
std::optional<Vec2> AStartForDraggingTheIsland();

} // namespace Verant::Pomlet
