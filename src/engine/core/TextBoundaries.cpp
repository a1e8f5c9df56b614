#include "engine/core/TextBoundaries.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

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

} // namespace

std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind)
{
    if (text.empty())
        return {0};

    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    UBreakIterator* iterator = IteratorFor(kind);
    ubrk_setUText(iterator, source.getAlias(), &status);
    Check(status);

    std::vector<std::size_t> boundaries;
    for (int offset = ubrk_first(iterator); offset != UBRK_DONE; offset = ubrk_next(iterator))
        boundaries.push_back(static_cast<std::size_t>(offset));
    return boundaries;
}

} // namespace Engine
