/*
 * Draws part of an SvgDocument by writing it out again as small SVG texts and combining the
 * bitmaps that the image library makes of them. Draw builds the Context that wraps each text;
 * DrawChildren joins plain siblings into one text and passes the others to DrawLayer, which
 * returns to DrawChildren for the inside of a group. Layers all have the full size of the bitmap,
 * so they are combined without offsets. The document is never changed: mapped colours exist only
 * in the text written for one drawing.
 */
#include "engine/render/svg/SvgRasterizer.h"

#include "engine/render/ImageDecoders.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

using namespace std::string_view_literals;

/// Whether an element shows where it stands, rather than only where something refers to it.
bool IsDrawn(pugi::xml_node element)
{
    const std::string_view tag = element.name();
    return tag != "defs" && tag != "symbol" && tag != "clipPath" && !tag.ends_with("Gradient");
}

bool IsGroup(pugi::xml_node element)
{
    return element.name() == "g"sv;
}

// Opacity on a group has to fade its finished picture, or overlapping shapes would show through
// each other. A single shape keeps its opacity in its markup and needs no layer for it.
bool IsLayer(pugi::xml_node element)
{
    return element.attribute("filter") || element.attribute("clip-path") ||
           (IsGroup(element) && element.attribute("opacity"));
}

// find_node searches only below the element, so the element itself is tested separately. A group
// with a blurred shape deep inside counts too, because it has to be opened up to reach that shape.
bool HoldsLayer(pugi::xml_node element)
{
    return IsLayer(element) || !element.find_node(IsLayer).empty();
}

} // namespace

std::string SvgRasterizer::Version()
{
    // Raise ours whenever a change here draws any picture differently.
    constexpr int Ours = 1;
    // The linked version is that of the library loaded at run time, which may differ from the
    // headers compiled against and may draw differently.
    const SDL_version* const library = Decoders().IMG_Linked_Version();
    return fmt::format("{0}/{1}.{2}.{3}", Ours, library->major, library->minor, library->patch);
}

// The document and the colour map are held by reference and must outlive the rasteriser.
SvgRasterizer::SvgRasterizer(const SvgDocument& document, const Rect& view, int width, int height,
                             const ColorMap& colors)
    : document(document), view(view), width(width), height(height), colors(colors)
{}

Bitmap SvgRasterizer::Draw(pugi::xml_node container) const
{
    // The viewBox equals the pixel size, so one unit outside the scaled group below is one pixel.
    // Each piece of markup is drawn as a document of its own, so the shared opening has to carry
    // the gradients.
    Context context{fmt::format(R"(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}">)", width, height),
                    "</g></svg>"};
    for (const pugi::xml_node gradient : document.Gradients())
        context.opening += Markup(gradient);
    // The translation applies first, then the scale. For a view of "10 20 100 50" drawn at 200 x
    // 100, the point (60, 45) moves to (50, 25) and lands on pixel (100, 50). Black is SVG's
    // default fill, written out so that shapes without a fill also pass through the colour map.
    context.opening +=
        fmt::format(R"svg(<g transform="scale({0:f} {1:f}) translate({2:f} {3:f})"{4}>)svg", width / view.width,
                    height / view.height, -view.x, -view.y, AttributeMarkup("fill", "black"));
    // A symbol inherits the root's attributes, such as its fill. When the root itself is drawn,
    // the Enter below already adds them.
    if (container != document.Root())
        context = Enter(context, document.Root());
    return DrawChildren(Enter(context, container), container);
}

SvgRasterizer::Context SvgRasterizer::Enter(const Context& context, pugi::xml_node group) const
{
    std::string opening = context.opening + "<g";
    for (const pugi::xml_attribute attribute : group.attributes()) {
        // DrawLayer fades the finished group, so an opacity left in the text would be a second
        // one.
        if (attribute.name() != "opacity"sv)
            opening += AttributeMarkup(attribute.name(), attribute.value());
    }
    // The new closing tag goes in front, since the innermost group closes first.
    return {opening + ">", "</g>" + context.closing};
}

