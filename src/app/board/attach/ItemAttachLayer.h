#pragma once

#include "app/board/attach/ItemAttachListLayout.h"
#include "app/wishlist/WishlistLayer.h"
#include "engine/core/Shared.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The picker's tabs: the three lists and, under them, the kinds of item. Each list starts on all of its kinds; what
/// the player holds has no "all" but starts on the fashion, and only it has the fruits. Another player's lists offer
/// their duplicates only.
class ItemAttachFooter final : public ItemListTabs<ItemAttachMainTab> {
public:
    using MainTab = ItemAttachMainTab;

    void Setup(MainTab defaultMainTab, Callback<void(MainTab, SubCategory)> onChangeTab, bool myself);

    void Describe(Fields& fields) override;

protected:
    SubCategory FirstKindOf(MainTab mainTab) const override;
    void ShowKindsOf(MainTab mainTab) override;

private:
    Ref<Q7Toggle> haveTab;
    Ref<Q7Toggle> wishTab;
    Ref<Q7Toggle> doubleTab;
    Ref<Text> doubleTabText;
    Ref<Q7Toggle> allTab;
    Ref<Q7Toggle> fashionTab;
    Ref<Q7Toggle> faceTab;
    Ref<Q7Toggle> potTab;
    Ref<Q7Toggle> pomletTab;
    Ref<Q7Toggle> fruitTab;
};

/// What the picker's screen is given: what every item list is given, and the items attached so far.
struct ItemAttachSetup {
    ItemListSetup<ItemAttachMainTab> list;
    Callback<void(const std::string&)> creatPopup;
    /// The items attached so far; the picks of this opening join them only when the player confirms.
    Ref<std::vector<::bbs::BbsItemInfo>> attachItemList;
    Callback<> revertText;
    Callback<> addAttachItem;
};

/// The item picker: the player's own lists, or another player's duplicates, in a grid; a tap picks an item or puts it
/// back, up to 15 kinds, and the count of picks shows at the foot. Confirming hands them over, closing drops them.
class ItemAttachLayer final : public ItemListLayerBase {
public:
    void Setup(ItemAttachSetup setup);
    void UpdateList(bool isBundle, bool showWishPanel, bool showPrivateFilter,
                    std::vector<ItemAttachListLayoutItemInfo> rows);
    void SetPriorityHeader(bool isWishPriority, bool isDoublePriority);
    /// Picks the item, or puts it back when it is picked; refuses a sixteenth kind.
    void AddAttachItem(const ::item::UserItem& item);
    void ConfirmAttachItem();
    void RefreshTmpItem();
    /// Whether the last pick was taken.
    bool GetItemCount() const { return canItemSelect; }
    /// The items attached so far, then this opening's picks.
    std::vector<::bbs::BbsItemInfo> GetAttachItem() const;
    /// The list that confirming fills.
    const Ref<std::vector<::bbs::BbsItemInfo>>& AttachItems() const { return attachItems; }
    void Refresh();
    ItemAttachListLayout& List() const { return *listLayout; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Cancel();
    void Confirm();
    void ShowSelectCount();
    void ShowPriorityFor(ItemAttachMainTab tab);

    Ref<ItemAttachListLayout> listLayout;
    Ref<ItemAttachFooter> mainFooter;
    Ref<Q7Button> confirmButton;
    Ref<Text> selectCount;
    Ref<Node> footer;

    ItemAttachSetup settings;
    Ref<std::vector<::bbs::BbsItemInfo>> attachItems = MakeShared<std::vector<::bbs::BbsItemInfo>>();
    std::vector<::bbs::BbsItemInfo> tmpAttachItems;
    bool canItemSelect = false;
};

} // namespace Verant::Pomlet
