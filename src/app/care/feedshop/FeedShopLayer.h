#pragma once

#include "app/care/FoodTabType.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7Image;

/// One product in the food shop's list: its picture, name and description, how many the player holds, its price,
/// when its sale ends, and a buy button.
class FeedShopListLayoutItem : public UiComponent, public Trellis::IListItem {
public:
    using Element = std::function<const FeedShopListItemData*(int index)>;

    void Initialize(Element getElement, Callback<void(const FeedShopListItemData&)> onPurchaseButtonTapped);
    bool UpdateData(int index) override;
    /// Takes the shop's colours of the season: its texts, buy button and dotted line.
    void SetSkin(const PomletSkinSetting& skin);

    void Describe(Fields& fields) override;

private:
    Ref<Text> nameLabel;
    Ref<Text> descriptionLabel;
    Ref<Text> possessionNumberLabel;
    Ref<Text> vereraNumberLabel;
    Ref<Node> limitObjects;
    Ref<Text> endDateLabel;
    Ref<Q7Image> itemImage;
    Ref<Q7Button> purchaseButton;
    Ref<Text> foodStockLabel;
    Ref<Engine::Graphic> foodBuyButtonImage;
    Ref<Text> foodBuyButtonText;
    Ref<Engine::Graphic> foodDotLineImage;
    std::optional<FeedShopListItemData> itemData;
    Element getElement;
    Callback<void(const FeedShopListItemData&)> onPurchaseButtonTapped;
};

/// The recycling list of the food shop's products.
class FeedShopListLayout : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<FeedShopListItemData> items, Callback<void(const FeedShopListItemData&)> onPurchase);
    void UpdateSource(std::vector<FeedShopListItemData> items);
    void ClearSource() { UpdateSource({}); }
    int Count() const { return static_cast<int>(source.size()); }
    /// The cells made from here on take the season's colours.
    void SetSkin(const PomletSkinSetting& skin);

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<FeedShopListLayoutItem> cell;
    std::vector<FeedShopListItemData> source;
    Callback<void(const FeedShopListItemData&)> onPurchaseButtonTapped;
    bool bound = false;
};

/// The food shop: a normal and a special tab over the list of foods for sale.
class FeedShopLayer : public AbstractSubLayer {
public:
    struct Callbacks {
        Callback<void(FoodTabType)> onTabChanged;
        Callback<void(const FeedShopListItemData&)> onPurchase;
        /// Empty where there is no hidden shop.
        Callback<> onYamiShopButtonTapped;
        Callback<> onClose;
    };

    /// Shows the products of the tab at once, through the tab callback. `skin` may be null.
    void Setup(std::vector<FeedShopListItemData> items, FoodTabType tabType, Callbacks callbacks,
               const PomletSkinSetting* skin);
    void UpdateItemDataList(std::vector<FeedShopListItemData> items);
    void SetYamiShopButtunActive(bool active);
    void SetSkin(const PomletSkinSetting& skin);

    FoodTabType SelectedTabType() const { return selectedTabType; }
    void SetSelectedTabType(FoodTabType type) { selectedTabType = type; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<FeedShopListLayout> listLayout;
    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<RectTransform> scroll;
    Ref<RectTransform> footer;
    Ref<Q7Button> yamiShopButton;
    Ref<PomletToggle> normalToggle;
    Ref<PomletToggle> specialToggle;
    Ref<Text> noFoodText;
    // The parts that the season recolours.
    Ref<Engine::Graphic> bgImage;
    Ref<Engine::Graphic> closeButtonImage;
    Ref<Engine::Graphic> closeButtonIcon;
    Ref<Text> titleText;
    Ref<Engine::Graphic> titleImage;
    Ref<Engine::Graphic> subTitleImage;
    Ref<Engine::Graphic> titleLeftIcon;
    Ref<Engine::Graphic> titleRightIcon;
    Ref<Engine::Graphic> footerImage;
    Callbacks callbacks;
    FoodTabType selectedTabType = FoodTabType::Normal;
};

} // namespace Verant::Pomlet
