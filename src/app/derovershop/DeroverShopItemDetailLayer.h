#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopWishButton.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace wishlist {
class ItemDetailInfo;
} // namespace wishlist

namespace Verant::Pomlet {

class DeroverShopCartProxy;
class DeroverShopItemCounter;
class DeroverShopPriceTextController;
class INetworkHandler;
class ItemCategorySpriteHolder;
class ItemRaritySpriteHolder;
class MasterHandler;
class Q7Button;
class Q7Image;
class SeasonalTargetManager;
struct ShopDetailInfo;

/// How a good's page was opened: where the good is sold; with a counter and the ways to buy it; or with a counter
/// that sets a present's count.
enum class DeroverShopItemDetailViewMode { Info = 0, Purchase = 1, Present = 2 };
/// How a good's page was left: without a result, with a present's count, into the cart, bought, or on to a present.
enum class DeroverShopItemDetailCloseType { None = 0, Apply = 1, AddCart = 2, Purchase = 3, Present = 4 };

/// A good's page, as its own controls close it, saying how it is left.
class IDeroverShopItemDetailClose {
public:
    virtual ~IDeroverShopItemDetailClose() = default;
    virtual void Close(DeroverShopItemDetailCloseType type) = 0;
};

/// Told how a good's page was left, and with which count; never when it was closed without a result.
class IDeroverShopItemDetailCloseHandler {
public:
    virtual ~IDeroverShopItemDetailCloseHandler() = default;
    virtual void OnItemDetailClose(const DeroverShopItemData& item, int count, DeroverShopItemDetailCloseType type) = 0;
};

/// What a good's page tells of it: the master's words, how many the player holds, and how many of the player's
/// creatures wear it.
class DeroverShopItemDetailItemInfoViewModel {
public:
    /// Without a user model the player holds none.
    DeroverShopItemDetailItemInfoViewModel(const MasterHandler& master, const IUserModel* userModel,
                                           DeroverShopItemRef item);

    const DeroverShopItemRef& ItemData() const { return itemData; }
    const std::string& Description() const { return description; }
    int UserStockCount() const { return userStockCount; }
    /// For creature fashion, the worn entries over all the player's creatures; -1 for anything else.
    int UserUsedCount() const { return userUsedCount; }
    std::string ItemTypeName() const;

private:
    DeroverShopItemRef itemData;
    std::string description;
    int userStockCount = 0;
    int userUsedCount = -1;
};

/// The good itself: its picture, name, kind, rarity and category marks, words, and what the player holds and wears.
class DeroverShopItemDetailItemInfoView : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const MasterHandler& master, const IUserModel* userModel, DeroverShopItemRef item);
    const DeroverShopItemDetailItemInfoViewModel& Model() const { return *model; }

protected:
    virtual void SetThumbnail(const DeroverShopItemData& item);
    Engine::Text& ItemNameText() const { return *itemName; }

private:
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> userStockCount;
    Ref<Engine::Text> userUsedCount;
    Ref<Engine::Text> description;
    Ref<Engine::Image> rarityIcon;
    Ref<Engine::Image> categoryIcon;
    Ref<Engine::Text> itemTypeText;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    std::optional<DeroverShopItemDetailItemInfoViewModel> model;
};

/// Where the good is sold, and for how long; the shop's name is copied at a tap.
class DeroverShopItemDetailShopInfoView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// A record that names no sale shows the street shop's own name and no period.
    void Init(ILayerHandler& layers, const ShopDetailInfo& sale, const std::string& streetShopName);

private:
    Ref<Engine::Text> shopName;
    Ref<Engine::Text> shopPeriodText;
    Ref<Q7Button> copyButton;
    ILayerHandler* layers = nullptr;
    std::string shownName;
};

/// The page's own buttons: the close, the copy of the good's name, and its wish.
class DeroverShopItemDetailButtonController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(ILayerHandler& layers, IUserModel& userModel, Weak<IDeroverShopItemDetailClose> closer,
              Weak<IDeroverShopWishUpdateHandler> wishUpdateHandler, std::string itemName, const std::string& itemId,
              int wishCount);

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> copyButton;
    Ref<DeroverShopWishButton> wishButton;
    ILayerHandler* layers = nullptr;
    Weak<IDeroverShopItemDetailClose> closer;
    std::string itemName;
};

/// The count on a good's page and what it costs.
class DeroverShopItemDetailPurchaseModel {
public:
    DeroverShopItemDetailPurchaseModel(DeroverShopItemRef item, int count, bool isDiscount);

    /// The unit price, the discount's while it applies, times the count; in 64 bits, so no count overflows it.
    std::int64_t TotalPrice() const;
    bool IsZero() const { return PurchaseCount == 0; }
    /// The good at the count, as a purchase or a present takes it.
    DeroverShopPurchaseMap Order() const;

