#pragma once

#include <string_view>

namespace Engine {
class Text;
}

namespace Verant::Pomlet::TextExtention {

/// Shortens the shown text until it and the symbol fit the height of its box and its most lines, and ends it with the
/// symbol. A text that fits stays as it is; a symbol that does not fit even alone leaves the text empty. Characters are
/// never cut apart.
void DoEllipsis(Engine::Text& text, std::string_view symbol = "…");

} // namespace Verant::Pomlet::TextExtention
