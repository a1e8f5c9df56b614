/*
 * Runs the detail screen of a gacha theme: its banners, price, concept text, item list and the
 * tabs that choose among the theme's gachas. `OnOpen` records the resting places of the movable
 * parts, and `Setup` fills the screen from the server's reply and picks the current gacha. From
 * then on `currentId`, `currentType`, `isMix` and `isTryMode` decide which buttons and panels
 * show, so code that changes one of them refreshes these afterwards. Taps leave through the
 * delegate, whose owner calls back to fill the list, switch try-on mode or slide the lower panel
 * away.
 */
#include "app/shop/theme/ShopGachaLayer.h"

#include "app/shop/theme/ShopTryOnSwitches.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/account/PomletProperty.h"
#include "app/shop/ShopSceneProxy.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Fader.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/ScrollView.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"

#include <numbers>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopGachaBannerItem);
REGISTER_COMPONENT(ShopGachaLayer);

namespace {

using ::gacha_enum::GachaType;

/// Room below the item list, so that its last row clears the draw buttons.
constexpr int BottomPadding = 90;
/// The banners turn every four seconds, but never within two seconds of the player's last touch.
constexpr double SlideInterval = 4.0;
constexpr double SlideStillness = 2.0;
constexpr double SlideStartDelay = 2.0;
/// Where the price block stands below the top, in normal and try-on mode, and in try-on mode with category tabs.
constexpr float PriceRootNormalY = -590;
constexpr float PriceRootTryY = -790;
constexpr float PriceRootMixTryY = -765;
constexpr float TryFadeSeconds = 0.5f;
/// In try-on mode the price block comes down over the lower panel, whose rows make room for it.
constexpr float TryPanelExtraTop = 150;
/// The hidden panel's button stays this far above the bottom edge.
constexpr float HiddenButtonLift = 128;
/// The lower panel's height is measured this far below its top edge.
constexpr float WorldHeightInset = 58;
constexpr float ConceptsExpandMargin = 30;
/// In the first-run tutorial the draw button stands over the screen's grey cover, on the canvas above its screen's.
constexpr int TutorialCanvasOrder = 21;
constexpr float ToggleOffAlpha = 0.7f;

// Types that hold avatar fashion. One such gacha among the theme's tabs is enough for the avatar's
// on/off button to be needed.
constexpr GachaType FashionGachaList[] = {::gacha_enum::ALL, ::gacha_enum::FASHION, ::gacha_enum::ISLAND_AND_FASHION,
                                          ::gacha_enum::FASHION_AND_POMLET_FASHION};
// The same for creature accessories and the creature's on/off button.
constexpr GachaType PomletFashionGachaList[] = {::gacha_enum::ALL, ::gacha_enum::POMLET_FASHION,
                                                ::gacha_enum::FASHION_AND_POMLET_FASHION,
                                                ::gacha_enum::ISLAND_AND_POMLET_FASHION};

template<std::size_t Size>
bool Holds(const GachaType (&list)[Size], GachaType type)
{
    return std::ranges::find(list, type) != std::end(list);
}

bool IsIslandLike(GachaType type)
{
    // Types with island items among theirs; `SetButtons` offers the on/off buttons for avatar and
    // creature on these alone.
    return type == ::gacha_enum::ISLAND || type == ::gacha_enum::ISLAND_AND_FASHION ||
           type == ::gacha_enum::ISLAND_AND_POMLET_FASHION || type == ::gacha_enum::ALL;
}

/// The gacha type a tab's name spells; a name that is none is `Unknown`.
GachaType TypeOfName(const std::string& name)
{
    // The node must be named exactly as the enum value: a tab called FASHION stands for
    // `gacha_enum::FASHION`.
    GachaType type = ::gacha_enum::GACHA_TYPE_UNKNOWN;
    if (!::gacha_enum::GachaType_Parse(name, &type))
        type = ::gacha_enum::GACHA_TYPE_UNKNOWN;
    return type;
}

} // namespace

void ShopGachaBannerItem::Describe(Fields& fields)
{
    ShopBannerItem::Describe(fields);
    FIELDS(shopGachaLayer);
}

void ShopGachaBannerItem::OnTap(int index)
{
    // The link to the layer is weak, so a tap that comes after the layer is gone does nothing.
    if (const Ref<ShopGachaLayer> layer = shopGachaLayer.Lock())
        layer->OnClickImage(index);
}

void ShopGachaLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, gray, header, footer, contentsTop, contentsTopCanvasGroup, contentsBottom, bottomGrad, closeButton,
           tryButton, lotteryButton, ratioButton, moreConceptsButton, switchBgButton, hideButton, guaranteeNoticeButton,
           revivalButton, buttonDisable, tryIcon, tryText, hideArrow, homOnOffButton, homOnOffIcon, pomletOnOffButton,
           pomletOnOffIcon, shopBalloon, switchCategoryToggles, categoryToggles, bannerCarousel, shopGachaBannerItem,
           paginationToggle, priceRoot, conceptsRoot, conceptsText, moreText, conceptMask, toggles, layout, itemName,
           getCount, gachaTypeIcon, gachaTypeSpriteHolder, pomletPanelParent, dressupPomletChangePanel,
           pomletUndoButton, pomletResetButton, tutorialButtonRoot);
    // A layout may lack these, which is why `scrollRect` is tested before its use.
    OPTIONAL_FIELDS(scrollRect, shopBgGraphics, shopStoryBgGraphics, closeButtonImage, conceptsLabel, conceptsMoreLabel,
                    pageToggleBaseImage, pageToggleSelectedImage);
    prices.Describe(fields);
}

