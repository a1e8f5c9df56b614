/*
 * Holds the state of one offer while it is edited and works out its fees. InitializeSettingDatas
 * starts each flow: it takes over the fees, the limit and the partner and swaps in a new offer
 * list. The removals that follow change that list in place, so a screen that holds the same Ref
 * sees them. The totals are counted from the list on each call and not stored, so they cannot fall
 * behind an edit.
 */
#include "app/trade/TradeDataModel.h"

#include "app/trade/CommissionDataModel.h"
#include "trade/trade.pb.h"
#include "wishlist/wishlist.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

void TradeDataModel::InitializeSettingDatas(const ::trade::SettingReply& setting,
                                            const TradeDefine::TradeRequestSetting& tradeRequestSetting,
                                            std::optional<std::string> tradeId)
{
    TradeId = std::move(tradeId);
    GpCommission = setting.commission();
    OriginalGpCommission = setting.commission_origin();
    MaxItemNum = setting.max_item_count();
    VereraCommission = setting.setting_info_dd().commission();
    OriginalVereraCommission = setting.setting_info_dd().commission_origin();
    FriendMycode = tradeRequestSetting.FriendMycode;
    FriendNickName = tradeRequestSetting.FriendName;
    FriendThumb = tradeRequestSetting.VizirivThumUrl;
    FriendWishItemList.clear();
    // A new list object: the screen of the flow before keeps its own.
    RequestItemList = MakeShared<ItemInfoList>();
    IsFirstShowInventory = true;
}

void TradeDataModel::SetSelectedFriendInfo(std::string friendMycode, std::string friendNickName,
                                           std::string friendThumb)
{
    FriendMycode = std::move(friendMycode);
    FriendNickName = std::move(friendNickName);
    FriendThumb = std::move(friendThumb);
}

void TradeDataModel::AddFriendWishItemList(const ::wishlist::WishItemInfo& wishItemInfo)
{
    FriendWishItemList.push_back(wishItemInfo.item_id());
}

void TradeDataModel::RemoveItemFromRequestItemList(const std::string& itemId)
{
    std::erase_if(*RequestItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
}

void TradeDataModel::RemoveNotSelectedItemFromRequestItemList(const std::vector<std::string>& selectedItems)
{
    // The order of `selectedItems` does not matter: an offer of a, b, c with c, a selected becomes
    // a, c. An empty selection empties the offer.
    std::erase_if(*RequestItemList, [&](const Ref<ItemInfo>& item) {
        return std::ranges::find(selectedItems, item->Id) == selectedItems.end();
    });
}

Ref<ItemInfo> TradeDataModel::GetItemInfo(const std::string& itemId) const
{
    // Returns the entry itself and not a copy, so a change to it shows in the offer; null when no
    // entry has the id.
    const auto found =
        std::ranges::find_if(*RequestItemList, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
    return found == RequestItemList->end() ? nullptr : *found;
}

std::int64_t TradeDataModel::CalcTotalGpCommission() const
{
    // The fee is charged by the piece: 3 GP pieces at a fee of 200 make 600. The original total
    // counts the same pieces, so the two differ only by the rate.
    return CommissionDataModel::GpPieces(*RequestItemList) * GpCommission;
}

std::int64_t TradeDataModel::CalcTotalOriginalGpCommission() const
{
    return CommissionDataModel::GpPieces(*RequestItemList) * OriginalGpCommission;
}

std::int64_t TradeDataModel::CalcTotalVereraCommission() const
{
    return CommissionDataModel::VereraPieces(*RequestItemList) * VereraCommission;
}

std::int64_t TradeDataModel::CalcTotalOriginalVereraCommission() const
{
    return CommissionDataModel::VereraPieces(*RequestItemList) * OriginalVereraCommission;
}

bool TradeDataModel::IsRequestItemListOverMaxCount() const
{
    // True as soon as the limit is reached: with a MaxItemNum of 10, 9 entries give false and 10
    // give true. The cast keeps the comparison signed.
    return static_cast<std::int64_t>(RequestItemList->size()) >= MaxItemNum;
}

} // namespace Verant::Pomlet
