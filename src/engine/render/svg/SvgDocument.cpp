/*
 * Parses SVG text into a pugixml tree and rewrites that tree in place until a simple rasteriser
 * can take it. Index walks the tree first: it checks tags, spreads styles, records ids and
 * gradients, and drops nodes that are not elements. Expand walks it second, because a use may name
 * an element further down, which only the finished id map can find. The nodes handed out later are
 * handles into this same tree, so they are good only while the document lives.
 */
#include "engine/render/svg/SvgDocument.h"

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

using namespace std::string_view_literals;

// Bounds the recursion of both walks. The root has depth 0, so 33 levels pass.
constexpr int MaxDepth = 32;
// Counted while uses are expanded, so it also stops a short text whose uses copy groups of further
// uses.
constexpr int MaxElements = 50'000;

constexpr std::array KnownTags{
    "svg"sv,      "g"sv,       "defs"sv,           "symbol"sv,         "use"sv,  "clipPath"sv,
    "path"sv,     "rect"sv,    "circle"sv,         "ellipse"sv,        "line"sv, "title"sv,
    "polyline"sv, "polygon"sv, "linearGradient"sv, "radialGradient"sv, "stop"sv, "desc"sv};
constexpr std::array GradientCoordinates{"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

// Removing first keeps the name unique on the element, so the new value replaces an older one
// instead of standing beside it.
void SetAttribute(pugi::xml_node element, const std::string& name, const std::string& value)
{
    element.remove_attribute(name.c_str());
    element.append_attribute(name.c_str()) = value.c_str();
}

void SpreadStyle(pugi::xml_node element)
{
    // The attribute owns the text that value() points to, so the text is copied before the
    // attribute goes.
    const std::string style = element.attribute("style").value();
    element.remove_attribute("style");
    for (const std::string_view declaration : Split(style, ";")) {
        // "fill: red; stroke:none" becomes fill="red" and stroke="none", in place of attributes of
        // the same names. A piece without a colon, such as blank text after a last semicolon, is
        // skipped.
        if (const auto colon = declaration.find(':'); colon != std::string_view::npos) {
            SetAttribute(element, std::string(Trim(declaration.substr(0, colon))),
                         std::string(Trim(declaration.substr(colon + 1))));
        }
    }
}

/// The rasteriser takes a bare number for a length even where it means a share of the shape's box.
void ConvertSharesToPercent(pugi::xml_node gradient)
{
    // In user space the coordinates are plain lengths already. Otherwise 0.25 becomes "25%", while
    // "25%" and absent coordinates stay as they are.
    if (gradient.attribute("gradientUnits").value() == "userSpaceOnUse"sv)
        return;
    for (const char* name : GradientCoordinates) {
        pugi::xml_attribute coordinate = gradient.attribute(name);
        if (coordinate && !std::string_view(coordinate.value()).ends_with('%'))
            coordinate = fmt::format("{0}%", coordinate.as_float() * 100).c_str();
    }
}

} // namespace

SvgDocument::SvgDocument(std::string_view text)
{
    if (const auto result = xml.load_buffer(text.data(), text.size()); !result) {
        const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
        throw Error("Malformed SVG in line {0}: {1}", line, result.description());
    }
    if (Root().name() != "svg"sv)
        throw Error("An SVG document starts with <svg>, not <{0}>", Root().name());
    Index(Root(), 0);
    Expand(Root(), 0);
    digest = Crypto::Md5(text);
}

pugi::xml_node SvgDocument::Find(std::string_view id) const
{
    const auto found = elementsById.find(std::string(id));
    return found == elementsById.end() ? pugi::xml_node() : found->second;
}

pugi::xml_node SvgDocument::Resolve(std::string_view reference) const
{
    // "url(#a)" is cut to "a)" and then to "a". Without a '#', npos + 1 wraps round to 0 and the
    // whole value is taken as the id.
    const std::string_view id = reference.substr(reference.find('#') + 1);
    const pugi::xml_node element = Find(id.substr(0, id.find(')')));
    if (!element)
        throw Error("The SVG has no element \"{0}\"", reference);
    return element;
}

bool SvgDocument::IsColorAttribute(std::string_view name)
{
    return name == "fill" || name == "stroke" || name == "stop-color";
}