void ShopGachaLayer::SetDelegate(ShopGachaLayerDelegate value)
{
    delegate = std::move(value);
}

void ShopGachaLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // Kept before the first fold, because `FoldConcepts` puts a shortened style on the text and
    // every later measurement needs the full one.
    conceptsStyle = conceptsText->Style();
    // The handlers read `currentId` when tapped, not now, so they follow whichever gacha tab is
    // selected by then.
    tryButton->OnClick(this, [this] { delegate.onSelect("try", std::to_string(currentId)); });
    lotteryButton->OnClick(this, [this] {
        // Once tapped it goes back into its screen, so that the confirmation it opens over the screen covers it.
        if (tutorialButtonCanvas)
            tutorialButtonCanvas->SetOverrideSorting(false);
        delegate.onSelect("execute", std::to_string(currentId));
    });
    ratioButton->OnClick(this, [this] { delegate.onSelect("ratio", std::to_string(currentId)); });
    moreConceptsButton->OnClick(this, [this] { ExpandConcepts(!isExpandConcepts); });
    switchBgButton->OnClick(this, [this] { delegate.onSwitchBg(); });
    pomletUndoButton->OnClick(this, [this] { delegate.onUndoPomlet(); });
    pomletResetButton->OnClick(this, [this] { delegate.onResetPomlet(); });
    guaranteeNoticeButton->OnClick(this, [this] { OnGuaranteeNotice(); });
    revivalButton->OnClick(this, [this] { delegate.openRevivalConfirm(); });
    pomletOnOffButton->OnValueChanged(this, [this](bool on) {
        pomletOnOffIcon->SetAlpha(on ? 1 : ToggleOffAlpha);
        delegate.pomletOn(on);
    });
    homOnOffButton->OnValueChanged(this, [this](bool on) {
        homOnOffIcon->SetAlpha(on ? 1 : ToggleOffAlpha);
        delegate.homOn(on);
    });
}

Task<> ShopGachaLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansion(*bg);
    SafeAreaExpansion(*gray);
    SafeAreaExpansionBottom(*footer);
    SafeAreaExpansionBottom(*contentsBottom);
    // The stage keeps clear of the lower panel: it learns where the panel's top stands whenever its size changes.
    Streams::EveryFrame()
        .Select([this](Unit) { return contentsBottom->Size(); })
        .DistinctUntilChanged()
        .Subscribe(this, [this](Vec2) {
            // The top edge is worked out in the panel's own space and then taken to world space:
            // with y -300 and height 600 it is -300 + 600 - 58 = 242.
            const Rect area = contentsBottom->LocalRect();
            const Vec3 world =
                contentsBottom->GetNode().LocalToWorld(Vec3(0, area.y + area.height - WorldHeightInset, 0));
            worldHeight.SetValue(world.y);
        });
    // Must be read before `SetLayerShow` below, which moves the panel and the button to these very
    // values.
    contentsBottomDefaultPosition = contentsBottom->AnchoredPosition();
    contentsBottomDefaultSize = contentsBottom->SizeDelta();
    hideButtonDefaultPosition = hideButton->Rectangle().AnchoredPosition();
    // The height is used by `SetLayerShow` to push the hidden panel out of view.
    if (const Ref<Canvas> canvas = Rectangle().GetCanvas())
        canvasSize = RectTransform::Of(canvas->GetNode())->Size();
    closeButton->OnClick(this, [this] { OnClickClose(); });
    hideButton->OnClick(this, [this] { delegate.onShow(); });
    // Only a slide by the player's finger makes a sound; the timed turns stay silent.
    bannerCarousel->onPanelSelected.Connect(this, [this](bool byDrag) {
        if (byDrag && soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
    });
    // A touch on the banners holds their paging as a scroll of the list does.
    if (scrollRect)
        scrollRect->onValueChanged.Connect(this, [this](Vec2) { scrollChangeTime = Time::Now(); });
    // Renewed on every frame of a press, so the two seconds of stillness count from the release
    // and not from the first touch.
    Streams::EveryFrame().Subscribe(this, [this](Unit) {
        if (bannerCarousel->IsPressed() || bannerCarousel->IsDragging())
            scrollChangeTime = Time::Now();
    });
    buttonDisable->OnClick(this, [this] { PlayShopBalloon(); });
    // Undo starts switched off, until `EnableUndo` turns it on.
    SetSwitchedOn(*pomletUndoButton, false);
    // Shown at once, without a slide, as there is no earlier state to move from.
    SetLayerShow(true, true);
    co_await AbstractSubLayer::OnOpen();
}

