#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class Node;

/// The frontmost node of any canvas that takes a touch at a point of the screen: one with a graphic that is a raycast
/// target, or with a component that handles pointers.
Ref<Node> HitTest(Vec2 screen);

} // namespace Engine
