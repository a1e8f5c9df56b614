#pragma once

namespace Engine {

/// Where a picture is drawn, which decides the atlas pages it may share. The interface and the scenes behind it each
/// keep to pages of their own, so that pictures drawn one after another stay together on a page whatever order they
/// were first drawn in: a button's panel, icon and label, or a creature's layers.
enum class AtlasGroup { Scene, Interface };

} // namespace Engine