void ShopGachaLayer::Setup(const ::gacha::ThemeDetailReply& detail, const ::gacha::DetailInfo* defaultDetail,
                           std::vector<Ref<PomletProperty>> pomlets, ISoundHandler& sound, ShopGachaLayerMode how,
                           const DisplayParamList& showcase, ISceneHandler& scenes, Ref<ShopSceneProxy> proxy,
                           const PomletSkinSetting* skin)
{
    items = showcase;
    soundHandler = &sound;
    sceneHandler = &scenes;
    shopSceneProxy = std::move(proxy);
    mode = how;
    if (skin)
        ApplySkin(*skin);

    // An ended gacha can't be drawn. The node of `buttonDisable` goes along with the refusal, and
    // a tap on that button plays the balloon.
    SetSwitchedOn(*lotteryButton, !mode.isEnded, OffTap::Refused, &buttonDisable->GetNode());
    shopBalloon->GetNode().SetActive(false);

    // Own copies, since `OnGuaranteeNotice` later clears flags in them.
    detailInfos.assign(detail.detail_info_list().begin(), detail.detail_info_list().end());
    // The caller's choice comes first, then the first gacha of the reply. With neither, the id is
    // 0, the type unknown, and the price is not filled in.
    const ::gacha::DetailInfo* chosen = defaultDetail;
    if (!chosen && !detailInfos.empty())
        chosen = &detailInfos.front();
    currentId = chosen ? chosen->gacha_id() : 0;
    currentType = chosen ? chosen->type() : ::gacha_enum::GACHA_TYPE_UNKNOWN;
    isTryMode = false;
    // The heights at rest, from which `ExpandConcepts` counts its growth; they have to be read
    // while the box is still folded.
    defaultConceptsHeight = conceptsRoot->Height();
    defaultContentsBottomTop = contentsBottom->OffsetMax().y;

    AddBanners(detail);
    // Needs `currentType` from above, to mark the right tab as on.
    SetupGachaTabs(detail);

    ShowGuaranteeNotice();
    SetGachaTypeIcon(currentType);
    prices.ShowCurrency(detail.currency_type());
    if (chosen)
        UpdateInfo(*chosen);
    conceptsText->SetText(detail.concepts());

    gray->SetActive(mode.isTutorial);
    if (mode.isTutorial) {
        tutorialButtonCanvas = tutorialButtonRoot->GetOrAdd<Canvas>();
        tutorialButtonCanvas->SetOverrideSorting(true);
        tutorialButtonCanvas->SetSortingOrder(TutorialCanvasOrder);
    }

    // The panel starts with the first creature selected, or with an empty id when there is none.
    dressupPomletChangePanel->Setup(
        pomlets, {this, [this](Ref<PomletProperty> pomlet) { delegate.onSelectPomlet(*pomlet); }},
        {this, [this] { delegate.onOpenStorage(); }}, pomlets.empty() ? std::string() : pomlets.front()->PomletUid());
    SetPomletPanel();
    delegate.resetBg();

    // Not waited for: `Setup` returns while the measuring and the banner timer are still to come.
    StartLater().Forget();
}

Task<> ShopGachaLayer::StartLater()
{
    // A frame passes first, so that the box and the text set in `Setup` are laid out before they
    // are measured.
    co_await NextFrame(Lifetime());
    // The words are longer than the box when they need more room than it leaves them under its caption.
    moreConceptsButton->SetActive(ConceptsRoom() < WholeConceptsHeight());
    // Follows the flag instead of always folding, in case the player opened the text during that
    // frame.
    FoldConcepts(!isExpandConcepts);
    // The banner timer starts only after this pause, and both waits are tied to the layer's
    // lifetime.
    co_await Delay(SlideStartDelay, Lifetime());
    StartSlide();
}

void ShopGachaLayer::AddBanners(const ::gacha::ThemeDetailReply& detail)
{
    std::vector<std::string> urls;
    for (const auto& banner : detail.banner_list())
        urls.push_back(banner.image_url());
    FillBannerCarousel(*bannerCarousel, shopGachaBannerItem, *paginationToggle, urls);
}