// A colour that is not fully opaque gives none too, since the drawing code writes colours as six
// hex digits without alpha. CheckAttributes therefore refuses such a colour.
std::optional<Rgba8> SvgDocument::ParseColor(std::string_view value)
{
    const std::optional<Color> color = Color::Parse(value);
    return color && color->a == 1 ? std::optional(Rgba8::From(*color)) : std::nullopt;
}

// Where no number starts, the scan moves on by one character, so "1,-2 3" gives 1, -2 and 3.
// from_chars also reads words such as "inf", which the test for finite values keeps out.
std::vector<float> SvgDocument::ParseNumbers(std::string_view value)
{
    std::vector<float> numbers;
    const char* const end = value.data() + value.size();
    for (const char* next = value.data(); next < end;) {
        float number = 0;
        const auto result = std::from_chars(next, end, number);
        const bool isNumber = result.ec == std::errc() && std::isfinite(number);
        if (isNumber)
            numbers.push_back(number);
        next = isNumber ? result.ptr : next + 1;
    }
    return numbers;
}

void SvgDocument::Index(pugi::xml_node element, int depth)
{
    const std::string_view tag = element.name();
    if (depth > MaxDepth)
        throw Error("The SVG is nested too deeply");
    // An svg element is accepted as the root only, not nested.
    if (std::ranges::find(KnownTags, tag) == KnownTags.end() || (tag == "svg" && depth > 0))
        throw Error("The SVG element <{0}> cannot be drawn", tag);

    SpreadStyle(element);
    if (const auto id = element.attribute("id"); id && !elementsById.emplace(id.value(), element).second)
        throw Error("The SVG has two elements \"{0}\"", id.value());
    if (tag.ends_with("Gradient")) {
        ConvertSharesToPercent(element);
        gradients.push_back(element);
    }
    // The next sibling is fetched before the child can be removed, since a removed node no longer
    // leads to it. With text and comments gone, the later walks meet elements only.
    for (pugi::xml_node child = element.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element)
            Index(child, depth + 1);
        else
            element.remove_child(child);
        child = next;
    }
}

void SvgDocument::Expand(pugi::xml_node element, int depth)
{
    if (depth > MaxDepth || ++elementCount > MaxElements)
        throw Error("The SVG is too large, or a <use> in it refers to itself");
    // The use is replaced before its children are walked, so the copy is checked and its own uses
    // are expanded in turn. A use inside the element it copies makes the tree deeper each time,
    // until the depth limit ends it.
    if (element.name() == "use"sv)
        ReplaceUse(element);
    CheckAttributes(element);
    for (const pugi::xml_node child : element.children())
        Expand(child, depth + 1);
}

void SvgDocument::ReplaceUse(pugi::xml_node use)
{
    // href wins over xlink:href when both are there.
    const pugi::xml_node original = Resolve(use.attribute("href").as_string(use.attribute("xlink:href").value()));
    // The offset goes after the element's own transform and is therefore subject to it: "scale(2)"
    // with x 10 and y 5 becomes "scale(2) translate(10 5)", a shift of 20 and 10.
    SetAttribute(use, "transform",
                 fmt::format("{0} translate({1} {2})", use.attribute("transform").value(),
                             use.attribute("x").as_float(), use.attribute("y").as_float()));
    // Ids inside the copy repeat those of the original, but the id map is already filled and goes
    // on naming the originals.
    pugi::xml_node copy = use.append_copy(original);
    // A symbol is not drawn where it stands, so its copy has to become a group to show.
    if (copy.name() == "symbol"sv)
        copy.set_name("g");
    use.set_name("g");
}

// Checking at load time lets SvgRasterizer resolve clip paths and take the first number of a
// filter without tests of its own.
void SvgDocument::CheckAttributes(pugi::xml_node element) const
{
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (name == "clip-path" || (IsColorAttribute(name) && value.starts_with("url(")))
            Resolve(value);
        else if (IsColorAttribute(name) && value != "none" && !ParseColor(value))
            throw Error("The SVG colour \"{0}\" is not #rgb, #rrggbb or a basic name", value);
        else if (name == "filter" && (!value.starts_with("blur(") || ParseNumbers(value).size() != 1))
            throw Error("The SVG filter \"{0}\" is not blur(radius)", value);
    }
}

} // namespace Engine
