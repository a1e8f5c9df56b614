/*
 * Parses a page with litehtml, lays it out for a viewport, paints it in strips and answers
 * questions about its text, links and elements. The host supplies litehtml with fonts, styles,
 * pictures and drawing, while the tree holds the parsed document that calls back into it. Painting
 * and lookups use the positions of the latest layout, so a change of viewport has to go through
 * `Resize`.
 */
#include "engine/online/HtmlDocument.h"

#include "engine/online/HtmlHost.h"

#include <litehtml/url.h>

#include <cmath>

namespace Engine {

namespace {

/// How elements look before a page's own styles apply.
constexpr const char* DefaultStyles = R"css(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, blockquote, address, center, form, fieldset,
header, footer, main, nav, section, article, aside, figure, figcaption, details, summary { display: block }
head, title, meta, link, base, style, script, template, [hidden], input[type=hidden] { display: none }
html { width: 100%; height: 100%; position: relative }
body { margin: 8px }
p, ul, ol, dl, pre { margin: 1em 0 }
blockquote, figure { margin: 1em 2em }
dd { margin-left: 2em }
h1 { font-size: 2em } h2 { font-size: 1.5em } h3 { font-size: 1.2em } h5, h6, small, sub, sup { font-size: 0.8em }
h1, h2, h3, h4, h5, h6 { margin: 0.8em 0 }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
i, em, cite, address { font-style: italic }
a[href] { color: #1a5fb4 }
a[href], u, ins { text-decoration: underline }
s, del { text-decoration: line-through }
sub { vertical-align: sub } sup { vertical-align: super }
pre { white-space: pre }
center, th, caption { text-align: center }
hr { margin: 0.5em 0; border-top: 1px solid #ccc }
ul, ol { padding-left: 2em }
ul { list-style-type: disc } ol { list-style-type: decimal } ul ul { list-style-type: circle; margin: 0 }
li { display: list-item }
br, img, button, input, textarea, select { display: inline-block }
table { display: table; border-collapse: separate; border-spacing: 2px }
caption { display: table-caption }
thead { display: table-header-group } tbody { display: table-row-group } tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 1px; vertical-align: middle }
)css";

// The default styles are parsed once, on first use, and shared by the documents created here.
litehtml::context& DefaultContext()
{
    static litehtml::context context = [] {
        litehtml::context fresh;
        fresh.load_master_stylesheet(DefaultStyles);
        return fresh;
    }();
    return context;
}

/// An inline element has no box of its own, so it is found by its first piece of content.
litehtml::position PlacementOf(const litehtml::element& element)
{
    // For a link around bold text this goes down from the link to the bold element and on to its
    // text. Only first children are followed, so an element spread over several pieces reports
    // just the first one's box.
    const bool isInline = element.get_display() == litehtml::display_inline && element.get_children_count() > 0;
    return isInline ? PlacementOf(*element.get_child(0)) : element.get_placement();
}

} // namespace

struct HtmlDocument::Tree {
    litehtml::document::ptr document;
};

HtmlDocument::HtmlDocument(const std::string& html, const std::string& url, const WebResources& resources,
                           Vec2 viewport)
    : host(std::make_unique<HtmlHost>(url, resources, viewport)),
      tree(
          std::make_unique<Tree>(Tree{litehtml::document::createFromUTF8(html.c_str(), host.get(), &DefaultContext())}))
{
    // Creating the document only parses it. This first layout gives elements the positions that
    // the other methods read.
    Resize(viewport);
}

// Members are destroyed in reverse order of declaration, so the tree goes before the host that its
// document points to.
HtmlDocument::~HtmlDocument() = default;

std::vector<std::string> HtmlDocument::MissingResources() const
{
    return {host->Missing().begin(), host->Missing().end()};
}

void HtmlDocument::Resize(Vec2 viewport)
{
    // The host must know the new size first, because litehtml asks it for the media features and
    // the client area during the next two calls. The width is rounded up: 320.5 is laid out as
    // 321.
    host->SetViewport(viewport);
    tree->document->media_changed();
    tree->document->render(static_cast<int>(std::ceil(viewport.x)));
}

float HtmlDocument::Height() const
{
    return static_cast<float>(tree->document->height());
}

std::string HtmlDocument::PlainText() const
{
    std::string text;
    // Starting at the body leaves out the page's title; without a body the text is empty.
    if (const auto body = tree->document->root()->select_one("body"))
        body->get_text(text);
    return text;
}

void HtmlDocument::Paint(Bitmap& strip, int top, float scale)
{
    // The strip is measured in bitmap pixels and litehtml draws in CSS pixels. Rounding up keeps a
    // partly covered last row: 101 pixels at scale 2 make 51. `top` is in CSS pixels too, and
    // shifts the page up by that much.
    const Vec2 size = glm::ceil(Vec2(strip.Width(), strip.Height()) / scale);
    const litehtml::position clip(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    host->BeginPainting(strip, scale);
    tree->document->draw(0, 0, -top, &clip);
}

std::optional<std::string> HtmlDocument::LinkAt(Vec2 point) const
{
    const glm::ivec2 pixel(point);
    auto element = tree->document->root()->get_element_by_point(pixel.x, pixel.y, pixel.x, pixel.y);
    // The element hit is the innermost one, such as a picture inside a link, so the search climbs
    // until it meets an `a` with an `href`. An `href` on another kind of element is passed over.
    for (; element; element = element->parent()) {
        const char* link = element->get_attr("href");
        // An address of another scheme, such as a message to the game, is passed on as it was written.
        if (link && element->get_tagName() == std::string_view("a"))
            return litehtml::url(link).has_scheme() ? link : host->Resolve(link);
    }
    return std::nullopt;
}

std::optional<Rect> HtmlDocument::Find(const std::string& selector) const
{
    const auto element = tree->document->root()->select_one(selector);
    if (!element)
        return std::nullopt;
    const litehtml::position place = PlacementOf(*element);
    // The vector turns litehtml's integers into floats, which braces alone would reject as
    // narrowing.
    const Vec4 box(place.x, place.y, place.width, place.height);
    return Rect{box.x, box.y, box.z, box.w};
}

} // namespace Engine
