/*
 * Fills and runs the top page of the shop: a carousel of theme banners that turns by itself, above
 * release and pickup lists. Setup hands the page its data and callbacks, copies one banner and one
 * page dot per theme from hidden templates, and then either starts the slide timer or freezes the
 * carousel for the tutorial. Taps on banners, pickups and releases come back to the layer, which
 * passes them on through the stored callbacks or, for the revival list, the scene proxy. The frame
 * watcher and the slide timer share scrollChangeTime, so that the carousel does not turn under the
 * player's finger.
 */
#include "app/shop/top/ShopNewsLayer.h"

#include "app/shop/theme/ShopPriceView.h"

#include "app/core/Q7Define.h"
#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/ShopSceneProxy.h"
#include "app/shop/top/ShopPickupItemLayout.h"
#include "app/shop/top/ShopTopItemLayout.h"
#include "app/shopmodel/ShopDates.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"

#include "enum/shop_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopNewsItem);
REGISTER_COMPONENT(ShopNewsLayer);

namespace {

constexpr double SlideInterval = 4.0;
// The carousel must have been untouched for longer than this before a tick of the timer may turn
// it.
constexpr double SlideStillness = 2.0;
constexpr double SlideStartDelay = 2.0;
/// The tutorial's carousel, lifted above its grey veil.
constexpr int TutorialCanvasOrder = 21;
/// A rate of this or more is a free draw.
constexpr int FreeRate = 100;
/// Shown within this many hours of the end.
constexpr double EndHours = 24;
// With EndHours this makes the bands for a gacha's end: 10 hours left shows endIcon, 30 shows
// endSoonIcon, and 96 or more shows neither.
constexpr double EndSoonHours = 96;

bool IsEnglish()
{
    return LocalizeManager::Instance().CurrentLang() == Q7Define::LanguageEnglish;
}

/// Hours from now until a local date-time.
double HoursUntil(DateTime local)
{
    // The clock is brought to local time first, because the shop's dates are local and the
    // difference would otherwise be off by the time zone. The result is negative once the date has
    // passed.
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    return (local - now).TotalHours();
}

} // namespace

void ShopNewsItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage, headerLabel, endDate, discountIcon, freeRoot, discountTitle, discountMaxLabel,
           discountRateLabel, freeLabel, endIcon, endSoonIcon, revivalIcon, revivalEndSoonIcon, sampleIcon);
    // The news screen that holds the banner names itself; a banner alone, as in the gallery, leads nowhere.
    OPTIONAL_FIELDS(shopNewsLayer);
    // The price view is held by value, so its fields are described as part of the banner's own.
    prices.Describe(fields);
}

// Link and picture address are read here, so Setup must have run before the banner is first shown.
// A banner filled only later would have its words but neither picture nor tap.
void ShopNewsItem::OnCreate()
{
    UiComponent::OnCreate();
    // A banner without a link leads nowhere and shows nothing.
    if (link.empty())
        return;
    rawImage->SetTextureAsync(imageUrl, false, {}, false);
    // The layer is held weakly and looked up at the tap: a banner with no layer, or one whose
    // layer is gone, ignores it.
    button->OnClick(this, [this] {
        if (const Ref<ShopNewsLayer> layer = shopNewsLayer.Lock())
            layer->OnSelectNews(link);
    });
}

