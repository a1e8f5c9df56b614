#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/luckybag/LuckyBagLayoutData.h"
#include "app/shop/theme/ShopBannerItem.h"
#include "app/shopmodel/DisplayParam.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace item_enum {
enum ItemCategory : int;
}
namespace luckybag {
class StockInfo;
}
namespace Engine {
class Graphic;
class ScrollSnap;
class ScrollView;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class DressupPomletChangePanel;
class ISoundHandler;
class LuckyBagLayer;
class LuckyBagPreviewFixedItem;
class LuckyBagProductItem;
class PomletProperty;
class PomletToggle;
class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;
class ShopItemListLayout;
struct PomletSkinSetting;
struct ShopTryOnSwitches;

/// One page of the lucky-bag shop's banners. A tap shows its picture large.
class LuckyBagBannerItem final : public ShopBannerItem {
public:
    void Describe(Fields& fields) override;

protected:
    void OnTap(int index) override;

private:
    Weak<LuckyBagLayer> luckyBagLayer;
};

/// What the try-on stage behind the screen answers.
struct LuckyBagTryDelegate {
    Callback<void(::item_enum::ItemCategory)> onSelectTab;
    Callback<void(int displayId, const std::string& itemId)> onSelectItem;
    Callback<bool(int displayId, const std::string& itemId)> isEquipped;
    Callback<> onSwitchBg;
    Callback<> resetBg;
    Callback<> onShowUi;
    Callback<void(int bannerIndex)> onSelectImage;
    Callback<void(const PomletProperty&)> onSelectPmolet;
    Callback<> onResetPomlet;
    Callback<> onUndoPomlet;
    Callback<> onOpenStorage;
    Callback<void(bool isOn)> homOn;
    Callback<void(bool isOn)> pomletOn;
};

/// What the shop's own buttons ask of the scene.
struct LuckyBagShopDelegate {
    Callback<void(const ProductLayoutInfo&)> onBuy;
    Callback<> onTry;
    Callback<> onRatio;
    Callback<> onReload;
    Callback<> onClose;
    Callback<> onHelp;
    Callback<void(const LuckyBagLayoutData&)> guarantee;
};

/// The lucky-bag shop: its closing date, its banners, a cell for each bag with its price, stock and bought stamp,
/// the chosen bag's preview with its sure items and the buy button, and below them the shop's items for trying on,
/// by category, with the creature picker, undo and reset, the background switch and the button that hides the
/// screen. It calls no server: every choice goes to the scene, which calls the screen back to change what it shows.
class LuckyBagLayer final : public AbstractSubLayer {
public:
    /// Comes before `Setup`, which hands some of these on.
    void SetTryDelegate(LuckyBagTryDelegate delegate);
    void Setup(ISoundHandler& soundHandler, Ref<LuckyBagLayoutData> data, const DisplayParamList& items,
               const std::vector<Ref<PomletProperty>>& pomlets, LuckyBagShopDelegate shop,
               const PomletSkinSetting* skin);
    /// Refills the try-on list, as after a purchase.
    void UpdateItems(const DisplayParamList& items);
    /// New stock figures by bag id; a bag the map does not name keeps its own.
    void UpdateStock(const std::map<std::string, ::luckybag::StockInfo>& stocks);
    /// Refreshes every cell from the shop's latest data; `alreadyUse` stamps them as after the pick.
    void RefreshProduct(Ref<LuckyBagLayoutData> data, bool alreadyUse);
    /// With `flg`, starts the guaranteed pick at once, as its button does.
    void PrepareCall(bool flg, Ref<LuckyBagLayoutData> data);
    /// Offers the guaranteed pick again, as when its call could not be made.
    void ShowGuaranteeButton();
    void SwithTryMode(bool isTryMode);
    void SetLayerShow(bool show, bool immediately);
    /// Turns the category's tab on without moving the list.
    void SelectItem(::item_enum::ItemCategory category);
    void SetItemName(const std::string& name);
    void UpdateSelect();
    void SelectedInStorage();
    void EnableUndo(bool value);
    void EnableReset(bool value);
    void MoveToPanel(int num);
    void SetPlayBanner(bool value);
    void OnClickBanner(int index);

    /// The height in the world of the footer's top edge, which the stage keeps clear of.
    const ReactiveProperty<float>& WorldHeightProperty() const { return worldHeightProperty; }
    const std::vector<Ref<LuckyBagProductItem>>& CurrentProducts() const { return currentProducts; }
    const std::optional<ProductLayoutInfo>& SelectedProduct() const { return selectedProduct; }
    /// Where the list stands for a section at `sectionY`, 0 being the foot and 1 the top; the top when the list is no
    /// taller than its view.
    static float SectionScrollPosition(float sectionY, float contentHeight, float viewportHeight);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::NONE; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }

private:
    void WireControls();
    void ApplySkin(const PomletSkinSetting& skin);
    void FillItemList(const DisplayParamList& items);
    void ShowCollectCount();
    void BuildTabs(const DisplayParamList& items);
    void SelectTab(::item_enum::ItemCategory category);
    /// The switches over the try-on stage.
    ShopTryOnSwitches TryOnSwitches() const;
    void BuildBanners();
    void BuildProducts();
    void SelectProduct(const ProductLayoutInfo& info);
    void ShowPreviewSide(bool preview);
    void ShowPreviewStock(const ::luckybag::StockInfo& stockInfo);
    void OnBuy();
    void LeavePreview();
    void OnReload();
    Task<> RestReloadButton();
    void OnGuarantee();
    Task<> StartBannersLater();

