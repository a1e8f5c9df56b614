/*
 * Draws a parsed page as a column of textures, painted when they first come into view and kept by
 * index from the top down. Drawing works out which strips the window overlaps, drops those far
 * from it and paints the absent ones. A new document or window size lays the page out again and
 * discards every strip. Clicks take the opposite way, from screen to CSS pixels, to find a link.
 */
#include "engine/web/WebPage.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/web/WebDocument.h"

namespace Engine {

namespace {

/// In canvas units.
constexpr int StripHeight = 256;
/// How many strips are kept above and below the window.
constexpr int SpareStrips = 4;

constexpr float ScrollBarWidth = 6;
constexpr float ShortestScrollBar = 48;
constexpr Rgba8 ScrollBarColor{0, 0, 0, 70};

} // namespace

WebPage::WebPage() = default;
// Defined here because the header only declares `WebDocument`, and `unique_ptr` needs the whole
// type to delete it.
WebPage::~WebPage() = default;

void WebPage::Show(std::unique_ptr<WebDocument> value)
{
    document = std::move(value);
    Refresh();
}

void WebPage::SetWindowSize(Vec2 size)
{
    if (std::exchange(windowSize, size) != size)
        Refresh();
}

void WebPage::Refresh()
{
    if (document)
        document->Resize(windowSize / Density);
    // The strips hold pixels of the former document or layout.
    strips.clear();
    InvalidateSize();
}

Vec2 WebPage::PageToLocal(Vec2 point) const
{
    const Rect area = Rectangle().LocalRect();
    return {area.x + point.x * Density, area.Max().y - point.y * Density};
}

float WebPage::PreferredHeight(float)
{
    return document ? document->Height() * Density : 0;
}

void WebPage::Draw(DrawList& list, Rgba8 tint)
{
    if (!document)
        return;
    const Rect area = Rectangle().LocalRect();
    const Rect window = Rectangle().Parent()->BoundsIn(Rectangle());
    // The page is white wherever it paints nothing, also below its end.
    list.AddQuad({.tint = tint}, window);
    if (area.width < 1)
        return;

    // The clamp keeps the index from going negative when the window reaches above the page's top.
    const int first = FloorToInt(std::max(area.Max().y - window.Max().y, 0.0f) / StripHeight);
    const int last = FloorToInt((area.Max().y - window.y) / StripHeight);
    std::erase_if(strips, [&](const auto& strip) {
        return strip.first < first - SpareStrips || strip.first > last + SpareStrips;
    });
    for (int index = first; index <= last; ++index) {
        Ref<Texture>& strip = strips[index];
        if (!strip)
            strip = PaintStrip(index);
        // Local y grows upwards while indices grow downwards: strip 0 has its bottom 256 below the
        // page's top.
        const float bottom = area.Max().y - static_cast<float>((index + 1) * StripHeight);
        list.AddQuad({.texture = strip.Get(), .tint = tint}, {area.x, bottom, strip->Size().x, StripHeight});
    }
    if (showsScrollBar && area.height > window.height + 1)
        DrawScrollBar(list, tint, window);
}

void WebPage::OnPointerClick(PointerEvent& event)
{
    const Vec2 fromCorner = Rectangle().ScreenToLocal(event.position) - PageToLocal({0, 0});
    if (const auto link = document ? document->LinkAt(Vec2(fromCorner.x, -fromCorner.y) / Density) : std::nullopt)
        onLink.Emit(*link);
}

Ref<Texture> WebPage::PaintStrip(int index) const
{
    Bitmap strip(std::min(CeilToInt(Rectangle().Width()), Bitmap::MaxSide), StripHeight, Rgba8::White());
    // At density 2 a strip covers 128 CSS pixels, so strip 3 starts at 384.
    document->Paint(strip, index * RoundToInt(StripHeight / Density), Density);
    return Make<Texture>(std::move(strip));
}

void WebPage::DrawScrollBar(DrawList& list, Rgba8 tint, const Rect& window) const
{
    const Rect area = Rectangle().LocalRect();
    const float length = std::max(window.height * window.height / area.height, ShortestScrollBar);
    // 0 at the page's end, 1 at its top; the caller's height check keeps the range above zero.
    const float share = InverseLerp(area.y, area.Max().y - window.height, window.y);
    list.AddQuad(
        {.tint = tint * ScrollBarColor},
        {window.Max().x - 2 * ScrollBarWidth, window.y + share * (window.height - length), ScrollBarWidth, length});
}

} // namespace Engine