void ShopGachaLayer::SetupGachaTabs(const ::gacha::ThemeDetailReply& detail)
{
    // Handlers from an earlier `Setup` hold indexes into the old list of gachas, so they go before
    // new ones are added.
    tabListeners.Clear();
    keyValuePairs.clear();
    for (const Ref<PomletToggle>& tab : toggles) {
        const GachaType type = TypeOfName(tab->GetNode().Name());
        keyValuePairs.emplace(type, tab);
        // All tabs are hidden first; the loop over the gachas below shows those that have one.
        tab->SetActive(false);
        // Set without a notice, as marking the current tab is not a choice by the player.
        tab->SetIsOnWithoutNotify(type == currentType);
    }
    // The category tabs follow the gacha on show, so that a theme whose first gacha is of another type still shows
    // the sections of the one selected.
    isMix = IsMixType(currentType);
    // In the order of `categoryToggles`: island 0, avatar fashion 1, creature accessories 2.
    // `ChangeCategoryToggle` and `SetupCategoryToggles` count on the same order.
    constexpr ::item_enum::ItemCategory Categories[] = {::item_enum::island, ::item_enum::fashion,
                                                        ::item_enum::pomlet_fashion};
    for (std::size_t index = 0; index < categoryToggles.size() && index < std::size(Categories); ++index) {
        const Ref<PomletToggle>& tab = categoryToggles[index];
        tab->SetActive(false);
        const ::item_enum::ItemCategory category = Categories[index];
        tabListeners.Add(tab->OnValueChanged(this, [this, category](bool on) {
            // The tab being left reports too, with false, and is ignored; so is any report while
            // the current gacha has a single category.
            if (!on || !isMix)
                return;
            delegate.onSelectTab(category);
            SelectTab(category);
        }));
    }
    isNeedShowHomButton = false;
    isNeedShowPomletButton = false;
    for (int index = 0; index < detail.detail_info_list_size(); ++index) {
        const GachaType type = detail.detail_info_list(index).type();
        const auto found = keyValuePairs.find(type);
        // A gacha whose type has no tab can only be the one shown first.
        if (found == keyValuePairs.end() || type == ::gacha_enum::GACHA_TYPE_UNKNOWN)
            continue;
        const Ref<PomletToggle>& tab = found->second;
        // Tabs line up in the order of the reply, one place further on: the gacha at index 2 takes
        // sibling place 3.
        tab->GetNode().SetSiblingIndex(index + 1);
        tab->SetActive(true);
        tabListeners.Add(tab->OnValueChanged(this, [this, index](bool on) {
            if (on)
                OnSelect(index);
        }));
        // Collected over all tabbed gachas, not just the current one. A theme with an ISLAND and a
        // FASHION gacha therefore needs the avatar's button, even though ISLAND itself holds no
        // fashion.
        isNeedShowHomButton |= Holds(FashionGachaList, type);
        isNeedShowPomletButton |= Holds(PomletFashionGachaList, type);
    }
}

bool ShopGachaLayer::IsMixType(GachaType type) const
{
    // Types whose items span several categories; these get the category tabs in try-on mode.
    return type == ::gacha_enum::ISLAND_AND_FASHION || type == ::gacha_enum::ISLAND_AND_POMLET_FASHION ||
           type == ::gacha_enum::FASHION_AND_POMLET_FASHION || type == ::gacha_enum::ALL;
}

void ShopGachaLayer::SetRevival(bool value)
{
    isRevival = value;
    // The revival button and the draw button take turns. The guarantee notice is hidden during a
    // revival, and its own rule decides again afterwards.
    revivalButton->SetActive(isRevival);
    lotteryButton->SetActive(!isRevival);
    if (isRevival)
        guaranteeNoticeButton->SetActive(false);
    else
        ShowGuaranteeNotice();
}

// This overload serves the builders that take a string beside the list, and passes it empty; the
// other serves those that take the list alone. The member pointer handed in decides between them.
void ShopGachaLayer::SetupList(const DisplayParamList& list,
                               void (ShopItemListLayout::*build)(const DisplayParamList&, const std::string&))
{
    // The layout gets its callbacks afresh before each build. The try-on mode follows the build,
    // and the count comes last because it is asked of the layout just built.
    layout->Setup(BottomPadding, delegate.onSelectItem, delegate.isEquipped);
    ((*layout).*build)(list, {});
    layout->SetTryMode(isTryMode);
    UpdateCollectStatus();
}

void ShopGachaLayer::SetupList(const DisplayParamList& list, ListSetup build)
{
    layout->Setup(BottomPadding, delegate.onSelectItem, delegate.isEquipped);
    ((*layout).*build)(list);
    layout->SetTryMode(isTryMode);
    UpdateCollectStatus();
}

void ShopGachaLayer::SetupFashion(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetFashion);
}

void ShopGachaLayer::SetupPot(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetPot);
}

void ShopGachaLayer::SetupPomlet(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetPomlet);
}

void ShopGachaLayer::SetupPotAndFashion(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetPotAndFashion);
}

void ShopGachaLayer::SetupPotAndPomlet(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetPotAndPomlet);
}

void ShopGachaLayer::SetupFashionAndPomlet(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetFashionAndPomlet);
}

void ShopGachaLayer::SetupAllCategory(const DisplayParamList& list)
{
    SetupList(list, &ShopItemListLayout::SetAll);
}

void ShopGachaLayer::ClearList()
{
    // The layout is set up as for a new list, but no builder follows; the count is blanked to
    // match.
    layout->Setup(BottomPadding, delegate.onSelectItem, delegate.isEquipped);
    getCount->SetText({});
}

void ShopGachaLayer::UpdateCollectStatus()
{
    // With 3 of 12 kinds owned, the untranslated text reads "GET 3種類/全12種類".
    const CollectStatus status = layout->GetCollectStatus();
    getCount->SetText(Localize("GET {0}種類/全{1}種類", status.owned, status.total));
}

void ShopGachaLayer::UpdateInfo(const ::gacha::DetailInfo& detail)
{
    // The tutorial's draw is free.
    if (mode.isTutorial)
        prices.Show(0, 0);
    else
        prices.Show(detail.origin_price(), detail.price());
}

