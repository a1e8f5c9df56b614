/*
 * Turns the root or one symbol of an SvgDocument into a sprite picture, settling which area of the
 * document it shows, how large it is in sprite pixels and how it is laid out. The constructor
 * finds these in that order, because the size falls back on the area and the layout is computed
 * from both. A symbol that states no view is drawn roughly once to find where its ink lies.
 * Rendering then comes down to one SvgRasterizer draw of that area, and copies of a drawing share
 * the document.
 */
#include "engine/render/svg/SvgDrawing.h"

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/render/svg/SvgRasterizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

/// The longest side of the rough picture in which a symbol's ink is measured.
constexpr float SurveySide = 192;

// A width in percent, or one without a height, states no size, and callers fall back on the view.
// as_float stops at a unit, so "24px" reads as 24.
std::optional<Vec2> StatedSize(pugi::xml_node element)
{
    const std::string_view width = element.attribute("width").value();
    if (width.empty() || width.ends_with('%') || !element.attribute("height"))
        return std::nullopt;
    return Vec2(element.attribute("width").as_float(), element.attribute("height").as_float());
}

// The viewBox wins over width and height, which then only set the scale: a viewBox of "0 0 24 24"
// with a width and height of 48 shows 24 units at two sprite pixels each.
std::optional<Rect> StatedView(pugi::xml_node element)
{
    if (const auto viewBox = element.attribute("viewBox")) {
        const std::vector<float> numbers = SvgDocument::ParseNumbers(viewBox.value());
        if (numbers.size() != 4)
            throw Error("The viewBox \"{0}\" is not four numbers", viewBox.value());
        return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    const std::optional<Vec2> size = StatedSize(element);
    return size ? std::optional(Rect{0, 0, size->x, size->y}) : std::nullopt;
}

void RequireArea(Vec2 size)
{
    // Written as a negated test so that NaN, which fails every ordered comparison, is refused too.
    // The product also catches two finite sides that overflow together.
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x * size.y))
        throw Error("An SVG picture needs a viewBox, or a width and a height, above zero");
}

// A very thin picture would round to 0 pixels, which Rasterize refuses, so 0.3 becomes 1.
int WholePixels(float length)
{
    return std::max(1, static_cast<int>(std::lround(length)));
}

} // namespace

SvgDrawing::SvgDrawing(std::shared_ptr<const SvgDocument> source, pugi::xml_node element)
    : document(std::move(source)), element(element)
{
    const std::optional<Rect> ownView = StatedView(element);
    // Without a view of its own, the element is first looked for in the whole sheet that the root
    // states. The area is checked before InkedArea, which divides by its sides.
    view = ownView ? *ownView : StatedView(document->Root()).value_or(Rect{});
    RequireArea(view.Size());
    if (!ownView)
        view = InkedArea(view);
    // Without a stated size, one unit of the view is one sprite pixel.
    size = StatedSize(element).value_or(view.Size());
    RequireArea(size);
    ReadLayout(!ownView);
}

SvgDrawing SvgDrawing::Parse(std::string_view text)
{
    const auto document = std::make_shared<const SvgDocument>(text);
    return {document, document->Root()};
}

Bitmap SvgDrawing::Rasterize(int width, int height, const ColorMap& colors) const
{
    if (std::min(width, height) < 1 || std::max(width, height) > Bitmap::MaxSide)
        throw Error("An SVG picture cannot be drawn at {0} x {1} pixels", width, height);
    return SvgRasterizer(*document, view, width, height, colors).Draw(element);
}

Bitmap SvgDrawing::Rasterize(float scale, const ColorMap& colors) const
{
    // The smaller factor wins, which caps the longer side at MaxSide and keeps the proportions. A
    // size of 200 x 100 at scale 3 gives 600 x 300 if MaxSide allows 600.
    const Vec2 pixels = size * std::min(scale, MaxSide / std::max(size.x, size.y));
    return Rasterize(WholePixels(pixels.x), WholePixels(pixels.y), colors);
}

Bitmap SvgDrawing::Render(float density, const ColorMap& colors) const
{
    // A density of 2 with data-scale="1.5" draws 3 pixels for each sprite pixel.
    return Rasterize(rasterScale * density, colors);
}

std::string SvgDrawing::CacheKey() const
{
    // A symbol is known by its id; one without an id cannot be told apart from the others of its sheet.
    const bool isRoot = element == document->Root();
    const std::string_view id = element.attribute("id").value();
    if (!isRoot && id.empty())
        return {};
    // The key names the way of drawing, the text and the element. Pixel density and colour map are
    // not in it. The root leaves the id blank, which a symbol that gets here cannot.
    return fmt::format("svg {0} {1} {2}", SvgRasterizer::Version(), Crypto::ToHex(document->Digest()),
                       isRoot ? "" : id);
}

