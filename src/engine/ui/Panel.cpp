#include "engine/ui/Panel.h"

#include "engine/core/Global.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RoundedShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

/// A shadow fades in this many straight steps, which keep within a few levels of a smooth fade of its light alpha.
constexpr int ShadowBands = 3;
constexpr float ShadowDropPerBlur = 1.0f / 3;
/// A shadow's corners may stray this share of its blur from round: the blur hides it, and the rings of a soft
/// shadow need a fraction of the segments of a crisp edge.
constexpr float ShadowToleranceOfBlur = 0.25f;

/// The stretched middle of a panel's picture, in canvas units. Its sides and this are whole multiples of four units,
/// so that they are whole texels at every density that art is rasterised at.
constexpr float PictureMiddle = 4;
constexpr float PictureStep = 4;

/// Colours along the distance from an edge: each point's colour, and a straight run between two points.
struct Ramp {
    std::array<std::pair<float, Color>, 4> points{};
    std::size_t count = 0;

    void Add(float distance, const Color& color) { points[count++] = {distance, color}; }

    Color At(float distance) const
    {
        if (distance <= points[0].first)
            return points[0].second;
        for (std::size_t index = 1; index < count; ++index) {
            const auto& [to, toColor] = points[index];
            if (distance < to) {
                const auto& [from, fromColor] = points[index - 1];
                return Lerp(fromColor, toColor, (distance - from) / (to - from));
            }
        }
        return points[count - 1].second;
    }
};

/// How far a point lies outside a rectangle with rounded corners, or inside it if negative. The radii run clockwise
/// from the top left.
float DistanceOutside(Vec2 point, const Rect& area, Vec4 radii)
{
    const Vec2 fromCenter = point - area.Center();
    const float radius =
        fromCenter.y >= 0 ? (fromCenter.x < 0 ? radii[0] : radii[1]) : (fromCenter.x < 0 ? radii[3] : radii[2]);
    const Vec2 beyond = glm::abs(fromCenter) - area.Size() / 2.0f + radius;
    return std::min(std::max(beyond.x, beyond.y), 0.0f) + glm::length(glm::max(beyond, Vec2(0))) - radius;
}

/// One colour over another, both with straight alpha.
Color Over(const Color& top, const Color& bottom)
{
    const float alpha = top.a + bottom.a * (1 - top.a);
    if (alpha <= 0)
        return bottom.a > 0 || top.a > 0 ? top : bottom.WithAlpha(0);
    const auto mix = [&](float upper, float lower) { return (upper * top.a + lower * bottom.a * (1 - top.a)) / alpha; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), alpha};
}

/// All that decides a panel's picture.
struct PanelLook {
    Vec4 radii{};
    Ramp body;
    bool hasShadow = false;
    Ramp shadow;
    Vec2 drop{};
    /// The panel's edges in the picture, from its bottom left, and the picture's size, in canvas units.
    Rect edges;
    Vec2 size{};

    bool operator==(const PanelLook& other) const
    {
        const auto same = [](const Ramp& one, const Ramp& another) {
            return one.count == another.count &&
                   std::equal(one.points.begin(), one.points.begin() + one.count, another.points.begin());
        };
        return radii == other.radii && same(body, other.body) && hasShadow == other.hasShadow &&
               (!hasShadow || (same(shadow, other.shadow) && drop == other.drop)) && edges == other.edges &&
               size == other.size;
    }
};

/// The picture of a small panel whose corners and sides are those of a larger one, with a stretch of its middle.
class PanelSource final : public SpriteSource {
public:
    explicit PanelSource(const PanelLook& look) : look(look) {}

