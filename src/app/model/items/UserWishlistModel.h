#pragma once

#include "app/model/items/IUserWishlistModel.h"
#include "engine/core/OrderedMap.h"

namespace Verant::Pomlet {

/// The wish list and the private list as the model operator writes them.
class UserWishlistModel final : public Object, public IUserWishlistModel {
public:
    std::vector<Ref<const ::wishlist::WishItemInfo>> WishList() const override { return wishList; }
    const ReactiveProperty<int>& WishlistCount() const override { return wishlistCount; }
    const ReactiveProperty<int>& MaxCount() const override { return maxCount; }
    bool MaxCountDirty() const override { return maxCountDirty; }
    Ref<const ReactiveProperty<bool>> GetWishedProperty(const std::string& itemId) override
    {
        return wished.Of(itemId);
    }
    Ref<const ReactiveProperty<bool>> GetPrivateProperty(const std::string& itemId) override
    {
        return hidden.Of(itemId);
    }

    void UpdateWishList(const Ref<const ::wishlist::WishListReply>& reply);
    void UpdatePrivateList(const Ref<const ::wishlist::WishListReply>& reply);

    // These announce the flag again, so that a toggle which the player moved in vain snaps back.
    void RefreshWishItem(const std::string& itemId) { wished.Refresh(itemId); }
    void RefreshPrivateItem(const std::string& itemId) { hidden.Refresh(itemId); }

    /// Raises or lowers the private flags of all these items.
    void BulkSetPrivate(const std::vector<std::string>& itemIds, bool isPrivate);

    void UpdateMaxCount(int count);
    void SetMaxCountDirty() { maxCountDirty = true; }
    void Reset();

private:
    /// A flag for each item that has been asked about or listed.
    struct FlagTable {
        Ref<ReactiveProperty<bool>> Of(const std::string& itemId);
        /// Sets each flag to whether the list names its item, and adds a raised one for each new item.
        void Follow(const ::wishlist::WishListReply& list);
        void Refresh(const std::string& itemId) const;

        OrderedMap<std::string, Ref<ReactiveProperty<bool>>> flags;
    };

    std::vector<Ref<const ::wishlist::WishItemInfo>> wishList;
    ReactiveProperty<int> wishlistCount;
    ReactiveProperty<int> maxCount;
    bool maxCountDirty = true;
    FlagTable wished;
    FlagTable hidden;
};

} // namespace Verant::Pomlet
