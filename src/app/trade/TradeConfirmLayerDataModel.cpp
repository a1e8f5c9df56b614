/*
 * Builds what the confirm screen shows of one trade from the trade's data, the player's account
 * and the fees of the setting. InitializeCommonData first finds out which side is the player's and
 * hands that flag to both side models, so that exactly one is filled from the account and the
 * other from `user_info`. Removal and lookup work on ReceiverItemList, the same list that the fee
 * totals read. InitializeCommonData replaces both side models, which puts their ExpireTime back to
 * 0, so the expire times must be set after it.
 */
#include "app/trade/TradeConfirmLayerDataModel.h"

#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "master/setting_master.pb.h"
#include "trade/trade.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

void TradeConfirmSideDataModel::FillIdentity(bool isMe, const IUserAccountModel& myAccount,
                                             const ::trade::TradeData& data)
{
    if (isMe) {
        Mycode = myAccount.Mycode();
        HomName = myAccount.HomName().Value();
        HomThumbUrl = myAccount.HomThumbUrl();
        // An account may have no main pomlet; the thumbnail is then an empty string.
        const auto main = myAccount.GetMainPomletProperty();
        PomletThumbUrl = main ? main->ThumbUrl() : std::string();
        return;
    }
    // Without the other player's summary the side stays blank rather than showing the player's own.
    if (!data.has_user_info())
        return;
    const auto& other = data.user_info();
    Mycode = other.mycode();
    HomName = other.hom().name();
    HomThumbUrl = other.hom().thumb_url();
    PomletThumbUrl = other.pomlet_list().empty() ? std::string() : other.pomlet_list(0).thumb_url();
}

TradeConfirmSenderDataModel::TradeConfirmSenderDataModel(bool senderIsMe, const IUserAccountModel& myAccount,
                                                         const ::trade::TradeData& data)
{
    FillIdentity(senderIsMe, myAccount, data);
    Message = data.sender_data().message();
    Time = data.send_time();
}

TradeConfirmReceiverDataModel::TradeConfirmReceiverDataModel(bool senderIsMe, const IUserAccountModel& myAccount,
                                                             const ::trade::TradeData& data)
{
    // The flag is negated: when the player sent the trade, the receiver is the other player and is
    // read from `user_info`.
    FillIdentity(!senderIsMe, myAccount, data);
    Message = data.receiver_data().message();
    Time = data.reply_time();
}

void TradeConfirmLayerDataModel::InitializeCommonData(const ::trade::SettingReply& setting,
                                                      const IUserAccountModel& myAccount,
                                                      const ::trade::TradeData& data, Ref<ItemInfoList> senderItemList,
                                                      Ref<ItemInfoList> receiverItemList)
{
    SenderIsMe = myAccount.Mycode() == data.sender_data().mycode();
    senderDataModel = TradeConfirmSenderDataModel(SenderIsMe, myAccount, data);
    SenderItemList = std::move(senderItemList);
    receiverDataModel = TradeConfirmReceiverDataModel(SenderIsMe, myAccount, data);
    ReceiverItemList = std::move(receiverItemList);
    SetupCommissionDataForTrade(setting);
}

void TradeConfirmLayerDataModel::SetMessages(std::vector<TradeDefine::SendMessage> messages)
{
    Messages = std::move(messages);
}

void TradeConfirmLayerDataModel::RemoveFromReceiverItemList(const std::string& itemId)
{
    // Erases inside the shared list, so its other holders see the item go too. An id that is not
    // in the list changes nothing.
    std::erase_if(*ReceiverItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
}

Ref<ItemInfo> TradeConfirmLayerDataModel::GetItemInfo(const std::string& itemId) const
{
    // The first entry with the id wins; without one the result is null, which the caller has to
    // test.
    const auto found =
        std::ranges::find_if(*ReceiverItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
    return found == ReceiverItemList->end() ? nullptr : *found;
}

} // namespace Verant::Pomlet