    Bitmap Render(float density, const ColorMap& colors) const override
    {
        Bitmap picture(RoundToInt(look.size.x * density), RoundToInt(look.size.y * density));
        const Rect shadowEdges{look.edges.x + look.drop.x, look.edges.y + look.drop.y, look.edges.width,
                               look.edges.height};
        for (int row = 0; row < picture.Height(); ++row) {
            for (int column = 0; column < picture.Width(); ++column) {
                const Vec2 point((static_cast<float>(column) + 0.5f) / density,
                                 look.size.y - (static_cast<float>(row) + 0.5f) / density);
                Color color = look.body.At(DistanceOutside(point, look.edges, look.radii));
                if (look.hasShadow)
                    color = Over(color, look.shadow.At(DistanceOutside(point, shadowEdges, look.radii)));
                Rgba8 pixel = Rgba8::From(color);
                if (colors)
                    pixel = colors(pixel) * Rgba8{255, 255, 255, pixel.a};
                picture.At(column, row) = pixel;
            }
        }
        return picture;
    }

private:
    PanelLook look;
};

/// The pictures that panels show, shared by those that look alike while any shows it.
struct PanelPictures {
    std::vector<std::pair<PanelLook, Weak<Sprite>>> known;

    Ref<Sprite> For(const PanelLook& look)
    {
        for (const auto& [knownLook, sprite] : known) {
            if (knownLook == look && sprite)
                return sprite;
        }
        std::erase_if(known, [](const auto& entry) { return !entry.second; });
        const auto sprite =
            Make<Sprite>(std::make_unique<PanelSource>(look), look.size, SpriteLayout{.pivot = Vec2(0)});
        known.emplace_back(look, sprite);
        return sprite;
    }
};

float UpToStep(float length)
{
    return std::ceil(length / PictureStep) * PictureStep;
}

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
    const bool isSquare = radius == Vec4(0);
    if (!isSquare && AddPicture(mesh))
        return;
    picture = nullptr;
    if (shadow > 0 || shadowOffset)
        AddShadow(mesh);

    const auto filled = [&](float opacity) {
        return [&, opacity](Vec2 point) {
            const Color color = FillAt(point, area);
            return Vertex{.position = point, .color = Rgba8::From(color.WithAlpha(color.a * opacity))};
        };
    };
    // Square panels often meet edge to edge, where smoothing would leave a seam.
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

