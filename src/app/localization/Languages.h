#pragma once

/// The languages that the game is offered in: the codes that name the text tables and that the settings store. They
/// are constants of the whole game, kept here beside the tables they choose among.
namespace Verant::Pomlet::Q7Define {

inline constexpr const char* LanguageJapanese = "ja";
inline constexpr const char* LanguageEnglish = "en";
inline constexpr const char* LanguageChineseTraditional = "zh-TW";

} // namespace Verant::Pomlet::Q7Define
