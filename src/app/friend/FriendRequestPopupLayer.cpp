/*
 * Builds one toggle per message from a hidden template, tracks the chosen one and reports its id,
 * with the typed words if it is the last, through a callback. SetUp comes first: it wires the
 * controls once, stores the callbacks and rebuilds the toggles. Toggle and text changes lead to
 * EnableYesButton, whose result, the cover over the yes button, OnYes reads back before it
 * answers. Yes, no and the back key share the answered flag, so one answer is reported.
 */
#include "app/friend/FriendRequestPopupLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendRequestPopupLayer);
REGISTER_COMPONENT(FriendRequestImagePopupLayer);

void FriendRequestPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(body, freeInput, yesButton, noButton, yesDisable, toggleRoot, toggle);
}

void FriendRequestPopupLayer::Wire()
{
    // std::exchange returns the old value, so the first call goes on and later ones stop here;
    // without it a second set-up would connect the handlers twice.
    if (std::exchange(wired, true))
        return;
    // The template stays inactive; the choices are copies of it, switched on as they are made.
    toggle->GetNode().SetActive(false);
    freeInput->SetCharacterLimit(CommentMaxChar);
    if (const Ref<Text> placeholder = freeInput->Placeholder())
        placeholder->SetText(Localize("{0}文字まで", CommentMaxChar));
    freeInput->onValueChanged.Connect(this, [this](const std::string& text) { OnInputChanged(text); });
    freeInput->onSelect.Connect(this, [this](bool enable) { OnInputSelect(enable); });
    yesButton->SetOnClick(this, [this] { OnYes(); });
    noButton->SetOnClick(this, [this] { Cancel(); });
}

void FriendRequestPopupLayer::SetUp(const std::string& message, OnSelect select, Callback<> cancel,
                                    Callback<void(const std::string&)> error, const std::vector<InviteMessage>& presets)
{
    std::vector<std::pair<std::string, std::string>> choices;
    choices.reserve(presets.size());
    for (const InviteMessage& preset : presets)
        choices.emplace_back(preset.ap_message_id(), preset.message());
    SetUpChoices(message, std::move(select), std::move(cancel), std::move(error), std::move(choices));
}

void FriendRequestPopupLayer::SetUpChoices(const std::string& message, OnSelect select, Callback<> cancel,
                                           Callback<void(const std::string&)> error,
                                           std::vector<std::pair<std::string, std::string>> presets)
{
    Wire();
    onSelect = std::move(select);
    onCancel = std::move(cancel);
    onError = std::move(error);
    messages = std::move(presets);
    body->SetText(message);
    // Choices of an earlier set-up go first, or they would stand beside the new ones.
    for (const Ref<Q7Toggle>& made : toggles)
        made->GetNode().Destroy();
    toggles.clear();
    for (int index = 0; index < static_cast<int>(messages.size()); ++index) {
        const Ref<Node> copy = Instantiate(&toggle->GetNode(), toggleRoot);
        const Ref<Q7Toggle> choice = copy->Get<Q7Toggle>();
        // The index is captured by value, so each copy keeps its own place in messages.
        choice->OnValueChanged(this, [this, index](bool on) {
            if (!on)
                return;
            toggleIndex = index;
            EnableYesButton();
        });
        if (const Ref<Node> label = copy->Find("text"))
            if (const Ref<Text> text = label->Get<Text>())
                text->SetText(messages[index].second);
        copy->SetActive(true);
        toggles.push_back(choice);
    }
    if (!toggles.empty()) {
        toggles.front()->IsSeOneOff = true;
        toggles.front()->SetIsOn(true);
        // Set here directly, so the index is right whether or not switching the toggle on ran its
        // handler.
        toggleIndex = 0;
    }
    EnableYesButton();
}

bool FriendRequestPopupLayer::IsLastChoiceOn() const
{
    // The last choice stands for the player's own words, so the order of the presets matters.
    return !toggles.empty() && toggles.back()->IsOn();
}

void FriendRequestPopupLayer::OnInputSelect(bool enable)
{
    // Touching the field picks the own-words choice; an empty list has no back() to read.
    if (enable && !toggles.empty())
        toggles.back()->SetIsOn(true);
}

void FriendRequestPopupLayer::OnInputChanged(const std::string& text)
{
    if (TextValidator::ContainsEmoji(text)) {
        // An edit that brings an emoji, typed or pasted, is refused whole: the field shows the words it had.
        freeInput->SetTextWithoutNotify(validatedDescription);
        return;
    }
    validatedDescription = text;
    EnableYesButton();
}

// With three choices and an empty field, the first two leave the button on and the third turns it
// off until something not blank is typed.
void FriendRequestPopupLayer::EnableYesButton()
{
    // The button still takes taps under it, to say that the own words are blank.
    SetSwitchedOn(*yesButton, !IsLastChoiceOn() || !IsBlank(validatedDescription), OffTap::TellsWhy,
                  &yesDisable->GetNode());
}

void FriendRequestPopupLayer::OnYes()
{
    if (answered || messages.empty())
        return;
    if (yesDisable->GetNode().IsActiveSelf()) {
        if (onError)
            onError(Localize("申請する文章を入力してください"));
        return;
    }
    const int last = static_cast<int>(messages.size()) - 1;
    // For three messages last is 2: index 0 sends an empty string, index 2 the field's text. A
    // single message is also the last, so it carries the typed words.
    const int index = std::clamp(toggleIndex, 0, last);
    OnSelectMessage(messages[index].first, index == last ? freeInput->GetText() : std::string());
}

void FriendRequestPopupLayer::OnSelectMessage(const std::string& messageId, const std::string& message)
{
    // Marked before the callback runs, so a tap or back during it finds the popup already
    // answered.
    answered = true;
    if (onSelect)
        onSelect(messageId, message);
    Close();
}

void FriendRequestPopupLayer::Cancel()
{
    if (std::exchange(answered, true))
        return;
    if (onCancel)
        onCancel();
    Close();
}

void FriendRequestPopupLayer::OnBack(BackReason reason)
{
    // While it is still opening the back key does nothing, and then neither may the cancel run.
    if (!IsTransitionFinished() || answered)
        return;
    answered = true;
    if (onCancel)
        onCancel();
    // The base takes the back from here; unlike Cancel, this path does not call Close itself.
    ScalePopupLayer::OnBack(reason);
}

void FriendRequestImagePopupLayer::Describe(Fields& fields)
{
    FriendRequestPopupLayer::Describe(fields);
    FIELDS(homImage, pomletImage);
}

void FriendRequestImagePopupLayer::SetUp(const std::string& message, const std::string& homImageUrl,
                                         const std::string& pomletImageUrl, OnSelect onSelect, Callback<> onCancel,
                                         Callback<void(const std::string&)> onError,
                                         const std::vector<InviteMessage>& messages)
{
    homImage->SetTextureAsync(homImageUrl);
    // An empty address hides the second picture and starts no load for it.
    pomletImage->GetNode().SetActive(!pomletImageUrl.empty());
    if (!pomletImageUrl.empty())
        pomletImage->SetTextureAsync(pomletImageUrl);
    FriendRequestPopupLayer::SetUp(message, std::move(onSelect), std::move(onCancel), std::move(onError), messages);
}

} // namespace Verant::Pomlet
