/*
 * Drives two account forms: one collects a login id and a password typed twice, the other shows a
 * login id and reports it when its button is pressed. In the first, the end of an edit colours
 * that field's message and then weighs all three fields together to switch the decision button.
 * Setup stores the text and the callback, while OnOpen connects the handlers before the base class
 * opens the layer.
 */
#include "app/settings/AccountRegisterLayer.h"

#include "app/localization/components/TranslateText.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AccountRegisterLayer);
REGISTER_COMPONENT(AccountUpdateLayer);

namespace {

bool LongEnough(const Q7InputField& input)
{
    // Length is counted in UTF-16 units: an accented letter such as "é" counts 1, and an emoji
    // stored as a surrogate pair counts 2, whatever their UTF-8 byte length.
    return static_cast<int>(Utf16Length(input.GetText())) >= AccountRegisterLayer::lowerLimit;
}

std::string LengthText()
{
    return Localize(AccountRegisterLayer::ErrorLengthMessage, AccountRegisterLayer::lowerLimit);
}

} // namespace

void AccountRegisterLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(decisionButton, closeButton, idInput, idMessage, password1Input, password1Message, password2Input,
           password2Message);
}

char32_t AccountRegisterLayer::Validate(std::string_view /*text*/, int /*index*/, char32_t character)
{
    // Judges the typed character alone; the text so far and the position play no part.
    return TextValidator::TransferCharacter(character);
}

void AccountRegisterLayer::Setup(const std::string& loginId, Callback<void(std::string, std::string)> decision)
{
    onDecision = std::move(decision);
    idInput->SetText(loginId);
    for (const Ref<TranslateText>& message : {idMessage, password1Message, password2Message})
        ShowMessage(*message, LengthText(), NormalColor);
}

Task<> AccountRegisterLayer::OnOpen()
{
    decisionButton->OnClick(this, [this] {
        // The fields are read at the moment of the click, so the callback gets their current text.
        if (onDecision)
            onDecision(idInput->GetText(), password1Input->GetText());
    });
    closeButton->OnClick(this, [this] { Close(); });
    for (const Ref<Q7InputField>& field : {idInput, password1Input, password2Input})
        field->onValidateInput = {this, [](std::string_view text, int index, char32_t character) {
                                      return Validate(text, index, character);
                                  }};
    idInput->onEndEdit.Connect(this, [this](const std::string&) { OnEndEditId(); });
    password1Input->onEndEdit.Connect(
        this, [this](const std::string&) { OnEndEditPassword(password1Input, password1Message); });
    password2Input->onEndEdit.Connect(
        this, [this](const std::string&) { OnEndEditPassword(password2Input, password2Message); });
    // Starts off even when Setup has filled in an id; only CheckInputs, which runs as an edit
    // ends, can switch it on.
    SetSwitchedOn(*decisionButton, false);
    co_await AbstractSubLayer::OnOpen();
}

Task<> AccountRegisterLayer::OnClose(CloseMode mode)
{
    for (const Ref<Q7InputField>& field : {idInput, password1Input, password2Input})
        field->onValidateInput = {};
    co_await AbstractSubLayer::OnClose(mode);
}

void AccountRegisterLayer::OnEndEditId()
{
    // Only the colour changes, since this message keeps the length text from Setup.
    idMessage->SetColor(LongEnough(*idInput) ? NormalColor : ErrorColor);
    CheckInputs();
}

void AccountRegisterLayer::OnEndEditPassword(const Ref<Q7InputField>& input, const Ref<TranslateText>& message)
{
    if (LongEnough(*input))
        message->SetColor(NormalColor);
    else
        ShowMessage(*message, LengthText(), ErrorColor);
    CheckInputs();
}

void AccountRegisterLayer::CheckInputs()
{
    const bool passwordsLongEnough = LongEnough(*password1Input) && LongEnough(*password2Input);
    const bool same = password1Input->GetText() == password2Input->GetText();
    // Passwords are compared on screen only once both are long enough: with the second still
    // empty, no mismatch is shown and the button simply stays off. When both are long enough, the
    // two messages change together.
    if (passwordsLongEnough) {
        for (const Ref<TranslateText>& message : {password1Message, password2Message}) {
            if (same)
                ShowMessage(*message, LengthText(), NormalColor);
            else
                ShowMessage(*message, Localize(ErrorPasswordMismatchMessage), ErrorColor);
        }
    }
    SetSwitchedOn(*decisionButton, LongEnough(*idInput) && passwordsLongEnough && same);
}

void AccountRegisterLayer::ShowMessage(Text& message, const std::string& text, Color color)
{
    message.SetText(text);
    message.SetColor(color);
}

void AccountUpdateLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(updateButton, closeButton, idText);
}

void AccountUpdateLayer::Setup(const std::string& loginId, Callback<void(std::string)> update)
{
    idText->SetText(loginId);
    onUpdate = std::move(update);
}

Task<> AccountUpdateLayer::OnOpen()
{
    updateButton->OnClick(this, [this] {
        // Reports the text that the label shows, so whatever Setup put there is what the callback
        // receives.
        if (onUpdate)
            onUpdate(idText->GetText());
    });
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
