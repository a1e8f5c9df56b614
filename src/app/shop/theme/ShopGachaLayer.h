#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/theme/ShopBannerItem.h"
#include "app/shop/theme/ShopPriceView.h"
#include "app/shopmodel/DisplayParam.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace gacha {
class DetailInfo;
class ThemeDetailReply;
} // namespace gacha
namespace item_enum {
enum ItemCategory : int;
}
namespace gacha_enum {
enum GachaType : int;
}
namespace Engine {
class Animator;
class Canvas;
class Graphic;
class CanvasGroup;
class ScrollSnap;
class ScrollView;
class Sprite;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class DressupPomletChangePanel;
class GachaTypeSpriteHolder;
class ISceneHandler;
class ISoundHandler;
class PomletProperty;
class PomletToggle;
class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;
class ShopGachaLayer;
class ShopItemListLayout;
class ShopSceneProxy;
struct PomletSkinSetting;

/// One banner of a theme's carousel. A tap shows its picture large.
class ShopGachaBannerItem final : public ShopBannerItem {
public:
    void Describe(Fields& fields) override;

protected:
    void OnTap(int index) override;

private:
    Weak<ShopGachaLayer> shopGachaLayer;
};

/// What the gacha theme screen tells its controller. `onSelect` carries a key and a value: "try", "execute",
/// "ratio", "close" and the other buttons with the current gacha id as the value, and "select" with the id of the
/// gacha whose tab was chosen. The controller hands every key but "select" on to the scene as "gacha/" + key.
struct ShopGachaLayerDelegate {
    Callback<void(const std::string& key, const std::string& value)> onSelect;
    Callback<void(int displayId, const std::string& itemId)> onSelectItem;
    Callback<bool(int displayId, const std::string& itemId)> isEquipped;
    Callback<> onSwitchBg;
    Callback<> resetBg;
    /// The hide button, and the back key while the lower panel is hidden.
    Callback<> onShow;
    Callback<void(int bannerIndex)> onSelectImage;
    Callback<void(const PomletProperty&)> onSelectPomlet;
    Callback<> onResetPomlet;
    Callback<> onUndoPomlet;
    Callback<> onOpenStorage;
    Callback<void(int gachaId)> onGuarantee;
    Callback<> openRevivalConfirm;
    Callback<void(bool isOn)> homOn;
    Callback<void(bool isOn)> pomletOn;
    Callback<void(::item_enum::ItemCategory)> onSelectTab;
    Callback<> backToMyShop;
};

/// Where the theme screen was opened from, and how it may be drawn.
struct ShopGachaLayerMode {
    bool isTutorial = false;
    /// The theme's sale has ended: the draw button is not interactable.
    bool isEnded = false;
    bool isMyShop = false;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
};

/// The screen of one gacha theme: its banners, a tab for each of its gachas with the price of the selected one, the
/// items it gives by category with the player's stock, the try-on mode in which taps dress the previews, and the
/// draw, odds and guarantee buttons. It calls no server; every act goes to its controller through the delegate.
/// The controller calls `SetDelegate`, `Setup`, `SetRevival` and one of the list set-ups in that order, and the
/// update operations afterwards.
class ShopGachaLayer : public AbstractSubLayer {
public:
    void SetDelegate(ShopGachaLayerDelegate delegate);
    /// Sets the screen up for the theme, with `defaultDetail` (or, when null, the theme's first gacha) selected and
    /// try-on mode off.
    void Setup(const ::gacha::ThemeDetailReply& detail, const ::gacha::DetailInfo* defaultDetail,
               std::vector<Ref<PomletProperty>> pomlets, ISoundHandler& soundHandler, ShopGachaLayerMode mode,
               const DisplayParamList& items, ISceneHandler& sceneHandler, Ref<ShopSceneProxy> shopSceneProxy,
               const PomletSkinSetting* skin);
    /// Shows the revival button in place of the draw button; otherwise the guarantee notice when a gacha of the
    /// theme has a pick waiting.
    void SetRevival(bool isRevival);

