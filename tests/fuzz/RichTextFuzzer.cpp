// Rich text comes from the server's messages and from what other players write, which is escaped before it is shown:
// what a player wrote must come out of the escape showing no tag, place or control of its own.
// What the tags leave is measured the way the text fields and labels measure it: in UTF-16 units, in graphemes and
// by where its lines may break.

#include "app/ui/OthersText.h"
#include "engine/core/TextBoundaries.h"
#include "engine/core/Unicode.h"
#include "engine/text/RichText.h"
#include "fuzz/Fuzz.h"

#include <algorithm>

using namespace Engine;

namespace {

/// Rising, from 0 to the text's size.
bool AreBoundaries(const std::vector<std::size_t>& offsets, std::size_t size)
{
    return !offsets.empty() && offsets.front() == 0 && offsets.back() == size && std::ranges::is_sorted(offsets);
}

void Measure(const std::string& text)
{
    Fuzz::Expect(AreBoundaries(FindBoundaries(text, BoundaryKind::Line), text.size()), "line breaks are in order");
    const std::vector<std::size_t> graphemes = GraphemeBoundaries(text);
    Fuzz::Expect(AreBoundaries(graphemes, text.size()), "graphemes are in order");
    Fuzz::Expect(GraphemeCount(text) + 1 == static_cast<int>(graphemes.size()) || text.empty(),
                 "the graphemes are counted as they are found");
    const int units = Utf16Length(text);
    Fuzz::Expect(units >= 0 && Utf16IndexToOffset(text, units) <= text.size(), "a UTF-16 index lies inside the text");
    Fuzz::Expect(Utf16Substring(text, 0, units / 2).size() <= text.size(), "a part is no longer than the whole");
    GraphemeSubstring(text, 1, 3);
}

/// Whether a code point would act rather than show: a control other than a line break or a tab, or a direction control.
bool Acts(char32_t codePoint)
{
    const bool control =
        codePoint < 0x20 ? codePoint != '\n' && codePoint != '\t' : codePoint >= 0x7F && codePoint < 0xA0;
    const bool direction = (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
    return control || direction;
}

void EscapeAsTyped(std::string_view text)
{
    const std::string markup = Verant::Pomlet::OthersText(text);
    Fuzz::Expect(markup.find_first_of("{}") == std::string::npos, "a typed text holds no places for a pattern");
    const std::string shown = ParseRichText(markup).plain;
    for (std::size_t offset = 0; offset < shown.size();)
        Fuzz::Expect(!Acts(NextCodePoint(shown, offset)), "a typed text shows no control");
    const std::string cut = ParseRichText(Verant::Pomlet::OthersText(text, 5)).plain;
    Fuzz::Expect(GraphemeCount(cut) <= 6, "a typed text is cut to its limit and an ellipsis");
}

} // namespace

FUZZ_INPUT(data, size)
{
    const std::string_view text = Fuzz::Text(data, size);
    Fuzz::Rejecting([&] {
        const RichText rich = ParseRichText(text);
        Fuzz::Expect(!rich.spans.empty() && rich.spans.front().start == 0, "the first span starts at 0");
        for (std::size_t index = 1; index < rich.spans.size(); ++index)
            Fuzz::Expect(rich.spans[index - 1].start <= rich.spans[index].start &&
                             rich.spans[index].start <= rich.plain.size(),
                         "the spans are in order and inside the text");
        Fuzz::Expect(ParseRichText(EscapeRichText(text)).plain == text, "an escaped text shows as it stands");
        EscapeAsTyped(text);
        Measure(rich.plain);
    });
    return 0;
}
