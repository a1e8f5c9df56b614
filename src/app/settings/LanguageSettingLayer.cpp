/*
 * Lets the player pick a language by switch and save it with a confirm button. Setup remembers the
 * current code and turns on its switch; Confirm compares the switched-on entry with that code, and
 * the close button leaves without saving.
 */
#include "app/settings/LanguageSettingLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LanguageSettingLayer);

void LanguageSettingLayer::LangToggleInfo::Describe(Fields& fields)
{
    FIELDS(langType, toggle);
}

void LanguageSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, confirmButton, langToggles);
}

void LanguageSettingLayer::Setup(const std::string& lang, Callback<void(std::string)> save)
{
    saveLangSetting = std::move(save);
    currentLang = lang;
    // A code that is not among the offered languages leaves the switches as they were.
    const auto match = std::ranges::find(langToggles, lang, &LangToggleInfo::langType);
    if (match != langToggles.end())
        match->toggle->SetIsOn(true);
}

Task<> LanguageSettingLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    confirmButton->OnClick(this, [this] { Confirm(); });
    co_await AbstractSubLayer::OnOpen();
}

void LanguageSettingLayer::Confirm()
{
    const auto chosen =
        std::ranges::find_if(langToggles, [](const LangToggleInfo& info) { return info.toggle->IsOn(); });
    // The first switch that is on counts. With none on, or the current language still chosen,
    // confirming only closes.
    if (chosen != langToggles.end() && chosen->langType != currentLang && saveLangSetting)
        saveLangSetting(chosen->langType);
    Close();
}

} // namespace Verant::Pomlet