void ShopGachaLayer::SetItemName(const std::string& name)
{
    itemName->SetText(name);
}

void ShopGachaLayer::UpdateSelect()
{
    layout->UpdateSelect();
}

void ShopGachaLayer::ChangeCategoryToggle(::item_enum::ItemCategory category)
{
    // The index is the tab's place in `categoryToggles`; a category without a tab leaves
    // everything as it is.
    int index = -1;
    switch (category) {
    case ::item_enum::island:
        index = 0;
        break;
    case ::item_enum::fashion:
        index = 1;
        break;
    case ::item_enum::pomlet_fashion:
        index = 2;
        break;
    default:
        return;
    }
    // The tab is turned on with its notice, so the listener from `SetupGachaTabs` runs as it would
    // after a tap.
    if (index < std::ssize(categoryToggles))
        categoryToggles[index]->SetIsOn(true);
}

void ShopGachaLayer::OnSelect(int index)
{
    // Choosing the gacha already on show is ignored, so it neither resets the item name nor tells
    // the delegate again.
    if (index < 0 || index >= std::ssize(detailInfos) || detailInfos[index].gacha_id() == currentId)
        return;
    const ::gacha::DetailInfo& chosen = detailInfos[index];
    // Takes the place of the name left from the previous gacha, until `SetItemName` gives a new
    // one.
    itemName->SetText(Localize("アイテム名が入ります"));
    currentId = chosen.gacha_id();
    currentType = chosen.type();
    isMix = IsMixType(currentType);
    SetGachaTypeIcon(currentType);
    // Both this and the panel read `currentType`, so they come after it is set.
    SetButtons(true);
    SetPomletPanel();
    if (!isTryMode)
        ShowGuaranteeNotice();
    // Told last, when the layer's own state already matches the new gacha.
    delegate.onSelect("select", std::to_string(currentId));
}

void ShopGachaLayer::SetGachaTypeIcon(GachaType type)
{
    gachaTypeIcon->SetSprite(gachaTypeSpriteHolder->Get(type));
}

void ShopGachaLayer::SetPomletPanel()
{
    // Goes by the gacha's type alone. For a mixed gacha the category tab governs the panel
    // instead, through `SelectTab`.
    pomletPanelParent->SetActive(isTryMode && currentType == ::gacha_enum::POMLET_FASHION);
}

void ShopGachaLayer::SetButtons(bool show)
{
    // Hiding touches only visibility; the on/off states stay as the player left them.
    if (!show) {
        switchBgButton->SetActive(false);
        homOnOffButton->SetActive(false);
        pomletOnOffButton->SetActive(false);
        return;
    }
    // Types made of fashion or accessories without island items can switch the background, though
    // plain FASHION only in try-on mode.
    const bool switchShown = currentType == ::gacha_enum::FASHION_AND_POMLET_FASHION ||
                             currentType == ::gacha_enum::POMLET_FASHION ||
                             (currentType == ::gacha_enum::FASHION && isTryMode);
    switchBgButton->SetActive(switchShown);
    // With the button gone the player couldn't change the background back, so a switched one is
    // reset here.
    if (!switchShown)
        delegate.resetBg();
    const bool islandLike = IsIslandLike(currentType);
    // Hiding a figure is offered only beside island items. On an ISLAND tab in try-on mode the
    // avatar's button shows if the theme also has fashion; on the FASHION tab it doesn't.
    homOnOffButton->SetActive(isTryMode && isNeedShowHomButton && islandLike);
    pomletOnOffButton->SetActive(isTryMode && isNeedShowPomletButton && islandLike);
    // A figure switched off under one tab is switched on again for the next, where its button may
    // be missing.
    if (islandLike) {
        pomletOnOffButton->SetIsOn(true);
        homOnOffButton->SetIsOn(true);
    } else if (currentType == ::gacha_enum::FASHION || currentType == ::gacha_enum::FASHION_AND_POMLET_FASHION) {
        homOnOffButton->SetIsOn(true);
    } else if (currentType == ::gacha_enum::POMLET_FASHION) {
        pomletOnOffButton->SetIsOn(true);
    }
}

void ShopGachaLayer::SelectTab(::item_enum::ItemCategory category)
{
    // The counterpart of `SetButtons` for mixed gachas: the switches follow the category tab, not
    // the gacha's type.
    currentFocusCategory = category;
    ShopTryOnSwitches{*homOnOffButton, *pomletOnOffButton, *switchBgButton, *pomletPanelParent}.ShowFor(
        category, isNeedShowHomButton, isNeedShowPomletButton, delegate.resetBg);
}

