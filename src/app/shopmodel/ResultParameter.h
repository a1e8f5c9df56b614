#pragma once

#include "app/Prelude.h"
#include "app/model/items/UserItemData.h"

#include <string>
#include <vector>

namespace gacha {
class LotItem;
}

namespace Verant::Pomlet {

/// The lot ticket that came with a draw, which the receipt shows after the rewards when `Active`.
struct PygmyTicket {
    /// The ticket item's type; 0 when the draw brought none.
    int Type = 0;
    /// The expiry as the receipt writes it, "〜2024.06.30(sun)".
    std::string EndDate;
    bool Active = false;
};

/// A draw's result as the result animation takes it: one array of items for each reward, in the reply's order.
class ResultParameter {
public:
    /// `lotMaster` and `lotItem` come together or not at all.
    ResultParameter(std::vector<std::vector<UserItemData>> items, const ::master::ClientItemMst* lotMaster,
                    const ::gacha::LotItem* lotItem, Callback<> finish);

    const std::vector<std::vector<UserItemData>>& Items() const { return items; }
    const PygmyTicket& TicketData() const { return ticketData; }
    /// Run once when the result animation ends.
    const Callback<>& Finish() const { return finish; }

private:
    std::vector<std::vector<UserItemData>> items;
    PygmyTicket ticketData;
    Callback<> finish;
};

} // namespace Verant::Pomlet
