#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/trade/IEditTradeItems.h"
#include "app/trade/TradeConfirmLayerDataModel.h"
#include "app/trade/TradeItemSlots.h"
#include "app/trade/TradeMessageChoice.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace trade {
class SettingReply;
class TradeData;
class TradeInfo;
} // namespace trade

namespace Verant::Pomlet {

class IUserAccountModel;
class Q7Button;
class Q7InputField;
class Q7RawImage;
class Q7Toggle;
class TranslationButton;

/// Shows the objects of one layout of the confirm screen and hides those of the others. An object named under two
/// layouts shows in both.
class TradeConfirmLayerUIController {
public:
    using ConfirmType = TradeDefine::ConfirmType;

    struct ConfirmTypeViewInfo {
        ConfirmType type;
        std::vector<Ref<Node>> list;
    };

    void SetConfirmViewInfoList(std::vector<ConfirmTypeViewInfo> infos) { confirmViewInfoList = std::move(infos); }
    void HideAllObjects() const;
    /// The first entry of that layout.
    void ShowObjectsByConfirmType(ConfirmType type) const;
    static void SetVisibleObjects(const ConfirmTypeViewInfo& info, bool isShow);

private:
    std::vector<ConfirmTypeViewInfo> confirmViewInfoList;
};

/// One trade with a friend in whichever state it is: the sender with the items offered, the receiver with the items
/// of the answer, each with a name, pictures, a message that can be translated and when it was sent, and the time
/// left before the server cancels it. To answer a request the receiver's side becomes the editable answer with its
/// words and fee. The trade handler picks the layout and hears every tap; the screen never closes itself.
class TradeConfirmLayer final : public AbstractSubLayer, public IEditTradeItems {
public:
    using ConfirmType = TradeDefine::ConfirmType;

    struct ItemActions {
        Callback<void(Ref<ItemInfoList>)> onTapAddItem;
        Callback<void(const std::string&)> onTapDeleteItem;
        Callback<void(const Ref<ItemInfo>&)> onTapIncreaseItem;
        Callback<void(const std::string&)> onTapTradeConfirmItem;
        Callback<void(const std::string&)> onTapTradeRequestItem;
    };

    static constexpr int MessageMaxChar = 200;

    void Init(const ::trade::SettingReply& setting, Ref<ItemInfoList> senderList, Ref<ItemInfoList> receiverList,
              const IUserAccountModel& myAccount, Ref<const ::trade::TradeData> data,
              Callback<void(const std::string&)> onProfile, Callback<> onTapClose);
    void SetupItemCallback(ItemActions itemActions);

    void SetupReplyWait(Callback<> onReplyWaitCancel);
    void SetupReply(Callback<> onRepComp, Callback<> onRepCancel, std::vector<TradeDefine::SendMessage> messages);
    void SetupCompWait(Callback<> onTradeCompWaitCancel);
    void SetupComp(Callback<> onTradeComp, Callback<> onTradeCompCancel);
    void SetupCompLog(Callback<> onThankYou);
    void SetupCancelLog();
    void SetupTranslationCallback(Callback<void(const std::string&, bool)> onTranslation);

    void ClearRequestItems() override;
    void UpdateRequestItems(Ref<ItemInfoList> itemInfos) override;
    void UpdateItem(const Ref<ItemInfo>& itemInfo) override;
    void UpdateTotalPrice() override;

    std::string GetMessageId() const { return message.GetMessageId(); }
    std::string GetMessage() const { return message.GetMessage(); }
    bool IsFreeInput(std::string& freeMsg) const { return message.IsFreeInput(freeMsg); }
    bool IsMessageError() const { return message.IsMessageError(); }
    /// Shows a translation of the sender's or the receiver's message, or the message as written.
    void SetTranslationText(bool isSender, bool isTranslation, const std::string& resultText);
    /// The layout shown, once one was set up.
    std::optional<ConfirmType> Layout() const { return layout; }

    /// A date and time as the trade screens write it; empty for no time.
    static std::string GetTrimTimeStampData(std::int64_t timeStamp);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    struct Side {
        Ref<Node> titleMy;
        Ref<Node> titleOther;
        Ref<Q7RawImage> thumbnail1;
        Ref<Q7RawImage> thumbnail2;
        Ref<Text> nickname;
        Ref<Text> messageText;
        Ref<Text> timeStampText;
        Ref<Text> endTimeText;
        Ref<Q7Button> profileButton;
        Ref<TranslationButton> translationButton;
        std::string defaultMessage;
    };

