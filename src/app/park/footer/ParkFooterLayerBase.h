#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/park/ParkDefines.h"
#include "app/park/footer/ParkFooterPanels.h"
#include "app/park/log/ParkChatReplyData.h"
#include "engine/core/Subscription.h"
#include "engine/ui/controls/InputRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Park {

class ParkChatInput;
class ParkFooterTapArea;

/// Reports whether a chat line was sent: success, or the message that says why not.
using ChatSendResult = Callback<void(bool, std::string)>;

/// What a room hands its footer: the lists it shows and where its taps go.
struct ParkFooterSetup {
    /// The spells the player has learnt, by their view order.
    std::vector<SpellPtr> spells;
    std::vector<Ref<const ::system_::MessageTemplate>> templates;
    std::vector<std::int32_t> ddList;
    /// The room keeps free text out: the chat button is off.
    bool hideKey = false;
    Callback<void(SpellPtr)> onSpellSelect;
    /// Where free chat lines go.
    Callback<void(std::string, ChatSendResult, std::string)> chatMessageCallback;
    Callback<void(Ref<const ::system_::MessageTemplate>)> onTemplate;
    /// With the text, where to report the outcome, and whom it answers (empty for nobody).
    Callback<void(std::string, ChatSendResult, std::string)> onChatMessage;
    /// The player starts (true) or stops writing.
    Callback<void(bool)> onWritingMessage;
    Callback<> onReload;
    /// Whether something lying on the ground at that screen point takes the tap.
    Callback<bool(Vec2)> checkAreaStateObjectTap;
    /// Whether the room's chat log lies open.
    Callback<bool()> isLogOpen;
};

/// The bar at the bottom of a park room: the trick panel, the phrase panel with the button that opens the chat input
/// bar, the verera amounts, and a reload button. Each kind of room has its own; they share this base.
class ParkFooterLayerBase : public AbstractSubLayer {
public:
    /// Free chat and replies: characters at most.
    static constexpr int ChatCharacterLimit = 20;

    void Describe(Fields& fields) override;
    virtual void Setup(const ParkFooterSetup& setup);

    // The chat input bar
    void OpenChatTextInput(int maxCharCount, int minNumber, int maxNumber, const std::string& description,
                           ContentType contentType, LineType lineType, bool enableWritingCallback,
                           Callback<void(std::string, ChatSendResult, std::string)> onTextInputCompleted,
                           std::string numberInputErrorMessage, ParkChatReplyData replyData);
    /// Opens the bar again, showing why the last text was not sent.
    void OpenChatTextInput(const std::string& errorMessage);
    /// Opens the bar for a free chat line, or a reply when `replyData` names someone.
    void OpenFreeChatInput(ParkChatReplyData replyData = {});
    void ClearChatTextInput();
    void SendChatMessage(std::string message, std::string targetMycode);
    void FinishSendChatMessage(bool success, const std::string& errorMessage);
    /// Why a text may not be sent as it stands; empty when it may.
    static std::string CheckChatMessage(const std::string& message, int charCount, int charLimit, int minNumber,
                                        int maxNumber, const std::string& numberInputErrorMessage);
    const Ref<ParkChatInput>& ChatInput() const { return parkChatInput; }

    // The verera panel
    void OpenDdPanel(Callback<void(std::int32_t)> onSelect, Callback<> onCancel, std::int64_t maxDd);
    void CloseDdPanel();

    // The trick panel
    void UpdateSpell(std::vector<SpellPtr> spells);
    void SetZodOvodiHighlight(const std::string& spellId, bool enable);
    virtual void SetZodOvodiObjectSelection(const std::string& spellId, bool enable);
    void SetZodOvodiInteractable(const std::string& spellId, bool interactable);

    virtual ParkFooterSidePanelBase& ZodOvodiPanel() const = 0;
    /// None where the footer has no phrase panel.
    virtual IParkFooterTemplateMessagePanel* TemplateMessagePanel() const = 0;
    /// The phrase panel's open state, the current one first; none without a phrase panel.
    const ReactiveProperty<bool>* TemplateMessagePanelOpenStateObservable() const;

    /// Destroys the input bar, which lives outside the footer once it has been opened.
    void Dispose();

protected:
    Task<> OnOpen() override;
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnClose(CloseMode mode) override;

    virtual void SetNotDisplaySpellTexts() = 0;
    virtual void OnDdPanelTransitionEventReceived(ParkFooterSidePanelTransitionEvent event);
    void OpenFreeChatInputWith(Callback<void(std::string, ChatSendResult, std::string)> completed,
                               ParkChatReplyData replyData);

    Ref<ParkFooterVerEraPanel> ddPanel;
    Ref<Q7Button> reloadButton;
    Ref<ParkChatInput> parkChatInput;
    Ref<ParkFooterTapArea> eventTrigger;

    Callback<void(std::string, ChatSendResult, std::string)> onMessage;
    Callback<void(bool)> onWritingMessage;
    Callback<> onReload;
    Callback<void(std::int32_t)> onDdSelect;
    Callback<> onDdSelectCancel;
    Callback<bool()> isLogOpen;
    bool enableWritingCallback = false;
    std::string numberInputErrorMessage;
    FooterSpellModel spellModel;
    Callback<void(SpellPtr)> onSpellSelect;
    /// Where free chat lines go.
    Callback<void(std::string, ChatSendResult, std::string)> chatMessageCallback;
    SubscriptionGroup footerSubscriptions;
};

/// The footer of the streets and of the rooms that keep it: beside the panels, the buttons that move to the
/// neighbouring areas, and, in a room reached from a street, one back to it.
class ParkFooterLayer final : public ParkFooterLayerBase {
public:
    void Describe(Fields& fields) override;
    void SetupMoveButtons(bool nextButtonEnabled, bool prevButtonEnabled, bool upButtonEnabled, bool downButtonEnabled,
                          bool backPrevRoomButtonEnabled, Callback<void(ParkDefines::ChangeChatRoomType)> onMove);

    ParkFooterSidePanelBase& ZodOvodiPanel() const override { return *zodOvodiPanel; }
    IParkFooterTemplateMessagePanel* TemplateMessagePanel() const override { return templateMessagePanel.Get(); }

protected:
    Task<> OnOpen() override;
    void SetNotDisplaySpellTexts() override { spellModel.SetNotDisplaySpellText({}); }

private:
    void Move(ParkDefines::ChangeChatRoomType type);

    Ref<ParkFooterZodOvodiPanel> zodOvodiPanel;
    Ref<ParkFooterTemplateMessagePanel> templateMessagePanel;
    Ref<Q7Button> moveBackButton;
    Ref<Q7Button> moveNextButton;
    Ref<Q7Button> moveUpButton;
    Ref<Q7Button> moveDownButton;
    Ref<Q7Button> moveRandomButton;
    Ref<Q7Button> backPrevRoomButton;
    Callback<void(ParkDefines::ChangeChatRoomType)> onMove;
};

} // namespace Verant::Pomlet::Park
