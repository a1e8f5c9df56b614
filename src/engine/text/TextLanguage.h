#pragma once

#include "engine/core/Signal.h"
#include "engine/text/Fonts.h"

#include <string>
#include <string_view>

/// The language that the interface is shown in, as far as the engine has to know it.
namespace Engine::TextLanguage {

using Translator = Callback<std::string(std::string_view text)>;

/// Such as "ja" (the default), "en" or "zh-TW".
const std::string& Code();
/// The forms of the Han characters that suit the language.
HanForms Forms();
/// Sets the language and has every label look its text up again. Call it whenever a string table has been loaded.
void Set(std::string code);

/// Installs what translates the texts that templates give. Without one they show as they are written.
void SetTranslator(Translator translator);
std::string Translate(const std::string& text);

/// Fires after `Set` and `SetTranslator`.
Signal<>& OnChanged();
/// Differs after each such change.
int Version();

} // namespace Engine::TextLanguage
