#pragma once

#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopPresentLayer.h"

namespace Verant::Pomlet {

class CreatorShopHandler;
class CreatorShopPurchasePriceController;

/// A creator shop's present screen: the street shop's present with the creator's price panel, which follows the
/// player's status while it is open. A good's page is the creator's own, and a present ends on the creator's card.
class CreatorShopPresentLayer final : public StreetShopPresentLayerBase, public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<CreatorShopPresentLayer>> Open(CreatorShopHandler& handler, DeroverShopPurchaseMap purchaseItems,
                                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);
    void Init(CreatorShopHandler& handler, const DeroverShopPurchaseMap& purchaseItems,
              Weak<IDeroverShopPresentCloseHandler> closeHandler, Weak<IDeroverShopPurchaseResultHandler> resultHandler,
              bool isCart);

    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    Task<> OpenItemDetail(std::size_t index) override;

protected:
    void ShowTotalPrice() override;
    void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems) override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<CreatorShopPurchasePriceController> priceController;
    Weak<CreatorShopHandler> handler;
};

} // namespace Verant::Pomlet
