#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerVisible.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>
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

/// What a cart row shows of its entry: the good, how many of it, its price and its stock. The entry is looked up in
/// the cart's list at each use, as entries move when others go; a row whose good left the cart has none.
class DeroverShopCartListCellModel : public StreetShopPurchasableItemModel {
public:
    /// The cart's entries, among which the row finds its own.
    void SetEntries(const std::vector<DeroverShopCartItemData>& list) { entries = &list; }
    void SetData(const DeroverShopCartItemData& entry) { productId = entry.itemData->productId; }
    void Reset() { productId.clear(); }
    DeroverShopCartItemData* Data() const;
    /// Only while `Data` has the entry.
    const DeroverShopItemData& ItemData() const override { return *Data()->itemData; }
    int Count() const override { return Data()->purchaseCount; }

private:
    const std::vector<DeroverShopCartItemData>* entries = nullptr;
    std::string productId;
};

/// Names a recycled cart row after the good that it shows, or hides it when it shows none; tells whether it shows one.
bool ShowCartRow(Node& row, const DeroverShopCartItemData* entry);

/// The rows of a cart, one for each entry in the cart's order, in a recycling list: only the rows in sight exist,
/// and a row that leaves it shows another entry. A row asks here before its good leaves the cart, and tells the
/// cart through here that its count changed.
class StreetShopCartListController : public Trellis::LayoutGroupScrollRect, public IDeroverShopCartListUpdateObserver {
public:
    /// Lays the list out over the cart's entries; the list follows them through `Refresh`.
    void Init(Weak<IGetDeroverShopHandlers> handlers, std::vector<DeroverShopCartItemData>& items,
              Weak<IDeroverShopCartItemOperator> cartItemOperator);
    /// Asks before taking the good out of the cart.
    void DeleteItem(const DeroverShopItemData& item) override;
    /// A row's count changed.
    void OnUpdateCart() override;
    /// Lays the list out again for the entries that the cart holds now.
    virtual void Refresh();
    /// Hands a row the entry at `index`, or lets it go past the end.
    void OnUpdateIndex(IDeroverShopCartListUpdateSubject& subject, int index) override;

protected:
    /// One row's size, that of the row template.
    virtual Vec2 CellSize() const = 0;
    virtual Ref<UiComponent> CreateCell() = 0;
    const std::vector<DeroverShopCartItemData>& Items() const { return *items; }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

private:
    Task<> DeleteItemFlow(std::string productId);

    std::vector<DeroverShopCartItemData>* items = nullptr;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopCartItemOperator> cartItemOperator;
};

/// One good of the cart with its counter and its delete button. The list recycles it for whichever entry comes into
/// sight.
class DeroverShopCartListCell final : public DeroverShopPurchasableListCellBase<DeroverShopCartListCellModel>,
                                      public Trellis::IListItem,
                                      public IDeroverShopCartListUpdateSubject,
                                      public IDeroverShopItemCountHandler {
public:
    void Describe(Fields& fields) override;
    void Init(IDeroverShopCartListUpdateObserver& observer, const std::vector<DeroverShopCartItemData>& entries);
    bool UpdateData(int index) override;
    void Apply(DeroverShopCartItemData& entry) override;
    void CountUp() override;
    void CountDown() override;

protected:
    bool HasModel() const override { return model.Data() != nullptr; }

private:
    void OnClickDelete();

    Ref<Q7Button> deleteButton;
    Weak<IDeroverShopCartListUpdateObserver> observer;
};

/// The rows of the shopkeeper's cart, which follow the stock polls.
class DeroverShopCartListController final : public StreetShopCartListController {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, std::vector<DeroverShopCartItemData>& items,
              Weak<IDeroverShopCartItemOperator> cartItemOperator);
    /// Every row made so far draws its entry anew.
    void UpdateStock();

protected:
    Vec2 CellSize() const override;
    Ref<UiComponent> CreateCell() override;

private:
    Ref<DeroverShopCartListCell> cellTemplate;
    std::vector<Ref<DeroverShopCartListCell>> cells;
    /// The template in the season's look, from which the rows are copied.
    Ref<DeroverShopCartListCell> cellInstance;
};

/// What the cart's controls go by: the total that the order costs, and whether the last checkout went to a present.
class DeroverShopCartUIModel {
public:
    explicit DeroverShopCartUIModel(DeroverShopCartProxy& cartProxy) : cartProxy(&cartProxy) {}

    /// Entries at 0 still count.
    bool IsEmpty() const { return cartProxy->Cart().IsEmpty(); }
    /// The cart's total at full prices.
    void UpdateTotalPrice();
    std::int64_t TotalPrice() const { return totalPrice; }
    /// Nothing to pay, or more than one order can pay, cannot be checked out.
    bool CanCheckOut() const { return totalPrice >= 1 && totalPrice <= DeroverShopMostTotal; }
    bool IsPresent() const { return isPresent; }
    void SetPresent(bool value) { isPresent = value; }

private:
    DeroverShopCartProxy* cartProxy;
    std::int64_t totalPrice = 0;
    bool isPresent = false;
};

