#pragma once

#include "app/rigs/color/ColorTranslate.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {
class SpriteRenderer;
}

namespace Verant::Pomlet {

/// Recolours the sprite renderer beside it by its key-colour settings, refreshed every frame before drawing. Island
/// objects recolour such sprites by writing new destination colours, worked out from `DefaultColors`.
///
///     <SpriteRenderer sprite="bench#seat"><With.ColorTranslateSprite colorTransActive="true" srcColor1="#E6E6E6"/>
class ColorTranslateSprite final : public Component {
public:
    ColorTranslateParams& Params() { return params; }
    const Color& TintColor() const { return tintColor; }
    void SetTintColor(const Color& color) { tintColor = color; }
    /// The destination colours as the template set them, taken when the component is made, before anyone recolours.
    const std::array<Color, 3>& DefaultColors() const { return defaultColors; }

    /// Writes the settings to the renderer now. Without a sprite renderer it does nothing.
    void Refresh();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void LateUpdate() override { Refresh(); }

    ColorTranslateParams params;
    Color tintColor = Color::White();
    std::array<Color, 3> defaultColors{Color::Black(), Color::Black(), Color::Black()};
    Weak<SpriteRenderer> renderer;
};

/// The key-colour settings of a rig's skinned mesh, with a multiplying colour and a stone look. The rigs write the
/// fields and call `Refresh`; nothing is done per frame.
class ColorTranslateMesh final : public Component {
public:
    /// Writes the settings to the renderer on the same node now.
    void Refresh();

    void Describe(Fields& fields) override;

    ColorTranslateParams params;
    Color multiplyColor = Color::White();
    bool stoneEffectActive = false;
    float stoneEffectAlpha = 0;
};

} // namespace Verant::Pomlet
