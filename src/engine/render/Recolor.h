#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <array>

namespace Engine {

/// A factor of the blending equation, with the numbers that rigs store.
enum class BlendFactor {
    Zero,
    One,
    DestinationColor,
    SourceColor,
    OneMinusDestinationColor,
    SourceAlpha,
    OneMinusSourceColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    SourceAlphaSaturate,
    OneMinusSourceAlpha,
};

/// How what is drawn is mixed with what is already there.
struct Blend {
    BlendFactor sourceColor = BlendFactor::SourceAlpha;
    BlendFactor destinationColor = BlendFactor::OneMinusSourceAlpha;
    BlendFactor sourceAlpha = BlendFactor::Zero;
    BlendFactor destinationAlpha = BlendFactor::OneMinusSourceAlpha;

    /// From stored numbers. Four zeros, or a number that is no factor, give the ordinary blend.
    static Blend FromNumbers(int sourceColor, int destinationColor, int sourceAlpha, int destinationAlpha);

    bool operator==(const Blend&) const = default;
};

/// What a renderer's tint does to its art, with the numbers that rigs store.
enum class TintMode {
    Multiply = 0,
    Add = 1,     ///< Adds the tint's colour, weighted by its alpha.
    Overlay = 9, ///< Fades the art towards the tint's colour by the tint's alpha, and keeps the art's own alpha.
};

/// How the key-colour shader changes one drawing. The defaults change nothing.
struct Recolor {
    // What every frame asks first, whether it does more than multiply, comes first: it then lies on one line of memory.

    /// Whether the parts painted in `keys` are shown in `targets`. Where two keys are equal the first holds.
    bool active = false;
    TintMode tintMode = TintMode::Multiply;
    /// How far the art has turned to stone, from 0 to 1.
    float stone = 0;
    Blend blend;
    Color tint{1, 1, 1, 1};
    /// A picture whose light is added over the art, within the art's own outline: a shine or a glitter. Its place on
    /// the art is the art's texture coordinates scaled by `effectTransform`'s x and y and moved by its z and w; it
    /// repeats. `effectStrength` weighs it; 0 leaves it out.
    float effectStrength = 0;
    Ref<Texture> effect;
    Vec4 effectTransform{1, 1, 0, 0};
    std::array<Color, 3> keys{Color::Black(), Color::Black(), Color::Black()};
    std::array<Color, 3> targets{Color::Black(), Color::Black(), Color::Black()};

    bool HasEffect() const { return effectStrength > 0 && effect; }
    /// Whether all it does is show its keys in their targets and multiply by a tint that never brightens: what a plain
    /// copy of the art in those colours, drawn in that tint, shows as well.
    bool IsPlainRecoloring() const
    {
        const auto withinLight = [](float channel) { return channel >= 0 && channel <= 1; };
        return active && tintMode == TintMode::Multiply && stone <= 0 && blend == Blend() && !HasEffect() &&
               withinLight(tint.r) && withinLight(tint.g) && withinLight(tint.b) && withinLight(tint.a);
    }
    /// Whether it does more than multiply by its tint, which any shader can.
    bool NeedsShader() const
    {
        return active || tintMode != TintMode::Multiply || stone > 0 || blend != Blend() || HasEffect();
    }
};

} // namespace Engine