/// The controls of a cart: the list or the word that it is empty, the way out, emptying it, and buying it all for the
/// player or as a present. Each kind of shop opens its own present screen and thanks card.
class DeroverShopCartUIController : public UiComponent, public IDeroverShopPurchaseResultHandler {
public:
    void Describe(Fields& fields) override;
    /// The screen that the controls close, the one that empties the cart, and the one that takes the counts back
    /// from a present screen.
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy, Weak<ILayerVisible> layerVisible,
              Weak<IDeroverShopCartItemClear> cartItemClear, Weak<IDeroverShopPresentCloseHandler> onClosePresent);

    /// Counts or entries changed: the total, what shows and what may be pressed follow.
    void OnUpdateCart();
    /// The ground, which the screen spreads over the safe area, and the footer, down to its bottom edge.
    Node& ExpandTarget() const { return *bg; }
    Node& ExpandBottomTarget() const { return *footer; }
    const DeroverShopCartUIModel& Model() const { return *model; }

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;

protected:
    virtual Task<> OpenPresent(DeroverShopPurchaseMap purchaseItems);
    virtual void OpenThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent);

    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }
    const Weak<IDeroverShopPresentCloseHandler>& OnClosePresentHandler() const { return onClosePresent; }

private:
    void UpdateView();
    void UpdateButtonActive();
    Task<> OnClickClear();
    Task<> OnClickPurchase();
    Task<> OnClickPresent();
    void StartPurchase();

    Ref<Node> bg;
    Ref<Node> body;
    Ref<Node> footer;
    Ref<Engine::Text> emptyText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> clearCartButton;
    Ref<Q7Button> purchaseButton;
    Ref<Node> purchaseButtonDisabled;
    Ref<Q7Button> presentButton;
    Ref<Node> presentButtonDisabled;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
    Weak<ILayerVisible> layerVisible;
    Weak<IDeroverShopCartItemClear> cartItemClear;
    Weak<IDeroverShopPresentCloseHandler> onClosePresent;
    std::optional<DeroverShopCartUIModel> model;
};

/// The cart of a street shop's visit: its goods with their counts, the total against the player's GP, and the way to
/// buy them all through its controls. Each kind of shop draws its own rows, totals and controls.
class StreetShopCartLayerBase : public AbstractSubLayer,
                                public IDeroverShopCartItemOperator,
                                public IDeroverShopStockUpdate,
                                public IDeroverShopPresentCloseHandler,
                                public ILayerVisible {
public:
    void Describe(Fields& fields) override;

    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy);

    /// Counts or entries changed.
    void OnUpdateCart() override;
    void DeleteItem(const DeroverShopItemData& item) override;
    void ClearItem() override;
    void CloseLayer() override { Close(); }
    /// The present screen closed with these counts.
    void OnClosePresent(const DeroverShopPurchaseMap& items) override;
    /// A cart that follows no polls shows what it had.
    void UpdateStock(const DeroverShopStockMap& /*stocks*/) override {}

    std::int64_t TotalPrice() const { return UIController().Model().TotalPrice(); }

protected:
    /// One row for each entry, in the cart's order.
    virtual void RefreshCartList() = 0;
    virtual DeroverShopCartUIController& UIController() const = 0;
    /// Wires the controls once the rows are laid out.
    virtual void InitControls();

    DeroverShopCartInfo& Cart() const { return cartProxy->Cart(); }
    DeroverShopCartProxy& CartProxy() const { return *cartProxy; }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<SeasonalTargetManager> seasonalManager;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartProxy* cartProxy = nullptr;
};

/// The cart of the park's shopkeeper: it follows the stock polls while it is open.
class DeroverShopCartLayer final : public StreetShopCartLayerBase {
public:
    void Describe(Fields& fields) override;

    /// The cart of the shop's main screen.
    static Task<Ref<DeroverShopCartLayer>> Open(Weak<IGetDeroverShopHandlers> handlers);
    void Init(Weak<IGetDeroverShopHandlers> handlers, DeroverShopCartProxy& cartProxy);

    void OnUpdateCart() override;
    /// The rows show the goods' new stock, which the main screen has written.
    void UpdateStock(const DeroverShopStockMap& stocks) override;

protected:
    void RefreshCartList() override;
    DeroverShopCartUIController& UIController() const override { return *uiController; }

private:
    Ref<DeroverShopCartListController> listController;
    Ref<DeroverShopCartUIController> uiController;
    Ref<DeroverShopPriceTextController> priceController;
};

} // namespace Verant::Pomlet
