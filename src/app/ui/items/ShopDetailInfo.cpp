/*
 * Turns the server's lists of an item's sales into entries that the shop scene can open. The
 * constructor picks a single sale to stand for the item, while GetAllGachaList makes one entry per
 * sale, starting each from that same constructor and overwriting what differs. Both write the
 * name, period and shop through SetParam and build the Scheme text themselves, since its keys
 * depend on the kind of sale. IsValidTerm then compares the stored period with the present.
 */
#include "app/ui/items/ShopDetailInfo.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Format.h"
#include "wishlist/wishlist.pb.h"

#include <array>

namespace Verant::Pomlet {

namespace {

/// The members' club shops sell to members only; the list of sales leaves them out.
constexpr std::array ClubShopIds{std::string_view("VOX_ITEM_SHOP"), std::string_view("SUPPORTERS_ITEM_SHOP")};

// Both ends of a period pass through here, and IsValidTerm converts the current time with the same
// ToLocal, so the values it compares are of one kind.
DateTime LocalTime(std::int64_t serverTime)
{
    return TimeUtility::ServerTimeToUtcDateTime(serverTime).ToLocal();
}

/// The sale that ends last; of several, the one listed last.
template<typename Sales>
const auto* LatestEnding(const Sales& sales)
{
    // The list must hold at least one sale; the constructor checks for that before each call.
    const auto* latest = &sales.Get(0);
    for (const auto& sale : sales)
        if (sale.end_time() >= latest->end_time())
            latest = &sale;
    return latest;
}

} // namespace

// The kinds are tried in a fixed order: gacha, lucky bag, store, street shop. End times are
// compared within one kind only, so a gacha that has ended still goes before a store that is
// selling. With no detail or no sale, IsValid stays false and the times keep their defaults.
ShopDetailInfo::ShopDetailInfo(Ref<const ::wishlist::ItemDetailInfo> detail, std::string yamishopId)
    : YamishopId(std::move(yamishopId)), ItemDetailInfo(std::move(detail))
{
    if (!ItemDetailInfo)
        return;
    const ::wishlist::ItemDetailInfo& info = *ItemDetailInfo;
    if (!info.gacha_list().empty()) {
        const auto& sale = *LatestEnding(info.gacha_list());
        IsValid = true;
        Scheme = Format("theme_id={0},gacha_id={1}", sale.theme_id(), sale.gacha_id());
        // A gacha has no shop id; the theme and gacha ids in Scheme identify it.
        SetParam(GachaType, sale.name(), sale.start_time(), sale.end_time(), {});
    } else if (!info.lucky_bag_list().empty()) {
        const auto& sale = *LatestEnding(info.lucky_bag_list());
        IsValid = true;
        Scheme = "lucky_shop_id=" + sale.shop_id();
        SetParam(LuckyBagType, sale.name(), sale.start_time(), sale.end_time(), sale.shop_id());
        isOpen = sale.is_open();
    } else if (!info.store_list().empty()) {
        const auto& sale = *LatestEnding(info.store_list());
        IsValid = true;
        Scheme = "store_id=" + sale.store_id();
        SetParam(StoreType, sale.name(), sale.start_time(), sale.end_time(), sale.store_id());
        // Compares with the member, because the parameter yamishopId was moved from in the
        // initializer list.
        IsYamiShopItem = sale.store_id() == YamishopId;
    } else if (!info.street_store_list().empty()) {
        const auto& sale = *LatestEnding(info.street_store_list());
        IsValid = true;
        Scheme = "derover_shop_id=" + sale.store_id();
        SetParam(StreetShopType, sale.name(), sale.start_time(), sale.end_time(), sale.store_id());
    }
}

void ShopDetailInfo::SetParam(std::string_view shopType, std::string shopName, std::int64_t startTime,
                              std::int64_t endTime, std::string shopId)
{
    ShopType = shopType;
    ShopName = std::move(shopName);
    StartTime = LocalTime(startTime);
    EndTime = LocalTime(endTime);
    ShopId = std::move(shopId);
}

// An entry without a sale has both ends at the earliest time, so it does not count as running.
bool ShopDetailInfo::IsValidTerm() const
{
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    return StartTime <= now && now <= EndTime;
}

std::vector<ShopDetailInfo> ShopDetailInfo::GetAllGachaList(Ref<const ::wishlist::ItemDetailInfo> detail,
                                                            std::string yamishopId) const
{
    if (!detail)
        detail = ItemDetailInfo;
    // An empty id means this entry's own, so a caller cannot use it to ask for no hidden shop.
    if (yamishopId.empty())
        yamishopId = YamishopId;
    std::vector<ShopDetailInfo> entries;
    if (!detail)
        return entries;
    // The constructor fills the entry from the sale it chooses, so its flags are reset here.
    // Otherwise an open lucky bag chosen there would leave isOpen true on the street shop entries
    // as well. Each loop below then replaces Scheme and the SetParam fields.
    const auto entry = [&] {
        ShopDetailInfo made(detail, yamishopId);
        made.IsValid = true;
        made.IsYamiShopItem = false;
        made.isOpen = false;
        return made;
    };
    for (const auto& sale : detail->gacha_list()) {
        ShopDetailInfo made = entry();
        made.Scheme = Format("theme_id={0},gacha_id={1}", sale.theme_id(), sale.gacha_id());
        made.SetParam(GachaType, sale.name(), sale.start_time(), sale.end_time(), {});
        entries.push_back(std::move(made));
    }
    for (const auto& sale : detail->lucky_bag_list()) {
        ShopDetailInfo made = entry();
        made.Scheme = "lucky_shop_id=" + sale.shop_id();
        made.SetParam(LuckyBagType, sale.name(), sale.start_time(), sale.end_time(), sale.shop_id());
        made.isOpen = sale.is_open();
        entries.push_back(std::move(made));
    }
    for (const auto& sale : detail->street_store_list()) {
        ShopDetailInfo made = entry();
        made.Scheme = "derover_shop_id=" + sale.store_id();
        made.SetParam(StreetShopType, sale.name(), sale.start_time(), sale.end_time(), sale.store_id());
        entries.push_back(std::move(made));
    }
    for (const auto& sale : detail->store_list()) {
        // The constructor has no such filter: an item sold only in a club shop has a chosen sale
        // but gives an empty list here.
        if (std::ranges::find(ClubShopIds, sale.store_id()) != ClubShopIds.end())
            continue;
        ShopDetailInfo made = entry();
        made.Scheme = "store_id=" + sale.store_id();
        made.SetParam(StoreType, sale.name(), sale.start_time(), sale.end_time(), sale.store_id());
        made.IsYamiShopItem = sale.store_id() == yamishopId;
        entries.push_back(std::move(made));
    }
    return entries;
}

} // namespace Verant::Pomlet
