#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/trade/CommissionDataModel.h"
#include "engine/core/Shared.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trade {
class TradeData;
}

namespace Verant::Pomlet {

class IUserAccountModel;

/// One side of a trade as the confirm screen shows it. The player's own side comes from the account, the other
/// player's from the trade's `user_info`, whichever side the player is on.
struct TradeConfirmSideDataModel {
    std::string Mycode;
    std::string HomName;
    std::string HomThumbUrl;
    std::string PomletThumbUrl;
    std::string Message;
    /// When the request was sent, or when the answer was.
    std::int64_t Time = 0;
    /// The automatic cancel shown on this side; 0 shows none.
    std::int64_t ExpireTime = 0;

    /// The side's identity from the player's account (`isMe`) or from the other player's summary.
    void FillIdentity(bool isMe, const IUserAccountModel& myAccount, const ::trade::TradeData& data);
};

/// The sender's side of a trade.
struct TradeConfirmSenderDataModel : TradeConfirmSideDataModel {
    TradeConfirmSenderDataModel() = default;
    TradeConfirmSenderDataModel(bool senderIsMe, const IUserAccountModel& myAccount, const ::trade::TradeData& data);
    void SetSenderExpireTime(std::int64_t expireTime) { ExpireTime = expireTime; }
};

/// The receiver's side, the mirror image.
struct TradeConfirmReceiverDataModel : TradeConfirmSideDataModel {
    TradeConfirmReceiverDataModel() = default;
    TradeConfirmReceiverDataModel(bool senderIsMe, const IUserAccountModel& myAccount, const ::trade::TradeData& data);
    void SetReceiverExpireTime(std::int64_t expireTime) { ExpireTime = expireTime; }
};

/// What the trade confirm screen shows: both sides, their items, the fees of an answer and its messages.
class TradeConfirmLayerDataModel : public CommissionDataModel {
public:
    bool SenderIsMe = false;
    Ref<ItemInfoList> SenderItemList = MakeShared<ItemInfoList>();
    /// The items of the answer; the list being edited while the player answers.
    Ref<ItemInfoList> ReceiverItemList = MakeShared<ItemInfoList>();
    /// The fixed messages of an answer; the last stands for the player's own words.
    std::vector<TradeDefine::SendMessage> Messages;
    std::int32_t SelectedMessageToggleIndex = 0;

    void InitializeCommonData(const ::trade::SettingReply& setting, const IUserAccountModel& myAccount,
                              const ::trade::TradeData& data, Ref<ItemInfoList> senderItemList,
                              Ref<ItemInfoList> receiverItemList);
    void SetMessages(std::vector<TradeDefine::SendMessage> messages);
    void SetSenderExpireTime(std::int64_t expireTime) { senderDataModel.SetSenderExpireTime(expireTime); }
    void SetReceiverExpireTime(std::int64_t expireTime) { receiverDataModel.SetReceiverExpireTime(expireTime); }
    void UpdateReceiverItemList(Ref<ItemInfoList> requestItemInfos) { ReceiverItemList = std::move(requestItemInfos); }
    void RemoveFromReceiverItemList(const std::string& itemId);
    Ref<ItemInfo> GetItemInfo(const std::string& itemId) const;
    void SetMessageToggleIndex(std::int32_t index) { SelectedMessageToggleIndex = index; }

    /// The fees of the answer.
    std::int64_t GetTotalGpCommission() const { return CalcTotalGpCommission(*ReceiverItemList); }
    std::int64_t GetTotalOriginalGpCommission() const { return CalcTotalOriginalGpCommission(*ReceiverItemList); }
    std::int64_t GetTotalVereraCommission() const { return CalcTotalVereraCommission(*ReceiverItemList); }
    std::int64_t GetTotalOriginalVereraCommission() const
    {
        return CalcTotalOriginalVereraCommission(*ReceiverItemList);
    }

    const TradeConfirmSenderDataModel& GetSenderDataModel() const { return senderDataModel; }
    const TradeConfirmReceiverDataModel& GetReceiverDataModel() const { return receiverDataModel; }

private:
    TradeConfirmSenderDataModel senderDataModel;
    TradeConfirmReceiverDataModel receiverDataModel;
};

} // namespace Verant::Pomlet