void ShopNewsItem::Setup(const PomletShopData& data)
{
    link = data.Link;
    imageUrl = data.ImageUrl;
    headerLabel->SetText(data.Title);
    prices.Show(data.OriginPrice, data.Price);
    prices.ShowCurrency(data.CurrencyType);

    const int rate = data.FirstDiscountRate;
    // A rate of 0 or less hides the badge and leaves its other parts untouched. A rate of 30 shows
    // the "max" label and "30"; 100 shows the free mark in their place.
    discountIcon->SetActive(rate > 0);
    if (rate > 0) {
        const bool free = rate >= FreeRate;
        freeRoot->SetActive(free);
        if (free)
            freeLabel->SetCharacterSpacing(IsEnglish() ? 0 : 42);
        discountMaxLabel->SetActive(!free);
        discountRateLabel->SetActive(!free);
        discountRateLabel->SetText(std::to_string(rate));
        discountTitle->SetActive(!data.DiscountLabel.empty());
        discountTitle->SetText(data.DiscountLabel);
    }
    // A pack link must begin with "/pack" to lose its normal price, whereas the gacha test further
    // down accepts the word anywhere in the link.
    if (link.starts_with("/pack"))
        prices.normalRoot->SetActive(false);

    // All four end marks are cleared before one is chosen, so at most one shows, whatever the
    // template or an earlier Setup left on.
    endIcon->SetActive(false);
    endSoonIcon->SetActive(false);
    revivalIcon->SetActive(false);
    revivalEndSoonIcon->SetActive(false);
    sampleIcon->SetActive(data.HasFreebie);
    // The banners are filled one after another from one template: a banner without an end shows none, not the
    // one before it.
    endDate->SetText("");
    // A revival's end comes before the ordinary end: when both dates are set, only the revival's
    // is shown.
    if (IsShopDateSet(data.RevivalEndDate)) {
        endDate->SetText("～" + TimeUtility::ToPomletDateTimeString(data.RevivalEndDate));
        // A date already past gives negative hours and so still counts as soon.
        const bool soon = HoursUntil(data.RevivalEndDate) < EndHours;
        revivalEndSoonIcon->SetActive(soon);
        revivalIcon->SetActive(!soon);
    } else if (IsShopDateSet(data.EndDate)) {
        endDate->SetText("～" + TimeUtility::ToPomletDateTimeString(data.EndDate));
        // Other links, such as packs, show their end date but no end mark.
        if (Contains(link, "gacha")) {
            const double left = HoursUntil(data.EndDate);
            endIcon->SetActive(left < EndHours);
            endSoonIcon->SetActive(left >= EndHours && left < EndSoonHours);
        }
    }
}

// Call this after Setup, which may switch both badges on again. Passing false restores nothing.
void ShopNewsItem::SetTutorialMode(bool isTutorial)
{
    if (!isTutorial)
        return;
    discountIcon->SetActive(false);
    sampleIcon->SetActive(false);
}

void ShopNewsLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, gray, header, body, footer, contentsTop, contentsBottom, closeButton, newsCarousel, shopNewsItem,
           paginationToggle, leftButton, rightButton, chatBotButton, openGachaListText, openPackText,
           openGachaListButton, openPackListButton, gachaListTitleText, packListTitleText, shopEvent,
           shopEventItemLayout, shopPickupItemLayout, gachaItemLayout, packItemLayout, yamiShopButton,
           guaranteeNoticeButton, packComingSoon, logoParent);
    OPTIONAL_FIELDS(shopBgGraphics, shopBaseGraphics, shopCaptionGraphics, shopTextGraphics, shopReleaseBgGraphics,
                    pageToggleBaseImage, pageToggleSelectedImage, defaultContentsBottomOffsetMax,
                    contentsBottomOffsetMaxTop);
}

void ShopNewsLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    openGachaListText->SetText(Localize("もっと見る＞"));
    openPackText->SetText(Localize("もっと見る＞"));
    gachaListTitleText->SetText(Localize("ガチャ情報"));
    packListTitleText->SetText(Localize("GPパック情報"));
}

Task<> ShopNewsLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansion(*bg);
    SafeAreaExpansion(*gray);
    SafeAreaExpansionBottom(*footer);
    SafeAreaExpansionBottom(*contentsBottom);
    // The handlers below are attached only once the base layer has finished opening. They read the
    // callbacks at the tap, not now.
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { callbacks.onClose(); });
    leftButton->OnClick(this, [this] {
        if (soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
        newsCarousel->GoToPreviousPanel();
    });
    rightButton->OnClick(this, [this] {
        if (soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
        newsCarousel->GoToNextPanel();
    });
    // Only a drag sounds here, since the arrow buttons already play the sound in their own
    // handlers.
    newsCarousel->onPanelSelected.Connect(this, [this](bool byDrag) {
        if (byDrag && soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
    });
    yamiShopButton->OnClick(this, [this] { callbacks.onYamiShop(); });
    guaranteeNoticeButton->OnClick(this, [this] {
        // The button goes before its callback runs, so it cannot be tapped twice; it returns when
        // Setup is told that a guaranteed pick waits.
        guaranteeNoticeButton->SetActive(false);
        callbacks.onGuarantee();
    });
    // A held or dragged carousel renews the time in every frame, so the stillness that PlaySlide
    // asks for is counted from the release, not from the first touch.
    Streams::EveryFrame().Subscribe(this, [this](Unit) {
        if (newsCarousel->IsPressed() || newsCarousel->IsDragging())
            scrollChangeTime = Time::Now();
    });
    openGachaListButton->OnClick(this, [this] { callbacks.onOpenGachaList(); });
    openPackListButton->OnClick(this, [this] { callbacks.onOpenPackList(); });
    chatBotButton->OnClick(this, [this] { callbacks.onOpenChatBot(); });
}

// Cuts the link at each '/', '?' and '='. "/gacha?theme_id=12" gives "", "gacha", "theme_id" and
// "12", the first being empty because the link starts with a slash.
std::string ShopNewsLayer::ThemeIdOfLink(const std::string& link)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char character : link) {
        if (character == '/' || character == '?' || character == '=') {
            parts.push_back(std::exchange(part, {}));
        } else {
            part += character;
        }
    }
    // The last piece has no separator after it, so the loop has not stored it yet.
    parts.push_back(part);
    // The size is tested first, which keeps the indexes within range for short or empty links.
    if (parts.size() > 3 && parts[1] == "gacha" && parts[2] == "theme_id")
        return parts[3];
    return {};
}