    /// Fill the item list with the sections of the selected gacha's type, keeping the try-on mode, and update the
    /// collected count.
    void SetupFashion(const DisplayParamList& items);
    void SetupPot(const DisplayParamList& items);
    void SetupPomlet(const DisplayParamList& items);
    void SetupPotAndFashion(const DisplayParamList& items);
    void SetupPotAndPomlet(const DisplayParamList& items);
    void SetupFashionAndPomlet(const DisplayParamList& items);
    void SetupAllCategory(const DisplayParamList& items);
    /// Empties the item list and its collected count, for a gacha whose type has no list.
    void ClearList();

    /// Shows the gacha's price, beside the list price when it is discounted; "0" in the tutorial.
    void UpdateInfo(const ::gacha::DetailInfo& detail);
    void SetItemName(const std::string& name);
    /// Redraws the worn marks after the preview changed.
    void UpdateSelect();
    /// Turns on the tab of avatar fashion, island items or creature accessories; other categories do nothing.
    void ChangeCategoryToggle(::item_enum::ItemCategory category);
    /// Switches between normal and try-on mode; completes when the panels have moved.
    Task<> SwithTryMode();
    bool IsTryMode() const { return isTryMode; }
    /// Shows or hides the header, price, tabs and lower panel, animated unless `immediately`.
    void SetLayerShow(bool show, bool immediately);
    /// Starts or stops the banners' turning, and restarts its timer.
    void SetPlayBanner(bool value);
    void MoveToPanel(int index);
    /// Marks the creature picker's storage entry as chosen.
    void SelectedInStorage();
    void EnableUndo(bool value);
    void EnableReset(bool value);

    /// The height of the screen's lower panel, which the stage keeps clear of.
    const ReactiveProperty<float>& WorldHeightProperty() const { return worldHeight; }
    /// Where the draw button is, for the tutorial's arrow.
    Vec2 LotteryButtonRectTransformPosition() const;

