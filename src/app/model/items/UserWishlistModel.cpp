/*
 * Keeps the player's wish list, its count and limit, and two tables of observable per-item flags,
 * one for wished and one for private items. A server reply replaces the list and then drives the
 * flags, so a view that asked for an item's flag earlier hears of the change through that same
 * property. Flags are made on first request or first listing and stay in their table until a
 * reset.
 */
#include "app/model/items/UserWishlistModel.h"

#include "engine/core/Shared.h"
#include "wishlist/wishlist.pb.h"

#include <unordered_set>

namespace Verant::Pomlet {

// Callers who ask for the same item share one property. An item nobody has listed starts as false
// and is remembered, so that a later reply can raise it.
Ref<ReactiveProperty<bool>> UserWishlistModel::FlagTable::Of(const std::string& itemId)
{
    if (const auto* flag = flags.Find(itemId))
        return *flag;
    return flags.Set(itemId, MakeShared<ReactiveProperty<bool>>(false));
}

void UserWishlistModel::FlagTable::Follow(const ::wishlist::WishListReply& list)
{
    // With flags a = true and b = false and a reply listing b and c, a turns false, b turns true,
    // and c is then added as true.
    std::unordered_set<std::string> listed;
    for (const ::wishlist::WishItemInfo& item : list.item_list())
        listed.insert(item.item_id());
    // A snapshot of the keys: a listener may ask for another item's flag while this one is told.
    for (const std::string& itemId : flags.Keys())
        (*flags.Find(itemId))->SetValue(listed.contains(itemId));
    for (const ::wishlist::WishItemInfo& item : list.item_list()) {
        // This test also passes over an item that the reply lists twice.
        if (!flags.Contains(item.item_id()))
            flags.Set(item.item_id(), MakeShared<ReactiveProperty<bool>>(true));
    }
}

void UserWishlistModel::FlagTable::Refresh(const std::string& itemId) const
{
    if (const auto* flag = flags.Find(itemId))
        (*flag)->SetValueAndForceNotify((*flag)->Value());
}

void UserWishlistModel::UpdateWishList(const Ref<const ::wishlist::WishListReply>& reply)
{
    // Without a reply the list, count and flags stay as they were.
    if (!reply)
        return;
    wishList = PartsOf(reply, reply->item_list());
    // The new list is in place before the count is announced, so a listener that reads the list
    // finds the new entries.
    wishlistCount.SetValue(static_cast<int>(wishList.size()));
    wished.Follow(*reply);
}

void UserWishlistModel::UpdatePrivateList(const Ref<const ::wishlist::WishListReply>& reply)
{
    if (reply)
        hidden.Follow(*reply);
}

void UserWishlistModel::BulkSetPrivate(const std::vector<std::string>& itemIds, bool isPrivate)
{
    // Lowering makes no new flag, since an item without one reads as false when it is first asked
    // for.
    for (const std::string& itemId : itemIds) {
        if (isPrivate)
            hidden.Of(itemId)->SetValue(true);
        else if (const auto* flag = hidden.flags.Find(itemId))
            (*flag)->SetValue(false);
    }
}

void UserWishlistModel::UpdateMaxCount(int count)
{
    maxCount.SetValue(count);
    maxCountDirty = false;
}

void UserWishlistModel::Reset()
{
    wishList.clear();
    wishlistCount.SetValue(0);
    // Properties handed out earlier leave the table here without a last notification. Later
    // updates reach only the properties requested after the reset.
    wished.flags.Clear();
    hidden.flags.Clear();
    maxCount.SetValue(0);
    // The zero above is only a placeholder until UpdateMaxCount brings a value.
    maxCountDirty = true;
}

} // namespace Verant::Pomlet
