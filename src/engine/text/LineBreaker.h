#pragma once

#include "engine/core/Math.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

#include <vector>

namespace Engine {

/// Breaks a shaped text into lines of a given width, with all its sizes multiplied by a scale.
class LineBreaker {
public:
    struct Line {
        /// The characters from `first` up to `end`, without the line feed that may follow.
        std::size_t first = 0;
        std::size_t end = 0;
        /// Whether the line ends because it is full.
        bool wraps = false;
        float width = 0;
        /// The largest font size on the line.
        float fontSize = 0;
        float top = 0;
        float bottom = 0;
    };

    LineBreaker(const ShapedText& text, const TextStyle& style, float maxWidth, float scale = 1);

    const std::vector<Line>& Lines() const { return lines; }
    /// How many lines fit into the height and the style's limit; the first always counts.
    std::size_t CountWithin(float height) const;
    /// The extent of the first `count` lines.
    Vec2 Extent(std::size_t count) const;
    bool Fits(Vec2 box) const;
    /// Whether a word had to be cut because it alone is wider than a line.
    bool CutsWords() const { return cutsWords; }
    /// Whether a line had to end between two words of a phrase, as マイショップで over のお買い物.
    bool PartsPhrases() const { return partsPhrases; }

    float SizeOf(std::size_t character) const;
    float AdvanceOf(std::size_t character) const;
    /// The width of a range of characters, not counting spaces at its end.
    float WidthOf(std::size_t first, std::size_t end) const;
    /// Where the range must end to be at most `width` wide.
    std::size_t EndWithin(std::size_t first, std::size_t end, float width) const;

private:
    void BreakParagraph(std::size_t first, std::size_t end, float maxWidth);
    void AddLine(std::size_t first, std::size_t end, bool wraps);
    /// Where the last line that may start after `first` and up to `full` starts, at a break at least as good as
    /// `worst`, or `first` if none may.
    std::size_t LastStart(std::size_t first, std::size_t full, LineBreakQuality worst) const;
    /// Whether a line may start at this character, which is not the paragraph's first, at a break at least as good as
    /// `worst`.
    bool MayStartLine(std::size_t character, LineBreakQuality worst) const;
    float SpacingOf(std::size_t character) const;

    const std::vector<ShapedText::Character>* characters;
    TextStyle style;
    float scale;
    std::vector<Line> lines;
    bool cutsWords = false;
    bool partsPhrases = false;
};

} // namespace Engine
