#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class BbsHandler;
class ItemAttachHandler;
class PresentHandler;
class TradeHandler;
class VisitHandler;
class WishlistHandler;

/// Where a scene that keeps its own board keeps the handlers that a profile and a comment lead to. A link looks its
/// handler up when it is followed, so the scene may make them in any order after the links.
struct BoardLinkSlots {
    const Ref<VisitHandler>* visit = nullptr;
    const Ref<BbsHandler>* bbs = nullptr;
    const Ref<PresentHandler>* present = nullptr;
    const Ref<TradeHandler>* trade = nullptr;
    const Ref<WishlistHandler>* wishlist = nullptr;
    const Ref<ItemAttachHandler>* itemAttach = nullptr;
};

/// The handlers of a scene that keeps its own board with every link of it: visits, the board, presents, trades, the
/// wish lists and the comment's item picker.
struct BoardHandlers {
    Ref<VisitHandler> visit;
    Ref<BbsHandler> bbs;
    /// Presents to the players met here.
    Ref<PresentHandler> present;
    /// Trades with the players met here.
    Ref<TradeHandler> trade;
    /// The wish lists of the players met here.
    Ref<WishlistHandler> wishlist;
    Ref<ItemAttachHandler> itemAttach;

    /// Every slot, for the links to look their handlers up in.
    BoardLinkSlots Slots() const
    {
        return {.visit = &visit,
                .bbs = &bbs,
                .present = &present,
                .trade = &trade,
                .wishlist = &wishlist,
                .itemAttach = &itemAttach};
    }
};

} // namespace Verant::Pomlet
