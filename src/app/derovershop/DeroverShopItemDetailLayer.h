#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopWishButton.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"

#include <optional>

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
class Q7Button;
class Q7Image;

class IDeroverShopItemDetailCloseHandler;

/// The shop's page of one good: what it is, how many the player holds and wears, its wishes, and by the way it was
/// opened where it is sold, or a counter with the ways to buy it, or a counter to change a present's count.
class DeroverShopItemDetailLayer final : public AbstractSubLayer,
                                         public IDeroverShopStockUpdate,
                                         public IDeroverShopPurchaseResultHandler,
                                         public IDeroverShopItemCountHandler {
public:
    enum class ViewMode { Info = 0, Purchase = 1, Present = 2 };
    enum class CloseType { None = 0, Apply = 1, AddCart = 2, Purchase = 3, Present = 4 };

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
    static Task<> OpenSoldOutPopup(Ref<ILayerHandler> layers);

    void Init(Arguments arguments, const ::wishlist::ItemDetailInfo& record);
    /// Closes, telling the opener how and with which count, unless it is closed without a result.
    void Close(CloseType type);
    void UpdateStock(const DeroverShopStockMap& stocks) override;

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;

    int PurchaseCount() const { return purchaseCount; }
    std::int64_t TotalPrice() const;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnClose(CloseMode mode) override;

private:
    void SetupItemView();
    void SetupPurchase(bool isPurchase);
    void SetupShopInfo(const ::wishlist::ItemDetailInfo& record);
    void CountUp() override;
    void CountDown() override;
    void UpdatePurchaseView();
    void CopyText(const std::string& text);
    Task<> OnClickPurchase();
    Task<> OnClickPresent();

    // The item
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
    // The buttons
    Ref<Q7Button> closeButton;
    Ref<Q7Button> copyButton;
    Ref<DeroverShopWishButton> wishButton;
    // The ways to buy
    Ref<Node> purchaseContainer;
    Ref<Node> applyContainer;
    Ref<Node> shopInfoContainer;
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
    // Where it is sold
    Ref<Engine::Text> shopName;
    Ref<Engine::Text> shopPeriodText;
    Ref<Q7Button> shopCopyButton;

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopItemDetailCloseHandler> closeHandler;
    DeroverShopCartProxy* cartProxy = nullptr;
    DeroverShopItemRef itemData;
    ViewMode mode = ViewMode::Info;
    int purchaseCount = 0;
    bool registered = false;
    bool closing = false;
};

/// Told how an item's page was left, and with which count; never when it was closed without a result.
class IDeroverShopItemDetailCloseHandler {
public:
    virtual ~IDeroverShopItemDetailCloseHandler() = default;
    virtual void OnItemDetailClose(const DeroverShopItemData& item, int count,
                                   DeroverShopItemDetailLayer::CloseType type) = 0;
};

} // namespace Verant::Pomlet
