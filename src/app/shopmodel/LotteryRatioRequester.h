#pragma once

#include "app/core/AbstractHandler.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gacha {
class ShopCoordeInfo;
}
namespace gacha_enum {
enum GachaType : int;
}
namespace item_enum {
enum ItemRarity : int;
}
namespace master {
class ClientItemMst;
}
namespace ratio {
class RatioListReply;
}

namespace Verant::Pomlet {

class ItemMasterRepository;

using ItemRow = Ref<const ::master::ClientItemMst>;

/// One reward of an odds table: its items as the master knows them, and its rate as the server words it.
struct RatioParam {
    RatioParam(std::vector<ItemRow> master, std::string ratio, std::string changeRatio);

    std::vector<ItemRow> Master;
    std::string Ratio;
    bool IsRatioChange = false;
    /// Empty while the rate has not changed.
    std::string ChangeRatio;
};

/// The odds of one gacha type, or of a lucky bag: its rows by the rarity of their first item, the rarest group first
/// and each group in the order the rows came.
struct RatioList {
    RatioList(std::string title, ::gacha_enum::GachaType gachaType, const std::vector<RatioParam>& rows);

    std::string Title;
    ::gacha_enum::GachaType GachaType{};
    std::vector<std::pair<::item_enum::ItemRarity, std::vector<RatioParam>>> ParamList;
};

/// The odds of a theme or of a lucky-bag shop, with the items its preview shows.
struct Ratio {
    std::string ThemeName;
    /// One list for each sample outfit; none when the reply had no preview.
    std::optional<std::vector<std::vector<ItemRow>>> FashionCoord;
    std::optional<std::vector<ItemRow>> PotCoord;
    std::vector<RatioList> RatioLists;
};

/// Asks the server for the odds of a gacha theme or a lucky-bag shop and resolves every reward in the item master.
/// It keeps nothing between requests: make one for each.
class LotteryRatioRequester final : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    /// Every gacha of the theme; none when the call failed, whose error the player has seen.
    Task<std::optional<Ratio>> LoadGachaRatioAsync(int themeId);
    Task<std::optional<Ratio>> LoadLuckyBagRatioAsync(std::string shopId);

    static Ratio ToRatio(const ::ratio::RatioListReply& reply, const ItemMasterRepository& items);
    static std::optional<std::vector<std::vector<ItemRow>>> GetFashionItems(const ::gacha::ShopCoordeInfo* coorde,
                                                                            const ItemMasterRepository& items);
    /// The island items but the blank ones, by item type; equal types keep their order.
    static std::optional<std::vector<ItemRow>> GetPotItems(const ::gacha::ShopCoordeInfo* coorde,
                                                           const ItemMasterRepository& items);
};

} // namespace Verant::Pomlet