    void BuildLayouts();
    void ShowLayout(ConfirmType type);
    void SetPlayerView(Side& side, const TradeConfirmSideDataModel& model, bool isMe);
    void ShowTimes(bool senderSide);
    static void ShowExpiry(Side& side, std::int64_t expireTime);
    void SetSideTranslationText(Side& side, bool isTranslation, const std::string& text);
    void SetConfirmItems(const ItemInfoList& items, const Ref<Node>& parent);
    void SetupAlreadyTaken(const ::trade::TradeInfo& paidBy);
    void SetupPrice();
    static void Press(const Callback<>& action);

    Ref<TradeConfirmItem> confirmItemPrefab;
    Ref<TradeRequestItem> requestItemPrefab;
    TradeScreenPaper paper;
    Ref<Node> senderTitleMy;
    Ref<Node> senderTitleOther;
    Ref<Q7RawImage> senderThumbnail1;
    Ref<Q7RawImage> senderThumbnail2;
    Ref<Text> senderNickname;
    Ref<Text> senderMessageText;
    Ref<Text> senderTimeStampText;
    Ref<Text> senderEndTimeText;
    Ref<Q7Button> senderProfileButton;
    Ref<TranslationButton> translationSenderButton;
    Ref<Node> senderItemContent;
    Ref<Engine::RectTransform> senderItemScroll;
    Ref<Node> receiverTitleMy;
    Ref<Node> receiverTitleOther;
    Ref<Q7RawImage> receiverThumbnail1;
    Ref<Q7RawImage> receiverThumbnail2;
    Ref<Text> receiverNickname;
    Ref<Node> receiverMessageObj;
    Ref<Text> receiverMessageText;
    Ref<Text> receiverTimeStampText;
    Ref<Text> receiverEndTimeText;
    Ref<Q7Button> receiverProfileButton;
    Ref<TranslationButton> translationReceiverButton;
    Ref<Node> receiverItemContent;
    Ref<Node> receiverItemScroll;
    /// The height that the template gives the partner's strip, for the editable slots of an answer.
    std::optional<float> receiverItemScrollHeight;
    Ref<Node> receiverCancelText;
    Ref<Node> logCancelText;
    Ref<Node> messageArea;
    Ref<Node> toggleRoot;
    Ref<Q7Toggle> toggle;
    Ref<Q7InputField> msgInputField;
    Ref<Node> replyFeeArea;
    Ref<Node> alreadyTakenArea;
    Ref<Text> alreadyTakenGpCommission;
    Ref<Node> noGpTakenLine;
    Ref<Text> alreadyTakenVereraCommission;
    Ref<Node> noVereraTakenLine;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> repWaitCancelButton;
    Ref<Q7Button> repCancelButton;
    Ref<Q7Button> repCompButton;
    Ref<Q7Button> tradeCompWaitCancelButton;
    Ref<Q7Button> tradeCompButton;
    Ref<Q7Button> tradeCancelButton;
    Ref<Q7Button> thankYouButton;
    Ref<Node> thankYouDisable;
    Ref<Node> footerButtons;
    TradeFeeLines fees;

    TradeConfirmLayerUIController uiController;
    TradeConfirmLayerDataModel tradeConfirmLayerDataModel;
    Ref<const ::trade::TradeData> data;
    Side sender;
    Side receiver;
    TradeItemSlots slots;
    TradeMessageChoice message;
    int maxItemNum = 0;
    std::optional<ConfirmType> layout;
    ItemActions itemActions;
    Callback<void(const std::string&)> onProfile;
    Callback<> onTapClose;
    Callback<> onReplyWaitCancel;
    Callback<> onRepCancel;
    Callback<> onRepComp;
    Callback<> onTradeCompWaitCancel;
    Callback<> onTradeComp;
    Callback<> onTradeCompCancel;
    Callback<> onThankYou;
    Callback<void(const std::string&, bool)> onTranslation;
};

} // namespace Verant::Pomlet
