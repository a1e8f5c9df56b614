#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopPurchase.h"

#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopHandler;
class Gradation;
class Q7Button;
class Q7Image;

/// One good of a creator shop on a page of its own, in the creator's colours: its picture and words, how many the
/// player holds, the price for this player and a count to buy. Buying asks first, then buys through the server and
/// ends on the creator's thanks card. The page follows the status while it is open.
class CreatorShopItemDetailLayer final : public AbstractSubLayer,
                                         public ICreatorShopVipStatusUpdateHandler,
                                         public IDeroverShopPurchaseResultHandler {
public:
    void Describe(Fields& fields) override;

    /// Opens the page of the product at a count of 1.
    static Task<Ref<CreatorShopItemDetailLayer>> Open(CreatorShopHandler& handler, std::string productId);

    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;
    int PurchaseCount() const { return count; }
    void CountUp();
    void CountDown();

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void Init(CreatorShopHandler& handler, std::string productId);
    const DeroverShopItemData* Item() const;
    void ShowPrice();
    void ApplyButtonState();
    void OnClickPurchase();
    void StartPurchase();

    Ref<Engine::Graphic> bg;
    Ref<Gradation> bgGradation;
    Ref<Engine::Graphic> grid;
    Ref<Q7Button> closeButton;
    Ref<Q7Image> thumbnailImage;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> descriptionText;
    Ref<Engine::Text> ownedText;
    Ref<Engine::Text> limitText;
    Ref<StreetShopDiscountPriceView> discountPriceView;
    Ref<Engine::Text> countText;
    Ref<Q7Button> countUpButton;
    Ref<Q7Button> countDownButton;
    Ref<Q7Button> purchaseButton;
    Ref<Node> purchaseButtonDisableObject;

    Weak<CreatorShopHandler> handler;
    std::string productId;
    std::string itemName;
    int count = 1;
};

} // namespace Verant::Pomlet
