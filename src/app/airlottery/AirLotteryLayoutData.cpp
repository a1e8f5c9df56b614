/*
 * Turns a lottery message from the server into plain values for the draw screen and the odds list.
 * HasRequiredItem decides whether a draw has a cost to show, and the odds are joined with the item
 * master so that each kept row has a master to take its name from.
 */
#include "app/airlottery/AirLotteryLayoutData.h"

#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Format.h"
#include "master/item_master.pb.h"
#include "street/streetairlottery.pb.h"

namespace Verant::Pomlet {

// The message can be present with an empty item id, so presence alone does not count as a cost.
bool HasRequiredItem(const ::street::StreetAirLotteryInfo& lottery)
{
    return lottery.has_required_item() && !lottery.required_item().item_id().empty();
}

AirLotteryLayoutData::AirLotteryLayoutData(const ::street::StreetAirLotteryInfo& lottery, std::string notes,
                                           std::string itemId, int itemCount)
    : title(lottery.title()), description(lottery.text()), bannerUrl(lottery.banner_url()), notes(std::move(notes))
{
    // Otherwise the id stays empty and the count 0, whatever the caller passed.
    if (HasRequiredItem(lottery)) {
        this->itemId = std::move(itemId);
        this->itemCount = itemCount;
    }
}

AirLotteryRatioLayoutData::AirLotteryRatioLayoutData(const ::street::StreetAirLotteryInfo& lottery,
                                                     const ItemMasterRepository& items)
{
    for (const ::street::StreetAirLotteryRatioInfo& ratio : lottery.ratio_list()) {
        Ref<const ::master::ClientItemMst> master = items.GetOrDefault(ratio.item_list().item_id());
        if (!master)
            continue;
        // The chance stays the server's text, with no arithmetic done on it.
        params.push_back({std::move(master), ratio.ratio(), ratio.item_list().quantity()});
    }
}

std::string AirLotteryRatioLayoutData::PrizeName(const ::master::ClientItemMst& master, int quantity)
{
    if (master.category() == ::item_enum::currency)
        return Format("{1}{0}", master.name(), quantity);
    // Three of "Hat" become "Hat × 3", while a single one is just "Hat".
    if (quantity >= 2)
        return Format("{0} × {1}", master.name(), quantity);
    return master.name();
}

} // namespace Verant::Pomlet
