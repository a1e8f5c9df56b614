#include "app/ui/OthersText.h"

#include "engine/core/Unicode.h"
#include "engine/text/RichText.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view Ellipsis = "…";
/// Stands in front of a mark that the text begins with, as type specimens show a lone accent.
constexpr std::string_view DottedCircle = "\u25CC";

constexpr char32_t DeleteCharacter = 0x7F;
constexpr char32_t ControlPictures = 0x2400;
constexpr char32_t DeletePicture = 0x2421;

bool IsBidiControl(char32_t codePoint)
{
    return (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069) ||
           codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x061C;
}

bool IsLineSeparator(char32_t codePoint)
{
    return codePoint == 0x2028 || codePoint == 0x2029;
}

/// Control characters are drawn as their pictures ("␛" for an escape), so that the reader sees that something was
/// there and nothing downstream (a log, a native field, the clipboard) receives a live control. A line break and a
/// tab stay what they are, since a comment or a profile may be written on several lines.
///
/// Direction controls are left out. The labels lay text out left to right and have no level to close an override at,
/// so a typed override or isolate could only act once the text reached something that reorders (the system's own text
/// around it, a copy in another program) and there it would turn the rest of that text around. Without them the
/// letters keep the order they were typed in.
void AppendCharacter(std::string& clean, char32_t codePoint, bool followsReturn)
{
    if (codePoint == '\n' && followsReturn)
        return; // "\r\n" is one break, already written.
    if (codePoint == '\r' || IsLineSeparator(codePoint))
        clean += '\n';
    else if (codePoint == '\n' || codePoint == '\t')
        clean += static_cast<char>(codePoint);
    else if (codePoint < 0x20)
        clean += Engine::ToUtf8(ControlPictures + codePoint);
    else if (codePoint == DeleteCharacter)
        clean += Engine::ToUtf8(DeletePicture);
    else if (codePoint >= 0x80 && codePoint <= 0x9F)
        clean += Engine::ToUtf8(Engine::ReplacementCharacter);
    else if (!IsBidiControl(codePoint))
        clean += Engine::ToUtf8(codePoint);
}

std::string CleanCharacters(std::string_view typed)
{
    std::string clean;
    clean.reserve(typed.size());
    bool followsReturn = false;
    for (std::size_t offset = 0; offset < typed.size();) {
        const char32_t codePoint = Engine::NextCodePoint(typed, offset);
        // Printable ASCII, most of what is typed, stays as it is.
        if (codePoint >= 0x20 && codePoint < DeleteCharacter)
            clean += static_cast<char>(codePoint);
        else
            AppendCharacter(clean, codePoint, followsReturn);
        followsReturn = codePoint == '\r';
    }
    return clean;
}

/// How much of a text's either end decides whether it joins what stands beside it. Looking no further keeps the cost
/// of a long hostile text, such as thousands of joining signs, in proportion to its length.
constexpr std::size_t EdgeBytes = 64;

/// The last bytes of a text, from the start of a code point.
std::string_view Tail(std::string_view text)
{
    std::size_t start = text.size() > EdgeBytes ? text.size() - EdgeBytes : 0;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;
    return text.substr(start);
}

/// Characters that never join what stands beside them, which most texts begin and end with: letters and signs of
/// the basic Latin block, kana, ideographs and the emoji that stand alone. Asking the grapheme rules about these would
/// cost more than all else a text goes through on its way to a label.
bool NeverJoins(char32_t codePoint)
{
    return codePoint == '\n' || codePoint == '\t' || (codePoint >= 0x20 && codePoint < 0x7F) ||
           (codePoint >= 0x3041 && codePoint <= 0x3096) || (codePoint >= 0x30A1 && codePoint <= 0x30FA) ||
           (codePoint >= 0x4E00 && codePoint <= 0x9FFF) || (codePoint >= 0x1F300 && codePoint <= 0x1F3FA) ||
           (codePoint >= 0x1F400 && codePoint <= 0x1F64F) || (codePoint >= 0x1F680 && codePoint <= 0x1F6FF) ||
           (codePoint >= 0x1F900 && codePoint <= 0x1F9FF);
}

/// The offset of the last code point of a text that is not empty.
std::size_t LastCodePoint(std::string_view text)
{
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
        --last;
    return last;
}

bool StartsAlone(std::string_view text)
{
    std::size_t first = 0;
    if (NeverJoins(Engine::NextCodePoint(text, first)))
        return true;
    const auto boundaries = Engine::GraphemeBoundaries(std::string("a").append(text.substr(0, EdgeBytes)));
    return std::ranges::binary_search(boundaries, std::size_t{1});
}

bool EndsAlone(std::string_view text)
{
    std::size_t last = LastCodePoint(text);
    if (NeverJoins(Engine::NextCodePoint(text, last)))
        return true;
    const std::string_view tail = Tail(text);
    for (const std::string_view follower : {"a", "\U0001F44D"}) {
        const auto boundaries = Engine::GraphemeBoundaries(std::string(tail).append(follower));
        if (!std::ranges::binary_search(boundaries, tail.size()))
            return false;
    }
    return true;
}

/// A text that ends in a joiner would join the character after it, and one that begins with a mark would put the
/// mark on the character before it, so that the system's text around a name would change and a limit would count
/// wrong. A trailing joiner is left out; a leading mark is shown on a dotted circle.
std::string KeepToItself(std::string text)
{
    while (!text.empty() && !EndsAlone(text))
        text.erase(LastCodePoint(text));
    if (!text.empty() && !StartsAlone(text))
        text.insert(0, DottedCircle);
    return text;
}

std::string Clean(std::string_view typed)
{
    return KeepToItself(CleanCharacters(typed));
}

} // namespace

std::string OthersText(std::string_view typed)
{
    return Engine::EscapeRichText(Clean(typed));
}

std::string OthersText(std::string_view typed, int maxGraphemes)
{
    const std::string clean = Clean(typed);
    if (maxGraphemes <= 0)
        return "";
    if (Engine::GraphemeCount(clean) <= maxGraphemes)
        return Engine::EscapeRichText(clean);
    return Engine::EscapeRichText(Engine::GraphemeSubstring(clean, 0, maxGraphemes)).append(Ellipsis);
}

} // namespace Verant::Pomlet
