// The board's comments and the park's chat lines come from other players, and the servers' own notices in them carry
// rich text: each is set into its box the way the board and the chat lay them out, escaped as another player's words
// and as the server's markup, and the caret, the boxes of a selection and a tap are then looked up in the layout.
// The first two bytes of the input pick the box and the style, the rest is the text.

#include "app/board/BbsCommentParts.h"
#include "app/ui/OthersText.h"
#include "engine/text/TextLayout.h"
#include "fuzz/Fuzz.h"

#include <cmath>

using namespace Engine;

namespace {

/// The narrowest and widest boxes that the board's and the chat's texts are set in, on the 750-unit-wide canvas.
constexpr float NarrowestBox = 40;
constexpr float WidestBox = 700;
constexpr float BoxStep = 8;

TextStyle StyleOf(std::uint8_t bits)
{
    constexpr TextOverflow Overflows[] = {TextOverflow::Visible, TextOverflow::Truncate, TextOverflow::Ellipsis,
                                          TextOverflow::Ellipsis};
    return {
        .fontSize = bits & 1 ? 22.0f : 28.0f,
        .minFontSize = bits & 2 ? 16.0f : 0.0f,
        .bold = (bits & 4) != 0,
        .wrap = (bits & 8) == 0,
        .overflow = Overflows[(bits >> 4) & 3],
        .maxLines = (bits >> 6) & 3,
        .keepWords = (bits & 0x10) != 0,
    };
}

bool IsFinite(Vec2 point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// Sets the text and looks up in the layout what the text fields and a tap look up.
void Lay(std::string_view text, const TextStyle& style, Vec2 box)
{
    const TextLayout layout(text, style, box);
    Fuzz::Expect(!layout.Lines().empty(), "a layout has a line");
    Fuzz::Expect(IsFinite(layout.Size()) && layout.FontSize() > 0, "a layout has a size");
    std::size_t end = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        Fuzz::Expect(!line.stops.empty(), "a line has a caret's stop");
        Fuzz::Expect(line.top <= line.bottom, "a line's top is above its bottom");
        for (const TextLayout::Stop& stop : line.stops) {
            Fuzz::Expect(stop.offset >= end, "the stops run forward");
            Fuzz::Expect(std::isfinite(stop.x), "a stop lies somewhere");
            end = stop.offset;
        }
    }
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
        Fuzz::Expect(glyph.face && IsFinite(glyph.pen), "a glyph has a face and a place");
    const std::size_t middle = end / 2;
    layout.CaretX(0);
    layout.CaretX(end);
    layout.BoxesOf(0, end);
    layout.BoxesOf(middle, end);
    Fuzz::Expect(layout.OffsetAt({box.x / 2, layout.Size().y / 2}) <= end, "a tap finds a place in the text");
    layout.OffsetAt({-1, -1});
    layout.OffsetAt({box.x + 1, layout.Size().y + 1});
}

} // namespace

FUZZ_INPUT(data, size)
{
    if (size < 2)
        return 0;
    const TextStyle style = StyleOf(data[0]);
    const Vec2 box(std::min(NarrowestBox + data[1] * BoxStep, WidestBox), data[1] % 2 ? TextLayout::Unbounded : 160.0f);
    const std::string_view text = Fuzz::Text(data + 2, size - 2);
    Fuzz::Rejecting([&] {
        Lay(Verant::Pomlet::BbsShownText(text), style, box);
        Lay(Verant::Pomlet::OthersText(text), style, box);
        Lay(Verant::Pomlet::BbsShortMessage(text), style, box);
        // The servers' own texts keep their tags.
        Lay(text, style, box);
    });
    return 0;
}
