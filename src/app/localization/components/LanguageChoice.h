#pragma once

#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"

namespace Verant::Pomlet {

/// The alternative for the interface language: Japanese and Traditional Chinese have their own, every other language
/// takes the English one. A copy, so that a temporary given for one of them cannot leave it dangling.
template<typename T>
T ByLanguage(const T& japanese, const T& english, const T& chinese)
{
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    if (language == Q7Define::LanguageJapanese)
        return japanese;
    return language == Q7Define::LanguageChineseTraditional ? chinese : english;
}

} // namespace Verant::Pomlet