    /// Shows banner `index` large, as a tap on it does.
    void OnClickImage(int index);
    /// The gacha whose tab is on.
    int CurrentId() const { return currentId; }
    ::gacha_enum::GachaType CurrentType() const { return currentType; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnCreate() override;

private:
    using ListSetup = void (ShopItemListLayout::*)(const DisplayParamList&);

    void SetupList(const DisplayParamList& items,
                   void (ShopItemListLayout::*build)(const DisplayParamList&, const std::string&));
    void SetupList(const DisplayParamList& items, ListSetup build);
    void UpdateCollectStatus();
    void ApplySkin(const PomletSkinSetting& skin);
    void AddBanners(const ::gacha::ThemeDetailReply& detail);
    void SetupGachaTabs(const ::gacha::ThemeDetailReply& detail);
    void OnSelect(int index);
    void SetGachaTypeIcon(::gacha_enum::GachaType type);
    void SetPomletPanel();
    void SetButtons(bool show);
    void SelectTab(::item_enum::ItemCategory category);
    void SetupCategoryToggles();
    void ShowGuaranteeNotice();
    bool AnyGuarantee() const;
    void OnGuaranteeNotice();
    void ExpandConcepts(bool value);
    /// From the top of the concepts' box down to the top of their words.
    float ConceptsCaptionHeight();
    /// The height that the box leaves its words when it is not expanded.
    float ConceptsRoom();
    float WholeConceptsHeight();
    /// Sets the words whole, or to the lines that the box holds when it is not expanded.
    void FoldConcepts(bool folded);
    void StartSlide();
    void OnClickClose();
    /// Shows the concepts' expand button once they are laid out, and starts the banners' paging.
    Task<> StartLater();
    /// The close key of the mode, sent when the player leaves.
    void SendClose(bool bringListFront);
    ::gacha::DetailInfo* FindDetail(int gachaId);
    void PlayShopBalloon();
    bool IsMixType(::gacha_enum::GachaType type) const;

    // The screen's parts, from its template.
    Ref<RectTransform> bg;
    Ref<RectTransform> gray;
    Ref<RectTransform> header;
    Ref<RectTransform> footer;
    Ref<RectTransform> contentsTop;
    Ref<CanvasGroup> contentsTopCanvasGroup;
    Ref<RectTransform> contentsBottom;
    Ref<Node> bottomGrad;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> tryButton;
    Ref<Q7Button> lotteryButton;
    Ref<Q7Button> ratioButton;
    Ref<Q7Button> moreConceptsButton;
    Ref<Q7Button> switchBgButton;
    Ref<Q7Button> hideButton;
    Ref<Q7Button> guaranteeNoticeButton;
    Ref<Q7Button> revivalButton;
    Ref<Q7Button> buttonDisable;
    Ref<RectTransform> tryIcon;
    Ref<Text> tryText;
    Ref<RectTransform> hideArrow;
    Ref<Q7Toggle> homOnOffButton;
    Ref<Q7Image> homOnOffIcon;
    Ref<Q7Toggle> pomletOnOffButton;
    Ref<Q7Image> pomletOnOffIcon;
    Ref<Animator> shopBalloon;
    Ref<Node> switchCategoryToggles;
    /// [0] island items, [1] avatar fashion, [2] creature accessories.
    std::vector<Ref<PomletToggle>> categoryToggles;
    Ref<ScrollSnap> bannerCarousel;
    Ref<ShopGachaBannerItem> shopGachaBannerItem;
    Ref<Toggle> paginationToggle;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> priceRoot;
    ShopPriceView prices;
    Ref<RectTransform> conceptsRoot;
    Ref<Text> conceptsText;
    Ref<Text> moreText;
    Ref<RectTransform> conceptMask;
    /// A tab for each gacha type that a theme may hold, named after it.
    std::vector<Ref<PomletToggle>> toggles;
    Ref<ShopItemListLayout> layout;
    Ref<Text> itemName;
    Ref<Text> getCount;
    Ref<Q7Image> gachaTypeIcon;
    Ref<GachaTypeSpriteHolder> gachaTypeSpriteHolder;
    Ref<Node> pomletPanelParent;
    Ref<DressupPomletChangePanel> dressupPomletChangePanel;
    Ref<Q7Button> pomletUndoButton;
    Ref<Q7Button> pomletResetButton;
    /// What the tutorial lifts above its grey veil: the draw button, on a canvas of its own made then.
    Ref<Node> tutorialButtonRoot;
    Ref<Canvas> tutorialButtonCanvas;
    // Recoloured by the season's skin.
    std::vector<Ref<Graphic>> shopBgGraphics;
    std::vector<Ref<Graphic>> shopStoryBgGraphics;
    Ref<Graphic> closeButtonImage;
    Ref<Graphic> conceptsLabel;
    Ref<Graphic> conceptsMoreLabel;
    Ref<Graphic> pageToggleBaseImage;
    Ref<Graphic> pageToggleSelectedImage;

    ShopGachaLayerDelegate delegate;
    std::vector<::gacha::DetailInfo> detailInfos;
    DisplayParamList items;
    int currentId = 0;
    ::gacha_enum::GachaType currentType{};
    ::item_enum::ItemCategory currentFocusCategory{};
    bool isTryMode = false;
    bool isMix = false;
    ShopGachaLayerMode mode;
    bool isRevival = false;
    bool isNeedShowHomButton = false;
    bool isNeedShowPomletButton = false;
    std::map<::gacha_enum::GachaType, Ref<PomletToggle>> keyValuePairs;
    bool isPlayBanner = true;
    double scrollChangeTime = 0;
    bool isExpandConcepts = false;
    float defaultConceptsHeight = 0;
    /// The words' style as the template gives it, whole.
    TextStyle conceptsStyle;
    float defaultContentsBottomTop = 0;
    Vec2 contentsBottomDefaultPosition{};
    Vec2 contentsBottomDefaultSize{};
    Vec2 hideButtonDefaultPosition{};
    Vec2 canvasSize{};
    ReactiveProperty<float> worldHeight{0.0f};
    ISoundHandler* soundHandler = nullptr;
    ISceneHandler* sceneHandler = nullptr;
    Ref<ShopSceneProxy> shopSceneProxy;
    Subscription bannerTimer;
    SubscriptionGroup tabListeners;
};

} // namespace Verant::Pomlet
