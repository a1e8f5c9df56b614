#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

/// Plays an effect's animation once at a place and takes the effect away afterwards.
namespace EffectPlayer {

enum class Place { World, Local };

/// Returns the effect's wrapper. `onFinish` runs once the state has played and the effect is gone.
Ref<Node> PlayOneShot(const Engine::Template& effect, std::string_view stateName, Vec3 position,
                      const Ref<Node>& parent, int orderInLayer, Callback<> onFinish, Place place = Place::World);

} // namespace EffectPlayer

} // namespace Verant::Pomlet
