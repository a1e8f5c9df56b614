#include "engine/core/TextBoundaries.h"

#include "engine/core/Unicode.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void Check(UErrorCode status)
{
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Text segmentation failed: ") + u_errorName(status));
}

icu::LocalUBreakIteratorPointer OpenIterator(UBreakIteratorType type, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUBreakIteratorPointer iterator(ubrk_open(type, locale, nullptr, 0, &status));
    Check(status);
    return iterator;
}

UBreakIterator* IteratorFor(BoundaryKind kind)
{
    if (kind == BoundaryKind::Grapheme) {
        thread_local const auto graphemes = OpenIterator(UBRK_CHARACTER, "");
        return graphemes.getAlias();
    }
    thread_local const auto lines = OpenIterator(UBRK_LINE, "ja@lb=strict");
    return lines.getAlias();
}

/// Points the iterator at the text, which must outlive the iteration.
icu::LocalUTextPointer Attach(UBreakIterator* iterator, std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    ubrk_setUText(iterator, source.getAlias(), &status);
    Check(status);
    return source;
}

/// Whether the text holds a character of three bytes or more, as every Han character and kana is.
bool MayHoldCjk(std::string_view text)
{
    return std::ranges::any_of(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0xE0; });
}

bool IsHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c == 0x3005; // 々 repeats the character before it.
}

bool IsHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

bool IsKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; // ー lengthens the sound before it.
}

std::size_t GraphemeCount(std::string_view text)
{
    return FindBoundaries(text, BoundaryKind::Grapheme).size() - 1;
}

/// The short phrases in which a word of Han characters or katakana runs on in hiragana, its ending or the particle
/// after it, as in 表示されます or 写真を: the line keeps such a phrase whole, where the dictionary alone cuts the
/// ending into pieces. Phrases come from the line breaker's phrase mode; a phrase that holds no hiragana after its
/// word, such as one of Chinese, gives none.
std::vector<ByteRange> FindStemsWithEndings(std::string_view text)
{
    constexpr std::size_t LongestPhrase = 8;
    thread_local const auto phrases = OpenIterator(UBRK_LINE, "ja@lb=strict;lw=phrase");
    UBreakIterator* iterator = phrases.getAlias();
    const auto source = Attach(iterator, text);
    std::vector<ByteRange> found;
    for (int first = ubrk_first(iterator), end = ubrk_next(iterator); end != UBRK_DONE;
         first = end, end = ubrk_next(iterator)) {
        // From the phrase's first Han character or katakana on, a stem and then only hiragana.
        std::optional<std::size_t> stem;
        bool ending = false;
        bool whole = true;
        for (std::size_t at = static_cast<std::size_t>(first); at < static_cast<std::size_t>(end);) {
            const std::size_t here = at;
            const char32_t c = NextCodePoint(text, at);
            if (!stem) {
                if (IsHan(c) || IsKatakana(c))
                    stem = here;
            } else if (IsHiragana(c)) {
                ending = true;
            } else if (ending || !(IsHan(c) || IsKatakana(c))) {
                whole = false;
                break;
            }
        }
        const ByteRange phrase{stem.value_or(0), static_cast<std::size_t>(end)};
        if (stem && ending && whole &&
            GraphemeCount(text.substr(phrase.first, phrase.end - phrase.first)) <= LongestPhrase)
            found.push_back(phrase);
    }
    return found;
}

/// Joins the ranges that overlap, so that each character lies in one at most.
std::vector<ByteRange> Joined(std::vector<ByteRange> ranges)
{
    std::ranges::sort(ranges, {}, &ByteRange::first);
    std::vector<ByteRange> joined;
    for (const ByteRange range : ranges) {
        if (!joined.empty() && range.first < joined.back().end)
            joined.back().end = std::max(joined.back().end, range.end);
        else
            joined.push_back(range);
    }
    return joined;
}

} // namespace

std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind)
{
    if (text.empty())
        return {0};

    UBreakIterator* iterator = IteratorFor(kind);
    const auto source = Attach(iterator, text);
    std::vector<std::size_t> boundaries;
    for (int offset = ubrk_first(iterator); offset != UBRK_DONE; offset = ubrk_next(iterator))
        boundaries.push_back(static_cast<std::size_t>(offset));
    return boundaries;
}

std::vector<ByteRange> FindShortCjkWords(std::string_view text)
{
    constexpr std::size_t ShortWordLength = 5;
    if (!MayHoldCjk(text))
        return {};

    thread_local const auto words = OpenIterator(UBRK_WORD, "ja");
    UBreakIterator* iterator = words.getAlias();
    const auto source = Attach(iterator, text);
    std::vector<ByteRange> found;
    for (int first = ubrk_first(iterator), end = ubrk_next(iterator); end != UBRK_DONE;
         first = end, end = ubrk_next(iterator)) {
        const int status = ubrk_getRuleStatus(iterator);
        if (status >= UBRK_WORD_KANA && status < UBRK_WORD_IDEO_LIMIT)
            found.push_back({static_cast<std::size_t>(first), static_cast<std::size_t>(end)});
    }
    std::erase_if(found, [&](ByteRange word) {
        const std::size_t characters =
            FindBoundaries(text.substr(word.first, word.end - word.first), BoundaryKind::Grapheme).size() - 1;
        return characters < 2 || characters > ShortWordLength;
    });
    std::ranges::move(FindStemsWithEndings(text), std::back_inserter(found));
    return Joined(std::move(found));
}

} // namespace Engine
