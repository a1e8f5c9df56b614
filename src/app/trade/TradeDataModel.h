#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/ui/items/ItemInfo.h"
#include "engine/core/Shared.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trade {
class SettingReply;
}
namespace wishlist {
class WishItemInfo;
}

namespace Verant::Pomlet {

/// The request or answer that the trade handler is editing: the partner, the player's offer, the fees and the
/// limit of the trade setting. The offer is one list that the open screen holds too.
class TradeDataModel {
public:
    /// The trade being answered or completed; none while a new request is edited.
    std::optional<std::string> TradeId;
    std::int32_t GpCommission = 0;
    std::int32_t OriginalGpCommission = 0;
    std::int32_t VereraCommission = 0;
    std::int32_t OriginalVereraCommission = 0;
    /// The most entries an offer may hold.
    std::int32_t MaxItemNum = 0;
    std::string FriendMycode;
    std::string FriendNickName;
    std::string FriendThumb;
    Ref<ItemInfoList> RequestItemList = MakeShared<ItemInfoList>();
    /// True until the item picker has been opened once for this offer.
    bool IsFirstShowInventory = false;
    std::vector<std::string> FriendWishItemList;

    /// Starts afresh for a request or an answer: the fees and limit of `setting`, the partner of the prefill, new
    /// empty lists. The prefill's items are the handler's to add.
    void InitializeSettingDatas(const ::trade::SettingReply& setting,
                                const TradeDefine::TradeRequestSetting& tradeRequestSetting,
                                std::optional<std::string> tradeId);
    void SetSelectedFriendInfo(std::string friendMycode, std::string friendNickName, std::string friendThumb);
    void UpdateSelectedFriendThumb(std::string friendThumb) { FriendThumb = std::move(friendThumb); }
    /// Takes the given list object, which its giver keeps holding.
    void SetRequestItemList(Ref<ItemInfoList> requestItemList) { RequestItemList = std::move(requestItemList); }
    void AddFriendWishItemList(const ::wishlist::WishItemInfo& wishItemInfo);
    void AddRequestItemList(Ref<ItemInfo> itemInfo) { RequestItemList->push_back(std::move(itemInfo)); }
    void RemoveItemFromRequestItemList(const std::string& itemId);
    /// Keeps the entries whose ids are selected, in their order.
    void RemoveNotSelectedItemFromRequestItemList(const std::vector<std::string>& selectedItems);
    Ref<ItemInfo> GetItemInfo(const std::string& itemId) const;
    /// Empties the list in place, so that every holder of it sees it empty.
    void ClearRequestItemList() { RequestItemList->clear(); }
    void ClearFriendWishItemList() { FriendWishItemList.clear(); }

    std::int64_t CalcTotalGpCommission() const;
    std::int64_t CalcTotalOriginalGpCommission() const;
    std::int64_t CalcTotalVereraCommission() const;
    std::int64_t CalcTotalOriginalVereraCommission() const;
    /// Whether the offer holds as many entries as it may, whatever their pieces.
    bool IsRequestItemListOverMaxCount() const;
};

} // namespace Verant::Pomlet
