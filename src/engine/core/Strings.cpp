/*
 * Splits, joins and changes the case of strings byte by byte. Replacing is a split followed by a
 * join, and both case folding and comparison go through the same letter helpers.
 */
#include "engine/core/Strings.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

char Lower(char letter)
{
    // Bytes of multi-byte UTF-8 characters lie outside this range and pass unchanged.
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char Upper(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    // An empty separator would be found at 0 forever, so it yields the whole text as one part.
    // Otherwise "a,,b" at "," gives "a", "" and "b".
    for (auto end = text.find(separator); !separator.empty() && end != text.npos; end = text.find(separator)) {
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    // The text starts at a word on each round, so the size of the word just stored is what to
    // skip. For the last word the search gives npos, which takes the rest.
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.emplace_back(text.substr(0, text.find_first_of(WhiteSpace)));
    return words;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses, not contents, so an empty first part still gets its separator after
        // it.
        if (&part != parts.data())
            text += separator;
        text += part;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // Inserted text is not searched again, and an empty `from` leaves the text as it was.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

} // namespace Engine
