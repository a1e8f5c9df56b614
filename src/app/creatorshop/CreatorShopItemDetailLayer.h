#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"

#include <optional>
#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;
class CreatorShopHandler;
class DeroverShopCartProxy;
class DeroverShopItemCounter;
class Gradation;
class Q7Button;
class Q7Image;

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

/// What a creator's item sheet tells of its good, as the street's page does, with its picture large over the
/// patterned ground, the set's size beside its name, and the player's own limit.
class CreatorShopItemDetailItemInfoView final : public DeroverShopItemDetailItemInfoView {
public:
    void Describe(Fields& fields) override;
    void Init(const IGetDeroverShopHandlers& shop, DeroverShopItemRef item);
    const std::string& ItemName() const { return Model().ItemData()->name; }

protected:
    void SetThumbnail(const DeroverShopItemData& item) override;

private:
    Ref<Q7Image> thumbnailImage;
    Ref<Engine::Text> limitText;
};

/// The price of a creator's item sheet, the status's beside the full one, and the marks over the buttons that a count
/// of 0 switches off.
class CreatorShopItemDetailPurchaseView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetPrice(const std::string& current, const std::string& base, bool discounted);
    /// Switches the cart, purchase and present buttons with the mark over each.
    void SwitchButtons(bool on, Q7Button& addCart, Q7Button& purchase, Q7Button& present);

private:
    Ref<StreetShopDiscountPriceView> discountPriceView;
    Ref<Node> addCartButtonDisableObject;
    Ref<Node> purchaseButtonDisableObject;
    Ref<Node> presentButtonDisableObject;
};

/// The count and the ways on of a creator's item sheet: into the cart, bought at once after asking, or as a present;
/// from a present, the count to keep. The unit price stays whatever the count; the confirmation shows the total. A
/// count of 0 disables the three ways; unlike the street's sheet, it is checked against nothing in the cart.
class CreatorShopItemDetailPurchaseController final : public UiComponent,
                                                      public IDeroverShopItemCountHandler,
                                                      public IDeroverShopPurchaseResultHandler {
public:
    using ViewMode = DeroverShopItemDetailLayer::ViewMode;
    using CloseType = DeroverShopItemDetailLayer::CloseType;

    void Describe(Fields& fields) override;
    void Init(CreatorShopHandler& shop, Weak<IDeroverShopItemDetailClose> closer, DeroverShopItemRef item,
              std::string itemName, int count, bool discount);
    /// The purchase form shows the cart, purchase and present buttons, the present form the apply button alone.
    void ChangeViewMode(ViewMode mode);
    void UpdateDiscountStatus(bool discount);
    /// The sheet is leaving: nothing is opened from it any more.
    void SetClosing() { closing = true; }
    int PurchaseCount() const { return model ? model->PurchaseCount : 0; }
    void CountUp() override;
    void CountDown() override;

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;

private:
    void ShowPrice();
    void ApplyButtonState();
    void CloseSheet(CloseType type);
    void OnClickPurchase();
    void StartPurchase();
    Task<> OnClickPresent();

    Ref<CreatorShopItemDetailPurchaseView> view;
    Ref<Q7Button> addCartButton;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> presentButton;
    Ref<Q7Button> applyButton;
    Ref<DeroverShopItemCounter> counter;

    Weak<CreatorShopHandler> handler;
    Weak<IDeroverShopItemDetailClose> closer;
    std::string itemName;
    std::optional<DeroverShopItemDetailPurchaseModel> model;
    bool closing = false;
};

/// One good of a creator shop on a sheet of its own, in the creator's colours: its picture and words, how many the
/// player holds, the price for this player and a count. From the shop's goods it puts the count into the cart, buys
/// it after asking, or starts a present; from a present it sets the present's count. The sheet follows the status
/// while it is open.
class CreatorShopItemDetailLayer final : public AbstractSubLayer,
                                         public IDeroverShopItemDetailClose,
                                         public ICreatorShopVipStatusUpdateHandler {
public:
    using ViewMode = DeroverShopItemDetailLayer::ViewMode;
    using CloseType = DeroverShopItemDetailLayer::CloseType;

    void Describe(Fields& fields) override;

    /// The sheet of one of the shop's goods, at a count of 1, with the shop's cart.
    static Task<Ref<CreatorShopItemDetailLayer>> Open(CreatorShopHandler& handler, DeroverShopItemRef item);
    /// The sheet of one of a present's goods, at its count there.
    static Task<Ref<CreatorShopItemDetailLayer>> Open(CreatorShopHandler& handler,
                                                      Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
                                                      DeroverShopItemRef item, int count);

    /// Leaves the sheet, having done what the way of leaving asks.
    void Close(CloseType type) override;
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    int PurchaseCount() const;
    ViewMode Mode() const { return mode; }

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

    Ref<CreatorShopItemDetailUIController> uiController;
    Ref<CreatorShopItemDetailItemInfoView> itemInfoView;
    Ref<CreatorShopItemDetailPurchaseController> purchaseController;

    Weak<CreatorShopHandler> handler;
    Weak<IDeroverShopItemDetailCloseHandler> closeHandler;
    DeroverShopCartProxy* cartProxy = nullptr;
    DeroverShopItemRef item;
    ViewMode mode = ViewMode::Info;
    bool closing = false;
};

} // namespace Verant::Pomlet
