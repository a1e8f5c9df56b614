#pragma once

#include "engine/text/FontFace.h"

#include <optional>
#include <string_view>

namespace Engine {

/// Japanese and Chinese write many of the same characters in different forms.
enum class HanForms { Japanese, TraditionalChinese };

/// The faces that text is set in. Each opens when it is first needed and stays for the life of the process.
namespace Fonts {

/// The first face that has the grapheme: the interface face, then the CJK fallback, then colour emoji, then a face of
/// the other scripts' letters.
const FontFace& Choose(std::string_view grapheme, bool bold, HanForms forms);
/// Whether any text face has the code point.
bool HasGlyph(char32_t codePoint);

const FontFace& Emoji();
const FontFace& Icons();
/// The glyph of an icon by its name, such as "storefront".
std::optional<GlyphId> FindIcon(std::string_view name);

} // namespace Fonts

} // namespace Engine
