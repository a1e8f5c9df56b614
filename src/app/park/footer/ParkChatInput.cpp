#include "app/park/footer/ParkChatInput.h"

#include "app/core/text/StringExtentions.h"
#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/ParkChatTextColorModifier.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/device/SoftKeyboard.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkChatInput);

void ParkChatInput::Describe(Fields& fields)
{
    FIELDS(inputField, wordCountText, mentionObject, mentionText, balloonCanvasGroup, balloonText, grayOut,
           tentativeGraphicsOnEditor, parkChatTextColorModifier);
    OPTIONAL_FIELDS(descriptionObject, descriptionText);
}

void ParkChatInput::OnCreate()
{
    inputField->onValueChanged.Connect(this, &ParkChatInput::UpdateText);
    inputField->onEndEdit.Connect(this, &ParkChatInput::FinishEdit);
    parkChatTextColorModifier->SetInputField(inputField);
    balloonCanvasGroup->GetNode().SetActive(false);
    keyboardWatch = Streams::EveryFrame().Subscribe(this, [this](Unit) {
        const float height = KeyboardHeight();
        if (lastKeyboardHeight != height) {
            lastKeyboardHeight = height;
            UpdatePosition(height);
        }
    });
}

void ParkChatInput::Setup(ParkChatReplyData reply, Callback<bool()> logOpen, Ref<Node> footerParent)
{
    replyData = std::move(reply);
    isLogOpen = std::move(logOpen);
    mentionObject->SetActive(IsReply());
    mentionText->SetText("@" + OthersText(replyData.Name));
    if (footerParent)
        GetNode().SetParent(footerParent, Keep::Local);

    // The shade covers the whole screen behind the bar while the log lies open, so that the log reads as paused.
    grayOut->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    grayOut->SetSize({static_cast<float>(Screen::Width), static_cast<float>(Screen::Height)});
    grayOut->SetScreenPosition(Screen::Size() / 2.0f);
    grayOut->GetNode().SetActive(isLogOpen());
}

void ParkChatInput::SetKeybord(int maxWordCount, int min, int max, const std::string& description,
                               ContentType contentType, LineType lineType)
{
    charLimit = maxWordCount;
    minNumber = min;
    maxNumber = max;
    // A desktop keyboard's Enter is its done key, and Shift+Enter breaks the line.
    inputField->SetEnterFinishes(lineType == LineType::MultiLineNewline && !SoftKeyboard::HasTouchKeyboard());
    inputField->SetLineType(lineType);
    inputField->SetContentType(contentType);
    // The field's hint asks for a chat line; what a trick asks for, a word or a number, is told by its description
    // alone.
    if (const Ref<Text> placeholder = inputField->Placeholder())
        placeholder->GetNode().SetActive(description.empty());
    if (descriptionObject && descriptionText) {
        descriptionObject->SetActive(!description.empty());
        descriptionText->SetText(description);
    }
    parkChatTextColorModifier->SetMaxCount(maxWordCount, min, max);
}

void ParkChatInput::Open(const std::string& message)
{
    tentativeGraphicsOnEditor->SetActive(!SoftKeyboard::HasTouchKeyboard());
    GetNode().SetActive(true);
    Selectable::ClearSelection();
    inputField->Activate();
    if (!message.empty()) {
        balloonText->SetText(message);
        ShowBalloon();
    }
    UpdateText(inputField->GetText());
}

void ParkChatInput::Close()
{
    GetNode().SetActive(false);
}

bool ParkChatInput::IsOpen() const
{
    return GetNode().IsActiveInHierarchy();
}

void ParkChatInput::ResetText()
{
    validatedText.clear();
    inputField->SetTextWithoutNotify("");
    UpdateText("");
}

void ParkChatInput::ResetParameters()
{
    replyData = {};
}

void ParkChatInput::ShowBalloon()
{
    balloonAnimation.Complete();
    Node& balloon = balloonCanvasGroup->GetNode();
    balloonCanvasGroup->SetAlpha(0);
    balloon.SetActive(true);
    balloonAnimation = Tweens::NewSequence()
                           .Append(Tweens::FadeGroup(balloon, 1, BalloonFadeSeconds))
                           .Wait(BalloonHoldSeconds)
                           .Append(Tweens::FadeGroup(balloon, 0, BalloonFadeSeconds))
                           .Call(this, [this] { balloonCanvasGroup->GetNode().SetActive(false); });
}

int ParkChatInput::CharCount() const
{
    return StringExtentions::CountIgnoreWhiteSpace(inputField->GetText());
}

void ParkChatInput::UpdateText(const std::string& text)
{
    if (TextValidator::ContainsEmoji(text)) {
        // The room shows no emoji: a keystroke or a paste that brings one is refused whole.
        inputField->SetTextWithoutNotify(validatedText);
        return;
    }
    validatedText = text;
    const int count = CharCount();
    wordCountText->SetText(Format("{0}/{1}", count, charLimit));
    wordCountText->SetColor(count > charLimit ? OverLimitColor : CountColor);
}

void ParkChatInput::FinishEdit(const std::string& text)
{
    Close();
    // Only the done key sends: Enter on a desktop. Clicking elsewhere or Escape puts the line aside, kept for the next
    // opening, as a phone's keyboard does when it is closed without its done key.
    if (!inputField->WasSubmitted()) {
        OnCancel();
        return;
    }
    if (!SoftKeyboard::HasTouchKeyboard())
        validatedText.clear();
    OnSubmit(text, replyData.Mycode);
}

float ParkChatInput::KeyboardHeight() const
{
    // A platform that cannot tell counts as having no keyboard up.
    return SoftKeyboard::Height().value_or(0);
}

float ParkChatInput::OffsetForKeyboard(float keyboardHeight, float canvasHeight, float safeAreaBottom)
{
    return SoftKeyboard::RaiseOver(keyboardHeight, canvasHeight, static_cast<float>(Screen::Height), safeAreaBottom);
}

void ParkChatInput::UpdatePosition(float keyboardHeight)
{
    const Ref<Canvas> canvas = RectTransform::Of(GetNode())->GetCanvas();
    const float scale = canvas ? canvas->Root().ScaleFactor() : 1.0f;
    const float canvasHeight = static_cast<float>(Screen::Height) / (scale > 0 ? scale : 1.0f);
    RectTransform::Of(GetNode())->SetAnchoredPosition(
        {0, OffsetForKeyboard(keyboardHeight, canvasHeight, Screen::SafeArea().y)});
}

} // namespace Verant::Pomlet::Park
