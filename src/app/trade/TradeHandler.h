#pragma once

namespace Verant::Pomlet {

/// Trades between players.
class TradeHandler {
public:
    /// A trade waits to be looked at; menus light the gift-box entry while it is set.
    static inline bool IsNewBadge = false;
};

} // namespace Verant::Pomlet