void ShopNewsLayer::Setup(std::vector<PomletShopData> themes, std::vector<PomletShopPickupData> pickups,
                          std::vector<PomletShopReleaseData> releases, bool hasStampGacha,
                          const ItemMasterRepository& itemMaster, ShopNewsCallbacks given, bool isTutorial,
                          const std::string& centerLink, ISoundHandler& sound, Ref<ShopSceneProxy> proxy,
                          const PomletSkinSetting* skin)
{
    // The skin comes before any copying, so that a colour it gives to a template is carried into
    // the copies.
    if (skin)
        SetSkin(*skin);
    guaranteeNoticeButton->SetActive(hasStampGacha);
    callbacks = std::move(given);
    // Only the address is kept, so the sound handler must outlive the layer's use of it.
    soundHandler = &sound;
    shopSceneProxy = std::move(proxy);

    // The templates stay hidden; only their copies show, as panels and dots.
    shopNewsItem->SetActive(false);
    paginationToggle->GetNode().SetActive(false);
    const Ref<Node> dots = newsCarousel->Pagination();
    std::optional<int> start;
    for (int index = 0; index < std::ssize(themes); ++index) {
        if (dots)
            Instantiate(Ref<Node>(paginationToggle->GetNode()), dots)->SetActive(true);
        // The copy is filled before it is shown, which is when it loads its picture and takes taps.
        const Ref<ShopNewsItem> banner = Instantiate(shopNewsItem, Ref<Node>(newsCarousel->GetNode()));
        banner->Setup(themes[index]);
        banner->SetTutorialMode(isTutorial);
        newsCarousel->AddPanel(banner->GetNode(), index);
        const std::string id = ThemeIdOfLink(themes[index].Link);
        // ThemeIdOfLink gives an empty id for links that name no theme, so an empty centerLink
        // must be ruled out or it would match those. If several banners match, the last one wins.
        if (!centerLink.empty() && id == centerLink)
            start = index;
    }
    // The jump waits until all the panels are added; without a match the carousel stays where it
    // is.
    if (start)
        newsCarousel->JumpToPanel(*start);

    const auto isEvent = [](const PomletShopReleaseData& entry) {
        return entry.saleType == ::shop_enum::BOURSE || entry.saleType == ::shop_enum::REVIVAL_LIST;
    };
    const ShopReleaseSelect onRelease{this, [this](const PomletShopReleaseData& entry) { OnSelectRelease(entry); }};
    // Without a catalogue or revival list among the releases the whole event block is hidden and
    // its layout is not filled.
    if (std::ranges::none_of(releases, isEvent))
        shopEvent->SetActive(false);
    else
        shopEventItemLayout->Setup(releases, onRelease);
    shopPickupItemLayout->Setup(
        std::move(pickups), itemMaster,
        {this, [this](const PomletShopPickupData& pickup, Vec3 position) { OnSelectPickup(pickup, position); }});
    gachaItemLayout->Setup(releases, onRelease, ::shop_enum::GACHA);
    packItemLayout->Setup(releases, onRelease, ::shop_enum::POMLET_PACK);
    const bool anyPack = std::ranges::any_of(
        releases, [](const PomletShopReleaseData& entry) { return entry.saleType == ::shop_enum::POMLET_PACK; });
    // The way to the pack list and the "coming soon" notice exclude each other.
    openPackListButton->SetActive(anyPack);
    packComingSoon->SetActive(!anyPack);
    body->ScrollToTop();

    // The timer belongs to the ordinary page. In the tutorial it never starts, and with the arrows
    // hidden and swiping off the carousel rests on its starting banner.
    if (!isTutorial) {
        StartSlideLater().Forget();
        return;
    }
    gray->SetActive(true);
    leftButton->SetActive(false);
    rightButton->SetActive(false);
    // The carousel keeps the size of its banners: a smaller one would cut the banner's title and price, a taller one
    // would cover the heading above it.
    const Ref<Canvas> lifted = newsCarousel->GetNode().GetOrAdd<Canvas>();
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(TutorialCanvasOrder);
    newsCarousel->SetSwipeEnabled(false);
}

