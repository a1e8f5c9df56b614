#pragma once

#include "engine/render/Bitmap.h"

#include <functional>
#include <string>

namespace Engine {

/// Replaces the colours of a picture. An empty one leaves them as they are.
using ColorMap = std::function<Rgba8(Rgba8)>;

/// Where a sprite's pixels come from.
class SpriteSource {
public:
    /// The longest side of what is rendered. It leaves room for the margin that the atlas adds.
    static constexpr int MaxSide = Bitmap::MaxSide - 16;

    virtual ~SpriteSource() = default;

    /// The picture with its colours mapped before any smoothing, at the resolution that suits a display with
    /// `density` pixels for each logical one.
    virtual Bitmap Render(float density, const ColorMap& colors) const = 0;
    /// What names its pictures from one run to the next, for keeping them on the disk; empty where drawing them
    /// again costs less than reading them.
    virtual std::string CacheKey() const { return {}; }
};

} // namespace Engine
