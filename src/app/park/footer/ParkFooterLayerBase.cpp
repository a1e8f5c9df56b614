/*
 * Runs the footer of a park room: Setup fills the trick, phrase and verera panels and keeps the
 * room's callbacks, OnOpen wires the chat bar and the reload button, and OnClose destroys the bar.
 * A chat line goes from OpenChatTextInput through the bar's OnSubmit to SendChatMessage, which
 * checks it and passes it to the stored onMessage; the sender answers through
 * FinishSendChatMessage, which clears the bar or opens it again with the error. Setup must come
 * before taps and typing, since the handlers call the callbacks it stores. The street footer adds
 * the buttons that change rooms.
 */
#include "app/park/footer/ParkFooterLayerBase.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/footer/ParkChatInput.h"
#include "app/park/footer/ParkFooterButton.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Parse.h"
#include "engine/core/Unicode.h"
#include "engine/device/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Park {

namespace {

/// The text without the white space at its end; that at its start stays.
std::string TrimEnd(std::string_view text)
{
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // NextCodePoint moves offset past the character it reads, so end lands just behind the
        // last visible one: "a b  " gives 3 and keeps "a b", while a text of spaces alone leaves 0
        // and comes back empty.
        if (!IsWhiteSpace(NextCodePoint(text, offset)))
            end = offset;
    }
    return std::string(text.substr(0, end));
}

void CollectFooterButtons(Node& node, std::vector<Ref<ParkFooterButton>>& found)
{
    for (const Ref<Component>& component : node.Components()) {
        if (const auto button = component.As<ParkFooterButton>())
            found.push_back(button);
    }
    for (const Ref<Node>& child : node.Children())
        CollectFooterButtons(*child, found);
}

} // namespace

void ParkFooterLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(ddPanel, parkChatInput, eventTrigger);
    // A footer may have no reload button, so each use of it stands behind a null test.
    OPTIONAL_FIELDS(reloadButton);
}

void ParkFooterLayerBase::Setup(const ParkFooterSetup& setup)
{
    onWritingMessage = setup.onWritingMessage;
    onReload = setup.onReload;
    isLogOpen = setup.isLogOpen;
    onSpellSelect = setup.onSpellSelect;

    SetNotDisplaySpellTexts();
    parkChatInput->Close();
    if (reloadButton)
        reloadButton->GetNode().SetActive(true);

    const Trellis::SafeAreaSize safeArea = GetSafeAreaSize();
    ZodOvodiPanel().Setup(safeArea,
                          {this, [this](const ParkFooterSidePanelItemDataPtr& data) {
                               // The panels hand back the base item type; the cast gives null for
                               // an item of another kind, which is then ignored.
                               if (const auto* spell = dynamic_cast<const ParkFooterZodOvodiPanelItemData*>(data.get()))
                                   onSpellSelect(spell->OriginalData);
                           }});
    UpdateSpell(setup.spells);

    if (IParkFooterTemplateMessagePanel* phrases = TemplateMessagePanel()) {
        phrases->Setup(
            safeArea,
            {this,
             [onTemplate = setup.onTemplate](const ParkFooterSidePanelItemDataPtr& data) {
                 if (const auto* phrase = dynamic_cast<const ParkFooterTemplateMessagePanelItemData*>(data.get()))
                     onTemplate(phrase->OriginalData);
             }},
            {this, [this, onChat = setup.onChatMessage] { OpenFreeChatInputWith(onChat, {}); }}, setup.hideKey);
        footerSubscriptions.Add(phrases->Panel().OpenStateObservable().Subscribe(this, [this](bool open) {
            if (reloadButton)
                reloadButton->GetNode().SetActive(!open);
        }));
        std::vector<ParkFooterSidePanelItemDataPtr> entries;
        entries.reserve(setup.templates.size());
        for (const Ref<const ::system_::MessageTemplate>& phrase : setup.templates)
            entries.push_back(std::make_shared<ParkFooterTemplateMessagePanelItemData>(phrase));
        phrases->Panel().UpdateDataList(entries, std::nullopt);
    }
    chatMessageCallback = setup.onChatMessage;

    ddPanel->Setup(safeArea,
                   {this,
                    [this](const ParkFooterSidePanelItemDataPtr& data) {
                        // The member is read at the moment of the tap, so the callback given to
                        // the latest OpenDdPanel is the one that runs.
                        if (const auto* amount = dynamic_cast<const ParkFooterVerEraPanelItemData*>(data.get()))
                            onDdSelect(amount->Amount);
                    }},
                   {this, [this] { onDdSelectCancel(); }});
    std::vector<ParkFooterSidePanelItemDataPtr> amounts;
    amounts.reserve(setup.ddList.size());
    for (const std::int32_t amount : setup.ddList)
        amounts.push_back(std::make_shared<ParkFooterVerEraPanelItemData>(amount));
    ddPanel->UpdateDataList(amounts, std::nullopt);
    footerSubscriptions.Add(ddPanel->TransitionEventObservable().Subscribe(
        this, [this](ParkFooterSidePanelTransitionEvent event) { OnDdPanelTransitionEventReceived(event); }));

    // Cleared first, so that a second Setup does not make one tap run the ground check twice.
    eventTrigger->onClicked.Clear();
    eventTrigger->onClicked.Connect(this, [check = setup.checkAreaStateObjectTap](Vec2 position) { check(position); });

    std::vector<Ref<ParkFooterButton>> buttons;
    CollectFooterButtons(GetNode(), buttons);
    for (const Ref<ParkFooterButton>& button : buttons)
        button->CheckClickableFunc = [check = setup.checkAreaStateObjectTap](const PointerEvent& event) {
            return !check(event.position);
        };
}

