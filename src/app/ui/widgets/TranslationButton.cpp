/*
 * Keeps one of two buttons visible and passes their clicks to callbacks that the owning screen
 * hands over in Setup.
 */
#include "app/ui/widgets/TranslationButton.h"

#include "app/core/NotAvailable.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslationButton);

void TranslationButton::Describe(Fields& fields)
{
    FIELDS(translationButton, prevButton);
    OPTIONAL_FIELDS(googleLogoButton);
}

void TranslationButton::OnCreate()
{
    // The callback is looked up at the click, so Setup may come later or replace it. The button
    // does not switch the pair itself; the screen does so through SetTranslationState.
    translationButton->OnClick(this, [this] {
        if (onTranslation)
            onTranslation();
    });
    prevButton->OnClick(this, [this] {
        // Switched back first, so onPrev finds the translate button already showing.
        SetTranslationState(false);
        if (onPrev)
            onPrev();
    });
    if (googleLogoButton)
        googleLogoButton->OnClick(this, [] { OpenInBrowser(std::string(GoogleTranslationWebUrl)); });
    SetTranslationState(false);
}

void TranslationButton::Setup(Callback<> translate, Callback<> prev)
{
    onTranslation = std::move(translate);
    onPrev = std::move(prev);
    SetTranslationState(false);
}

void TranslationButton::SetTranslationState(bool isTranslation)
{
    translationButton->SetActive(!isTranslation);
    prevButton->SetActive(isTranslation);
}

} // namespace Verant::Pomlet
