#pragma once

#include "app/ui/items/ItemInfo.h"

namespace Verant::Pomlet {

/// What the trade handler changes on the open trade screen, the request or the confirm screen, as the player edits
/// the offer. The list and its entries are the handler's own, which the screen shows.
class IEditTradeItems {
public:
    virtual ~IEditTradeItems() = default;

    /// Takes every slot away; the list stays as it is.
    virtual void ClearRequestItems() = 0;
    /// Shows the list, a slot an entry, and the fees of it.
    virtual void UpdateRequestItems(Ref<ItemInfoList> itemInfos) = 0;
    /// Shows an entry's count, making its slot when it has none.
    virtual void UpdateItem(const Ref<ItemInfo>& itemInfo) = 0;
    virtual void UpdateTotalPrice() = 0;
};

} // namespace Verant::Pomlet
