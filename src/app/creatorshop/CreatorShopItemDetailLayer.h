#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"

#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;
class CreatorShopHandler;
class DeroverShopCartProxy;
class Gradation;
class Q7Button;
class Q7Image;

/// A sheet that the item-detail controls close, saying how it is left.
class IDeroverShopItemDetailClose {
public:
    virtual ~IDeroverShopItemDetailClose() = default;
    virtual void Close(DeroverShopItemDetailLayer::CloseType type) = 0;
};

/// The ground of a creator's item sheet in the creator's colours: a gradient from the theme's top colour to its
/// bottom one, a patterned panel behind the picture in the item sheet's line colour, and the close button, which
/// leaves the sheet without a result.
class CreatorShopItemDetailUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IDeroverShopItemDetailClose> closer, const CreatorShopColorSettings& colors);
    /// The sheet's ground, which the sheet stretches over the bottom safe area.
    const Engine::Graphic& Background() const { return *bg; }

private:
    Ref<Engine::Graphic> bg;
    Ref<Q7Button> closeButton;
    Ref<Gradation> bgGradation;
    Ref<Engine::Graphic> grid;
    Weak<IDeroverShopItemDetailClose> closer;
};

/// One good of a creator shop on a page of its own, in the creator's colours: its picture and words, how many the
/// player holds, the price for this player and a count. From the shop's goods it puts the count into the cart, buys
/// it after asking, or starts a present; from a present it sets the present's count. The page follows the status
/// while it is open.
class CreatorShopItemDetailLayer final : public AbstractSubLayer,
                                         public IDeroverShopItemDetailClose,
                                         public ICreatorShopVipStatusUpdateHandler,
                                         public IDeroverShopPurchaseResultHandler {
public:
    using ViewMode = DeroverShopItemDetailLayer::ViewMode;
    using CloseType = DeroverShopItemDetailLayer::CloseType;

    void Describe(Fields& fields) override;

    /// The page of one of the shop's goods, at a count of 1, with the shop's cart.
    static Task<Ref<CreatorShopItemDetailLayer>> Open(CreatorShopHandler& handler, DeroverShopItemRef item);
    /// The page of one of a present's goods, at its count there.
    static Task<Ref<CreatorShopItemDetailLayer>> Open(CreatorShopHandler& handler,
                                                      Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
                                                      DeroverShopItemRef item, int count);

    /// Leaves the page, having done what the way of leaving asks.
    void Close(CloseType type) override;
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;
    int PurchaseCount() const { return count; }
    ViewMode Mode() const { return mode; }
    void CountUp();
    void CountDown();

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    static Task<Ref<CreatorShopItemDetailLayer>> Add(CreatorShopHandler& handler);
    void Init(CreatorShopHandler& handler, Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
              DeroverShopCartProxy* cartProxy, DeroverShopItemRef item, int count, ViewMode mode);
    void ChangeViewMode(ViewMode viewMode);
    void ShowPrice();
    void ApplyButtonState();
    DeroverShopPurchaseMap Order() const;
    void OnClickPurchase();
    Task<> OnClickPresent();
    void StartPurchase();

    Ref<CreatorShopItemDetailUIController> uiController;
    Ref<Q7Image> thumbnailImage;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> descriptionText;
    Ref<Engine::Text> ownedText;
    Ref<Engine::Text> limitText;
    Ref<StreetShopDiscountPriceView> discountPriceView;
    Ref<Engine::Text> countText;
    Ref<Q7Button> countUpButton;
    Ref<Q7Button> countDownButton;
    Ref<Q7Button> addCartButton;
    Ref<Node> addCartButtonDisableObject;
    Ref<Q7Button> purchaseButton;
    Ref<Node> purchaseButtonDisableObject;
    Ref<Q7Button> presentButton;
    Ref<Node> presentButtonDisableObject;
    Ref<Q7Button> applyButton;

    Weak<CreatorShopHandler> handler;
    Weak<IDeroverShopItemDetailCloseHandler> closeHandler;
    DeroverShopCartProxy* cartProxy = nullptr;
    DeroverShopItemRef item;
    std::string itemName;
    int count = 1;
    ViewMode mode = ViewMode::Info;
    bool closing = false;
};

} // namespace Verant::Pomlet
