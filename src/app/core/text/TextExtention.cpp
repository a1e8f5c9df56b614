#include "app/core/text/TextExtention.h"

#include "engine/core/Unicode.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <bit>
#include <cmath>

namespace Verant::Pomlet::TextExtention {

namespace {

constexpr std::size_t LongestTag = 32;

/// The places where a text with tags can be cut: between characters, and never inside a tag or an escape such as
/// the "<lt>" that stands for a typed "<".
std::vector<std::size_t> CutPlaces(std::string_view markup)
{
    std::vector<std::size_t> places = Engine::GraphemeBoundaries(markup);
    for (std::size_t open = markup.find('<'); open != std::string_view::npos; open = markup.find('<', open + 1)) {
        const std::size_t close = markup.substr(open, LongestTag).find('>');
        if (close == std::string_view::npos)
            continue;
        const std::string_view tag = markup.substr(open, close + 1);
        if (Engine::ParseRichText(tag).plain == tag)
            continue; // Not a tag: it shows as it stands.
        std::erase_if(places, [&](std::size_t place) { return place > open && place <= open + close; });
    }
    return places;
}

} // namespace

void DoEllipsis(Engine::Text& text, std::string_view symbol)
{
    const float width = text.Rectangle().Size().x;
    const float height = text.Rectangle().Size().y;
    const std::string original = text.GetText();
    // The text's own height stops at its most lines; what lies beyond them would not show, so it is measured too.
    Engine::TextStyle uncapped = text.Style();
    uncapped.maxLines = 0;
    const auto fitsBox = [&](const std::string& shown) {
        const float whole = std::ceil(Engine::TextLayout::Measure(shown, uncapped, width).y);
        return whole <= height && whole <= std::ceil(Engine::TextLayout::Measure(shown, text.Style(), width).y);
    };
    if (fitsBox(original))
        return;

    const std::vector<std::size_t> boundaries = CutPlaces(original);
    const auto fits = [&](std::size_t graphemes) {
        text.SetText(original.substr(0, boundaries[graphemes]) + std::string(symbol));
        return fitsBox(text.GetText());
    };
    // The height grows with the length, so the longest prefix that fits with the symbol is found by halving.
    const std::size_t count = boundaries.size() - 1;
    if (!fits(0)) {
        text.SetText("");
        return;
    }
    std::size_t fitting = 0;
    for (std::size_t step = std::bit_ceil(count); step > 0; step /= 2) {
        if (fitting + step < count && fits(fitting + step))
            fitting += step;
    }
    text.SetText(original.substr(0, boundaries[fitting]) + std::string(symbol));
}

} // namespace Verant::Pomlet::TextExtention
