/*
 * Declares the creature shop's layer, its recycling list and the row that the list repeats. A row
 * splits its drawing between a picture-and-text controller and a price controller; both have Bind,
 * called once for the buttons, and Show, called for each item the row takes on. Callbacks run the
 * other way, from the row's buttons through YamiPomletRowCallbacks to the layer and on to its
 * caller.
 */
#pragma once

#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopPage.h"
#include "framework/list/IListItem.h"

#include <functional>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class YamiShopItemTags;
class YamiShopNewsListItem;

/// What the creature rows report.
struct YamiPomletRowCallbacks {
    // Each callback may be left empty: the rows test it before the call. This one carries taps on
    // the picture as well as on the purchase button.
    Callback<void(Ref<YamiShopPomletItemData>)> onPurchaseButtonTapped;
    Callback<void(Ref<YamiShopPomletItemData>)> onReviewButtonTapped;
    // It carries no item, as it closes the shop and concerns no single creature.
    Callback<> onCloseButtonTapped;
};

/// A creature row's picture, name, tags and reviews, and under the last row the way back.
class YamiPomletShopListLayoutItemUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    // Call it before the first tap can come, and once is enough: `shown` has to return the row's
    // current item, or an empty reference if there is none.
    void Bind(const Callback<Ref<YamiShopPomletItemData>()>& shown, const YamiPomletRowCallbacks& callbacks);
    void Show(const YamiShopPomletItemData& pomlet);

private:
    Ref<Q7Image> pomletThumbnail;
    Ref<Q7Button> pomletThumbnailButton;
    Ref<Node> soldOutObject;
    Ref<YamiShopItemTags> tags;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> descriptionText;
    Ref<Q7Button> reviewButton;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Node> yamiPomletExitObject;
    Ref<Q7Button> yamiPomletExitButton;
    // Id of the creature whose picture was last requested; empty until the first Show.
    std::string shownThumbnail;
};

/// A creature row's price, stock and what the player has of the species.
class YamiPomletShopListLayoutItemPriceController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Bind(const Callback<Ref<YamiShopPomletItemData>()>& shown, const YamiPomletRowCallbacks& callbacks);
    void Show(const YamiShopPomletItemData& pomlet);

private:
    Ref<Engine::Text> priceText;
    Ref<Graphic> priceTextDiscountLine;
    Ref<Node> discountObject;
    Ref<Engine::Text> discountPriceText;
    Ref<Engine::Text> stockText;
    Ref<Engine::Text> stockSuffixText;
    Ref<Engine::Text> lowStockText;
    Ref<Engine::Text> havingCountText;
    Ref<Q7Button> purchaseButton;
    // Shown when nothing more can be bought, be it for lack of stock or because of the purchase
    // limit.
    Ref<Q7Button> purchaseDisableButton;
    Ref<Engine::Text> purchaseButtonText;
};

/// One creature of the list.
class YamiPomletShopListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = std::function<Ref<YamiShopPomletItemData>(int)>;

    void Describe(Fields& fields) override;
    // Has to come before UpdateData, which finds no item without `element`.
    void Setup(GetElement element, const YamiPomletRowCallbacks& callbacks);
    // Returns false if there is no item for the index; the row is then left as it was.
    bool UpdateData(int index) override;

private:
    Ref<YamiPomletShopListLayoutItemUIController> uiController;
    Ref<YamiPomletShopListLayoutItemPriceController> priceController;
    GetElement getElement;
    // The item on show, shared with the shop's data and read by the button handlers when tapped.
    Ref<YamiShopPomletItemData> data;
};

/// The recycling list of the creatures on sale.
class YamiPomletShopItemListLayout final
    : public YamiShopRows<YamiPomletShopListLayoutItem, YamiShopPomletItemData, YamiPomletRowCallbacks> {};

/// The creature shop behind the hidden shop: its news and the creatures on sale, or its empty page. Every way of
/// closing it tells `onClose`, which brings the shop's music back.
class YamiPomletShopLayer final : public YamiShopPage<YamiPomletShopItemListLayout> {
public:
    // For a shop with creatures on sale; Setup copies what it needs, so the struct may be a
    // temporary.
    struct Callbacks {
        Callback<void(std::string)> onNewsTapped;
        Callback<void(Ref<YamiShopPomletItemData>)> onPurchaseButtonTapped;
        Callback<void(Ref<YamiShopPomletItemData>)> onReviewTapped;
        Callback<> onHelpButtonTapped;
        Callback<> onStorageButtonTapped;
        Callback<> onClose;
    };
    // For the empty page: it has no news or items to report, but a button of its own for what is
    // missing.
    struct ClosedCallbacks {
        Callback<> onMissingButtonTapped;
        Callback<> onHelpButtonTapped;
        Callback<> onStorageButtonTapped;
        Callback<> onClose;
    };

    void Describe(Fields& fields) override;
    void Setup(std::vector<Ref<YamiShopPomletItemData>> pomlets, const std::vector<YamiShopNewsData>& news,
               const Callbacks& callbacks);
    void SetupForClosed(const ClosedCallbacks& callbacks, const std::string& notFound);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN_YAMIPOMLET; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT_YAMIPOMLET; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    // Dereferenced without a check, so the field must be bound before the page asks for it.
    Node& OtherShop() const override { return *yamiPomletExitObject; }

private:
    Ref<Q7Button> openStorageButton;
    Ref<Node> yamiPomletExitObject;
    Ref<Q7Button> yamiPomletExitButton;
    Ref<Node> saleAnimationObject;
    Ref<Node> saleCautionObject;

    // Kept here because the storage button belongs to this page; the handler set in OnOpen reads
    // it.
    Callback<> onStorageButtonTapped;
};

} // namespace Verant::Pomlet