void ShopGachaLayer::SetupCategoryToggles()
{
    // Shown, and on, for each tab of island items, avatar fashion and creature accessories.
    struct Row {
        bool shown[3];
        int on;
    };
    // The starting row shows no tab and turns none on, which is what a gacha of a single category
    // keeps.
    Row row{{false, false, false}, -1};
    switch (currentType) {
    case ::gacha_enum::ISLAND_AND_FASHION:
        // Read as: island and fashion tabs shown, accessories hidden, and the tab at index 0,
        // island, turned on.
        row = {{true, true, false}, 0};
        break;
    case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
        row = {{true, false, true}, 0};
        break;
    case ::gacha_enum::FASHION_AND_POMLET_FASHION:
        row = {{false, true, true}, 1};
        break;
    case ::gacha_enum::ALL:
        row = {{true, true, true}, 0};
        break;
    default:
        break;
    }
    // The shown tabs that are not chosen go off silently, so that the chosen one is the only tab
    // to report.
    for (int index = 0; index < std::ssize(categoryToggles) && index < 3; ++index) {
        categoryToggles[index]->SetActive(row.shown[index]);
        if (row.shown[index] && index != row.on)
            categoryToggles[index]->SetIsOnWithoutNotify(false);
    }
    // Turning a tab on that was off reports it as a tap would.
    if (row.on >= 0 && row.on < std::ssize(categoryToggles)) {
        const Ref<PomletToggle>& tab = categoryToggles[row.on];
        // A tab that is on already would report nothing when set on again, and the category would
        // never be selected. Turning it off quietly first makes the notice certain.
        if (tab->IsOn())
            tab->SetIsOnWithoutNotify(false);
        tab->SetIsOn(true);
    }
}

Task<> ShopGachaLayer::SwithTryMode()
{
    // The mode changes only after this wait, so a caller that doesn't await the task still sees
    // the old mode.
    co_await DelayMilliseconds(1, Lifetime());
    isTryMode = !isTryMode;
    // The top's fades stop before either starts, so that a fade-out's end never hides a top brought back meanwhile.
    Fader top(contentsTopCanvasGroup, Ref<Node>(&contentsTop->GetNode()));
    if (isTryMode) {
        // The same button now leads back, so its caption changes and its icon is mirrored.
        tryText->SetText(Localize("戻る"));
        tryIcon->GetNode().SetLocalScale(Vec3(-1, 1, 1));
        if (isMix) {
            priceRoot->SetAnchoredY(PriceRootMixTryY);
            switchCategoryToggles->SetActive(true);
            SetupCategoryToggles();
        } else {
            priceRoot->SetAnchoredY(PriceRootTryY);
        }
        // Folded only after `isTryMode` has changed: outside try-on mode `ExpandConcepts` moves
        // the price block to its normal place, which would undo the position set above.
        ExpandConcepts(false);
        Insets room = contentsBottom->Padding();
        room.top += TryPanelExtraTop;
        contentsBottom->SetPadding(room);
        // The fade starts from full view, whatever an interrupted one left behind; the way back
        // starts from 0 for the same reason.
        contentsTopCanvasGroup->SetAlpha(1);
        top.FadeOut(TryFadeSeconds);
    } else {
        tryText->SetText(Localize("試着"));
        tryIcon->GetNode().SetLocalScale(Vec3(1, 1, 1));
        priceRoot->SetAnchoredY(PriceRootNormalY);
        Insets room = contentsBottom->Padding();
        // Takes off what entering added, and never goes below zero: a padding of 20 becomes 170 in
        // try-on mode and 20 again here.
        room.top = std::max(room.top - TryPanelExtraTop, 0.0f);
        contentsBottom->SetPadding(room);
        contentsTopCanvasGroup->SetAlpha(0);
        top.FadeIn(TryFadeSeconds);
        switchCategoryToggles->SetActive(false);
    }
    bg->SetActive(!isTryMode);
    layout->SetTryMode(isTryMode);
    // Buttons and panel both read `isTryMode`, so they are refreshed after the change, in either
    // direction.
    SetButtons(true);
    SetPomletPanel();
    if (!isTryMode)
        ShowGuaranteeNotice();
    else
        guaranteeNoticeButton->SetActive(false);
}

void ShopGachaLayer::SetLayerShow(bool show, bool immediately)
{
    // A slide still running towards the other state would keep moving the panel and button against
    // this one.
    Tweens::Kill(contentsBottom->GetNode());
    Tweens::Kill(hideButton->GetNode());
    header->SetActive(show);
    priceRoot->SetActive(show);
    bottomGrad->SetActive(show);
    // The category tabs come back only where they belong: in try-on mode with a mixed gacha.
    switchCategoryToggles->SetActive(show && isTryMode && isMix);
    if (show)
        SetPomletPanel();
    else
        pomletPanelParent->SetActive(false);
    hideArrow->GetNode().SetLocalEuler(Vec3(0, 0, show ? 0 : 180));

    Vec2 panelPosition = contentsBottomDefaultPosition;
    Vec2 panelSize = contentsBottomDefaultSize;
    Vec2 buttonPosition = hideButtonDefaultPosition;
    if (!show) {
        // Hidden, the panel drops by a whole canvas height and shrinks to nothing. The size change
        // also reaches the subscription in `OnOpen`, so `worldHeight` follows.
        panelPosition.y = -canvasSize.y;
        panelSize.y = 0;
        // The button stands on the bottom edge, so it comes to rest this far above it, where the panel stood.
        const auto& insets = GetSafeAreaSize();
        // With insets of 44 and 34 the button rests at 44 + 34 + 128 = 206.
        buttonPosition.y = insets.top + insets.bottom + HiddenButtonLift;
    }
    // This way ends here, without the `SetButtons` call that follows a slide.
    if (immediately) {
        contentsBottom->SetAnchoredPosition(panelPosition);
        contentsBottom->SetSizeDelta(panelSize);
        hideButton->Rectangle().SetAnchoredPosition(buttonPosition);
        return;
    }
    // Half the transition each, since the sequence slides the panel and then resizes it: a
    // transition of 0.4 gives 0.2 and 0.2. The hide button needs only the first half.
    const float duration = 0.5f * (show ? InTransitionDuration() : OutTransitionDuration());
    Tweens::NewSequence()
        .Append(Tweens::Slide(contentsBottom->GetNode(), panelPosition, duration, Ease::InSine))
        .Append(Tweens::Resize(contentsBottom->GetNode(), panelSize, duration, Ease::InSine));
    // The switches change once the button has arrived, and go away then if the layer was hidden.
    Tweens::Slide(hideButton->GetNode(), buttonPosition, duration, Ease::InSine).OnComplete(this, [this, show] {
        SetButtons(show);
    });
}

