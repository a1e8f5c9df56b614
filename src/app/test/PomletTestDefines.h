#pragma once

#include "engine/core/Color.h"

namespace Verant::Pomlet::PomletTestDefines {

/// What the creature test scene's sliders act on.
enum class ColorMode {
    /// Shift the creature's colours, from -255 to 255.
    Pomlet = 0,
    /// Set the camera's background, from 0 to 255.
    Background = 1,
    /// Shift the creature's colours from their brightest plain value.
    Coloring = 2,
};

struct Define {
    /// The tint of the present mode's button.
    static constexpr Engine::Color SelectedButtonColor{1.0f, 0.54901963f, 0.0f, 1.0f};
};

} // namespace Verant::Pomlet::PomletTestDefines
