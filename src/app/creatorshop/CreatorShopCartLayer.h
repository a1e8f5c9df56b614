#pragma once

#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopCartLayer.h"

#include <vector>

namespace Verant::Pomlet {

class CreatorShopCartLayer;
class CreatorShopHandler;
class CreatorShopPackBonusView;
class CreatorShopPurchasePriceController;
class Gradation;
class StreetShopDiscountPriceView;

/// One good of a creator shop's cart: its picture and name, the price that the player pays with the full one beside
/// it while the status holds, its counter and its delete button. A creator shop shows no limit balloon.
class CreatorShopCartListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopCartLayer& observer);
    void Apply(DeroverShopCartItemData& entry);
    /// Rewrites the price for the status.
    void UpdateVipStatus(bool isVip);
    const std::string& ProductId() const { return productId; }

private:
    void CountUp();
    void CountDown();
    DeroverShopCartItemData* Entry() const;

    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> nameText;
    Ref<StreetShopDiscountPriceView> discountPriceView;
    Ref<DeroverShopItemCounter> counter;
    Ref<Q7Button> deleteButton;
    Weak<CreatorShopCartLayer> observer;
    std::string productId;
    std::string shownThumb;
    bool isVip = false;
};

/// A creator shop's cart, in the creator's colours: the rows at the prices of the player's status, the status's
/// banner, and the price panel with the player's GP before and after. It follows the status while it is open, and
/// ends a purchase on the creator's thanks card.
class CreatorShopCartLayer final : public StreetShopCartLayerBase, public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<CreatorShopCartLayer>> Open(CreatorShopHandler& handler);
    void Init(CreatorShopHandler& handler, DeroverShopCartProxy& cartProxy);

    void OnUpdateCart() override;
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    bool IsVip() const { return isVip; }
    /// The price of one of the good while the status holds.
    int DiscountPriceOf(const DeroverShopItemData& item) const;

protected:
    void RefreshCartList() override;
    Task<> OpenPresent(DeroverShopPurchaseMap purchaseItems) override;
    void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent) override;
    Task<> OnClose(CloseMode mode) override;

private:
    void UpdatePackBonus(const CreatorShopVipInfo& info);
    void UpdatePriceTotals();

    Ref<CreatorShopCartListCell> cellTemplate;
    Ref<CreatorShopPackBonusView> packBonusView;
    Ref<Gradation> bgGradation;
    Ref<CreatorShopPurchasePriceController> priceController;
    std::vector<Ref<CreatorShopCartListCell>> cells;
    Weak<CreatorShopHandler> handler;
    bool isVip = false;
};

/// The cart's button of a creator shop, which opens the creator's cart.
class CreatorShopCartButtonController final : public DeroverShopCartButtonController {
public:
    void Init(CreatorShopHandler& handler, DeroverShopCartProxy& cartProxy);

protected:
    Task<> OnClick() override;

private:
    Weak<CreatorShopHandler> handler;
};

} // namespace Verant::Pomlet
