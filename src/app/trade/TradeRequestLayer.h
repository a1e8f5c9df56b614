#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/trade/CommissionDataModel.h"
#include "app/trade/IEditTradeItems.h"
#include "app/trade/TradeOfferLayer.h"
#include "engine/core/Shared.h"

#include <string>
#include <vector>

namespace trade {
class SettingReply;
}

namespace Verant::Pomlet {

class Q7Button;

/// What the request screen shows: the offer, the friend, the messages and the fees of the trade setting.
class TradeRequestLayerDataModel : public CommissionDataModel {
public:
    explicit TradeRequestLayerDataModel(std::vector<TradeDefine::SendMessage> messages) : Messages(std::move(messages))
    {}

    void InitializeSettingDatas(const ::trade::SettingReply& setting,
                                const TradeDefine::TradeRequestSetting& initSetting, Ref<ItemInfoList> itemList);
    void UpdateFriend(std::string friendMycode, std::string friendHomName, std::string friendHomThumbUrl);

    std::int64_t GetTotalGpCommission() const { return CalcTotalGpCommission(*RequestItemList); }
    std::int64_t GetTotalOriginalGpCommission() const { return CalcTotalOriginalGpCommission(*RequestItemList); }
    std::int64_t GetTotalVereraCommission() const { return CalcTotalVereraCommission(*RequestItemList); }
    std::int64_t GetTotalOriginalVereraCommission() const
    {
        return CalcTotalOriginalVereraCommission(*RequestItemList);
    }

    Ref<ItemInfoList> RequestItemList = MakeShared<ItemInfoList>();
    std::string FriendMycode;
    std::string FriendNickName;
    std::string FriendThumb;
    std::vector<TradeDefine::SendMessage> Messages;
};

/// The screen where the player puts an offer together for a friend: the items with their counts and a slot to pick
/// more, the friend, the words to send, and the fee in GP and verera. Every tap goes to the trade handler, which edits
/// the items through `IEditTradeItems`; the screen never closes itself.
class TradeRequestLayer final : public TradeOfferLayer, public IEditTradeItems {
public:
    struct Actions {
        Callback<> onTapTrade;
        Callback<> onTapSelectFriend;
        Callback<> onTapClose;
    };
    struct ItemActions {
        Callback<void(Ref<ItemInfoList>)> onTapAddItem;
        Callback<void(const Ref<ItemInfo>&)> onTapIncreaseItem;
        Callback<void(const std::string&)> onTapItemThumb;
    };

    static constexpr int MessageMaxChar = 200;

    void Setup(const ::trade::SettingReply& setting, const TradeDefine::TradeRequestSetting& initSetting,
               Ref<ItemInfoList> itemInfoList, Actions actions, std::vector<TradeDefine::SendMessage> messages);
    void SetupItemCallback(ItemActions itemActions);
    /// Shows the friend chosen in the friend list; `friendName` is the friend's own words.
    void SelectFriend(std::string friendMycode, std::string friendName, std::string friendThumb);

    void ClearRequestItems() override;
    void UpdateRequestItems(Ref<ItemInfoList> itemInfos) override;
    void UpdateItem(const Ref<ItemInfo>& itemInfo) override;
    void UpdateTotalPrice() override;

    std::string GetMessageId() const { return message.GetMessageId(); }
    std::string GetMessage() const { return message.GetMessage(); }
    bool IsFreeInput(std::string& freeMsg) const { return message.IsFreeInput(freeMsg); }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void OnTapSelectFriend() override { actions.onTapSelectFriend(); }
    void OnTapClose() override { actions.onTapClose(); }
    void UpdateFriend();

    TradeScreenPaper paper;
    Ref<Node> content;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> tradeButton;

    std::unique_ptr<TradeRequestLayerDataModel> model;
    Actions actions;
};

} // namespace Verant::Pomlet