    // Frame
    Ref<RectTransform> bg;
    Ref<RectTransform> header;
    Ref<RectTransform> body;
    Ref<RectTransform> footer;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> backButton;
    Ref<Text> endDate;
    // Preview
    Ref<Node> previewParent;
    Ref<Graphic> bagNameBg;
    Ref<Text> bagName;
    Ref<Text> piece;
    Ref<Text> detail1;
    Ref<Text> detail2;
    Ref<Q7RawImage> previewImage;
    Ref<Node> randomSingleThumbnailParent;
    Ref<Node> singleThumbnailParent;
    Ref<LuckyBagPreviewFixedItem> singleThumbnail;
    Ref<Node> multiThumbnailParent;
    std::vector<Ref<LuckyBagPreviewFixedItem>> multiThumbnail;
    Ref<Node> fixedItemParent;
    Ref<LuckyBagPreviewFixedItem> luckyBagPreviewFixedItem;
    Ref<Node> firstPriceBalloon;
    Ref<Text> originPrice;
    Ref<Node> originGpLabel;
    Ref<Text> curretPrice;
    Ref<Text> currentGpLabel;
    Ref<Node> priceArrow;
    Ref<Text> stock;
    Ref<Graphic> buttonsBg;
    Ref<Q7Button> buyButton;
    Ref<Node> buyButtonDisableImage;
    Ref<Node> soldOutBalloon;
    Ref<Text> buyButtonText;
    // Tools
    Ref<Q7Button> tryButton;
    Ref<Text> tryButtonText;
    Ref<RectTransform> tryIcon;
    Ref<Q7Button> ratioButton;
    Ref<Q7Button> hideUiButton;
    Ref<RectTransform> hideArrow;
    Ref<Q7Button> switchBgButton;
    Ref<Q7Button> reloadButton;
    Ref<Q7Button> guaranteeButton;
    // Banners
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;
    Ref<Node> paginationParent;
    Ref<ScrollSnap> bannerCarousel;
    Ref<LuckyBagBannerItem> luckyBagBannerItem;
    Ref<Toggle> paginationToggle;
    // Products
    Ref<Node> productScroll;
    Ref<Node> productParent;
    Ref<LuckyBagProductItem> luckyBagProductItem;
    // Item list
    Ref<ShopItemListLayout> shopItemListLayout;
    Ref<RectTransform> scrollContent;
    Ref<ScrollView> shopItemScroll;
    Ref<RectTransform> shopItemScrollRectTransform;
    Ref<Node> itemNameParent;
    Ref<Text> itemName;
    Ref<Text> getCount;
    // Tabs and creature
    Ref<Node> toggleParent;
    std::vector<Ref<PomletToggle>> toggles;
    Ref<Q7Toggle> homOnOffButton;
    Ref<Q7Image> homOnOffIcon;
    Ref<Q7Toggle> pomletOnOffButton;
    Ref<Q7Image> pomletOnOffIcon;
    Ref<Node> pomletPanelParent;
    Ref<DressupPomletChangePanel> dressupPomletChangePanel;
    Ref<Q7Button> pomletUndoButton;
    Ref<Q7Button> pomletResetButton;
    /// The stage's own switches and the button that hides the screen, which only try-on mode shows.
    Ref<Node> stageToolParent;
    /// Everything of the banners' side, with the carousel.
    Ref<Node> carouselSide;
    // Recoloured by the season's skin.
    Ref<Node> logoParent;
    Ref<Graphic> headerBg;
    Ref<Graphic> bodyBg;
    Ref<Graphic> noteBg;
    Ref<Graphic> closeButtonImage;
    Ref<Graphic> closeButtonIcon;
    Ref<Graphic> helpButtonImage;
    Ref<Graphic> helpButtonIcon;
    Ref<Graphic> noteText;
    Ref<Graphic> periodStartText;
    Ref<Graphic> periodEndText;

    ReactiveProperty<float> worldHeightProperty{0.0f};
    ISoundHandler* soundHandler = nullptr;
    LuckyBagShopDelegate shop;
    LuckyBagTryDelegate tryDelegate;
    /// The data of `Setup`, whose guarantee status the cells keep.
    Ref<LuckyBagLayoutData> currentData;
    /// The latest data the scene gave, which the guarantee button hands on.
    Ref<LuckyBagLayoutData> latestData;
    std::vector<Ref<LuckyBagProductItem>> currentProducts;
    std::optional<ProductLayoutInfo> selectedProduct;
    std::map<::item_enum::ItemCategory, Ref<PomletToggle>> keyValuePairs;
    std::vector<::item_enum::ItemCategory> tabOrder;
    ::item_enum::ItemCategory currentFocusCategory{};
    Vec2 footerDefaultPosition{};
    Vec2 footerDefaultSize{};
    Vec2 hideButtonDefaultPosition{};
    Vec2 canvasSize{};
    bool isPlayBanner = true;
    bool tryMode = false;
    bool skipUpdateScrollPosition = false;
    Subscription bannerTimer;
    SubscriptionGroup tabListeners;
};

} // namespace Verant::Pomlet
