// The web view shows pages of the game's web server: the help, the news, the terms. A page is parsed with what it
// asks for, laid out, painted strip by strip as it scrolls, and its links and anchors are looked up where a tap and
// a link's fragment look for them. The input is the page; what follows its first zero byte is what each style sheet
// and picture that the page asks for holds.

#include "engine/online/HtmlDocument.h"
#include "engine/render/Bitmap.h"
#include "fuzz/Fuzz.h"

#include <cmath>

using namespace Engine;

namespace {

constexpr const char* PageUrl = "http://127.0.0.1:8080/pages/en/Help.html";
/// The web view's width in CSS pixels, a narrower one after a turn, and the height of a painted strip.
constexpr Vec2 Viewport{375, 600};
constexpr Vec2 Narrower{200, 600};
constexpr int StripHeight = 64;
constexpr float Density = 2;

void Read(HtmlDocument& page)
{
    const float height = page.Height();
    Fuzz::Expect(std::isfinite(height) && height >= 0, "a page has a height");
    page.PlainText();
    Bitmap strip(static_cast<int>(Viewport.x * Density), StripHeight, Rgba8::White());
    page.Paint(strip, 0, Density);
    page.Paint(strip, static_cast<int>(std::min(height, 4096.0f) / 2), Density);
    for (const Vec2 point : {Vec2{10, 10}, Vec2{Viewport.x / 2, height / 2}, Vec2{-5, -5}})
        page.LinkAt(point);
    page.Find("a");
    page.Find("[id=\"top\"]");
    page.Find("a[name=\"top\"]");
}

} // namespace

FUZZ_INPUT(data, size)
{
    const std::string_view input = Fuzz::Text(data, size);
    const std::size_t end = input.find('\0');
    const std::string html(input.substr(0, end));
    const std::string contents(end == std::string_view::npos ? "" : input.substr(end + 1));
    Fuzz::Rejecting([&] {
        WebResources resources;
        for (const std::string& address : HtmlDocument(html, PageUrl, resources, Viewport).MissingResources())
            resources[address] = contents;
        HtmlDocument page(html, PageUrl, resources, Viewport);
        Read(page);
        page.Resize(Narrower);
        Read(page);
    });
    return 0;
}
