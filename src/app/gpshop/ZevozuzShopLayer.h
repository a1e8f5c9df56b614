#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/tracking/UserEvent.h"
#include "app/gpshop/ZevozuzBonusInfo.h"
#include "app/gpshop/ZevozuzShopData.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace billing {
class BannerInfo;
class ProductInfo;
class StepUpProductInfo;
} // namespace billing

namespace Engine {
class Animator;
class ScrollSnap;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CountingTimeText;
class Q7Button;
class Q7Image;
class Q7RawImage;
enum class ExternalUrlPage;

using OpenWebPage = Callback<void(ExternalUrlPage page, const std::string& url)>;

/// One GP product: its amount, its bonus, a sale's increase and its price.
class ZevozuzShopItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<const ::billing::ProductInfo> productInfo, const std::string& price,
               Callback<void(const ::billing::ProductInfo&)> buy);

private:
    Ref<Text> amountText;
    Ref<Text> bonusText;
    Ref<Text> priceText;
    Ref<Q7Button> buyButton;
    Ref<Node> tagRoot;
    Ref<Text> tagText;
    Ref<Q7Image> coinImage;
    Ref<GpSpriteHolder> gpSpriteHolder;
    Ref<Node> spacer;
    Ref<Node> beforeAmountRoot;
    Ref<Text> beforeAmountText;
    Ref<Node> increaseRoot;
    Ref<Text> increaseText;
    Ref<Text> increaseUnitText;
    Ref<const ::billing::ProductInfo> product;
    Callback<void(const ::billing::ProductInfo&)> onBuy;
};

/// The step-up offer: its amount, its step by the months in a row bought, and the time left.
class ZevozuzShopStepUpGPSaleItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Ref<const ::billing::StepUpProductInfo> productInfo, const std::string& price, OpenWebPage openWebPage,
               Callback<void(const ::billing::StepUpProductInfo&)> buy);

private:
    Ref<Text> amountText;
    Ref<Text> gppText;
    Ref<Text> bonusText;
    Ref<Text> priceText;
    Ref<Q7Button> buyButton;
    Ref<Q7Button> helpButton;
    Ref<Text> stepBeforeText;
    Ref<Text> stepNumberText;
    Ref<Text> stepAfterText;
    Ref<CountingTimeText> limitTime;
    Ref<const ::billing::StepUpProductInfo> product;
    OpenWebPage onHelp;
    Callback<void(const ::billing::StepUpProductInfo&)> onBuy;
};

/// One banner of the carousel, with the time left of its term.
class ZevozuzShopBannerItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const ::billing::BannerInfo& bannerInfo);
    /// Starts the copy that the carousel shows: its picture, its tap and its countdown.
    void Begin(Callback<void(int, const std::string&)> onSelect);

private:
    Ref<Q7RawImage> image;
    Ref<Q7Button> button;
    Ref<CountingTimeText> limitTime;
    int tapSchemeType = 0;
    std::string tapPath;
    std::string imageUrl;
    bool showCount = false;
};

/// The card of the members' club, for non-members or for members.
class ZevozuzShopVoxItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> buy, const std::string& price);

private:
    Ref<Q7Button> buyButton;
    Ref<Text> buttonLabel;
    Callback<> onBuy;
};

/// The GP shop: the bonus block, the banners, the notice of more GP, the step-up offer, the GP products and the
/// club's card. It shows what the handler gives it and reports every tap.
class ZevozuzShopLayer : public AbstractSubLayer {
public:
    struct Actions {
        Callback<void(const ::billing::ProductInfo&)> onBuy;
        Callback<void(const ::billing::StepUpProductInfo&, UserEvent)> onBuyStepupProduct;
        OpenWebPage openWebPage;
        Callback<void(int tapSchemeType, const std::string& tapPath)> onSelectBanner;
        ZevozuzBonusInfo::OnClickBonusDetail onClickBonusDetailButton;
        Callback<> onBuyVox;
    };

    struct Values {
        std::string name;
        std::int64_t oldGpValue = 0;
        int oldGppValue = 0;
        std::int64_t gpValue = 0;
        int gppValue = 0;
        Ref<const ::gppointbonus::ProgressInfo> progressInfo;
        Ref<const ::master::GpPointBonusScheduleInfo> gpPointBonusScheduleInfo;
        bool isAnimation = true;
        ComeFrom comeFrom = ComeFrom::Unknown;
        bool voxForSale = false;
        bool voxJoined = false;
        std::string subscriptionPrice;
    };

    void Describe(Fields& fields) override;
    void Setup(const std::vector<ZevozuzShopLayoutData>& layoutDatas,
               const std::vector<ZevozuzShopStepupLayoutData>& stepupLayoutDatas,
               const std::vector<Ref<const ::billing::BannerInfo>>& banners, Actions actions, const Values& values);
    void OnSelectBanner(int tapSchemeType, const std::string& tapPath);

    /// The product cards that the template has.
    int CardCount() const { return static_cast<int>(shopItems.size()); }

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void BuildCarousel(const std::vector<Ref<const ::billing::BannerInfo>>& banners);
    void TurnCarousel();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> settlementButton;
    Ref<Q7Button> transactionButton;
    Ref<RectTransform> scroll;
    Ref<Node> bannerParentObject;
    Ref<ScrollSnap> bannerScrollSnap;
    Ref<Node> prevButtonObject;
    Ref<Node> nextButtonObject;
    Ref<ZevozuzShopBannerItem> bannerItem;
    Ref<ZevozuzShopStepUpGPSaleItem> stepUpItem;
    std::vector<Ref<ZevozuzShopItem>> shopItems;
    Ref<Animator> openAnimator;
    Ref<Animator> openStepupAnimator;
    Ref<ZevozuzBonusInfo> zevozuzBonusInfo;
    Ref<Node> bonusTelopParent;
    Ref<Text> bonusTelopMessage;
    Ref<CountingTimeText> bonusLimitTime;
    Ref<ZevozuzShopVoxItem> voxJoinItem;
    Ref<ZevozuzShopVoxItem> voxJoinedItem;

    Actions actions;
    ComeFrom shopFrom = ComeFrom::Unknown;
    int currentItemIndex = 0;
    Subscription disposable;
};

/// A short message of the GP shop: a shop or a product that was not found.
class ZevozuzShopPopupLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void SetupNormal(const std::string& message);
    void SetupError(const std::string& message1, const std::string& message2);
    void SetCloseAction(Callback<> action) { closeAction = std::move(action); }

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void CloseWithAction();

    Ref<Text> normalText;
    Ref<Text> errorText1;
    Ref<Text> errorText2;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Callback<> closeAction;
};

} // namespace Verant::Pomlet
