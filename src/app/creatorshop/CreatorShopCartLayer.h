#pragma once

#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopCartLayer.h"

#include <vector>

namespace Verant::Pomlet {

class CreatorShopCartLayer;
class CreatorShopCartListController;
class CreatorShopHandler;
class CreatorShopItemDetailItemInfoView;
class CreatorShopPackBonusView;
class CreatorShopPurchasePriceController;
class Gradation;
class StreetShopDiscountPriceView;

/// What a row of a creator shop's cart shows of its entry: the full price, the status's discount price, and the one
/// that the player pays, which is the discount one while the status holds.
class CreatorShopCartListCellModel final : public DeroverShopCartListCellModel {
public:
    bool IsVip() const { return isVip; }
    void SetVip(bool vip) { isVip = vip; }
    void SetDiscountPrice(int price) { discountPrice = price; }
    std::string PriceText() const override;
    std::string DiscountPriceText() const;
    std::string GetViewPriceText() const;

private:
    int discountPrice = 0;
    bool isVip = false;
};

/// How a row of a creator shop's cart looks: the good as its item sheet tells of it, and its price with the full one
/// beside it while the status holds.
class CreatorShopCartListCellView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void UpdateItemData(const IGetDeroverShopHandlers& shop, DeroverShopItemRef item);
    void UpdateDiscountStatus(bool isVip, const std::string& priceText, const std::string& basePriceText);

private:
    Ref<CreatorShopItemDetailItemInfoView> itemInfoView;
    Ref<StreetShopDiscountPriceView> discountPriceView;
};

/// One good of a creator shop's cart with its counter and its delete button. A creator shop shows no limit balloon.
class CreatorShopCartListCell final : public UiComponent,
                                      public Trellis::IListItem,
                                      public IDeroverShopCartListUpdateSubject,
                                      public IDeroverShopItemCountHandler {
public:
    void Describe(Fields& fields) override;
    void Init(IDeroverShopCartListUpdateObserver& observer, CreatorShopCartListController& prices,
              const std::vector<DeroverShopCartItemData>& entries, Weak<IGetDeroverShopHandlers> shop);
    bool UpdateData(int index) override;
    void Apply(DeroverShopCartItemData& entry) override;
    /// Rewrites the price for the status.
    void UpdateVipStatus(bool isVip);

private:
    void CountUp() override;
    void CountDown() override;
    void OnClickDelete();

    Ref<CreatorShopCartListCellView> view;
    Ref<DeroverShopItemCounter> counter;
    Ref<Q7Button> deleteButton;
    Weak<IDeroverShopCartListUpdateObserver> observer;
    /// The list that knows the status's prices.
    Weak<CreatorShopCartListController> prices;
    /// Where the row finds the player's items and the masters.
    Weak<IGetDeroverShopHandlers> shop;
    CreatorShopCartListCellModel model;
};

/// The rows of a creator shop's cart, one for each good in the cart's order, at the prices of the player's status,
/// and above them, while the status holds and the cart holds something, the banner of the status's discount.
class CreatorShopCartListController final : public StreetShopCartListController {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopCartLayer& cart, std::vector<DeroverShopCartItemData>& entries,
              const CreatorShopVipInfo& info);
    /// An emptied cart hides the banner.
    void Refresh() override;
    /// A recycled row takes the status as it stands before its entry.
    void OnUpdateIndex(IDeroverShopCartListUpdateSubject& subject, int index) override;
    /// The price of one of the good while the status holds.
    int DiscountPriceOf(const DeroverShopItemData& item) const;
    /// Every row, and those made later, take the new prices; the banner shows for a status gained.
    void OnUpdateVipStatus(const CreatorShopVipInfo& info);
    bool IsVip() const { return isVip; }

protected:
    Vec2 CellSize() const override;
    Ref<UiComponent> CreateCell() override;

private:
    void UpdatePackBonus(const CreatorShopVipInfo& info);

    Ref<CreatorShopCartListCell> cellTemplate;
    Ref<CreatorShopPackBonusView> packBonusView;
    std::vector<Ref<CreatorShopCartListCell>> cells;
    /// The template from which the rows are copied.
    Ref<CreatorShopCartListCell> cellInstance;
    Weak<CreatorShopCartLayer> creatorCart;
    bool isVip = false;
};

/// The controls of a creator shop's cart on the creator's gradient: its purchase ends on the creator's thanks card,
/// and its present goes through the creator's present screen.
class CreatorShopCartUIController final : public DeroverShopCartUIController {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopHandler& handler, DeroverShopCartProxy& cartProxy, StreetShopCartLayerBase& layer);

protected:
    Task<> OpenPresent(DeroverShopPurchaseMap purchaseItems) override;
    void OpenThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent) override;

private:
    Ref<Gradation> bgGradation;
    Weak<CreatorShopHandler> handler;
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
    bool IsVip() const;
    /// The shop's handlers, once the cart is initialised.
    const Weak<IGetDeroverShopHandlers>& ShopHandlers() const { return shopHandlers; }
    /// The price of one of the good while the status holds.
    int DiscountPriceOf(const DeroverShopItemData& item) const;

protected:
    void RefreshCartList() override;
    DeroverShopCartUIController& UIController() const override { return *uiController; }
    void InitControls() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void UpdatePriceTotals();

    Ref<CreatorShopCartListController> listController;
    Ref<CreatorShopCartUIController> uiController;
    Weak<IGetDeroverShopHandlers> shopHandlers;
    Ref<CreatorShopPurchasePriceController> priceController;
    Weak<CreatorShopHandler> handler;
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
