#pragma once

#include "app/model/items/IUserItemModel.h"
#include "engine/core/OrderedMap.h"

namespace Verant::Pomlet {

using NewItems = OrderedMap<std::string, Ref<const ::master::ClientItemMst>>;

/// The owned items as the model operator writes them, with the marks of those that are new to the player.
class UserItemModel final : public Object, public IUserItemModel {
public:
    /// The categories that are kept here, in the order in which they are fetched.
    static std::vector<::item_enum::ItemCategory> KeptCategories();

    UserItemModel();

    bool Dirty() const override { return !GetDirtyCategories().empty(); }
    std::vector<Ref<const ::item::UserItem>> Items() const override;
    std::uint64_t ItemsRevision() const override { return revision; }
    int HavingCount(const std::string& itemId) const override;
    bool CheckLock(const std::string& itemId) const override;
    bool CheckHide(const std::string& itemId) const override;
    void SetItemLock(const std::string& itemId, bool isLock) override;
    void SetPrivate(const std::string& itemId, bool isPrivate) override;
    /// Takes the count that the server reports as left. An item that is not held is ignored.
    void SetStock(const std::string& itemId, int stock);

    std::vector<::item_enum::ItemCategory> GetDirtyCategories() const;
    /// Takes one category from the server. Items that the list does not name stay.
    void UpdateOwnItems(::item_enum::ItemCategory category, const std::vector<::item::UserItem>& items);
    /// Applies a gain or a loss, down to a stock of 0, and marks the category dirty. Other categories are ignored.
    void UpsertItem(const std::string& id, int change, ::item_enum::ItemCategory category);

    /// The master rows of the new items, by item id.
    const NewItems& NewItemMasters() const { return newItemMasters; }
    void UpsertNewItemData(const Ref<const ::master::ClientItemMst>& master);
    void UpdateNewItemMasters(const std::vector<Ref<const ::master::ClientItemMst>>& masters);
    void ResetNewItems(::item_enum::ItemCategory category);

    void Reset();

private:
    Ref<::item::UserItem> Find(const std::string& itemId) const;
    void Revise();

    OrderedMap<::item_enum::ItemCategory, bool> dirtyList;
    OrderedMap<std::string, Ref<::item::UserItem>> ownItems;
    NewItems newItemMasters;
    std::uint64_t revision = 0;
};

} // namespace Verant::Pomlet
