#pragma once

#include "app/trade/TradeRequestItem.h"
#include "app/ui/items/ItemInfo.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The editable slots of an offer on a trade screen: a slot an entry in the order made, then the plus slot while the
/// offer may take more items. The list and its entries are the trade handler's; the slots only show them, but for a
/// piece taken off, which the screen does by itself.
class TradeItemSlots {
public:
    struct Setup {
        const Object* owner = nullptr;
        Ref<Node> content;
        Ref<TradeRequestItem> prefab;
        int maxItemNum = 0;
        /// After a piece was taken off or an item taken out: the fees change.
        Callback<> onChanged;
    };
    /// What the slots' taps reach. A handler sets them after the screen is set up, so they reach the slots made
    /// before as well.
    struct Actions {
        /// The plus slot's tap.
        Callback<> onAdd;
        Callback<void(const Ref<ItemInfo>&)> onIncrease;
        Callback<void(const std::string&)> onItemThumb;
        /// A slot's delete button, before the slot goes.
        Callback<void(const std::string&)> onDelete;
    };

    void Init(Setup setup, Ref<ItemInfoList> list);
    void SetActions(Actions given) { actions = std::move(given); }
    void SetList(Ref<ItemInfoList> list) { items = std::move(list); }
    /// Takes `list` as the offer and shows each of its entries, in order.
    void ShowList(Ref<ItemInfoList> list);
    const Ref<ItemInfoList>& List() const { return items; }

    /// Destroys every slot; the list stays.
    void Clear();
    /// Shows an entry's count, making its slot when it has none and a count above 0.
    void UpdateItem(const Ref<ItemInfo>& itemInfo);
    /// Takes the slot of the item away and shows the plus slot again where it fits.
    void DeleteItem(const std::string& itemId);
    void UpdatePlusItem();
    int SlotCount() const { return static_cast<int>(records.size()); }

private:
    struct Record {
        std::string id;
        Ref<TradeRequestItem> itemObject;
        int cnt = 0;
    };

    void OnDelete(const std::string& itemId);
    void OnDecrease(const std::string& itemId);

    Setup setup;
    Actions actions;
    Ref<ItemInfoList> items;
    std::vector<Record> records;
    Ref<TradeRequestItem> plusItem;
};

} // namespace Verant::Pomlet
