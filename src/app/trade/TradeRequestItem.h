#pragma once

#include "app/ui/items/ItemCell.h"
#include "app/ui/items/ItemInfo.h"

namespace Verant::Pomlet {

class Q7Button;

/// A slot of an offer being edited: the item with its count, buttons to add and take a piece and to take the item
/// out; or, as the plus slot, the way to pick more items.
class TradeRequestItem final : public ItemCell {
public:
    struct Actions {
        Callback<void(const std::string&)> onDeleteItem;
        Callback<void(const Ref<ItemInfo>&)> onIncrease;
        Callback<void(const std::string&)> onDecrease;
        Callback<void(const std::string&)> onItemThumb;
    };

    void SetupItem(Ref<ItemInfo> itemInfo, Actions actions);
    void SetupPlusItem(Callback<> onPlusItem);
    /// Shows the count, and which way it may still go.
    void UpdateCnt(int cnt);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> EmptyItem;
    Ref<Q7Button> plusButton;
    Ref<Node> Item;
    Ref<Text> cntText;
    Ref<Q7Button> deleteButton;
    Ref<Q7Button> increaseButton;
    Ref<Q7Button> decreaseButton;

    Ref<ItemInfo> itemInfo;
    int maxCnt = 0;
    int minCnt = 1;
    Callback<> onPlusItem;
    Actions actions;
};

/// An item of a trade side that can only be looked at, with its count.
class TradeConfirmItem final : public ItemCell {
public:
    void SetupItem(const ItemInfo& itemInfo, Callback<void(const std::string&)> onItemThumb);

    void Describe(Fields& fields) override;

private:
    Ref<Text> cntText;
};

} // namespace Verant::Pomlet
