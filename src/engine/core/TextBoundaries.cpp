#include "engine/core/TextBoundaries.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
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
    return found;
}

} // namespace Engine