    DeroverShopItemRef ItemData;
    int PurchaseCount = 0;
    bool IsDiscount = false;
};

/// The counter, the price, the stock and the player's limit, with the ways on: into the cart, bought now after
/// asking, on to a present, or, from a present, the count to keep.
class DeroverShopItemDetailPurchaseController final : public UiComponent,
                                                      public IDeroverShopItemCountHandler,
                                                      public IDeroverShopPurchaseResultHandler {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, Weak<IDeroverShopItemDetailClose> closer,
              DeroverShopCartProxy* cartProxy, DeroverShopItemRef item, int count, bool isPurchase);
    /// Plus: stopped, with the limit's balloon, where the player's own limit is reached with what the cart holds.
    void CountUp() override;
    void CountDown() override;
    /// The stock polls have counted the good anew.
    void UpdateStockText();
    const DeroverShopItemDetailPurchaseModel& Model() const { return *model; }

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;

    /// The notice that nothing of an order was left.
    static Task<> OpenSoldOutPopup(Ref<ILayerHandler> layers);

private:
    void SetupTexts();
    void UpdateButtonState();
    void UpdateView();
    void CloseWith(DeroverShopItemDetailCloseType type);
    Task<> OnClickPurchase();
    Task<> OnClickPresent();

    Ref<DeroverShopPriceTextController> priceController;
    Ref<Engine::Text> stock;
    Ref<Node> stockRoot;
    Ref<Engine::Text> purchaseLimit;
    Ref<Q7Button> addCartButton;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> presentButton;
    Ref<Q7Button> applyButton;
    Ref<Node> addCartButtonContainer;
    Ref<Node> purchaseButtonContainer;
    Ref<Node> addCartButtonDisableObject;
    Ref<Node> purchaseButtonDisableObject;
    Ref<Node> presentButtonDisableObject;
    Ref<DeroverShopItemCounter> counter;

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopItemDetailClose> closer;
    DeroverShopCartProxy* cartProxy = nullptr;
    std::optional<DeroverShopItemDetailPurchaseModel> model;
};

/// The shop's page of one good: what it is, how many the player holds and wears, its wishes, and by the way it was
/// opened where it is sold, or a counter with the ways to buy it, or a counter to change a present's count.
class DeroverShopItemDetailLayer final : public AbstractSubLayer,
                                         public IDeroverShopItemDetailClose,
                                         public IDeroverShopStockUpdate {
public:
    using ViewMode = DeroverShopItemDetailViewMode;
    using CloseType = DeroverShopItemDetailCloseType;

    struct Arguments {
        Weak<IGetDeroverShopHandlers> handlers;
        Weak<IDeroverShopItemDetailCloseHandler> closeHandler;
        Weak<IDeroverShopWishUpdateHandler> wishUpdateHandler;
        DeroverShopItemRef itemData;
        int purchaseCount = 0;
        DeroverShopCartProxy* cartProxy = nullptr;
        ViewMode mode = ViewMode::Info;
    };

    void Describe(Fields& fields) override;

    /// Opens once the item's record has come; none when it could not be had, which the player has been told.
    static Task<Ref<DeroverShopItemDetailLayer>> Open(Arguments arguments);
    static Task<Ref<const ::wishlist::ItemDetailInfo>> LoadItemDetailInfo(Ref<INetworkHandler> network,
                                                                          std::string itemId);

    void Init(const Arguments& arguments, const ::wishlist::ItemDetailInfo& record);
    /// Closes, telling the opener how and with which count, unless it is closed without a result.
    void Close(CloseType type) override;
    void UpdateStock(const DeroverShopStockMap& stocks) override;

    /// The counter's count; 0 on a page without one.
    int PurchaseCount() const;
    std::int64_t TotalPrice() const;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnClose(CloseMode mode) override;

private:
    void SetupViewMode();
    bool HasPurchase() const;

    Ref<DeroverShopItemDetailItemInfoView> itemView;
    Ref<DeroverShopItemDetailButtonController> buttonController;
    Ref<DeroverShopItemDetailPurchaseController> purchaseController;
    Ref<DeroverShopItemDetailShopInfoView> shopView;
    Ref<Node> purchaseContainer;
    Ref<Node> applyContainer;
    Ref<Node> shopInfoContainer;
    Ref<SeasonalTargetManager> seasonalManager;

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopItemDetailCloseHandler> closeHandler;
    DeroverShopCartProxy* cartProxy = nullptr;
    DeroverShopItemRef itemData;
    ViewMode mode = ViewMode::Info;
    bool registered = false;
    bool closing = false;
};

} // namespace Verant::Pomlet
