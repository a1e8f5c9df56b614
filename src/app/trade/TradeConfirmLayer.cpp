/*
 * Fills and switches the screen of a single trade, drawing both parties from one trade record and
 * showing the objects of one layout at a time. Init must come first: it keeps the record, fills
 * the data model, then the two sides and the sender's items, and builds the table of layouts. One
 * of the Setup methods for a state then picks a layout, stores the callbacks of its buttons and
 * fills the times, fees and items of the receiver. While an answer is written, changes to the
 * slots lead back to the fee lines through UpdateTotalPrice. Taps go out through stored callbacks
 * that are looked up when the tap comes.
 */
#include "app/trade/TradeConfirmLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trade/trade.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeConfirmLayer);

namespace {

// OnOpen and OnClose share this list, so that exactly the sounds muted on opening are given back
// on closing.
const std::vector<Volume::Type> MutedSounds{Volume::Type::CharacterSe, Volume::Type::Voice};

} // namespace

void TradeConfirmLayerUIController::HideAllObjects() const
{
    // Goes through every layout, so an object named under several is hidden more than once, which
    // does no harm.
    for (const ConfirmTypeViewInfo& info : confirmViewInfoList)
        SetVisibleObjects(info, false);
}

void TradeConfirmLayerUIController::ShowObjectsByConfirmType(ConfirmType type) const
{
    // A type without an entry shows nothing, so after HideAllObjects every object in the table
    // would stay hidden.
    for (const ConfirmTypeViewInfo& info : confirmViewInfoList)
        if (info.type == type) {
            SetVisibleObjects(info, true);
            return;
        }
}

void TradeConfirmLayerUIController::SetVisibleObjects(const ConfirmTypeViewInfo& info, bool isShow)
{
    // An entry may hold a null node, which is passed over while the others in the list are still
    // switched.
    for (const Ref<Node>& node : info.list)
        if (node)
            node->SetActive(isShow);
}

void TradeConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(confirmItemPrefab, requestItemPrefab, senderTitleMy, senderTitleOther, senderThumbnail1, senderThumbnail2,
           senderNickname, senderMessageText, senderTimeStampText, senderEndTimeText, senderProfileButton,
           translationSenderButton, senderItemContent, senderItemScroll, receiverTitleMy, receiverTitleOther,
           receiverThumbnail1, receiverThumbnail2, receiverNickname, receiverMessageObj, receiverMessageText,
           receiverTimeStampText, receiverEndTimeText, receiverProfileButton, translationReceiverButton,
           receiverItemContent, receiverItemScroll, receiverCancelText, logCancelText, messageArea, toggleRoot, toggle,
           msgInputField, replyFeeArea, alreadyTakenArea, alreadyTakenGpCommission, noGpTakenLine,
           alreadyTakenVereraCommission, noVereraTakenLine, closeButton, repWaitCancelButton, repCancelButton,
           repCompButton, tradeCompWaitCancelButton, tradeCompButton, tradeCancelButton, thankYouButton,
           thankYouDisable, footerButtons);
    // The paper and the fee lines are plain members with fields of their own, so the call is
    // handed on to them.
    paper.Describe(fields);
    fees.Describe(fields);
}

