/*
 * Runs a popup that takes an ID and a password and hands them to the callback given to Setup.
 * Setup fills both fields and picks the message, typed characters pass through Validate on their
 * way into the fields, and the decision button starts Decide, which either shows an error and
 * stays open or closes the popup and then reports the pair.
 */
#include "app/title/LoginPopupLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/localization/components/TranslateText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginPopupLayer);

void LoginPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, decisionButton, message, idInput, passwordInput);
}

void LoginPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    closeButton->OnClick(this, [this] { Close(); });
    decisionButton->OnClick(this, [this] { Decide().Forget(); });
    for (const Ref<Q7InputField>& field : {idInput, passwordInput})
        field->onValidateInput = {this, [](std::string_view text, int index, char32_t character) {
                                      return Validate(text, index, character);
                                  }};
}

char32_t LoginPopupLayer::Validate(std::string_view /*text*/, int /*index*/, char32_t character)
{
    return TextValidator::TransferCharacter(character);
}

void LoginPopupLayer::Setup(bool error, const std::string& id, const std::string& password,
                            Callback<void(std::string, std::string)> decision)
{
    onDecision = std::move(decision);
    if (error)
        ShowMessage(Localize("ID、もしくはパスワードが正しくありません。\n再度入力してください。"), ErrorColor);
    else
        ShowMessage(Localize("引き継ぎ設定したID・パスワードで\nログインしてください。"), NormalColor);
    idInput->SetText(id);
    passwordInput->SetText(password);
}

void LoginPopupLayer::ShowMessage(const std::string& text, Color color)
{
    message->SetText(text);
    message->SetColor(color);
}

Task<> LoginPopupLayer::Decide()
{
    const std::string id = idInput->GetText();
    const std::string password = passwordInput->GetText();
    // Both lengths are counted in UTF-16 units against `lowerLimit`, 6: an ID of 6 with a password
    // of 5 is refused and the popup stays open for another try, while 6 and 6 go on.
    if (Utf16Length(id) < lowerLimit || Utf16Length(password) < lowerLimit) {
        ShowMessage(Localize("半角英数字{0}文字以上で入力してください", lowerLimit), ErrorColor);
        co_return;
    }
    // The callback and both texts are locals before the wait, so that nothing after the close
    // reads a member of this popup.
    const Callback<void(std::string, std::string)> decision = onDecision;
    co_await CloseWait();
    if (decision)
        decision(id, password);
}

} // namespace Verant::Pomlet
