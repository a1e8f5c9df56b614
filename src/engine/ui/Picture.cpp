/*
 * Fits a picture into its node's content rectangle and adds the part that shows to a mesh. A
 * subclass gives the size through NativeSize, on which both the layout sizes and PictureArea rest.
 * AddPart then maps the shown part back through PictureArea to texture coordinates.
 */
#include "engine/ui/Picture.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RoundedShape.h"

namespace Engine {

void Picture::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    FIELDS(scaling, cornerRadius);
}

void Picture::SetScaling(Scaling value)
{
    scaling = value;
    InvalidateMesh();
}

void Picture::SetCornerRadius(float radius)
{
    cornerRadius = radius;
    InvalidateMesh();
}

void Picture::SetNativeSize()
{
    if (const Vec2 size = NativeSize(); size != Vec2(0))
        Rectangle().SetSize(size + Rectangle().Padding().Total());
}

float Picture::PreferredWidth()
{
    const Vec2 size = NativeSize();
    if (IsBackground() || size.y <= 0)
        return 0;
    const std::optional<float> height = Rectangle().FixedSize(AxisY);
    // Padding is taken off, as the picture fills only the content: a height of 120 with 20 of
    // padding gives a 200 by 100 picture a width of 200.
    return height ? (*height - Rectangle().Padding().Total().y) * size.x / size.y : size.x;
}

float Picture::PreferredHeight(float width)
{
    const Vec2 size = NativeSize();
    return IsBackground() || size.x <= 0 ? 0 : width * size.y / size.x;
}

Rect Picture::PictureArea() const
{
    const Rect area = Rectangle().ContentRect();
    const Vec2 size = NativeSize();
    if (scaling == Scaling::Stretch || size.x <= 0 || size.y <= 0)
        return area;
    const Vec2 ratios = area.Size() / size;
    // For a 200 by 100 picture in a 100 by 100 area the ratios are 0.5 and 1: Contain shows it at
    // 100 by 50, Cover spreads it over 200 by 100.
    const float scale = scaling == Scaling::Contain ? std::min(ratios.x, ratios.y) : std::max(ratios.x, ratios.y);
    const Vec2 half = size * scale / 2.0f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

Rect Picture::ShownArea() const
{
    return PictureArea().Intersection(Rectangle().ContentRect());
}

void Picture::AddPart(UiMesh& mesh, const Rect& shown, const Rect& uv) const
{
    if (shown.IsEmpty())
        return;
    const Rect whole = PictureArea();
    // Measured against the whole picture, not the shown part, so that cropping cuts the picture
    // instead of squeezing it.
    const auto uvAt = [&](Vec2 point) { return uv.Min() + uv.Size() * (point - whole.Min()) / whole.Size(); };
    if (cornerRadius <= 0) {
        mesh.AddQuad(shown, Rgba8::From(GetColor()), Rect::FromCorners(uvAt(shown.Min()), uvAt(shown.Max())));
        return;
    }

    // The edge fades inside the picture: beyond it lies a neighbour in the atlas.
    RoundedShape shape(mesh, shown, Vec4(cornerRadius));
    const auto addOutline = [&](float distance, const Color& color) {
        shape.AddOutline(distance, [&](Vec2 point) { return Vertex{point, uvAt(point), Rgba8::From(color)}; });
    };
    addOutline(-2 * RoundedShape::Smoothing, GetColor());
    addOutline(0, GetColor().WithAlpha(0));
}

} // namespace Engine
