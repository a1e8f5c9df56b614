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

} // namespace Engine
