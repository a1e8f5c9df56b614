#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/present/PresentDefine.h"
#include "app/trade/CommissionDataModel.h"
#include "app/trade/TradeOfferLayer.h"
#include "engine/core/Shared.h"

#include <cstdint>
#include <string>
#include <vector>

namespace present {
class SettingReply;
}

namespace Verant::Pomlet {

class Q7Button;

/// What the present screen shows: the items, the friend, the message choices and the fees of the present setting.
class PresentLayerDataModel : public CommissionDataModel {
public:
    void InitPresentLayerDataModel(const PresentDefine::PresentSetting& setting, const ::present::SettingReply& reply,
                                   std::vector<TradeDefine::SendMessage> messages);
    void UpdateFriend(std::string code, std::string name, std::string thumbUrl);
    /// Takes every entry of the item out of the list that the handler shares.
    void RemoveItem(const std::string& itemId);

    std::int64_t GetTotalGpCommission() const { return CalcTotalGpCommission(*PresentItemList); }
    std::int64_t GetTotalOriginalGpCommission() const { return CalcTotalOriginalGpCommission(*PresentItemList); }
    std::int64_t GetTotalVereraCommission() const { return CalcTotalVereraCommission(*PresentItemList); }
    std::int64_t GetTotalOriginalVereraCommission() const
    {
        return CalcTotalOriginalVereraCommission(*PresentItemList);
    }

    /// How many item slots the screen offers.
    int SendItemCntMax = 0;
    std::string FriendMycode;
    std::string FriendNickName;
    std::string FriendThumb;
    /// The handler's own list once the screen is set up: both change it.
    Ref<ItemInfoList> PresentItemList = MakeShared<ItemInfoList>();
    std::vector<TradeDefine::SendMessage> Messages;
};

/// The screen where the player sends a friend a present: the items with their counts and a slot to pick more, the
/// friend, the words to go with it, and the fee in GP and verera, beside the list price when it is lower. Every tap
/// goes to the present handler; the screen never closes itself.
class PresentLayer final : public TradeOfferLayer {
public:
    struct Actions {
        /// The fee in GP and its list total, the same in verera, the items and the friend.
        Callback<void(std::int64_t needGp, std::int64_t needOriginalGp, std::int64_t needVerera,
                      std::int64_t needOriginalVerera, Ref<ItemInfoList> items, const std::string& friendMycode)>
            onTapPresent;
        Callback<> onTapSelectFriend;
        /// The back button and the back key.
        Callback<> onTapClose;
    };
    struct ItemActions {
        /// The plus slot, with the friend chosen, empty for none.
        Callback<void(const std::string&)> onTapAddItem;
        Callback<void(const Ref<ItemInfo>&)> onTapIncreaseItem;
        Callback<void(const std::string&)> onTapItemThumb;
    };

    void Setup(const PresentDefine::PresentSetting& setting, const ::present::SettingReply& reply,
               Ref<ItemInfoList> itemList, Actions actions, std::vector<TradeDefine::SendMessage> messages);
    void SetupItemCallback(ItemActions itemActions);
    /// Shows the friend chosen; `name` is the friend's own words.
    void SelectFriend(std::string code, std::string name, std::string thumbUrl);

    /// Takes every slot away; the list and the fees stay as they are.
    void ClearItems();
    /// Shows an entry's count, making its slot when it has none and a count above 0.
    void UpdateItem(const Ref<ItemInfo>& itemInfo);
    /// Takes the list as the screen's, without drawing it again.
    void UpdatePresentItemList(Ref<ItemInfoList> list);
    Ref<ItemInfoList> GetPresentItemList() const;
    void UpdateTotalPrice() override;

    /// The player's own words when their choice is taken; empty for a fixed message, which goes by its id.
    std::string GetMessage() const;
    /// The id of the choice taken, also of the player's own words.
    std::string GetMessageId() const { return message.ChosenMessageId(); }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void OnTapSelectFriend() override { actions.onTapSelectFriend(); }
    void OnTapClose() override { actions.onTapClose(); }
    void UpdateFriend();
    void OnTapPresent();

    Ref<Node> giftContent;
    Ref<Q7Button> backButton;
    Ref<Q7Button> presentButton;

    PresentLayerDataModel model;
    Actions actions;
};

} // namespace Verant::Pomlet
