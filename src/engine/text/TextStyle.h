#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// Where the lines lie in their box.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The point of a box that an alignment names, in shares of the box from its top left.
inline Vec2 AnchorOf(TextAlign align)
{
    constexpr int columns = 3;
    const int index = static_cast<int>(align);
    return Vec2(index % columns, index / columns) / 2.0f;
}

/// What becomes of text that does not fit its box.
enum class TextOverflow { Visible, Truncate, Ellipsis };

/// Everything but the colour that decides how a text is set.
struct TextStyle {
    float fontSize = 28;
    /// When above 0, a text that does not fit its box shrinks, down to this size.
    float minFontSize = 0;
    bool bold = false;
    bool italic = false;
    /// Whether tags are obeyed or shown as they stand.
    bool richText = true;
    bool wrap = true;
    TextAlign align = TextAlign::TopLeft;
    TextOverflow overflow = TextOverflow::Visible;
    /// When above 0, the lines after this many do not fit.
    int maxLines = 0;
    /// A factor on the distance from one line to the next.
    float lineSpacing = 1;
    /// Extra room between characters, in hundredths of the font size.
    float characterSpacing = 0;
    /// Lines break only at spaces, between words, and not between the characters of a word as Japanese and Chinese
    /// otherwise may: for names built of words. A word longer than a line is still cut.
    bool keepWords = false;
    /// Whether a word longer than a line is cut over the next; without, it stays whole on its line, for the text to
    /// shrink or end as its overflow says: for a label whose each line is one name, broken only between its words.
    bool cutLongWords = true;

    bool operator==(const TextStyle&) const = default;
};

} // namespace Engine
