#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}
namespace street {
class StreetAirLotteryInfo;
}

namespace Verant::Pomlet {

class ItemMasterRepository;

/// Whether a lottery costs something to draw: its required item is there and names an item.
bool HasRequiredItem(const ::street::StreetAirLotteryInfo& lottery);

/// What the draw screen shows of one lottery, as its handler prepared it.
class AirLotteryLayoutData {
public:
    /// `itemId` and `itemCount` are kept only when the lottery has a required item.
    AirLotteryLayoutData(const ::street::StreetAirLotteryInfo& lottery, std::string notes, std::string itemId,
                         int itemCount);

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const std::string& BannerUrl() const { return bannerUrl; }
    const std::string& Notes() const { return notes; }
    /// Empty when a draw costs nothing.
    const std::string& ItemId() const { return itemId; }
    int ItemCount() const { return itemCount; }

private:
    std::string title;
    std::string description;
    std::string bannerUrl;
    std::string notes;
    std::string itemId;
    int itemCount = 0;
};

/// One prize of a lottery with its chance.
struct AirLotteryRatioParam {
    Ref<const ::master::ClientItemMst> Master;
    std::string Ratio;
    int Qty = 0;
};

/// The prizes of a lottery in the server's order. A prize that the item master does not know is left out: the list
/// could name it in no way.
class AirLotteryRatioLayoutData {
public:
    AirLotteryRatioLayoutData(const ::street::StreetAirLotteryInfo& lottery, const ItemMasterRepository& items);

    const std::vector<AirLotteryRatioParam>& AirLotteryRatioParamList() const { return params; }

    /// How a prize is named in the list: a currency as its amount and name ("500GP"), anything else by its name, with
    /// " × N" for two or more.
    static std::string PrizeName(const ::master::ClientItemMst& master, int quantity);

private:
    std::vector<AirLotteryRatioParam> params;
};

} // namespace Verant::Pomlet
