#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <string_view>

namespace Verant::Pomlet {

class Q7Button;

/// The pair of buttons beside a player's text that may be in another language: one asks for the translation, the other
/// returns to the text as written. The screen that owns it says what each does and when the translation is shown.
class TranslationButton final : public UiComponent {
public:
    /// The translation service's own page, which its logo opens.
    static constexpr std::string_view GoogleTranslationWebUrl = "https://translate.google.com/";

    /// Shows the text as written.
    void Setup(Callback<> translate, Callback<> prev);
    /// Shows the return button while the translation is shown, and the translate button otherwise.
    void SetTranslationState(bool isTranslation);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> translationButton;
    Ref<Q7Button> prevButton;
    Ref<Q7Button> googleLogoButton;
    Callback<> onTranslation;
    Callback<> onPrev;
};

} // namespace Verant::Pomlet
