#pragma once

#include "engine/core/Math.h"

#include <optional>

/// The widths of a field's screen, which the island's cell map and its creatures follow as the park's rooms do.
namespace Verant::Pomlet::ParkDefines {

/// How wide a park room's screen is.
enum class ScreenType { Normal = 0, Wide = 1, Double = 2 };

/// The part of a wide room that holds its content, in scene units; none for a normal room.
inline std::optional<Engine::Rect> ParkContentRect(ScreenType type)
{
    switch (type) {
    case ScreenType::Wide:
        return Engine::Rect{-33.75f, -24.36f, 67.5f, 48.72f};
    case ScreenType::Double:
        return Engine::Rect{-11.25f, -24.36f, 45.0f, 48.72f};
    case ScreenType::Normal:
        break;
    }
    return std::nullopt;
}

} // namespace Verant::Pomlet::ParkDefines
