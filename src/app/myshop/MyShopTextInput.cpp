#include "app/myshop/MyShopTextInput.h"

#include "app/core/text/TextValidator.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/async/Wait.h"
#include "engine/core/Parse.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopTextInput);

void MyShopTextInput::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(inputField, balloon, balloonText);
    OPTIONAL_FIELDS(wordCountText, normalColor, errorColor);
}

namespace {

/// How long a balloon stays.
constexpr double BalloonSeconds = 3.3;
/// The counter's colours: red past the limit, a soft white otherwise.
const Color CounterOverColor{1.0f, 57.0f / 255, 57.0f / 255, 1.0f};
const Color CounterColor{1.0f, 1.0f, 1.0f, 0.7f};

} // namespace

void MyShopTextInput::OnCreate()
{
    balloon->SetActive(false);
    inputField->onValueChanged.Connect(this, [this](const std::string& text) { UpdateText(text); });
    // The desktop's keyboard is no on-screen one: the done key and a tap elsewhere both submit what was typed; only
    // Escape, which puts the old text back, cancels, so that the player always has a way out of the entry.
    inputField->onEndEdit.Connect(this, [this](const std::string& text) {
        GetNode().SetActive(false);
        if (inputField->WasCancelled()) {
            if (onCancel)
                onCancel();
            return;
        }
        if (onSubmit)
            onSubmit(text);
    });
}

void MyShopTextInput::SetKeybord(int maxChars, int minimum, int maximum, ContentType contentType, LineType lineType)
{
    maxCharCount = maxChars;
    minNumber = minimum;
    maxNumber = maximum;
    inputField->SetContentType(contentType);
    inputField->SetLineType(lineType);
    inputField->SetCharacterLimit(0);
}

void MyShopTextInput::Open(const std::string& message)
{
    GetNode().SetActive(true);
    if (!message.empty()) {
        balloonText->SetText(message);
        ShowBalloon().Forget();
    }
    UpdateText(inputField->GetText());
    inputField->Activate();
}

void MyShopTextInput::Close()
{
    if (inputField->IsFocused())
        inputField->Deactivate();
    GetNode().SetActive(false);
}

void MyShopTextInput::ResetText()
{
    validatedText.clear();
    inputField->SetTextWithoutNotify("");
}

Task<> MyShopTextInput::ShowBalloon()
{
    const int run = ++balloonRun;
    balloon->SetActive(true);
    co_await DelayRealTime(BalloonSeconds, Lifetime());
    // A newer message keeps its balloon.
    if (run == balloonRun)
        balloon->SetActive(false);
}

const std::string& MyShopTextInput::GetText() const
{
    return inputField->GetText();
}

bool MyShopTextInput::IsOpen() const
{
    return GetNode().IsActiveSelf() && inputField->IsFocused();
}

bool MyShopTextInput::OutOfBounds(const std::string& text) const
{
    if (minNumber < 0 && maxNumber < 1)
        return false;
    const auto number = ParseInt(text);
    return number && ((maxNumber >= 1 && *number > maxNumber) || (minNumber >= 0 && *number < minNumber));
}

void MyShopTextInput::UpdateText(const std::string& text)
{
    if (TextValidator::ContainsEmoji(text)) {
        inputField->SetTextWithoutNotify(validatedText);
        return;
    }
    validatedText = text;
    const int length = Utf16Length(text);
    const bool tooLong = maxCharCount > 0 && length > maxCharCount;
    if (wordCountText) {
        wordCountText->SetText(std::to_string(length) + "/" + std::to_string(maxCharCount));
        wordCountText->SetColor(tooLong ? CounterOverColor : CounterColor);
    }
    inputField->Label().SetColor(tooLong || OutOfBounds(text) ? errorColor : normalColor);
}

} // namespace Verant::Pomlet
