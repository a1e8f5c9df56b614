#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletBodyColor.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class PomletProperty;

/// What the test scenes share about the creatures they offer: the species that the bundles hold, and those the player
/// owns.
namespace TestSceneSpecies {

/// The prefix of the creature bundles' names.
inline constexpr std::string_view BundleKey = "pomlet/";
/// The tint of a species that the player owns.
inline constexpr Color OwnedColor{0, 1, 1, 1};

/// The species ids of the bundle names of the shape "pomlet/000-a-000", in the names' order, without the prefix.
std::vector<std::string> FromBundleNames(const std::vector<std::string>& names);
/// The distinct species of the creatures, in their order.
std::vector<std::string> Owned(const std::vector<Ref<PomletProperty>>& pomlets);
/// The first three colours, white where there are fewer.
BodyColors ToBodyColors(const std::vector<Color>& colors);

} // namespace TestSceneSpecies

} // namespace Verant::Pomlet