Ref<Sprite> SvgDrawing::MakeSprite() const
{
    return Make<Sprite>(std::make_unique<SvgDrawing>(*this), size, layout);
}

// The element's attribute replaces the root's as a whole. When both lack it the result is empty,
// which callers read as "keep the default"; an attribute that is present with a wrong count
// throws.
std::vector<float> SvgDrawing::Setting(const char* name, std::initializer_list<std::size_t> counts) const
{
    const pugi::xml_attribute attribute = (element.attribute(name) ? element : document->Root()).attribute(name);
    std::vector<float> numbers = SvgDocument::ParseNumbers(attribute.value());
    if (attribute && std::ranges::find(counts, numbers.size()) == counts.end())
        throw Error("{0}=\"{1}\" has the wrong count of numbers", name, attribute.value());
    return numbers;
}

Rect SvgDrawing::InkedArea(const Rect& sheet) const
{
    // The longer side gets 192 pixels and the other follows: a sheet of 400 x 100 is surveyed at
    // 192 x 48.
    const Vec2 pixels = sheet.Size() * SurveySide / std::max(sheet.width, sheet.height);
    const Bitmap survey =
        SvgRasterizer(*document, sheet, WholePixels(pixels.x), WholePixels(pixels.y), {}).Draw(element);

    // The corners start beyond opposite ends of the picture, so the first inked pixel sets both.
    // If last is still negative there was no ink, and a unit square keeps later divisions by the
    // view's sides valid.
    Vec2 first(survey.Width(), survey.Height());
    Vec2 last(-1);
    const Rgba8* pixel = survey.Pixels().data();
    for (int y = 0, height = survey.Height(), width = survey.Width(); y < height; ++y) {
        for (int x = 0; x < width; ++x, ++pixel) {
            if (pixel->a == 0)
                continue;
            first = glm::min(first, Vec2(x, y));
            last = glm::max(last, Vec2(x, y));
        }
    }
    if (last.x < 0)
        return {0, 0, 1, 1};

    // One more cell all round catches ink too faint for the rough picture.
    const Vec2 cell = sheet.Size() / Vec2(survey.Width(), survey.Height());
    // On a sheet 384 units wide from 0, a cell is 2 units, and ink in columns 10 to 20 gives 18 to
    // 44. The far side adds 2 because last names the near edge of its cell. Rounding outwards
    // never cuts into this area.
    return Rect::FromCorners(glm::floor(sheet.Min() + (first - 1.0f) * cell),
                             glm::ceil(sheet.Min() + (last + 2.0f) * cell));
}

void SvgDrawing::ReadLayout(bool isTrimmed)
{
    std::vector<float> pivot = Setting("data-pivot", {2});
    // A trimmed view depends on where the ink happens to lie, so the pivot defaults to the
    // document's origin instead of a point of the view.
    if (pivot.empty() && isTrimmed)
        pivot = {0, 0};
    // Document y points down and the pivot's y points up, hence the 1 minus. In a view of "0 0 20
    // 10", the point 5 10 becomes (0.25, 0).
    if (!pivot.empty())
        layout.pivot = {(pivot[0] - view.x) / view.width, 1 - (pivot[1] - view.y) / view.height};

    // As in style sheets: top, right, bottom, left, with the missing sides taken from their opposites.
    if (const auto border = Setting("data-border", {1, 2, 4}); !border.empty()) {
        // Borders are written in view units but stored in sprite pixels: a 3 in a view 24 wide,
        // shown at 48, becomes 6.
        const Vec2 scale = size / view.Size();
        // "2 6" gives top 2, right 6, bottom 2 and left 6. Three numbers are not accepted, as the
        // left side, index 3, would wrap round to the top.
        const auto side = [&](std::size_t index) { return border[index % border.size()]; };
        layout.border = {.left = side(3) * scale.x,
                         .bottom = side(2) * scale.y,
                         .right = side(1) * scale.x,
                         .top = side(0) * scale.y};
    }
    if (const auto pixelsPerUnit = Setting("data-pixels-per-unit", {1}); !pixelsPerUnit.empty())
        layout.pixelsPerUnit = pixelsPerUnit.front();
    if (const auto scale = Setting("data-scale", {1}); !scale.empty())
        rasterScale = scale.front();
    if (layout.pixelsPerUnit <= 0 || rasterScale <= 0)
        throw Error("data-pixels-per-unit and data-scale must be above zero");
}

} // namespace Engine
