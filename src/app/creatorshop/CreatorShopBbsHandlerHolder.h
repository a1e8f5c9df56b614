#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class BbsHandler;
class FriendHandler;
class IApplicationProvider;
class ItemAttachHandler;
class PresentHandler;
class ProfileHandler;
class TradeHandler;
class VisitHandler;
class WishlistHandler;

/// The creator shop's own way to the board: the shop is no island hub, so it builds the board's handler with the
/// friends, profiles, visits, presents, trades, wishes and item attachments that the board's screens lead to. They
/// open as layers over the shop, and closing them leaves it as it was; a visit leaves the shop.
class CreatorShopBbsHandlerHolder final : public Object {
public:
    explicit CreatorShopBbsHandlerHolder(IApplicationProvider& provider);
    ~CreatorShopBbsHandlerHolder() override;

    const Ref<BbsHandler>& GetBbsHandler() const { return bbsHandler; }

private:
    Ref<VisitHandler> visitHandler;
    Ref<FriendHandler> friendHandler;
    Ref<ProfileHandler> profileHandler;
    Ref<PresentHandler> presentHandler;
    Ref<TradeHandler> tradeHandler;
    Ref<WishlistHandler> wishlistHandler;
    Ref<ItemAttachHandler> itemAttachHandler;
    Ref<BbsHandler> bbsHandler;
};

} // namespace Verant::Pomlet