Task<> TradeConfirmLayer::OnOpen()
{
    paper.Stretch(*this);
    toggle->SetActive(false);
    // Both item prefabs serve as templates for copies and must not show themselves;
    // SetConfirmItems switches each of its copies on again.
    confirmItemPrefab->SetActive(false);
    requestItemPrefab->SetActive(false);
    // Each button's closure reads its member callback at the tap and not now, so the Setup methods
    // may set or replace the callbacks before or after the screen opens.
    closeButton->SetOnClick(this, [this] { Press(onTapClose); });
    repWaitCancelButton->SetOnClick(this, [this] { Press(onReplyWaitCancel); });
    repCancelButton->SetOnClick(this, [this] { Press(onRepCancel); });
    repCompButton->SetOnClick(this, [this] { Press(onRepComp); });
    tradeCompWaitCancelButton->SetOnClick(this, [this] { Press(onTradeCompWaitCancel); });
    tradeCompButton->SetOnClick(this, [this] { Press(onTradeComp); });
    tradeCancelButton->SetOnClick(this, [this] { Press(onTradeCompCancel); });
    thankYouButton->SetOnClick(this, [this] { Press(onThankYou); });
    SetMute(true, MutedSounds);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TradeConfirmLayer::OnClose(CloseMode mode)
{
    SetMute(false, MutedSounds);
    co_await AbstractSubLayer::OnClose(mode);
}

void TradeConfirmLayer::OnBack(BackReason)
{
    // A back press during the opening or closing transition is dropped; otherwise it takes the
    // same path as the close button.
    if (IsTransitionFinished())
        Press(onTapClose);
}

void TradeConfirmLayer::Press(const Callback<>& action)
{
    // Only the callbacks of the layout in use are set, so an empty one is normal and the tap then
    // does nothing.
    if (action)
        action();
}

void TradeConfirmLayer::BuildLayouts()
{
    using Info = TradeConfirmLayerUIController::ConfirmTypeViewInfo;
    const Ref<Node> taken = alreadyTakenArea;
    const Ref<Node> items = receiverItemScroll;
    // Each entry names all that its layout shows, and an object missing from the whole table, such
    // as the close button, is left alone by a change of layout. ReplyWait names no receiver items.
    // CancelLog names both cancel texts, of which SetupCancelLog afterwards hides one.
    uiController.SetConfirmViewInfoList({
        Info{ConfirmType::ReplyWait, {Ref<Node>(repWaitCancelButton->GetNode()), taken}},
        Info{ConfirmType::Reply,
             {Ref<Node>(repCompButton->GetNode()), Ref<Node>(repCancelButton->GetNode()), messageArea, replyFeeArea,
              items}},
        Info{ConfirmType::CompWait, {Ref<Node>(tradeCompWaitCancelButton->GetNode()), taken, items}},
        Info{ConfirmType::Comp,
             {Ref<Node>(tradeCompButton->GetNode()), Ref<Node>(tradeCancelButton->GetNode()), taken, items}},
        Info{ConfirmType::CompLog, {Ref<Node>(thankYouButton->GetNode()), items}},
        Info{ConfirmType::CancelLog, {receiverCancelText, logCancelText, items}},
    });
}

void TradeConfirmLayer::Init(const ::trade::SettingReply& setting, Ref<ItemInfoList> senderList,
                             Ref<ItemInfoList> receiverList, const IUserAccountModel& myAccount,
                             Ref<const ::trade::TradeData> trade, Callback<void(const std::string&)> profile,
                             Callback<> close)
{
    // The record is stored before the data model is filled, because that step reads it through the
    // member; the Setup methods read it again later.
    data = std::move(trade);
    onProfile = std::move(profile);
    onTapClose = std::move(close);
    maxItemNum = setting.max_item_count();
    tradeConfirmLayerDataModel.InitializeCommonData(setting, myAccount, *data, senderList, receiverList);
    // Gathers the sender's objects so that the same methods can serve both sides. The values go in
    // by position and must keep the order of the fields in Side; the last one, the message, is
    // filled by SetPlayerView.
    sender = {senderTitleMy,
              senderTitleOther,
              senderThumbnail1,
              senderThumbnail2,
              senderNickname,
              senderMessageText,
              senderTimeStampText,
              senderEndTimeText,
              senderProfileButton,
              translationSenderButton,
              {}};
    receiver = {receiverTitleMy,
                receiverTitleOther,
                receiverThumbnail1,
                receiverThumbnail2,
                receiverNickname,
                receiverMessageText,
                receiverTimeStampText,
                receiverEndTimeText,
                receiverProfileButton,
                translationReceiverButton,
                {}};
    // Exactly one side is the player's: when the player sent the trade, the sender gets the "my"
    // title and the receiver the other one, and the reverse when the friend sent it.
    const bool senderIsMe = tradeConfirmLayerDataModel.SenderIsMe;
    SetPlayerView(sender, tradeConfirmLayerDataModel.GetSenderDataModel(), senderIsMe);
    SetPlayerView(receiver, tradeConfirmLayerDataModel.GetReceiverDataModel(), !senderIsMe);
    receiverMessageObj->SetActive(!tradeConfirmLayerDataModel.GetReceiverDataModel().Message.empty());
    // The first callback asks for a translation of the message as written, with true for the
    // sender and false for the receiver, and the answer is shown through SetTranslationText. The
    // second needs no request, since the original text is kept in the side.
    translationSenderButton->Setup({this,
                                    [this] {
                                        if (onTranslation)
                                            onTranslation(sender.defaultMessage, true);
                                    }},
                                   {this, [this] { SetSideTranslationText(sender, false, {}); }});
    translationReceiverButton->Setup({this,
                                      [this] {
                                          if (onTranslation)
                                              onTranslation(receiver.defaultMessage, false);
                                      }},
                                     {this, [this] { SetSideTranslationText(receiver, false, {}); }});
    // The sender's items are the same in every layout, so they are filled in here once; the
    // receiver's wait for the Setup method, because an answer uses editable slots instead.
    SetConfirmItems(*tradeConfirmLayerDataModel.SenderItemList, senderItemContent);
    BuildLayouts();
}

void TradeConfirmLayer::SetPlayerView(Side& side, const TradeConfirmSideDataModel& model, bool isMe)
{
    side.titleMy->SetActive(isMe);
    side.titleOther->SetActive(!isMe);
    // The player's own name is shown as typed too: a name is never markup.
    side.nickname->SetText(OthersText(model.HomName));
    // Without an address the picture already on the object stays.
    if (!model.HomThumbUrl.empty())
        side.thumbnail1->SetTextureAsync(model.HomThumbUrl, false, {}, false);
    if (!model.PomletThumbUrl.empty())
        side.thumbnail2->SetTextureAsync(model.PomletThumbUrl, false, {}, false);
    // The closure keeps its own copy of the code, so a later tap doesn't depend on the model
    // passed in here.
    const std::string mycode = model.Mycode;
    side.profileButton->SetOnClick(this, [this, mycode] {
        if (onProfile)
            onProfile(mycode);
    });
    side.timeStampText->SetText(GetTrimTimeStampData(model.Time));
    ShowExpiry(side, model.ExpireTime);
    // Must be set before the text is shown below, since SetSideTranslationText takes the original
    // wording from here.
    side.defaultMessage = model.Message;
    // The button needs both a message and a text that the localization manager accepts for
    // translation.
    side.translationButton->SetActive(!model.Message.empty() &&
                                      LocalizeManager::Instance().CheckTextTranslation(model.Message));
    SetSideTranslationText(side, false, {});
}

void TradeConfirmLayer::SetSideTranslationText(Side& side, bool isTranslation, const std::string& text)
{
    // The text given counts only for a translation, which is why callers going back to the
    // original pass an empty one.
    side.messageText->SetText(OthersText(isTranslation ? text : side.defaultMessage));
    side.translationButton->SetTranslationState(isTranslation);
}

void TradeConfirmLayer::SetTranslationText(bool isSender, bool isTranslation, const std::string& resultText)
{
    SetSideTranslationText(isSender ? sender : receiver, isTranslation, resultText);
}

std::string TradeConfirmLayer::GetTrimTimeStampData(std::int64_t timeStamp)
{
    // Zero and negative values count as no time, so a stamp of 0 gives an empty text and 1 is the
    // first to be written as a date.
    if (timeStamp < 1)
        return {};
    return TimeUtility::ToPomletDateTimeString(timeStamp);
}

void TradeConfirmLayer::SetConfirmItems(const ItemInfoList& items, const Ref<Node>& parent)
{
    // Adds cells without removing those already under the parent, so each list is to be filled in
    // once; null entries get no cell.
    for (const Ref<ItemInfo>& item : items) {
        if (!item)
            continue;
        const Ref<TradeConfirmItem> cell = Instantiate(confirmItemPrefab, parent);
        cell->SetActive(true);
        // The action is looked up at the tap, so the sender's cells made in Init also work with
        // actions that SetupItemCallback gives later.
        cell->SetupItem(*item, {this, [this](const std::string& id) { itemActions.onTapTradeConfirmItem(id); }});
    }
}

void TradeConfirmLayer::SetupItemCallback(ItemActions given)
{
    itemActions = std::move(given);
    // Built from the member, since the parameter was moved from above. Adding is wrapped so that
    // the handler gets the receiver list current at the tap, even after UpdateRequestItems has
    // brought another.
    slots.SetActions({
        .onAdd = {this, [this] { itemActions.onTapAddItem(tradeConfirmLayerDataModel.ReceiverItemList); }},
        .onIncrease = itemActions.onTapIncreaseItem,
        .onItemThumb = itemActions.onTapTradeRequestItem,
        .onDelete = itemActions.onTapDeleteItem,
    });
}

void TradeConfirmLayer::ShowLayout(ConfirmType type)
{
    layout = type;
    // Hiding comes first because layouts share objects: going from CompWait to Comp hides the fee
    // area and then shows it again, whereas hiding last would lose it. Setup methods call
    // ShowLayout before they switch single objects, or this would undo their choice.
    uiController.HideAllObjects();
    uiController.ShowObjectsByConfirmType(type);
    // Only an answer being written has the taller editable slots; otherwise the partner's items are shown as the
    // player's are, in a strip as low as theirs.
    RectTransform& receiverStrip = *RectTransform::Of(*receiverItemScroll);
    // Read only once, before the first SetHeight below changes it. With 300 in the template and
    // 180 for the sender's strip, a waiting layout sets 180, and a later Reply still gets 300
    // back.
    if (!receiverItemScrollHeight)
        receiverItemScrollHeight = receiverStrip.FixedSize(AxisY);
    receiverStrip.SetHeight(type == ConfirmType::Reply ? receiverItemScrollHeight : senderItemScroll->FixedSize(AxisY));
    // A layout without a button of its own, such as a cancelled trade's, leaves no empty bar at the foot.
    const Ref<Q7Button> buttons[] = {repWaitCancelButton, repCancelButton,   repCompButton, tradeCompWaitCancelButton,
                                     tradeCompButton,     tradeCancelButton, thankYouButton};
    // Relies on the flags that the table has just set, so it must follow ShowObjectsByConfirmType.
    // Reply has two active buttons and keeps the footer; CancelLog has none and loses it.
    const bool anyButton =
        std::ranges::any_of(buttons, [](const Ref<Q7Button>& button) { return button->GetNode().IsActiveSelf(); });
    footerButtons->SetActive(anyButton);
    paper.footer->GetNode().SetActive(anyButton);
}

void TradeConfirmLayer::ShowTimes(bool senderSide)
{
    // One side tells when its part went out and how long the trade has left; the other only when it was sent.
    Side& side = senderSide ? sender : receiver;
    // Only the chosen side receives the expiry of the trade. Reply and Comp choose the sender, the
    // other layouts the receiver.
    if (senderSide)
        tradeConfirmLayerDataModel.SetSenderExpireTime(data->expire_time());
    else
        tradeConfirmLayerDataModel.SetReceiverExpireTime(data->expire_time());
    const TradeConfirmSideDataModel& model =
        senderSide ? static_cast<const TradeConfirmSideDataModel&>(tradeConfirmLayerDataModel.GetSenderDataModel())
                   : tradeConfirmLayerDataModel.GetReceiverDataModel();
    side.timeStampText->SetText(GetTrimTimeStampData(model.Time));
    ShowExpiry(side, model.ExpireTime);
}

void TradeConfirmLayer::ShowExpiry(Side& side, std::int64_t expireTime)
{
    const std::string text = TradeHandler::GetExpireText(expireTime);
    side.endTimeText->SetText(text);
    // An empty expiry text hides its object too, so no blank line is left.
    side.endTimeText->SetActive(!text.empty());
}

void TradeConfirmLayer::SetupAlreadyTaken(const ::trade::TradeInfo& paidBy)
{
    // Each currency has its own amount and its own line for nothing taken. The caller picks whose
    // fee is shown: the sender's for ReplyWait and Comp, the receiver's for CompWait.
    ShowPaidFee(*alreadyTakenGpCommission, *noGpTakenLine, paidBy.commission_total());
    ShowPaidFee(*alreadyTakenVereraCommission, *noVereraTakenLine, paidBy.commission_total_dd());
}

void TradeConfirmLayer::SetupReplyWait(Callback<> cancel)
{
    ShowLayout(ConfirmType::ReplyWait);
    onReplyWaitCancel = std::move(cancel);
    ShowTimes(false);
    receiverItemScroll->SetActive(false);
    SetupAlreadyTaken(data->sender_data());
}

void TradeConfirmLayer::SetupReply(Callback<> comp, Callback<> cancel, std::vector<TradeDefine::SendMessage> messages)
{
    ShowLayout(ConfirmType::Reply);
    onRepComp = std::move(comp);
    onRepCancel = std::move(cancel);
    ShowTimes(true);
    // The data model gets the messages before they are moved into the message choice further down;
    // the other way round it would read a list already given away.
    tradeConfirmLayerDataModel.SetMessages(messages);
    message.Setup({.owner = this,
                   .toggleRoot = toggleRoot,
                   .toggle = toggle,
                   .msgInputField = msgInputField,
                   .characterLimit = MessageMaxChar},
                  std::move(messages));
    SetupPrice();
    // The slots work on the receiver list of the data model, the same one that UpdateTotalPrice
    // sums, so each reported change is priced from the current items. The limit on items comes
    // from the settings read in Init.
    slots.Init({.owner = this,
                .content = receiverItemContent,
                .prefab = requestItemPrefab,
                .maxItemNum = maxItemNum,
                .onChanged = {this, [this] { UpdateTotalPrice(); }}},
               tradeConfirmLayerDataModel.ReceiverItemList);
    // Prices the list as it stands at the start, before any change has been reported.
    UpdateTotalPrice();
}

void TradeConfirmLayer::SetupCompWait(Callback<> cancel)
{
    ShowLayout(ConfirmType::CompWait);
    onTradeCompWaitCancel = std::move(cancel);
    ShowTimes(false);
    SetupAlreadyTaken(data->receiver_data());
    SetConfirmItems(*tradeConfirmLayerDataModel.ReceiverItemList, receiverItemContent);
}

void TradeConfirmLayer::SetupComp(Callback<> comp, Callback<> cancel)
{
    ShowLayout(ConfirmType::Comp);
    onTradeComp = std::move(comp);
    onTradeCompCancel = std::move(cancel);
    ShowTimes(true);
    SetupAlreadyTaken(data->sender_data());
    SetConfirmItems(*tradeConfirmLayerDataModel.ReceiverItemList, receiverItemContent);
}

void TradeConfirmLayer::SetupCompLog(Callback<> thankYou)
{
    ShowLayout(ConfirmType::CompLog);
    onThankYou = std::move(thankYou);
    ShowTimes(false);
    // Thanks can be sent only while the trade holds no thank-you message and the caller gave an
    // action. The member is tested because the parameter has been moved from. The button stays
    // visible either way and is only switched off.
    const bool usable = data->thank_you_msg().empty() && static_cast<bool>(onThankYou);
    SetSwitchedOn(*thankYouButton, usable, OffTap::Refused, thankYouDisable.Get());
    SetConfirmItems(*tradeConfirmLayerDataModel.ReceiverItemList, receiverItemContent);
}

void TradeConfirmLayer::SetupCancelLog()
{
    ShowLayout(ConfirmType::CancelLog);
    ShowTimes(false);
    // Whether the friend had answered is judged by the items in the receiver's data. With two
    // items the strip and the log text show; with none, only the receiver's cancel text does.
    const bool answered = data->receiver_data().item_list_size() > 0;
    receiverItemScroll->SetActive(answered);
    logCancelText->SetActive(answered);
    receiverCancelText->SetActive(!answered);
    SetConfirmItems(*tradeConfirmLayerDataModel.ReceiverItemList, receiverItemContent);
}

void TradeConfirmLayer::SetupTranslationCallback(Callback<void(const std::string&, bool)> translation)
{
    onTranslation = std::move(translation);
}

void TradeConfirmLayer::ClearRequestItems()
{
    slots.Clear();
}

void TradeConfirmLayer::UpdateRequestItems(Ref<ItemInfoList> itemInfos)
{
    // The data model takes the new list first, so that both the total below and the next tap on
    // adding work on it; only then is the reference moved to the slots.
    tradeConfirmLayerDataModel.UpdateReceiverItemList(itemInfos);
    slots.ShowList(std::move(itemInfos));
    UpdateTotalPrice();
}

void TradeConfirmLayer::UpdateItem(const Ref<ItemInfo>& itemInfo)
{
    slots.UpdateItem(itemInfo);
}

void TradeConfirmLayer::UpdateTotalPrice()
{
    // GP and verera are worked out separately but from the same list and by the same kind of fee,
    // so both lines are refreshed together.
    fees.UpdateTotalGpCommission(tradeConfirmLayerDataModel, *tradeConfirmLayerDataModel.ReceiverItemList,
                                 FeeSale::ByUnitFee);
    fees.UpdateTotalVereraCommission(tradeConfirmLayerDataModel, *tradeConfirmLayerDataModel.ReceiverItemList,
                                     FeeSale::ByUnitFee);
}

void TradeConfirmLayer::SetupPrice()
{
    fees.ShowCampaign(tradeConfirmLayerDataModel);
}

} // namespace Verant::Pomlet
