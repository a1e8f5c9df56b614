#pragma once

/// Constants of the whole game.
namespace Verant::Pomlet::Q7Define {

inline constexpr int Q7_NONE = -1;
inline constexpr const char* LanguageJapanese = "ja";
inline constexpr const char* LanguageEnglish = "en";
inline constexpr const char* LanguageChineseTraditional = "zh-TW";
inline constexpr const char* Location = "JP";
inline constexpr const char* CurrencyDuro = "duro";
inline constexpr const char* CurrencyVozovo = "vozovo";
inline constexpr int MAX_DURIZODANUM = 2;

constexpr bool isDurizodaID(int id)
{
    return id >= 1 && id <= MAX_DURIZODANUM;
}

constexpr int GetAnotherMyDurizodaID(int id)
{
    return id == 1 ? 2 : 1;
}

/// 0: this is not that platform.
constexpr int iOSVersion()
{
    return 0;
}

} // namespace Verant::Pomlet::Q7Define