float ShopGachaLayer::ConceptsCaptionHeight()
{
    // The gap between the top of the box and the top of the text, both in the box's space: tops at
    // 100 and 60 leave 40 for the caption.
    const Rect box = conceptsRoot->LocalRect();
    const Rect text = conceptsText->Rectangle().BoundsIn(*conceptsRoot);
    return (box.y + box.height) - (text.y + text.height);
}

float ShopGachaLayer::ConceptsRoom()
{
    // Counted from the height at rest, so the answer stays the same while the box is expanded: 300
    // less a caption of 40 and a padding of 10 leaves 250.
    return defaultConceptsHeight - ConceptsCaptionHeight() - conceptsRoot->Padding().bottom;
}

float ShopGachaLayer::WholeConceptsHeight()
{
    // Measured in the kept style, because the style on the text may be cut to a few lines by a
    // fold.
    return TextLayout::Measure(conceptsText->GetText(), conceptsStyle, conceptsText->Rectangle().Width()).y;
}

void ShopGachaLayer::FoldConcepts(bool folded)
{
    // Folded, the box shows the lines that it holds whole, the last of them ending in an ellipsis where more follow.
    TextStyle style = conceptsStyle;
    if (folded && ConceptsRoom() < WholeConceptsHeight()) {
        // A first layout that truncates tells how many lines fit whole; the real style then ends
        // in an ellipsis at that count. If five lines fit, the limit is five, and it is never
        // below one.
        style.overflow = TextOverflow::Truncate;
        const TextLayout held(conceptsText->GetText(), style, Vec2(conceptsText->Rectangle().Width(), ConceptsRoom()));
        style.overflow = TextOverflow::Ellipsis;
        style.maxLines = std::max(static_cast<int>(held.Lines().size()), 1);
    }
    // When unfolded, or when all of it fits, this is the untouched style, which lifts the limit of
    // an earlier fold.
    conceptsText->SetStyle(style);
}

void ShopGachaLayer::ExpandConcepts(bool value)
{
    isExpandConcepts = value;
    FoldConcepts(!value);
    // The box grows to hold the whole text under its caption, and what stands below it moves down by as much.
    const float expanded = ConceptsCaptionHeight() + WholeConceptsHeight() + ConceptsExpandMargin;
    // With 300 at rest and 420 needed, the growth is 120, and the panel's top, the price block and
    // the hide button all go down by 120. A text that needs less than the resting height gives 0,
    // so the box never shrinks.
    const float grown = value ? std::max(expanded - defaultConceptsHeight, 0.0f) : 0.0f;
    conceptsRoot->SetHeight(defaultConceptsHeight + grown);
    Vec2 top = contentsBottom->OffsetMax();
    // Taken from the resting value and not the present one, so repeated calls don't add up.
    top.y = defaultContentsBottomTop - grown;
    contentsBottom->SetOffsetMax(top);
    // In try-on mode the price block has a place of its own, set by `SwithTryMode`, which must not
    // be overwritten.
    if (!isTryMode)
        priceRoot->SetAnchoredY(PriceRootNormalY - grown);
    hideButton->Rectangle().SetAnchoredY(hideButtonDefaultPosition.y - grown);
    moreText->SetText(value ? Localize("...閉じる") : Localize("...さらに表示"));
    // The mask clips only while folded; expanded, the text may use the whole grown box.
    conceptMask->SetClips(!value);
}

bool ShopGachaLayer::AnyGuarantee() const
{
    // The flag marks a gacha whose notice is still to be taken up; `OnGuaranteeNotice` clears it.
    return std::ranges::any_of(detailInfos, [](const ::gacha::DetailInfo& info) { return info.chat_event_flag(); });
}

void ShopGachaLayer::ShowGuaranteeNotice()
{
    // Try-on mode is not considered here, so `OnSelect` and `SwithTryMode` check it before they
    // call.
    guaranteeNoticeButton->SetActive(!isRevival && AnyGuarantee());
}

