#include "app/core/LanguageCodeDefine.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::LanguageCodeDefine {

namespace {

/// The languages that the servers tell apart, as the device names them, with their codes. A language that goes by
/// several names on a device has a row for each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> SystemLanguageToCode{{
    {"af", "af"},   {"ar", "ar"}, {"eu", "eu"}, {"be", "be"}, {"bg", "bg"}, {"ca", "ca"},       {"zh", "zh"},
    {"cs", "cs"},   {"da", "da"}, {"nl", "nl"}, {"en", "en"}, {"et", "et"}, {"fo", "fo"},       {"fi", "fi"},
    {"fr", "fr"},   {"de", "de"}, {"el", "el"}, {"he", "he"}, {"iw", "he"}, {"hu", "hu"},       {"is", "is"},
    {"id", "id"},   {"in", "id"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"lv", "lv"},       {"lt", "lt"},
    {"no", "no"},   {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"},       {"ru", "ru"},
    {"sh", "sh"},   {"sr", "sh"}, {"hr", "sh"}, {"bs", "sh"}, {"sk", "sk"}, {"sl", "sl"},       {"es", "es"},
    {"sv", "sv"},   {"th", "th"}, {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"}, {"zh-cn", "zh-cn"}, {"zh-tw", "zh-tw"},
    {"unk", "unk"},
}};

} // namespace

std::string GetLanguageCode(std::string_view systemLanguage)
{
    const std::string language = Engine::ToLower(systemLanguage);
    const auto found = std::ranges::find(SystemLanguageToCode, std::string_view(language),
                                         &std::pair<std::string_view, std::string_view>::first);
    return std::string(found == SystemLanguageToCode.end() ? "unk" : found->second);
}

} // namespace Verant::Pomlet::LanguageCodeDefine
