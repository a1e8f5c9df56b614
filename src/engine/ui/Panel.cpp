#include "engine/ui/Panel.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RoundedShape.h"

namespace Engine {

namespace {

/// A shadow fades in this many straight steps, which keep within a few levels of a smooth fade of its light alpha.
constexpr int ShadowBands = 3;
constexpr float ShadowDropPerBlur = 1.0f / 3;
/// A shadow's corners may stray this share of its blur from round: the blur hides it, and the rings of a soft
/// shadow need a fraction of the segments of a crisp edge.
constexpr float ShadowToleranceOfBlur = 0.25f;

} // namespace

REGISTER_IMPLICIT_COMPONENT(Panel);

void Panel::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    FIELDS(fill, gradient, gradientAcross, radius, border, borderColor, shadow, shadowColor, shadowOffset);
    // A panel that a text's fill adds is its background: the element's colour is the text's.
    fields.GiveWay("color");
}

void Panel::SetFill(const Color& value)
{
    fill = value;
    InvalidateMesh();
}

void Panel::SetGradient(std::optional<Color> value)
{
    gradient = value;
    InvalidateMesh();
}

void Panel::SetRadius(float value)
{
    radius = Vec4(value);
    InvalidateMesh();
}

void Panel::SetBorder(float width, const Color& value)
{
    border = width;
    borderColor = value;
    InvalidateMesh();
}

void Panel::SetShadow(float blur, const Color& value)
{
    shadow = blur;
    shadowColor = value;
    InvalidateMesh();
}

void Panel::BuildMesh(UiMesh& mesh)
{
    const Rect area = Rectangle().LocalRect();
    if (area.IsEmpty())
        return;
    if (shadow > 0 || shadowOffset)
        AddShadow(mesh);

    const auto filled = [&](float opacity) {
        return [&, opacity](Vec2 point) {
            const Color color = FillAt(point, area);
            return Vertex{.position = point, .color = Rgba8::From(color.WithAlpha(color.a * opacity))};
        };
    };
    // Square panels often meet edge to edge, where smoothing would leave a seam.
    const bool isSquare = radius == Vec4(0);
    if (isSquare && border <= 0) {
        const auto at = filled(1);
        mesh.AddQuad({at(area.Min()), at({area.x, area.Max().y}), at(area.Max()), at({area.Max().x, area.y})});
        return;
    }

    const float smoothing = isSquare ? 0 : RoundedShape::Smoothing;
    RoundedShape shape(mesh, area, radius);
    shape.AddOutline(-border - smoothing, filled(1));
    if (border <= 0) {
        shape.AddOutline(smoothing, filled(0));
        return;
    }
    const Color edge = borderColor.WithAlpha(borderColor.a * Alpha());
    shape.AddOutline(std::min(-border + smoothing, -border / 2), edge);
    shape.AddOutline(std::max(-smoothing, -border / 2), edge);
    shape.AddOutline(smoothing, edge.WithAlpha(0));
}

void Panel::AddShadow(UiMesh& mesh) const
{
    const Rect area = Rectangle().LocalRect();
    const Vec2 drop = shadowOffset.value_or(Vec2(0, -shadow * ShadowDropPerBlur));
    const float blur = std::max(shadow, RoundedShape::Smoothing);
    RoundedShape shape(mesh, Rect::FromCorners(area.Min() + drop, area.Max() + drop), radius,
                       std::max(RoundedShape::Tolerance, blur * ShadowToleranceOfBlur));
    for (int band = 0; band <= ShadowBands; ++band) {
        const float fraction = static_cast<float>(band) / ShadowBands;
        const float opacity = 1 - glm::smoothstep(0.0f, 1.0f, fraction);
        shape.AddOutline(Lerp(-blur, blur, fraction), shadowColor.WithAlpha(shadowColor.a * Alpha() * opacity));
    }
}

Color Panel::FillAt(Vec2 point, const Rect& area) const
{
    if (!gradient)
        return fill * GetColor();
    const float along =
        gradientAcross ? InverseLerp(area.x, area.Max().x, point.x) : InverseLerp(area.Max().y, area.y, point.y);
    return Lerp(fill, *gradient, along) * GetColor();
}

} // namespace Engine
