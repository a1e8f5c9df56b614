#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Verant::Pomlet {

class Q7Button;
class Q7InputField;
class TranslateText;

/// Signs in on a new device with the transfer ID and password that the player set on the old one.
class LoginPopupLayer final : public ScalePopupLayer {
public:
    /// The shortest ID and password that are taken.
    static constexpr int lowerLimit = 6;
    static constexpr Color NormalColor = Color::FromBytes(148, 136, 115);
    static constexpr Color ErrorColor = Color::FromBytes(246, 27, 43);

    /// With `error` it says that the last try was wrong; the fields hold what was typed then. `onDecision` runs once
    /// the popup has closed.
    void Setup(bool error, const std::string& id, const std::string& password,
               Callback<void(std::string, std::string)> onDecision);

    /// Takes only the printable ASCII characters, and no space.
    static char32_t Validate(std::string_view text, int index, char32_t character);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> Decide();
    void ShowMessage(const std::string& text, Color color);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> decisionButton;
    Ref<TranslateText> message;
    Ref<Q7InputField> idInput;
    Ref<Q7InputField> passwordInput;
    Callback<void(std::string, std::string)> onDecision;
};

} // namespace Verant::Pomlet
