#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class SeasonalTargetManager;

class DeroverShopItemCounter;
class DeroverShopPriceTextController;
class Q7Button;
class Q7Image;

/// The cart's button on the shop's main screen, with the badge of how many pieces the cart holds.
class DeroverShopCartButtonController : public UiComponent, public IDeroverShopCartCounter {
public:
    static constexpr const char* TriggerName = "AddCartTrigger";

    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy);
    void SetCount(std::int64_t count, bool isAnimation) override;

protected:
    /// Opens the cart of this kind of shop.
    virtual Task<> OnClick();
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

private:
    Ref<Q7Button> button;
    Ref<Node> badgeObject;
    Ref<Engine::Text> count;
    Ref<Engine::Animator> animator;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
};

class DeroverShopCartLayer;

/// One good of the cart with its counter and its delete button.
class DeroverShopCartListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(DeroverShopCartLayer& observer);
    void Apply(DeroverShopCartItemData& entry);
    void UpdateStock();
    const std::string& ProductId() const { return productId; }

private:
    void CountUp();
    void CountDown();
    void Refresh();

    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> priceText;
    Ref<Engine::Text> stockText;
    Ref<DeroverShopItemCounter> counter;
    Ref<Q7Button> deleteButton;
    Weak<DeroverShopCartLayer> observer;
    std::string productId;
    std::string shownThumb;
};

/// The cart of a street shop's visit: its goods with their counts, the total against the player's GP, and the way to
/// buy them all, for the player or as a present. Each kind of shop draws its own rows and totals, and opens its own
/// present screen and thanks card.
class StreetShopCartLayerBase : public AbstractSubLayer,
                                public IDeroverShopStockUpdate,
                                public IDeroverShopPurchaseResultHandler,
                                public IDeroverShopPresentCloseHandler {
public:
    void Describe(Fields& fields) override;

    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy);

    /// Counts or entries changed.
    virtual void OnUpdateCart();
    /// Asks before taking the good out of the cart.
    void AskDeleteItem(const DeroverShopItemData& item);
    void DeleteItem(const DeroverShopItemData& item);
    void ClearItem();
    /// The present screen closed with these counts.
    void OnClosePresent(const DeroverShopPurchaseMap& items) override;
    /// A cart that follows no polls shows what it had.
    void UpdateStock() override {}

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;

    std::int64_t TotalPrice() const { return totalPrice; }
    DeroverShopCartItemData* TryGetEntry(const std::string& productId) const;

protected:
    /// One row for each entry, in the cart's order.
    virtual void RefreshCartList() = 0;
    virtual Task<> OpenPresent(DeroverShopPurchaseMap purchaseItems) = 0;
    virtual void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent) = 0;

    DeroverShopCartInfo& Cart() const { return cartProxy->Cart(); }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }
    Node& ListParent() const { return *listParent; }

    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void UpdateView();
    void UpdateButtonActive();
    Task<> OnClickPurchase();
    Task<> OnClickPresent();
    Task<> OnClickClear();
    Task<> AskDeleteItemFlow(std::string productId);
    void StartPurchase();

    Ref<Node> bg;
    Ref<SeasonalTargetManager> seasonalManager;
    Ref<Node> body;
    Ref<Node> footer;
    Ref<Engine::Text> emptyText;
    Ref<Node> listParent;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> clearCartButton;
    Ref<Q7Button> purchaseButton;
    Ref<Node> purchaseButtonDisabled;
    Ref<Q7Button> presentButton;
    Ref<Node> presentButtonDisabled;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
    std::int64_t totalPrice = 0;
    bool isPresent = false;
};

/// The cart of the park's shopkeeper: it follows the stock polls while it is open.
class DeroverShopCartLayer final : public StreetShopCartLayerBase {
public:
    void Describe(Fields& fields) override;

    /// The cart of the shop's main screen.
    static Task<Ref<DeroverShopCartLayer>> Open(Weak<IGetDeroverShopHandlers> handlers);
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy);

    void OnUpdateCart() override;
    void UpdateStock() override;

protected:
    void RefreshCartList() override;
    Task<> OpenPresent(DeroverShopPurchaseMap purchaseItems) override;
    void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent) override;

private:
    Ref<DeroverShopCartListCell> cellTemplate;
    Ref<DeroverShopPriceTextController> priceController;
    std::vector<Ref<DeroverShopCartListCell>> cells;
};

} // namespace Verant::Pomlet
