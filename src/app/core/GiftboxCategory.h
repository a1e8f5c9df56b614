#pragma once

namespace Verant::Pomlet {

/// The lists of the gift box: gifts to take, those taken and those sent, and the trades the player started, those
/// offered to the player and those that are over.
enum class GiftboxCategory {
    GET = 0,
    RECEIVED = 1,
    SEND = 2,
    TRADE_REQUEST = 3,
    TRADE_RECEIVE = 4,
    TRADE_LOG = 5,
};

} // namespace Verant::Pomlet