Task<> ParkFooterLayerBase::OnOpen()
{
    if (const Ref<Node> contents = GetNode().Find("Contents"))
        SafeAreaExpansionTop(*RectTransform::Of(*contents));
    if (const Ref<Node> shadow = GetNode().Find("Shadow")) {
        SafeAreaExpansionTop(*RectTransform::Of(*shadow));
        SafeAreaExpansionBottom(*RectTransform::Of(*shadow));
    }
    if (reloadButton)
        reloadButton->SetOnClick(this, [this] { onReload(); });
    parkChatInput->OnSubmit = {this, &ParkFooterLayerBase::SendChatMessage};
    parkChatInput->OnCancel = {this, [this] { onWritingMessage(false); }};
    footerSubscriptions.Add(Application::OnPause().Connect(this, [this](bool paused) {
        // Closing the bar here sends neither OnSubmit nor OnCancel by itself, so the end of
        // writing is reported by hand, and only when the bar was up.
        if (paused && parkChatInput && parkChatInput->IsOpen()) {
            onWritingMessage(false);
            parkChatInput->Close();
        }
    }));
    co_await AbstractSubLayer::OnOpen();
}

Task<> ParkFooterLayerBase::OnClose(CloseMode mode)
{
    // Opening the bar moves it under the footer's parent, so it has to be destroyed by itself
    // rather than left to go with the footer's node.
    Dispose();
    co_await AbstractSubLayer::OnClose(mode);
}

void ParkFooterLayerBase::Dispose()
{
    if (parkChatInput) {
        parkChatInput->GetNode().Destroy();
        // The null marks the bar as gone: a second Dispose does nothing, and a late send result or
        // open request stops at the null tests.
        parkChatInput = nullptr;
    }
}

// The chat input bar

void ParkFooterLayerBase::OpenChatTextInput(int maxCharCount, int minNumber, int maxNumber,
                                            const std::string& description, ContentType contentType, LineType lineType,
                                            bool writingCallback,
                                            Callback<void(std::string, ChatSendResult, std::string)> completed,
                                            std::string numberErrorMessage, ParkChatReplyData replyData)
{
    if (!parkChatInput)
        return;
    enableWritingCallback = writingCallback;
    numberInputErrorMessage = std::move(numberErrorMessage);
    // The bar leaves the footer for its parent, so that it can rise over the keyboard above everything else.
    parkChatInput->Setup(std::move(replyData), isLogOpen, GetNode().Parent());
    // The limits go in before Open, which writes the count against them at once, as "0/20" for an
    // empty line with a limit of 20.
    parkChatInput->SetKeybord(maxCharCount, minNumber, maxNumber, description, contentType, lineType);
    parkChatInput->Open("");
    // Kept until the next full opening, so a line that was refused and typed again still reaches
    // the same receiver.
    onMessage = std::move(completed);
    if (enableWritingCallback)
        onWritingMessage(true);
}

// Opens the bar again after a refusal, with the limits, reply target and receiver of the last full
// opening still in force; the message shows in the balloon, and an empty one shows none.
void ParkFooterLayerBase::OpenChatTextInput(const std::string& errorMessage)
{
    if (parkChatInput)
        parkChatInput->Open(errorMessage);
}

