#pragma once

#include "engine/ui/Graphic.h"

#include <optional>

namespace Engine {

class Sprite;

/// A background that needs no art: a rounded rectangle with a fill or a gradient, a border and a soft shadow.
/// Any element gets one by using one of its fields: `<Row fill="#FFF8E7" radius="24" shadow="12">`.
/// The graphic's colour multiplies the fill, and its alpha fades the whole panel. A rounded panel of one fill is drawn
/// from a picture of its corners and edges, shared by all panels alike, in a few quads that stretch its middle.
class Panel : public Graphic {
public:
    const Color& Fill() const { return fill; }
    void SetFill(const Color& value);
    /// The colour that the fill runs to at the bottom.
    const std::optional<Color>& Gradient() const { return gradient; }
    void SetGradient(std::optional<Color> value);
    /// A radius beyond half the shorter side gives a pill or a disc.
    void SetRadius(float value);
    void SetBorder(float width, const Color& value);
    const Color& BorderColor() const { return borderColor; }
    void SetBorderColor(const Color& value) { SetBorder(border, value); }
    /// `blur` is how far the shadow fades out on each side of its edge.
    void SetShadow(float blur, const Color& value);

    bool IsBackground() const override { return true; }
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { InvalidateMesh(); }

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    bool AddPicture(UiMesh& mesh);
    void AddShadow(UiMesh& mesh) const;
    Color FillAt(Vec2 point, const Rect& area) const;

    Color fill;
    std::optional<Color> gradient;
    bool gradientAcross = false;
    /// Top left, top right, bottom right, bottom left.
    Vec4 radius{};
    float border = 0;
    Color borderColor = Color::Black();
    float shadow = 0;
    Color shadowColor = Color::Black().WithAlpha(0.18f);
    /// By default the shadow falls a third of its blur downwards.
    std::optional<Vec2> shadowOffset;
    Ref<Sprite> picture;
};

} // namespace Engine
