#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/theme/ShopPriceView.h"
#include "app/shopmodel/PomletShopModel.h"
#include "app/shopmodel/PomletShopReleaseData.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace shop_enum {
enum ShopSaleType : int;
}
namespace Engine {
class Graphic;
class ScrollSnap;
class ScrollView;
class Sprite;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class ItemMasterRepository;
class Q7Button;
class Q7Image;
class Q7RawImage;
class ShopEventLayout;
class ShopNewsLayer;
class ShopPickupItemLayout;
class ShopSceneProxy;
class ShopTopItemLayout;
struct PomletSkinSetting;

/// Where the shop's top page sends the player; the shop scene opens what each leads to. Any may be left empty.
struct ShopNewsCallbacks {
    /// A gift catalogue, by its sale id.
    Callback<void(const std::string& saleId, ::shop_enum::ShopSaleType type)> onSelectCatalog;
    /// An in-app link: "/gacha?theme_id=5", "/pack...".
    Callback<void(const std::string& link)> onSelectLink;
    Callback<void(const PomletShopPickupData& pickup, Vec3 balloonPosition)> onSelectPickup;
    Callback<> onClose;
    Callback<> onYamiShop;
    Callback<> onGuarantee;
    Callback<> onOpenGachaList;
    Callback<> onOpenPackList;
    Callback<> onOpenChatBot;
};

/// One theme banner of the top page's carousel: its picture, title, price or discount, and end.
class ShopNewsItem : public UiComponent {
public:
    void Setup(const PomletShopData& data);
    /// The tutorial hides the discount and sample badges; outside it they stay as `Setup` set them.
    void SetTutorialMode(bool isTutorial);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    Ref<Text> headerLabel;
    Ref<Text> endDate;
    ShopPriceView prices;
    Ref<Node> discountIcon;
    Ref<Node> freeRoot;
    Ref<Text> discountTitle;
    Ref<Text> discountMaxLabel;
    Ref<Text> discountRateLabel;
    Ref<Text> freeLabel;
    Ref<Node> endIcon;
    Ref<Node> endSoonIcon;
    Ref<Node> revivalIcon;
    Ref<Node> revivalEndSoonIcon;
    Ref<Node> sampleIcon;
    Weak<ShopNewsLayer> shopNewsLayer;
    std::string imageUrl;
    std::string link;
};

/// The top page of the gacha shop: a carousel of theme banners that turns by itself, the event banner, the pickups,
/// two gachas and two GP packs with a way to the full lists, and the close, help, hidden-shop and guarantee buttons.
/// It calls no server: every tap goes to the shop scene through the callbacks given to `Setup`.
class ShopNewsLayer final : public AbstractSubLayer {
public:
    /// `centerLink` is the id of the theme opened last, whose banner the carousel starts on; `stampGacha` tells
    /// whether a guaranteed pick waits.
    void Setup(std::vector<PomletShopData> themes, std::vector<PomletShopPickupData> pickups,
               std::vector<PomletShopReleaseData> releases, bool hasStampGacha, const ItemMasterRepository& itemMaster,
               ShopNewsCallbacks callbacks, bool isTutorial, const std::string& centerLink, ISoundHandler& sound,
               Ref<ShopSceneProxy> shopSceneProxy, const PomletSkinSetting* skin);
    void SetYamiShopButtunActive(bool active);
    /// Where the news's contents stand in the world: their middle, within the banner's picture, where the tutorial's
    /// arrow points.
    Vec2 ContentsTopRectTransformPosition() const;
    /// How far below the top of the screen the news ends, its heading, banner and page dots, in canvas units.
    float ContentsTopBottomFromTop();
    void SetSkin(const PomletSkinSetting& skin);
    void OnSelectPickup(const PomletShopPickupData& pickup, Vec3 position);
    /// A catalogue goes to the catalogue, the revival list to the list of revival gachas, the rest to its link.
    void OnSelectRelease(const PomletShopReleaseData& release);
    void OnSelectNews(const std::string& link);
    void ChangeContentBottom();
    void SetColor(Color colour);
    bool IsExpandContentsBottom = false;

    /// The id of the theme a banner's link names: "12" of "/gacha?theme_id=12", else empty.
    static std::string ThemeIdOfLink(const std::string& link);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnCreate() override;

private:
    Task<> StartSlideLater();
    void PlaySlide();

    Ref<RectTransform> bg;
    Ref<RectTransform> gray;
    Ref<RectTransform> header;
    Ref<ScrollView> body;
    Ref<RectTransform> footer;
    Ref<RectTransform> contentsTop;
    Ref<RectTransform> contentsBottom;
    Ref<Q7Button> closeButton;
    Ref<ScrollSnap> newsCarousel;
    Ref<ShopNewsItem> shopNewsItem;
    Ref<Toggle> paginationToggle;
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;
    Ref<Q7Button> chatBotButton;
    Ref<Text> openGachaListText;
    Ref<Text> openPackText;
    Ref<Q7Button> openGachaListButton;
    Ref<Q7Button> openPackListButton;
    Ref<Text> gachaListTitleText;
    Ref<Text> packListTitleText;
    Ref<Node> shopEvent;
    Ref<ShopEventLayout> shopEventItemLayout;
    Ref<ShopPickupItemLayout> shopPickupItemLayout;
    Ref<ShopTopItemLayout> gachaItemLayout;
    Ref<ShopTopItemLayout> packItemLayout;
    Ref<Q7Button> yamiShopButton;
    Ref<Q7Button> guaranteeNoticeButton;
    Ref<Node> packComingSoon;
    Ref<Node> logoParent;
    // Recoloured by the season's skin.
    std::vector<Ref<Graphic>> shopBgGraphics;
    std::vector<Ref<Graphic>> shopBaseGraphics;
    std::vector<Ref<Graphic>> shopCaptionGraphics;
    std::vector<Ref<Graphic>> shopTextGraphics;
    std::vector<Ref<Graphic>> shopReleaseBgGraphics;
    Ref<Graphic> pageToggleBaseImage;
    Ref<Graphic> pageToggleSelectedImage;
    Vec2 defaultContentsBottomOffsetMax{};
    float contentsBottomOffsetMaxTop = 0;

    ShopNewsCallbacks callbacks;
    ISoundHandler* soundHandler = nullptr;
    Ref<ShopSceneProxy> shopSceneProxy;
    double scrollChangeTime = 0;
    Subscription slideTimer;
};

} // namespace Verant::Pomlet
