#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

class IslandPomlet;

/// The creatures on the island that is open, the player's own or a visited one.
std::vector<Ref<IslandPomlet>> IslandPomlets();

/// A point of the creature's touch area, where it stands now, that no creature or Diz drawn in front of it covers and
/// that lies clear of the buttons along the screen's edges; none while there is no such point, as when it is carried
/// or hidden behind another that wanders past. The first attempt takes the point nearest the middle of that area,
/// later ones other parts of its body, in case an ornament stands in front.
std::optional<Vec2> CreatureTouchPoint(const IslandPomlet& pomlet, int attempt);

} // namespace Verant::Pomlet
