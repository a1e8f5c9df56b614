#pragma once

#include <string>
#include <string_view>

/// The code of the device's language that the servers know.
namespace Verant::Pomlet::LanguageCodeDefine {

/// From the engine's system language ("ja", "nb", "zh-TW") to the server's lower-case code ("ja", "no", "zh-tw").
/// Norwegian is "no", Serbian, Croatian and Bosnian are "sh", and a language outside the table is "unk".
std::string GetLanguageCode(std::string_view systemLanguage);

} // namespace Verant::Pomlet::LanguageCodeDefine
