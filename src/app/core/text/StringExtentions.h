#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>

/// How names and rich text that players wrote are shown.
namespace Verant::Pomlet::StringExtentions {

/// The grey in which a creature's placeholder name is shown.
inline constexpr Engine::Color UnnamedColor = Engine::Color::FromRgb(0xD5CFC3);

/// A placeholder name ("(名なし)", "(無名)", "(No Name)") wrapped in the grey; any other name as it is.
std::string ToPomletNameDisplayText(std::string_view name);
/// The grey for a placeholder name, the given colour for any other.
Engine::Color ToPomletNameDisplayColor(std::string_view name, Engine::Color color);
/// Clamps every size tag of a player's rich text to 8 to 64; one whose size does not read becomes 8.
std::string ToRichTextSizeAdjustment(std::string message);
/// A server's text with each written line break, the two characters backslash and n, made a real one.
std::string WithLineBreaks(std::string text);
/// The UTF-16 units that are not white space, which is how the length limits of inputs count.
int CountIgnoreWhiteSpace(std::string_view text);

} // namespace Verant::Pomlet::StringExtentions
