/*
 * Keeps one slot object for each item id of an offer, matched through `records`, with the plus
 * slot behind them while there is room. Each change to the slots ends in UpdatePlusItem, which
 * makes, moves or destroys the plus slot. Taps come back through the lambdas given to each slot:
 * delete and decrease change the shared list here, while increase, thumb and plus only pass on to
 * `actions`.
 */
#include "app/trade/TradeItemSlots.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace Verant::Pomlet {

void TradeItemSlots::Init(Setup given, Ref<ItemInfoList> list)
{
    setup = std::move(given);
    items = std::move(list);
    // Only the plus slot can appear here; the entries get their slots from ShowList.
    UpdatePlusItem();
}

void TradeItemSlots::ShowList(Ref<ItemInfoList> list)
{
    items = std::move(list);
    // Slots whose items are not in the new list stay until Clear or DeleteItem takes them.
    for (const Ref<ItemInfo>& item : *items)
        UpdateItem(item);
}

void TradeItemSlots::Clear()
{
    for (const Record& record : records)
        record.itemObject->GetNode().Destroy();
    records.clear();
    UpdatePlusItem();
}

void TradeItemSlots::UpdateItem(const Ref<ItemInfo>& itemInfo)
{
    // The id is the key, so two entries with one id share a slot and the later count shows. A
    // count of 0 makes no slot, yet an existing slot stays and shows 0.
    const auto found = std::ranges::find(records, itemInfo->Id, &Record::id);
    if (found != records.end()) {
        found->itemObject->UpdateCnt(itemInfo->Cnt);
    } else if (itemInfo->Cnt > 0) {
        const Ref<TradeRequestItem> slot = Instantiate(setup.prefab, setup.content);
        slot->SetActive(true);
        const Object* owner = setup.owner;
        // The lambdas read `actions` at the tap, not now, which lets SetActions come after the
        // slots are made.
        slot->SetupItem(itemInfo,
                        {
                            .onDeleteItem = {owner, [this](const std::string& id) { OnDelete(id); }},
                            .onIncrease = {owner, [this](const Ref<ItemInfo>& item) { actions.onIncrease(item); }},
                            .onDecrease = {owner, [this](const std::string& id) { OnDecrease(id); }},
                            .onItemThumb = {owner, [this](const std::string& id) { actions.onItemThumb(id); }},
                        });
        records.push_back({itemInfo->Id, slot, itemInfo->Cnt});
    }
    UpdatePlusItem();
}

void TradeItemSlots::DeleteItem(const std::string& itemId)
{
    const auto found = std::ranges::find(records, itemId, &Record::id);
    if (found == records.end())
        return;
    found->itemObject->GetNode().Destroy();
    records.erase(found);
    UpdatePlusItem();
}

void TradeItemSlots::UpdatePlusItem()
{
    // With a maximum of 3, two slots leave the plus slot standing and the third removes it.
    if (SlotCount() >= setup.maxItemNum) {
        if (plusItem)
            plusItem->GetNode().Destroy();
        // Without this reset the check below would find the destroyed slot and make no new one
        // when room returns.
        plusItem = nullptr;
        return;
    }
    if (!plusItem) {
        plusItem = Instantiate(setup.prefab, setup.content);
        plusItem->SetActive(true);
        plusItem->SetupPlusItem({setup.owner, [this] { actions.onAdd(); }});
    }
    // A slot just made was added behind the plus slot, so that one moves to the end again.
    plusItem->GetNode().SetAsLastSibling();
}

void TradeItemSlots::OnDelete(const std::string& itemId)
{
    // The handler hears of it while the entry is still in the list; `onChanged` comes last, when
    // list and slots agree again.
    actions.onDelete(itemId);
    std::erase_if(*items, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
    DeleteItem(itemId);
    setup.onChanged();
}

void TradeItemSlots::OnDecrease(const std::string& itemId)
{
    const auto found = std::ranges::find_if(*items, [&](const Ref<ItemInfo>& item) { return item->Id == itemId; });
    if (found == items->end())
        return;
    // The count stops at 1: 3 becomes 2, but 1 stays 1, and taking the item out is left to
    // OnDelete.
    if ((*found)->Cnt > 1)
        --(*found)->Cnt;
    UpdateItem(*found);
    setup.onChanged();
}

} // namespace Verant::Pomlet