bool Panel::AddPicture(UiMesh& mesh)
{
    // A gradient changes along the middle, which a stretch cannot show. A colour that a clip may change every frame
    // would want a picture each time; a fade is left to the vertices.
    const Rect area = Rectangle().LocalRect();
    if (gradient || GetColor().WithAlpha(1) != Color::White())
        return false;

    PanelLook look;
    look.radii = RoundedShape::Fitted(radius, area.Size());
    const float smoothing = RoundedShape::Smoothing;
    // The shape's colours as its outlines give them. Its alpha is left to the vertices, so that a fade draws the same
    // picture.
    const Color body = fill;
    look.body.Add(-border - smoothing, body);
    if (border > 0) {
        look.body.Add(std::min(-border + smoothing, -border / 2), borderColor);
        look.body.Add(std::max(-smoothing, -border / 2), borderColor);
        look.body.Add(smoothing, borderColor.WithAlpha(0));
    } else {
        look.body.Add(smoothing, body.WithAlpha(0));
    }
    look.hasShadow = shadow > 0 || shadowOffset;
    const float blur = look.hasShadow ? std::max(shadow, smoothing) : 0;
    if (look.hasShadow) {
        look.drop = shadowOffset.value_or(Vec2(0, -shadow * ShadowDropPerBlur));
        for (int band = 0; band <= ShadowBands; ++band) {
            const float fraction = static_cast<float>(band) / ShadowBands;
            const float opacity = 1 - glm::smoothstep(0.0f, 1.0f, fraction);
            look.shadow.Add(Lerp(-blur, blur, fraction), shadowColor.WithAlpha(shadowColor.a * opacity));
        }
    }

    // Each side keeps what changes along it: the corners of the shape and of its shadow, the border, and the shadow's
    // fade where it falls inwards. Beyond those the shape is the same all along.
    const float plain = border + smoothing;
    const Vec2 drop = look.drop;
    // Whole steps, so that the picture's texels lie on the panel's own grid.
    const auto side = [&](float cornerRadius, float inwards) {
        return UpToStep(
            std::max(plain, (look.hasShadow ? std::max(cornerRadius, blur) + std::max(inwards, 0.0f) : cornerRadius)));
    };
    const float left = side(std::max(look.radii[0], look.radii[3]), drop.x);
    const float right = side(std::max(look.radii[1], look.radii[2]), -drop.x);
    const float bottom = side(std::max(look.radii[2], look.radii[3]), drop.y);
    const float top = side(std::max(look.radii[0], look.radii[1]), -drop.y);
    // How far it shows beyond its edges, with a texel more that shows nothing.
    const float outside = std::max(smoothing, blur + std::max(std::abs(drop.x), std::abs(drop.y))) + 1;
    if (left + right > area.width || bottom + top > area.height || std::min(area.width, area.height) / 2 <= plain)
        return false;
    const float leftPart = UpToStep(outside + left);
    const float rightPart = UpToStep(outside + right);
    const float bottomPart = UpToStep(outside + bottom);
    const float topPart = UpToStep(outside + top);
    look.size = {leftPart + PictureMiddle + rightPart, bottomPart + PictureMiddle + topPart};
    if (std::max(look.size.x, look.size.y) * 2 > SpriteSource::MaxSide)
        return false;
    look.edges = Rect::FromCorners({leftPart - left, bottomPart - bottom},
                                   {leftPart + PictureMiddle + right, bottomPart + PictureMiddle + top});
    // The panel holds it too, so that while it is built again its picture is still there to be found.
    picture = Global<PanelPictures>().For(look);
    mesh.Use(picture);

    // An opaque middle is one quad, so that the panel covers what lies under it: it reaches the corners' arcs halfway
    // round.
    const float largest = std::max({look.radii[0], look.radii[1], look.radii[2], look.radii[3]});
    const float inset = plain + (1 - std::numbers::sqrt2_v<float> / 2) * std::max(largest - plain, 0.0f);
    const bool hasMiddle = body.a >= 1 && inset <= std::min({left, right, bottom, top});

    // Where the quads are cut, in the panel's space and in the picture's.
    struct Cut {
        float at;
        float inPicture;
    };
    std::vector<Cut> columns{{area.x - outside, leftPart - left - outside}, {area.x + left, leftPart}};
    std::vector<Cut> rows{{area.y - outside, bottomPart - bottom - outside}, {area.y + bottom, bottomPart}};
    if (hasMiddle) {
        columns.insert(columns.begin() + 1, {area.x + inset, leftPart - left + inset});
        rows.insert(rows.begin() + 1, {area.y + inset, bottomPart - bottom + inset});
    }
    columns.push_back({area.Max().x - right, leftPart + PictureMiddle});
    rows.push_back({area.Max().y - top, bottomPart + PictureMiddle});
    if (hasMiddle) {
        columns.push_back({area.Max().x - inset, leftPart + PictureMiddle + right - inset});
        rows.push_back({area.Max().y - inset, bottomPart + PictureMiddle + top - inset});
    }
    columns.push_back({area.Max().x + outside, leftPart + PictureMiddle + right + outside});
    rows.push_back({area.Max().y + outside, bottomPart + PictureMiddle + top + outside});

    const Rgba8 tint = Rgba8::From(Color::White().WithAlpha(Alpha()));
    const Rect middle{area.x + inset, area.y + inset, area.width - 2 * inset, area.height - 2 * inset};
    if (hasMiddle && !middle.IsEmpty())
        mesh.AddQuad(middle, tint,
                     Rect{leftPart / look.size.x, bottomPart / look.size.y, PictureMiddle / look.size.x,
                          PictureMiddle / look.size.y});
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
            const Rect quad =
                Rect::FromCorners({columns[column].at, rows[row].at}, {columns[column + 1].at, rows[row + 1].at});
            const bool isInside =
                hasMiddle && column > 0 && column + 2 < columns.size() && row > 0 && row + 2 < rows.size();
            if (quad.IsEmpty() || isInside)
                continue;
            const Rect uv = Rect::FromCorners(Vec2(columns[column].inPicture, rows[row].inPicture) / look.size,
                                              Vec2(columns[column + 1].inPicture, rows[row + 1].inPicture) / look.size);
            mesh.AddQuad(quad, tint, uv);
        }
    }
    return true;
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
