/*
 * Prepares names and messages for display and counts input length. The two name functions share
 * one placeholder test, one answering with markup and the other with a colour, while the remaining
 * functions work on text alone and keep no state.
 */
#include "app/core/text/StringExtentions.h"

#include "engine/core/Format.h"
#include "engine/core/Parse.h"
#include "engine/core/Unicode.h"

#include <algorithm>
#include <array>
#include <regex>

namespace Verant::Pomlet::StringExtentions {

namespace {

using namespace Engine;

// Not translated: these are the names that the server gives unnamed creatures, compared as they come.
constexpr std::array<std::string_view, 3> Placeholders{"(名なし)", "(無名)", "(No Name)"};
constexpr int SmallestSize = 8;
constexpr int LargestSize = 64;

bool IsPlaceholder(std::string_view name)
{
    return std::ranges::find(Placeholders, name) != Placeholders.end();
}

/// Replaces every occurrence of `from` in `text`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string ToPomletNameDisplayText(std::string_view name)
{
    if (!IsPlaceholder(name))
        return std::string(name);
    // This is the same grey as UnnamedColor; change both together.
    return Format("<color=#D5CFC3>{0}</color>", name);
}

Color ToPomletNameDisplayColor(std::string_view name, Color color)
{
    return IsPlaceholder(name) ? UnnamedColor : color;
}

std::string ToRichTextSizeAdjustment(std::string message)
{
    // The digits may be missing, so "<size=>" matches and is mended below. A tag with a sign or a
    // decimal point does not match and stays as it is.
    static const std::regex sizeTag("<size=[0-9]*>");
    // The tags are those of the message as it came; replacing one changes every copy of it.
    std::vector<std::string> tags;
    // The matches point into `message`, so they are all copied out before the first replacement
    // changes it.
    for (auto match = std::sregex_iterator(message.begin(), message.end(), sizeTag); match != std::sregex_iterator();
         ++match)
        tags.push_back(match->str());
    for (const std::string& tag : tags) {
        // Cuts off the 6 characters of "<size=" and the closing ">": "<size=120>" has 10
        // characters, so 3 are taken from position 6, giving 120, which becomes 64.
        const std::optional<int> size = ParseInt(tag.substr(6, tag.size() - 7));
        if (size && *size > LargestSize)
            ReplaceAll(message, tag, Format("<size={0}>", LargestSize));
        else if (!size || *size < SmallestSize)
            ReplaceAll(message, tag, Format("<size={0}>", SmallestSize));
    }
    return message;
}

int CountIgnoreWhiteSpace(std::string_view text)
{
    int count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = NextCodePoint(text, offset);
        // A code point above 0xFFFF takes two UTF-16 units: "a", a space and one emoji such as
        // U+1F600 count 1 + 0 + 2 = 3.
        if (!IsWhiteSpace(codePoint))
            count += codePoint > 0xFFFF ? 2 : 1;
    }
    return count;
}

std::string WithLineBreaks(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace Verant::Pomlet::StringExtentions
