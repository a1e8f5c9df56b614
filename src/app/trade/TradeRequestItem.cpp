/*
 * Draws one item of an offer, either as an editable slot or as a plain cell with a count.
 * TradeRequestItem serves as item slot and as plus slot from one prefab, switching between `Item`
 * and `EmptyItem`. Its buttons are wired once in OnCreate and look up their callbacks at the tap,
 * so the setup methods only store them.
 */
#include "app/trade/TradeRequestItem.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeRequestItem);
REGISTER_COMPONENT(TradeConfirmItem);

namespace {

// Shared by both cells, so an item's thumbnail has the same settings in each.
ItemCell::Options SlotOptions()
{
    return {.setNativeSize = false, .isAllRarity = true, .thumbnailSize = IconSize::S};
}

} // namespace

void TradeRequestItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(EmptyItem, plusButton, Item, cntText, deleteButton, increaseButton, decreaseButton);
}

void TradeRequestItem::OnCreate()
{
    ItemCell::OnCreate();
    // A slot is set up as one kind only, so the callbacks of the other kind can be unset; each
    // handler checks before it calls.
    plusButton->SetOnClick(this, [this] {
        if (onPlusItem)
            onPlusItem();
    });
    deleteButton->SetOnClick(this, [this] {
        if (actions.onDeleteItem)
            actions.onDeleteItem(CurrentItemId());
    });
    increaseButton->SetOnClick(this, [this] {
        if (actions.onIncrease && itemInfo)
            actions.onIncrease(itemInfo);
    });
    decreaseButton->SetOnClick(this, [this] {
        if (actions.onDecrease)
            actions.onDecrease(CurrentItemId());
    });
}

void TradeRequestItem::SetupItem(Ref<ItemInfo> info, Actions slotActions)
{
    itemInfo = std::move(info);
    actions = std::move(slotActions);
    Setup(itemInfo->Id, itemInfo->Type, itemInfo->Category, itemInfo->Rarity, itemInfo->Attribute, actions.onItemThumb,
          SlotOptions());
    // The limits are copied here and must be in place before UpdateCnt compares with them. A later
    // change to the entry's limits shows only after another SetupItem.
    maxCnt = itemInfo->UsableMaxCnt;
    minCnt = itemInfo->MinCnt;
    EmptyItem->SetActive(false);
    Item->SetActive(true);
    UpdateCnt(itemInfo->Cnt);
}

void TradeRequestItem::SetupPlusItem(Callback<> onPlus)
{
    onPlusItem = std::move(onPlus);
    EmptyItem->SetActive(true);
    Item->SetActive(false);
}

void TradeRequestItem::UpdateCnt(int cnt)
{
    cntText->SetText(std::to_string(cnt));
    // With a minimum of 1 and a maximum of 5, a count of 1 switches decrease off, 5 switches
    // increase off, and 3 leaves both on. The count itself is shown as given, not clamped.
    SetSwitchedOn(*increaseButton, cnt < maxCnt);
    SetSwitchedOn(*decreaseButton, minCnt < cnt);
}

void TradeConfirmItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(cntText);
}

void TradeConfirmItem::SetupItem(const ItemInfo& itemInfo, Callback<void(const std::string&)> onItemThumb)
{
    Setup(itemInfo.Id, itemInfo.Type, itemInfo.Category, itemInfo.Rarity, itemInfo.Attribute, std::move(onItemThumb),
          SlotOptions());
    // A count of 3 reads "×3", unlike the bare number in the editable slot.
    cntText->SetText("×" + std::to_string(itemInfo.Cnt));
}

} // namespace Verant::Pomlet
