#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

enum class BoundaryKind {
    /// Between the characters that a reader sees.
    Grapheme,
    /// Where a line may end. Follows the strict Japanese rules: no line starts with small kana or closing marks.
    Line,
};

/// The byte offsets of a UTF-8 text's boundaries in rising order, from 0 to its size.
std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind);

/// A range of a text in bytes.
struct ByteRange {
    std::size_t first = 0;
    std::size_t end = 0;

    bool operator==(const ByteRange&) const = default;
};

/// The byte ranges of the short words written in Han characters or kana, of two to five characters, as a dictionary
/// finds them in a text that leaves no space between its words, and of the short phrases of up to eight in which such
/// a word runs on in hiragana (表示されます, 写真を), in rising order and apart. A line breaks inside one only where it
/// alone is wider than the line; a longer word, such as a compound that the dictionary does not know, breaks by the
/// script's rules.
std::vector<ByteRange> FindShortCjkWords(std::string_view text);

} // namespace Engine
