#pragma once

#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopPresentLayer.h"

namespace Verant::Pomlet {

class CreatorShopPurchasePriceController;

/// A creator shop's present screen: the street shop's present with the creator's price panel, which follows the
/// player's status while it is open. A good's page is the creator's own, and a present ends on the creator's card.
class CreatorShopPresentLayer final : public StreetShopPresentLayerBase, public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<CreatorShopPresentLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                   DeroverShopPurchaseMap purchaseItems,
                                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);
    void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
              Weak<IDeroverShopPresentCloseHandler> closeHandler, Weak<IDeroverShopPurchaseResultHandler> resultHandler,
              bool isCart) override;

    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    Task<> OpenItemDetail(Weak<IDeroverShopItemDetailCloseHandler> closeHandler, DeroverShopItemRef item,
                          int count) override;

protected:
    void UpdateTotalPrice() override;
    Task<> ShowThanksCard(DeroverShopPurchaseMap purchasedItems) override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<CreatorShopPurchasePriceController> priceController;
};

} // namespace Verant::Pomlet
