#include "app/myshop/MyShopTextInput.h"

#include "app/core/text/TextValidator.h"
#include "app/ui/widgets/ParkChatTextColorModifier.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/async/Wait.h"
#include "engine/core/Unicode.h"
#include "engine/device/SoftKeyboard.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopTextInput);

void MyShopTextInput::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(inputField, balloon, balloonText, parkChatTextColorModifier, layerType);
    OPTIONAL_FIELDS(wordCountText, wordCountObject, tentativeGraphicsOnEditor);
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
    parkChatTextColorModifier->SetInputField(inputField);
    keyboardWatch = Streams::EveryFrame().Subscribe(this, [this](Unit) {
        // A platform that cannot tell counts as having no keyboard up.
        const float height = SoftKeyboard::Height().value_or(0);
        if (height != lastKeyboardHeight) {
            lastKeyboardHeight = height;
            UpdatePosition(height);
        }
    });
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
    parkChatTextColorModifier->SetMaxCount(maxChars, minimum, maximum);
    // A number's limit is its bounds, which its tint shows; a text counts its characters.
    if (wordCountObject)
        wordCountObject->SetActive(minimum < 0 && maximum < 1);
}

void MyShopTextInput::Open(const std::string& message)
{
    if (tentativeGraphicsOnEditor)
        tentativeGraphicsOnEditor->SetActive(!SoftKeyboard::HasTouchKeyboard());
    GetNode().SetActive(true);
    Selectable::ClearSelection();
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
}

void MyShopTextInput::UpdatePosition(float keyboardHeight)
{
    const Ref<RectTransform> rect = RectTransform::Of(GetNode());
    const Ref<Canvas> canvas = rect->GetCanvas();
    const float scale = canvas ? canvas->Root().ScaleFactor() : 1.0f;
    const float canvasHeight = static_cast<float>(Screen::Height) / (scale > 0 ? scale : 1.0f);
    // The item detail leaves out what the bottom inset covers; the edit screen measures from the screen's edge.
    const float inset = layerType == LayerType::EditLayer ? 0 : Screen::SafeArea().y;
    rect->SetAnchoredPosition(
        {rect->AnchoredPosition().x,
         SoftKeyboard::RaiseOver(keyboardHeight, canvasHeight, static_cast<float>(Screen::Height), inset)});
}

} // namespace Verant::Pomlet
