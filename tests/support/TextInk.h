#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Engine {

class Text;

/// Where the letters of a text stand in the world, not the box it may use; none for a text that shows nothing.
std::optional<Rect> InkBounds(const Text& text);
/// Where the letters of a text stand, without the room above and below them that a line keeps.
std::optional<Rect> LetterBounds(const Text& text);

} // namespace Engine
