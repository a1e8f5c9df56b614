/*
 * Turns server and master data into the records that the shop's item lists and result screens
 * show. A reward becomes one display record for each of its items, joined from the item master and
 * the player's stock, and a lot ticket becomes a type and an expiry text.
 */
#include "app/shopmodel/DisplayParam.h"

#include "app/core/TimeUtility.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/shopmodel/ResultParameter.h"
#include "app/shopmodel/ShopDates.h"
#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

DateTime ShopLocalDate(std::int64_t serverMilliseconds)
{
    // Zero and negative times count as no date and give the earliest DateTime.
    if (serverMilliseconds < 1)
        return DateTime::Earliest();
    return TimeUtility::ServerTimeToUtcDateTime(serverMilliseconds).ToLocal();
}

DisplayParam DisplayParam::FromItem(const ItemMasterRepository& items, const IUserModel& user,
                                    const std::string& itemId, int displayId)
{
    DisplayParam param;
    const auto row = items.GetOrDefault(itemId);
    // The blank record keeps display id 0, as the number is set only after the row is found.
    if (!row)
        return param;
    param.displayId = displayId;
    param.itemId = row->id();
    param.category = row->category();
    param.type = row->type();
    param.rarity = row->rarity();
    param.attribute = row->attribute();
    param.userStock = user.Own().HavingCount(row->id());
    return param;
}

DisplayItems DisplayItems::FromReward(const ItemMasterRepository& items, const IUserModel& user,
                                      const ::gacha::GachaReward& reward, int firstDisplayId)
{
    DisplayItems display;
    // Unknown items use up a number too: from 10, three items whose second is unknown get 10, 0
    // and 12.
    for (int place = 0; place < reward.item_list_size(); ++place)
        display.items.push_back(
            DisplayParam::FromItem(items, user, reward.item_list(place).item_id(), firstDisplayId + place));
    return display;
}

ResultParameter::ResultParameter(std::vector<std::vector<UserItemData>> items, const ::master::ClientItemMst* lotMaster,
                                 const ::gacha::LotItem* lotItem, Callback<> finish)
    : items(std::move(items)), finish(std::move(finish))
{
    // Without both the ticket's master row and the lot itself, ticketData keeps its defaults.
    if (!lotMaster || !lotItem)
        return;
    ticketData.Type = lotMaster->type();
    ticketData.EndDate = "〜" + TimeUtility::ToPomletDateString(ShopLocalDate(lotItem->expires_at()));
    ticketData.Active = true;
}

} // namespace Verant::Pomlet