Task<> ShopNewsLayer::StartSlideLater()
{
    co_await Delay(SlideStartDelay, Lifetime());
    // The subscription is kept in a member because the timer has to run on after this coroutine
    // ends.
    slideTimer = Streams::Interval(SlideInterval).Subscribe(this, [this](std::int64_t) { PlaySlide(); });
}

void ShopNewsLayer::PlaySlide()
{
    const int panels = newsCarousel->PanelCount();
    // A touch last seen at 10.0 makes a tick at 11.5 do nothing, as 1.5 is within the stillness;
    // the next tick, at 15.5, turns the carousel.
    if (panels == 0 || Time::Now() - scrollChangeTime <= SlideStillness)
        return;
    const int current = newsCarousel->TargetPanel();
    // Wraps round at the end: with 5 panels, panel 4 is followed by panel 0.
    newsCarousel->GoToPanel(current + 1 >= panels ? 0 : current + 1);
}

void ShopNewsLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->SetActive(active);
}

Vec2 ShopNewsLayer::ContentsTopRectTransformPosition() const
{
    // The middle of the banner with its heading above and its page dots below lies within the banner's picture: an
    // arrow that points down there from just above hops over the picture alone, clear of the screen's title, of the
    // heading and of the banner's words. Above the banner it has no room: the gap up to the title is shorter than the
    // arrow and its hop.
    return Vec2(contentsTop->GetNode().WorldPosition());
}

float ShopNewsLayer::ContentsTopBottomFromTop()
{
    const Ref<RectTransform> screen = GetNode().Get<RectTransform>();
    const Rect seen = screen->WorldBounds();
    // A screen without height would make the division below fail, so the distance is given as 0.
    if (seen.height <= 0)
        return 0;
    // The world distance is scaled to canvas units: with a screen 10 high in the world and 1920 in
    // the canvas, a gap of 4 becomes 768.
    return (seen.Max().y - contentsTop->WorldBounds().y) * screen->LocalRect().height / seen.height;
}

void ShopNewsLayer::OnSelectPickup(const PomletShopPickupData& pickup, Vec3 position)
{
    callbacks.onSelectPickup(pickup, position);
}

void ShopNewsLayer::OnSelectRelease(const PomletShopReleaseData& release)
{
    if (release.saleType == ::shop_enum::REVIVAL_LIST) {
        // The revival list is the one choice that goes through the proxy instead of a callback;
        // without a proxy the tap does nothing.
        if (shopSceneProxy)
            shopSceneProxy->OpenRevivalGachaList();
    } else if (release.saleType == ::shop_enum::BOURSE) {
        callbacks.onSelectCatalog(release.saleId, ::shop_enum::BOURSE);
    } else {
        callbacks.onSelectLink(release.Link);
    }
}

void ShopNewsLayer::OnSelectNews(const std::string& link)
{
    callbacks.onSelectLink(link);
}

void ShopNewsLayer::ChangeContentBottom()
{
    // The width's offset stays at its default and only the top edge moves.
    contentsBottom->SetOffsetMax({defaultContentsBottomOffsetMax.x, contentsBottomOffsetMaxTop});
}

void ShopNewsLayer::SetColor(Color colour)
{
    if (const Ref<Graphic> graphic = bg->GetNode().Get<Graphic>())
        graphic->SetColor(colour);
}

void ShopNewsLayer::OnBack(BackReason)
{
    // Going back takes the same way as the close button, leaving the closing to the callback's
    // owner.
    callbacks.onClose();
}

void ShopNewsLayer::SetSkin(const PomletSkinSetting& skin)
{
    Recolour(shopBgGraphics, skin.shopBgColor);
    Recolour(shopBaseGraphics, skin.shopBaseColor);
    Recolour(shopCaptionGraphics, skin.shopCaptionColor);
    Recolour(shopTextGraphics, skin.shopTextColor);
    Recolour(shopReleaseBgGraphics, skin.shopReleaseBgColor);
    // The page dot's images are single graphics, wrapped in lists of one to pass through the same
    // helper.
    Recolour({pageToggleBaseImage}, skin.shopPagiNationBaseColor);
    Recolour({pageToggleSelectedImage}, skin.shopPagiNationSelectedColor);
    Redecorate(skin.shopTitleLogo, logoParent);
}

} // namespace Verant::Pomlet
