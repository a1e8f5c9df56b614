#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What the open tags ask of the text from `start` up to the next span.
struct TextSpan {
    std::size_t start = 0;
    /// The span's size is the text's font size times `sizeFactor`, plus `sizeOffset`.
    float sizeFactor = 1;
    float sizeOffset = 0;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
};

/// A text with its tags taken out. There is always a span that starts at 0.
struct RichText {
    std::string plain;
    std::vector<TextSpan> spans{TextSpan{}};
};

/// Reads the tags <br>, <b>, <i>, <color=#C19C54>, <color=red>, <size=24>, <size=+4>, <size=80%>, their closing forms
/// and the escapes <lt>, <lbrace> and <rbrace> for "<", "{" and "}", in either case. Anything else stays in the text,
/// and a closing tag with nothing to close is dropped.
RichText ParseRichText(std::string_view markup);

/// Makes a text that a player wrote safe to put into markup: it shows as it stands, and holds no "<", "{" or "}" that
/// a tag or a formatting pattern could take for its own.
std::string EscapeRichText(std::string_view text);

} // namespace Engine