::gacha::DetailInfo* ShopGachaLayer::FindDetail(int gachaId)
{
    const auto found = std::ranges::find_if(
        detailInfos, [gachaId](const ::gacha::DetailInfo& info) { return info.gacha_id() == gachaId; });
    // The pointer leads into `detailInfos` and holds only until `Setup` fills that list again.
    return found == detailInfos.end() ? nullptr : &*found;
}

void ShopGachaLayer::OnGuaranteeNotice()
{
    guaranteeNoticeButton->SetActive(false);
    ::gacha::DetailInfo* flagged = FindDetail(currentId);
    // The current gacha's notice comes first, otherwise the first flagged one in the list: with 12
    // on show unflagged and 15 flagged, 15 is reported.
    if (!flagged || !flagged->chat_event_flag()) {
        const auto first =
            std::ranges::find_if(detailInfos, [](const ::gacha::DetailInfo& info) { return info.chat_event_flag(); });
        flagged = first == detailInfos.end() ? nullptr : &*first;
    }
    if (!flagged)
        return;
    // Cleared in the layer's copy, so this gacha's notice isn't offered twice. If another is still
    // flagged, the button returns the next time `ShowGuaranteeNotice` runs.
    flagged->set_chat_event_flag(false);
    delegate.onGuarantee(flagged->gacha_id());
}

void ShopGachaLayer::SetPlayBanner(bool value)
{
    // Counts as a touch, so paging that is switched on again leaves the banner in place for at
    // least two seconds.
    scrollChangeTime = Time::Now();
    isPlayBanner = value;
}

void ShopGachaLayer::MoveToPanel(int index)
{
    bannerCarousel->GoToPanel(index);
}

void ShopGachaLayer::StartSlide()
{
    // A tick that comes too soon after a touch is dropped, not delayed: released 1.5 seconds
    // before a tick, the banner stays until the next one, four seconds later.
    bannerTimer = Streams::Interval(SlideInterval).Subscribe(this, [this](std::int64_t) {
        if (isPlayBanner && Time::Now() - scrollChangeTime > SlideStillness && !bannerCarousel->IsPressed())
            TurnBanner(*bannerCarousel);
    });
}

void ShopGachaLayer::SelectedInStorage()
{
    dressupPomletChangePanel->SelectedInStorage();
}

void ShopGachaLayer::EnableUndo(bool value)
{
    SetSwitchedOn(*pomletUndoButton, value);
}

void ShopGachaLayer::EnableReset(bool value)
{
    SetSwitchedOn(*pomletResetButton, value);
}

Vec2 ShopGachaLayer::LotteryButtonRectTransformPosition() const
{
    return Vec2(lotteryButton->GetNode().WorldPosition());
}

void ShopGachaLayer::OnClickImage(int index)
{
    delegate.onSelectImage(index);
}

void ShopGachaLayer::PlayShopBalloon()
{
    // The node is hidden by `Setup`, so it is shown before its animation is started.
    shopBalloon->GetNode().SetActive(true);
    shopBalloon->Play("Open", 0);
}

void ShopGachaLayer::SendClose(bool bringListFront)
{
    // A revival is closed under its own name, so that the delegate can tell the two apart.
    delegate.onSelect(isRevival ? "close_revival" : "close", "");
    if (bringListFront && shopSceneProxy)
        shopSceneProxy->GachaListLayerMoveFront();
}

void ShopGachaLayer::OnClickClose()
{
    // The first origin that applies wins. Before `Setup` has given a scene handler, the two scene
    // changes are passed over and the later choices apply.
    if (mode.fromDeroverShop && sceneHandler) {
        sceneHandler->LoadScene(SceneType::DeroverShopScene);
    } else if (mode.fromCreatorShop && sceneHandler) {
        sceneHandler->LoadScene(SceneType::CreatorShopScene);
    } else if (mode.isMyShop) {
        delegate.backToMyShop();
    } else {
        SendClose(true);
    }
}

void ShopGachaLayer::OnBack(BackReason)
{
    // For a layer reached from another shop, Back does the same as the close button.
    if (mode.fromDeroverShop || mode.fromCreatorShop || mode.isMyShop) {
        OnClickClose();
        return;
    }
    // Whether the close button's parent is in view tells if the layer is showing. If it is hidden,
    // Back asks for it to be shown, as the hide button does, and doesn't close it.
    const Node* parent = closeButton->GetNode().Parent().Get();
    if (parent && parent->IsActiveInHierarchy())
        SendClose(false);
    else
        delegate.onShow();
}

void ShopGachaLayer::ApplySkin(const PomletSkinSetting& skin)
{
    // Reached only when `Setup` was given a skin; without one the graphics keep the colours they
    // have.
    Recolour(shopBgGraphics, skin.shopBgColor);
    Recolour(shopStoryBgGraphics, skin.shopStoryBgColor);
    Recolour({closeButtonImage}, skin.shopBaseColor);
    Recolour({conceptsLabel}, skin.shopCaptionColor);
    Recolour({conceptsText, conceptsMoreLabel}, skin.shopTextColor);
    Recolour({pageToggleBaseImage}, skin.shopPagiNationBaseColor);
    Recolour({pageToggleSelectedImage}, skin.shopPagiNationSelectedColor);
}

} // namespace Verant::Pomlet