Bitmap SvgRasterizer::DrawChildren(const Context& context, pugi::xml_node group) const
{
    std::optional<Bitmap> picture;
    const auto addLayer = [&](Bitmap layer) {
        if (picture)
            picture->Blend(layer);
        else
            picture = std::move(layer);
    };

    std::string shapes;
    for (const pugi::xml_node child : group.children()) {
        if (!IsDrawn(child))
            continue;
        if (!HoldsLayer(child)) {
            shapes += Markup(child);
            continue;
        }
        // Pending shapes are drawn before the layer that follows them, which keeps the order of
        // painting. For A, B, a blurred C and D, the layers are A with B, then C, then D.
        if (!shapes.empty())
            addLayer(DrawMarkup(context, std::exchange(shapes, {})));
        addLayer(DrawLayer(context, child));
    }
    if (!shapes.empty())
        addLayer(DrawMarkup(context, shapes));
    // A group with nothing to draw still yields a bitmap of the full size, so callers can combine
    // it like any other.
    return picture ? std::move(*picture) : Bitmap(width, height);
}

Bitmap SvgRasterizer::DrawLayer(const Context& context, pugi::xml_node element) const
{
    Bitmap layer =
        IsGroup(element) ? DrawChildren(Enter(context, element), element) : DrawMarkup(context, Markup(element));
    // The radius is in document units: blur(4) with a view 100 wide on 200 pixels blurs by 8.
    // front() relies on SvgDocument having accepted only filters with exactly one number.
    if (const auto filter = element.attribute("filter"))
        layer.Blur(SvgDocument::ParseNumbers(filter.value()).front() * width / view.width);
    // Clipping follows the blur, so that the blur does not soften the edge of the clip.
    if (element.attribute("clip-path"))
        layer.Mask(DrawClip(context, element));
    if (const auto opacity = element.attribute("opacity"); opacity && IsGroup(element))
        layer.Fade(opacity.as_float());
    return layer;
}

Bitmap SvgRasterizer::DrawClip(const Context& context, pugi::xml_node element) const
{
    std::string markup = R"(<g fill="black" fill-opacity="1" stroke="none")";
    // The context covers only the groups above the element, so the element's own transform is
    // repeated here to place the clip path in its coordinates.
    markup += AttributeMarkup("transform", element.attribute("transform").value()) + ">";
    for (const pugi::xml_node shape : document.Resolve(element.attribute("clip-path").value()).children())
        markup += Markup(shape);
    return DrawMarkup(context, markup + "</g>");
}

Bitmap SvgRasterizer::DrawMarkup(const Context& context, const std::string& markup) const
{
    return RasterizePlainSvg(context.opening + markup + context.closing);
}

std::string SvgRasterizer::Markup(pugi::xml_node element) const
{
    std::string markup = fmt::format("<{0}", element.name());
    for (const pugi::xml_attribute attribute : element.attributes())
        markup += AttributeMarkup(attribute.name(), attribute.value());
    markup += '>';
    for (const pugi::xml_node child : element.children()) {
        // Gradients inside a group are left out because Draw has already put them in the opening.
        // Draw calls this on the gradients themselves, and their stops pass the test.
        if (IsDrawn(child))
            markup += Markup(child);
    }
    return markup + fmt::format("</{0}>", element.name());
}

std::string SvgRasterizer::AttributeMarkup(std::string_view name, std::string_view value) const
{
    // Values are written without escaping, so one that would break out of its quotes or tag is
    // left out. An empty value drops the attribute, which is how DrawClip copes with an element
    // without a transform.
    if (value.empty() || value.find_first_of("\"<>") != std::string_view::npos)
        return {};
    // "none" and references to gradients are not colours and pass through unmapped. A colour of
    // 255, 128, 0 is written as #ff8000.
    const auto color = SvgDocument::IsColorAttribute(name) ? SvgDocument::ParseColor(value) : std::nullopt;
    if (!color)
        return fmt::format(R"( {0}="{1}")", name, value);
    const Rgba8 mapped = colors ? colors(*color) : *color;
    return fmt::format(R"( {0}="#{1:02x}{2:02x}{3:02x}")", name, mapped.r, mapped.g, mapped.b);
}

} // namespace Engine
