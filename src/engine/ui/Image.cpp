/*
 * Builds an image's triangles in one of three ways: a fan for a partial radial fill, a grid of
 * nine slices for a sprite with a border, or a single quad. Linear fills shorten the rectangle
 * before the quad or the slices are made, while the fan picks points on the outline of the
 * picture's area.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

#include <numbers>

namespace Engine {

namespace {

/// The four lines that cut one axis of a sliced sprite, on the canvas and in the picture.
struct Cuts {
    std::array<float, 4> positions;
    std::array<float, 4> uvs;
};

Cuts CutsOf(float start, float length, float spriteLength, float lowerBorder, float upperBorder)
{
    const float borders = lowerBorder + upperBorder;
    // Borders that do not fit shrink together: 20 and 20 on a length of 30 scale by 0.75, giving
    // positions 0, 15, 15, 30 and an empty middle. The uvs stay unscaled, so the corners still
    // show their whole part of the picture.
    const float scale = borders > length ? length / borders : 1;
    return {{start, start + lowerBorder * scale, start + length - upperBorder * scale, start + length},
            {0, lowerBorder / spriteLength, 1 - upperBorder / spriteLength, 1}};
}

/// Where a ray from the middle of the unit square leaves it, `turns` clockwise from the top.
Vec2 OnUnitSquare(float turns)
{
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the larger component pushes the point out to the nearest side: 0 turns give
    // (0.5, 1), 0.125 the corner (1, 1) and 0.25 (1, 0.5).
    return 0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

REGISTER_COMPONENT(Image);

void Image::Describe(Fields& fields)
{
    Picture::Describe(fields);
    FIELDS(fillAmount, fillMethod, fillReversed);
    OPTIONAL_FIELDS(sprite);
}

void Image::SetSprite(Ref<Sprite> value)
{
    if (std::exchange(sprite, value) != value)
        InvalidateSize();
}

void Image::SetFillAmount(float amount)
{
    // Written so that NaN fails the comparison and becomes 0.
    fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0;
    InvalidateMesh();
}

void Image::SetFillMethod(FillMethod method)
{
    fillMethod = method;
    InvalidateMesh();
}

Vec2 Image::NativeSize() const
{
    return sprite ? sprite->Size() : Vec2(0);
}

bool Image::IsSliced() const
{
    return sprite && sprite->Border() != SpriteBorder();
}

void Image::BuildMesh(UiMesh& mesh)
{
    if (!sprite || fillAmount <= 0)
        return;
    mesh.Use(sprite);
    // A full radial fill needs no fan and is drawn like any other image, so a bordered sprite is
    // then sliced.
    if (fillMethod == FillMethod::Radial && fillAmount < 1)
        AddSector(mesh);
    else if (IsSliced())
        AddSlices(mesh);
    else
        AddPart(mesh, FilledPart(ShownArea()));
}

Rect Image::FilledPart(const Rect& area) const
{
    const Axis axis = fillMethod == FillMethod::Vertical ? AxisY : AxisX;
    // Clamped here as well, because a value set through the described field does not pass through
    // SetFillAmount. A radial fill arrives here only when full, so nothing is hidden.
    const float hidden = area.Size()[axis] * (1 - Clamp01(fillAmount));
    Vec2 min = area.Min();
    Vec2 max = area.Max();
    if (fillReversed)
        min[axis] += hidden;
    else
        max[axis] -= hidden;
    return Rect::FromCorners(min, max);
}

void Image::AddSlices(UiMesh& mesh) const
{
    // The fill shortens the area before it is sliced, so the moving edge keeps its border: a width
    // of 200 at 0.5 is sliced as one of 100.
    const Rect area = FilledPart(Rectangle().LocalRect());
    if (area.IsEmpty())
        return;
    const SpriteBorder& border = sprite->Border();
    const Cuts x = CutsOf(area.x, area.width, sprite->Size().x, border.left, border.right);
    const Cuts y = CutsOf(area.y, area.height, sprite->Size().y, border.bottom, border.top);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice = Rect::FromCorners({x.positions[column], y.positions[row]},
                                                 {x.positions[column + 1], y.positions[row + 1]});
            const Rect uv = Rect::FromCorners({x.uvs[column], y.uvs[row]}, {x.uvs[column + 1], y.uvs[row + 1]});
            if (!slice.IsEmpty())
                mesh.AddQuad(slice, Rgba8::From(GetColor()), uv);
        }
    }
}

void Image::AddSector(UiMesh& mesh) const
{
    // One point in the unit square gives both the position in this area and the uv, so the fan
    // uncovers the picture without distorting it.
    const Rect area = PictureArea();
    const auto add = [&](Vec2 uv) {
        return mesh.AddVertex({area.Min() + area.Size() * uv, uv, Rgba8::From(GetColor())});
    };
    // Eighths of a turn end at the corners and the middles of the sides, so no triangle cuts a corner off.
    constexpr float Eighth = 0.125f;
    const int center = add(Vec2(0.5f));
    int previous = add(OnUnitSquare(0));
    for (float turns = 0; turns < fillAmount;) {
        // The last step is cut to end exactly at the fill amount, which also ends the loop: 0.3
        // goes through 0.125, 0.25 and 0.3, making three triangles.
        turns = std::min(turns + Eighth, fillAmount);
        // Negative turns mirror the point left to right, so the fan opens anticlockwise from the
        // top.
        const int next = add(OnUnitSquare(fillReversed ? -turns : turns));
        mesh.AddTriangle(center, std::exchange(previous, next), next);
    }
}

} // namespace Engine