void ParkFooterLayerBase::OpenFreeChatInput(ParkChatReplyData replyData)
{
    OpenFreeChatInputWith(chatMessageCallback, std::move(replyData));
}

void ParkFooterLayerBase::OpenFreeChatInputWith(Callback<void(std::string, ChatSendResult, std::string)> completed,
                                                ParkChatReplyData replyData)
{
    // Passing -1 for both bounds, with no number error, turns the number check off, so free chat
    // is held to the character limit alone.
    OpenChatTextInput(ChatCharacterLimit, -1, -1, "", ContentType::Standard, LineType::MultiLineNewline, true,
                      std::move(completed), "", std::move(replyData));
}

void ParkFooterLayerBase::ClearChatTextInput()
{
    if (!parkChatInput)
        return;
    parkChatInput->ResetParameters();
    parkChatInput->ResetText();
}

// Returns the message to show, or an empty string when the text may be sent. The first failing
// test decides: blank text, then the number, then the length.
std::string ParkFooterLayerBase::CheckChatMessage(const std::string& message, int charCount, int charLimit,
                                                  int minNumber, int maxNumber, const std::string& numberErrorMessage)
{
    if (IsBlank(message))
        return Localize("文字が入力されていません");
    // Bounds of -1 and -1 mean no range. A pair such as 0 and 0, or 1 and 10, counts as one,
    // because either a minimum of 0 or more or a maximum of 1 or more is enough.
    const bool numberRange = !(minNumber < 0 && maxNumber < 1);
    if (!numberErrorMessage.empty() && numberRange) {
        const std::optional<int> number = ParseInt(message);
        // Both ends are allowed: with 1 to 10, "10" passes, while "11" and a text that does not
        // parse get the error.
        if (!number || *number < minNumber || *number > maxNumber)
            return numberErrorMessage;
    }
    // A text exactly at the limit passes: with 20, a count of 20 is sent and 21 is refused. The
    // count leaves out white space.
    if (charCount > charLimit)
        return Localize("{0}文字を超えています", charLimit);
    return {};
}

void ParkFooterLayerBase::SendChatMessage(std::string message, std::string targetMycode)
{
    if (!parkChatInput)
        return;
    message = TrimEnd(message);
    const std::string problem =
        CheckChatMessage(message, StringExtentions::CountIgnoreWhiteSpace(message), parkChatInput->MaxCharCount(),
                         parkChatInput->MinNumber(), parkChatInput->MaxNumber(), numberInputErrorMessage);
    if (!problem.empty()) {
        // The bar has already closed itself on the done key, so it is opened again. Writing was
        // not reported as ended yet, so it need not be reported as begun.
        OpenChatTextInput(problem);
        return;
    }
    onWritingMessage(false);
    // The receiver gets FinishSendChatMessage along with the text and has to call it with the
    // outcome; until then the typed text is not cleared here.
    if (onMessage)
        onMessage(std::move(message), {this, &ParkFooterLayerBase::FinishSendChatMessage}, std::move(targetMycode));
}

void ParkFooterLayerBase::FinishSendChatMessage(bool success, const std::string& errorMessage)
{
    if (success) {
        // The phrase panel stays as the player left it.
        ClearChatTextInput();
        return;
    }
    OpenChatTextInput(errorMessage);
    // SendChatMessage reported the end of writing before sending, so a failed send has to report
    // it as begun again, if this input reports writing at all.
    if (enableWritingCallback)
        onWritingMessage(true);
}

// The verera panel

void ParkFooterLayerBase::OpenDdPanel(Callback<void(std::int32_t)> onSelect, Callback<> onCancel, std::int64_t maxDd)
{
    onDdSelect = std::move(onSelect);
    onDdSelectCancel = std::move(onCancel);
    // The balance is set before the panel opens, so that it opens with the amount of this request
    // and not that of the last.
    ddPanel->SetBalance(maxDd);
    ddPanel->Open(false);
}

void ParkFooterLayerBase::CloseDdPanel()
{
    ddPanel->Close(false);
}

void ParkFooterLayerBase::OnDdPanelTransitionEventReceived(ParkFooterSidePanelTransitionEvent event)
{
    // The trick panel makes way as soon as the verera panel starts to open and returns as soon as
    // it starts to close; other transitions change nothing.
    if (event == ParkFooterSidePanelTransitionEvent::OpenStart)
        ZodOvodiPanel().SlideOut();
    else if (event == ParkFooterSidePanelTransitionEvent::CloseStart)
        ZodOvodiPanel().SlideIn();
}

