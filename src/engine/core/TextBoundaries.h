#pragma once

#include <cstddef>
#include <cstdint>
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

/// How well a line may end at a place, from worst to best.
enum class LineBreakQuality : std::uint8_t {
    /// Inside a word: only where the word alone is wider than the line.
    InsideWord,
    /// Between two words of one phrase, such as a Japanese word and the particle after it.
    BetweenWords,
    /// At a space, between Japanese phrases (写真を|撮りました) or between Chinese words.
    BetweenPhrases,
};

/// A place where a line may end, before the character at `offset`.
struct LineBreak {
    std::size_t offset = 0;
    LineBreakQuality quality = LineBreakQuality::InsideWord;

    bool operator==(const LineBreak&) const = default;
};

/// The places where a line may end (those of `BoundaryKind::Line` from 0 to the text's size), each with how well it
/// ends one. Words and phrases come from ICU's dictionary; a run of kana that it knows no word for, which it gives as
/// single letters, is taken for one word (おむかえ), but for the particles that end a phrase (の, を, で...). A
/// prefix お or ご goes with the word after it (お|買い物).
std::vector<LineBreak> FindLineBreaks(std::string_view text);

/// How long a piece of `FindWholePieces` may be, in places where a line could end inside it.
struct WholePieceLimits {
    std::size_t phrase = 12;
    std::size_t word = 8;
};

/// The byte offsets, from 0 to the text's size, of the pieces that a wrapper which fills each line with whole pieces,
/// knowing nothing of how well a line ends between them, should be given: the phrases; the words of a phrase longer
/// than the limit; and the pieces of a word longer than its limit, by the script's rules.
std::vector<std::size_t> FindWholePieces(std::string_view text, WholePieceLimits limits = {});

} // namespace Engine