// The trick panel

void ParkFooterLayerBase::UpdateSpell(std::vector<SpellPtr> spells)
{
    spellModel.Update(std::move(spells));
    // The entries and the separator both come from the list the model gives back, not from the one
    // passed in, so the separator's index fits what is shown.
    const std::vector<SpellPtr>& shown = spellModel.CreateSpells();
    std::vector<ParkFooterSidePanelItemDataPtr> entries;
    entries.reserve(shown.size());
    for (const SpellPtr& spell : shown)
        entries.push_back(std::make_shared<ParkFooterZodOvodiPanelItemData>(spell));
    // Stays unset when the shown list has no place for a separator.
    std::optional<std::set<int>> separators;
    if (const std::optional<int> position = ParkFooterZodOvodiPanel::SeparatorPosition(shown))
        separators = std::set<int>{*position};
    ZodOvodiPanel().UpdateDataList(entries, separators);
}

void ParkFooterLayerBase::SetZodOvodiHighlight(const std::string& spellId, bool enable)
{
    // When the lookup yields no trick item, the request is dropped without effect.
    if (const auto item = ZodOvodiPanel().GetItem(spellId).As<ParkFooterZodOvodiPanelItem>())
        item->SetHighlightEnabled(enable);
}

void ParkFooterLayerBase::SetZodOvodiObjectSelection(const std::string& spellId, bool enable)
{
    // Selection and highlight are one and the same mark, so the later of the two calls for a trick
    // wins.
    SetZodOvodiHighlight(spellId, enable);
}

void ParkFooterLayerBase::SetZodOvodiInteractable(const std::string& spellId, bool interactable)
{
    ZodOvodiPanel().SetItemInteractable(spellId, interactable);
}

const ReactiveProperty<bool>* ParkFooterLayerBase::TemplateMessagePanelOpenStateObservable() const
{
    const IParkFooterTemplateMessagePanel* phrases = TemplateMessagePanel();
    // Null when the footer has no phrase panel, so callers must test it before subscribing.
    return phrases ? &phrases->Panel().OpenStateObservable() : nullptr;
}

// The street footer

REGISTER_COMPONENT(ParkFooterLayer);

void ParkFooterLayer::Describe(Fields& fields)
{
    ParkFooterLayerBase::Describe(fields);
    FIELDS(zodOvodiPanel, templateMessagePanel, moveBackButton, moveNextButton, moveUpButton, moveDownButton,
           moveRandomButton, backPrevRoomButton);
}

Task<> ParkFooterLayer::OnOpen()
{
    using enum ParkDefines::ChangeChatRoomType;
    // The handlers go through Move, which reads onMove at the tap, so SetupMoveButtons may replace
    // the receiver without wiring the buttons again.
    moveBackButton->SetOnClick(this, [this] { Move(Back); });
    moveNextButton->SetOnClick(this, [this] { Move(Next); });
    moveUpButton->SetOnClick(this, [this] { Move(Up); });
    moveDownButton->SetOnClick(this, [this] { Move(Down); });
    moveRandomButton->SetOnClick(this, [this] { Move(Random); });
    backPrevRoomButton->SetOnClick(this, [this] { Move(MoveEntranceRoom); });
    co_await ParkFooterLayerBase::OnOpen();
}

void ParkFooterLayer::Move(ParkDefines::ChangeChatRoomType type)
{
    onMove(type);
}

// The flags come as next before previous, though the buttons below are set back first; swapped
// arguments would still compile, since all are bool.
void ParkFooterLayer::SetupMoveButtons(bool nextEnabled, bool prevEnabled, bool upEnabled, bool downEnabled,
                                       bool backPrevRoomEnabled, Callback<void(ParkDefines::ChangeChatRoomType)> move)
{
    onMove = std::move(move);
    const auto enable = [](Q7Button& button, bool enabled) {
        SetSwitchedOn(button, enabled, OffTap::Refused, button.GetNode().Find("disable").Get());
    };
    enable(*moveBackButton, prevEnabled);
    enable(*moveNextButton, nextEnabled);
    enable(*moveUpButton, upEnabled);
    enable(*moveDownButton, downEnabled);
    backPrevRoomButton->GetNode().SetActive(backPrevRoomEnabled);
    // Takes the opposite flag of the button above, so exactly one of the two is switched on.
    moveRandomButton->GetNode().SetActive(!backPrevRoomEnabled);
}

} // namespace Verant::Pomlet::Park
