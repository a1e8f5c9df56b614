/*
 * Fills the GP shop screen and its message popup from billing data and passes taps on to
 * callbacks. The layer's OnOpen wires the buttons and puts banners and animators in a resting
 * state; Setup then stores the actions, filters the offers by one reading of the server's clock,
 * and hands each card its product, price and callback. Cards keep what they were given and read it
 * again at tap time. Banners are copies of one template, turned by a timer that Setup starts and
 * that OnClose or the next Setup ends. The popup is independent of the layer and runs its close
 * action at most once.
 */
#include "app/gpshop/ZevozuzShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/CountingTimeText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "billing/billing.pb.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "gppointbonus/gppointbonus.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ZevozuzShopItem);
REGISTER_COMPONENT(ZevozuzShopStepUpGPSaleItem);
REGISTER_COMPONENT(ZevozuzShopBannerItem);
REGISTER_COMPONENT(ZevozuzShopVoxItem);
REGISTER_COMPONENT(ZevozuzShopLayer);
REGISTER_COMPONENT(ZevozuzShopPopupLayer);

namespace {

constexpr double CarouselSeconds = 4.0;
constexpr int MaxStepUpStep = 4;

/// A decimal amount as the cards write it; a text that is no number stays as it is.
std::string Amount(const std::string& text)
{
    const std::optional<std::int64_t> value = ParseInt64(text);
    return value ? FormatGrouped(*value) : text;
}

/// The key of a product's coin picture: the sixth and seventh parts of its store id; empty for a shorter id.
std::string CoinKey(const std::string& productId)
{
    // An id such as "a.b.c.d.e.f.g" gives "f.g"; parts after the seventh are ignored, and with six
    // parts the result is empty.
    const std::vector<std::string> parts = Split(productId, ".");
    return parts.size() >= 7 ? parts[5] + "." + parts[6] : std::string();
}

/// Whole seconds from now on the server's clock to the time, at least 0.
int SecondsUntil(std::int64_t serverTime)
{
    // Both times are in milliseconds, and the division drops the fraction: 1999 ms left counts as
    // 1 second. The clamp turns a time already past into 0 and keeps a far-off one within int
    // before the cast.
    const std::int64_t left = (serverTime - TimeUtility::GetCurrentUnixTimestampMillis()) / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

// Stops a count that may still run from an earlier Setup before giving it the new value, so the
// order of the three calls matters.
void Restart(CountingTimeText& countdown, int seconds)
{
    countdown.StopCount();
    countdown.SetValue(seconds);
    countdown.StartCount();
}

/// A banner shows within its term; its start itself does not yet, nor its end.
bool BannerShown(const ::billing::BannerInfo& banner, std::int64_t now)
{
    // No term at all means the banner has no time limit. Within a term, a start or end of 0 leaves
    // that side open, so a term with only an end shows until then.
    if (!banner.has_term())
        return true;
    const ::common::Term& term = banner.term();
    return (term.start_time() == 0 || term.start_time() < now) && (term.end_time() == 0 || now < term.end_time());
}

} // namespace

void ZevozuzShopItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(amountText, bonusText, priceText, buyButton, tagRoot, tagText, coinImage, gpSpriteHolder, spacer,
           beforeAmountRoot, beforeAmountText, increaseRoot, increaseText, increaseUnitText);
}

void ZevozuzShopItem::Setup(Ref<const ::billing::ProductInfo> productInfo, const std::string& price,
                            Callback<void(const ::billing::ProductInfo&)> buy)
{
    // The card holds the product itself, and the tap handler reads the member, so a later Setup
    // also changes what a tap buys.
    product = std::move(productInfo);
    onBuy = std::move(buy);
    amountText->SetText(Amount(product->product_name()));
    // Either part may be missing. The first ends in a space to set it off from the second, and
    // with neither the text's node is hidden.
    std::string bonus;
    if (product->gp_point() >= 1)
        bonus += Localize("{0}GPP付き", FormatGrouped(product->gp_point())) + " ";
    if (product->free_amount() >= 1)
        bonus += Localize("{0}GP分お得！", FormatGrouped(product->free_amount()));
    bonusText->SetText(bonus);
    bonusText->GetNode().SetActive(!bonus.empty());
    priceText->SetText(price);
    switch (product->tag()) {
    case ::billing_enum::BARGAIN:
        tagText->SetText(Localize("お買い得"));
        tagRoot->SetActive(true);
        break;
    case ::billing_enum::MOST_POPULAR:
        tagText->SetText(Localize("おすすめ"));
        tagRoot->SetActive(true);
        break;
    // Any other tag hides the root, which also clears a tag left by an earlier Setup of the same
    // card.
    default:
        tagRoot->SetActive(false);
    }
    buyButton->SetOnClick(this, [this] {
        if (onBuy)
            onBuy(*product);
    });
    // A product whose key finds no sprite has its picture hidden, as a short id with an empty key
    // may.
    const Ref<Sprite> coin = gpSpriteHolder->Get(CoinKey(product->product_id()));
    coinImage->SetSprite(coin);
    coinImage->GetNode().SetActive(static_cast<bool>(coin));
    // A premium of 1 or more marks a sale: the spacer gives way to the former amount and the
    // increase. Each unit stands for ten percent, so a premium of 3 is written as "30" followed by
    // the unit text.
    const bool increased = product->premium_no() >= 1;
    spacer->SetActive(!increased);
    beforeAmountRoot->SetActive(increased);
    increaseRoot->SetActive(increased);
    if (increased) {
        beforeAmountText->SetText(Amount(product->base_product_name()));
        increaseText->SetText(std::to_string(product->premium_no() * 10));
        increaseUnitText->SetText(Localize("%UP"));
    }
}

void ZevozuzShopStepUpGPSaleItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(amountText, gppText, bonusText, priceText, buyButton, helpButton, stepBeforeText, stepNumberText,
           stepAfterText, limitTime);
}

void ZevozuzShopStepUpGPSaleItem::Setup(Ref<const ::billing::StepUpProductInfo> productInfo, const std::string& price,
                                        OpenWebPage openWebPage,
                                        Callback<void(const ::billing::StepUpProductInfo&)> buy)
{
    product = std::move(productInfo);
    onHelp = std::move(openWebPage);
    onBuy = std::move(buy);
    // Widening the first operand makes the addition 64-bit, so two large amounts cannot overflow a
    // narrower type.
    const std::int64_t total = std::int64_t{product->paid_amount()} + product->free_amount();
    amountText->SetText(FormatGrouped(total));
    gppText->SetText(total >= 1 ? Localize("{0}GPP付き", FormatGrouped(total)) + " " : std::string());
    gppText->GetNode().SetActive(total >= 1);
    bonusText->SetText(product->free_amount() >= 1 ? Localize("{0}GP分お得！", FormatGrouped(product->free_amount()))
                                                   : std::string());
    bonusText->GetNode().SetActive(product->free_amount() >= 1);
    priceText->SetText(price);
    buyButton->SetOnClick(this, [this] {
        if (onBuy)
            onBuy(*product);
    });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp(ExternalUrlPage::ZevozuzStepUpHelp, {});
    });
    // The step is the purchase about to be made, one more than those already made in a row: 0
    // bought gives step 1, 3 gives step 4, and 7 still gives step 4.
    const int step = std::clamp(product->consecutive_buy_cnt() + 1, 1, MaxStepUpStep);
    const bool english = LocalizeManager::Instance().CurrentLang() == "en";
    // The number stands between two separate texts; only English gets a space in front of it.
    stepNumberText->SetText((english ? " " : "") + std::to_string(step));
    // Counts of 3 and 4 both show step 4, and this flag tells them apart: 3 is worded as the
    // fourth month itself, 4 and above as the fourth month or later.
    const bool early = product->consecutive_buy_cnt() < MaxStepUpStep;
    // The words before the number differ by language between a month and the months from then on.
    stepBeforeText->SetText(early ? Localize("連続購入1") : Localize("連続購入2"));
    stepAfterText->SetText(early ? Localize("ヶ月目で") : Localize("ヶ月目以上で"));
    Restart(*limitTime, SecondsUntil(product->end_at()));
}

void ZevozuzShopBannerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image, button, limitTime);
}

// Only reads the data and sets the countdown's first value; Begin relies on the members stored
// here, so it has to come after this on the same object.
void ZevozuzShopBannerItem::Setup(const ::billing::BannerInfo& bannerInfo)
{
    tapSchemeType = bannerInfo.tap_scheme_type();
    tapPath = bannerInfo.tap_path();
    imageUrl = bannerInfo.image_url();
    const std::int64_t end = bannerInfo.has_term() ? bannerInfo.term().end_time() : 0;
    // The countdown needs an end that is set and still ahead. A banner without a term, or with an
    // end of 0, shows none.
    showCount = end > 0 && TimeUtility::GetCurrentUnixTimestampMillis() < end;
    limitTime->GetNode().SetActive(showCount);
    if (showCount) {
        limitTime->StopCount();
        limitTime->SetValue(SecondsUntil(end));
    }
}

void ZevozuzShopBannerItem::Begin(Callback<void(int, const std::string&)> onSelect)
{
    if (!imageUrl.empty())
        image->SetTextureAsync(imageUrl);
    // A banner with no path gets no click handler and so reports nothing.
    if (!tapPath.empty())
        button->SetOnClick(this, [this, onSelect] {
            if (onSelect)
                onSelect(tapSchemeType, tapPath);
        });
    if (showCount) {
        limitTime->StopCount();
        limitTime->StartCount();
    }
}

void ZevozuzShopVoxItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(buyButton);
    // The label may be absent from a card's template, in which case the price is simply not
    // written.
    OPTIONAL_FIELDS(buttonLabel);
}

void ZevozuzShopVoxItem::Setup(Callback<> buy, const std::string& price)
{
    onBuy = std::move(buy);
    buyButton->SetOnClick(this, [this] {
        if (onBuy)
            onBuy();
    });
    if (buttonLabel)
        buttonLabel->SetText(Localize("{0}/月", price));
}

void ZevozuzShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, helpButton, settlementButton, transactionButton, scroll, bannerParentObject, bannerScrollSnap,
           prevButtonObject, nextButtonObject, bannerItem, stepUpItem, shopItems, zevozuzBonusInfo, bonusTelopParent,
           bonusTelopMessage, bonusLimitTime, voxJoinItem, voxJoinedItem);
    // The two animators are tested before each use because a template may lack them. The fields
    // listed above are used without such a test, so they must be bound.
    OPTIONAL_FIELDS(openAnimator, openStepupAnimator);
}

Task<> ZevozuzShopLayer::OnOpen()
{
    SafeAreaExpansionBottom(*scroll);
    closeButton->SetOnClick(this, [this] { Close(); });
    // Makes a click handler for one page. It looks up the action at the moment of the tap, so the
    // buttons can be wired here before Setup supplies the actions; until then a tap does nothing.
    const auto page = [this](ExternalUrlPage which) {
        return [this, which] {
            if (actions.openWebPage)
                actions.openWebPage(which, {});
        };
    };
    helpButton->SetOnClick(this, page(ExternalUrlPage::ZevozuzShopHelp));
    settlementButton->SetOnClick(this, page(ExternalUrlPage::Settlement));
    transactionButton->SetOnClick(this, page(ExternalUrlPage::Transaction));
    // Setup shows the banner area again and enables the animators, so it has to run after these
    // lines; run earlier, its choices would be undone here.
    bannerParentObject->SetActive(false);
    bannerItem->GetNode().SetActive(false);
    if (openAnimator)
        openAnimator->SetEnabled(false);
    if (openStepupAnimator)
        openStepupAnimator->SetEnabled(false);
    // OnClose lifts the mute with the same list of volume types; a type added to one list must be
    // added to the other, or it stays muted after the shop closes.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnOpen();
}

Task<> ZevozuzShopLayer::OnClose(CloseMode mode)
{
    // The timer ends before the closing is awaited, so no tick turns the carousel while the layer
    // goes away.
    disposable.Dispose();
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void ZevozuzShopLayer::Setup(const std::vector<ZevozuzShopLayoutData>& layoutDatas,
                             const std::vector<ZevozuzShopStepupLayoutData>& stepupLayoutDatas,
                             const std::vector<Ref<const ::billing::BannerInfo>>& banners, Actions newActions,
                             const Values& values)
{
    // Stored first because the code below both copies callbacks out of the member and captures
    // this to read it later.
    actions = std::move(newActions);
    shopFrom = values.comeFrom;
    zevozuzBonusInfo->Setup(values.name, values.oldGpValue, values.oldGppValue, values.gpValue, values.gppValue,
                            values.progressInfo, values.gpPointBonusScheduleInfo,
                            {this,
                             [this] {
                                 if (actions.openWebPage)
                                     actions.openWebPage(ExternalUrlPage::ZevozuzPointHelp, {});
                             }},
                            actions.onClickBonusDetailButton);

    // One reading of the clock decides the banners, the GP increase and the step-up offer, so they
    // are all judged at the same instant.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    std::vector<Ref<const ::billing::BannerInfo>> shown;
    for (const Ref<const ::billing::BannerInfo>& banner : banners)
        if (BannerShown(*banner, now))
            shown.push_back(banner);
    BuildCarousel(shown);

    if (openAnimator) {
        openAnimator->SetEnabled(true);
        openAnimator->Play(values.isAnimation ? "gp_shop_anime_open" : "gp_shop_anime_wait");
    }
    if (openStepupAnimator) {
        openStepupAnimator->SetEnabled(true);
        openStepupAnimator->Play(values.isAnimation ? "icon_gp_stepup" : "icon_gp_stepup_wait");
    }
    // With no banner the whole area is hidden. A single one stands still: no arrows, no swiping
    // and, further down, no timer.
    bannerParentObject->SetActive(!shown.empty());
    prevButtonObject->SetActive(shown.size() >= 2);
    nextButtonObject->SetActive(shown.size() >= 2);
    bannerScrollSnap->SetSwipeEnabled(shown.size() >= 2);

    // Without progress info there is no notice. This test also guards the access to the end time
    // inside the branch.
    const bool increase = values.progressInfo && now < values.progressInfo->primary_coin_increase_end_time();
    bonusTelopParent->SetActive(increase);
    if (increase) {
        bonusTelopMessage->SetText(Localize("【1回限定】先月のGPP特典でGP増量中"));
        Restart(*bonusLimitTime, SecondsUntil(values.progressInfo->primary_coin_increase_end_time()));
    }

    // Only the first step-up entry is used. It is hidden when it has no product or when its end
    // has been reached, the end itself included; an end of 0 means it does not expire.
    const ZevozuzShopStepupLayoutData* stepUp = stepupLayoutDatas.empty() ? nullptr : &stepupLayoutDatas.front();
    const bool stepUpShown =
        stepUp && stepUp->ProductInfo && !(stepUp->ProductInfo->end_at() != 0 && now >= stepUp->ProductInfo->end_at());
    stepUpItem->GetNode().SetActive(stepUpShown);
    if (stepUpShown) {
        // The event tells whether the purchase began from an announcement or from the shop. It is
        // captured by value, so it stays as it was when this offer was set up.
        const UserEvent event =
            shopFrom == ComeFrom::Announce ? UserEvent::ChargeGPStepupNews : UserEvent::ChargeGPStepupGPShop;
        stepUpItem->Setup(stepUp->ProductInfo, stepUp->Price, actions.openWebPage,
                          {this, [this, event](const ::billing::StepUpProductInfo& offer) {
                               if (actions.onBuyStepupProduct)
                                   actions.onBuyStepupProduct(offer, event);
                           }});
    }

    // The handler gives no more products than there are cards; a card without one stays hidden.
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        shopItems[i]->GetNode().SetActive(i < layoutDatas.size());
        if (i < layoutDatas.size())
            shopItems[i]->Setup(layoutDatas[i].ProductInfo, layoutDatas[i].Price, actions.onBuy);
    }

    // Both cards get the same action and price; the flags below show at most one of them, and
    // neither when the club is not for sale.
    for (const Ref<ZevozuzShopVoxItem>& card : {voxJoinItem, voxJoinedItem})
        card->Setup({this,
                     [this] {
                         if (actions.onBuyVox)
                             actions.onBuyVox();
                     }},
                    values.subscriptionPrice);
    voxJoinItem->GetNode().SetActive(values.voxForSale && !values.voxJoined);
    voxJoinedItem->GetNode().SetActive(values.voxForSale && values.voxJoined);

    // Ending the old subscription first keeps a repeated Setup from leaving two timers that turn
    // the same carousel. The index returns to 0 for the rebuilt panels.
    disposable.Dispose();
    currentItemIndex = 0;
    if (shown.size() >= 2)
        disposable = Streams::Interval(CarouselSeconds).Subscribe(this, [this](std::int64_t) { TurnCarousel(); });
}

void ZevozuzShopLayer::BuildCarousel(const std::vector<Ref<const ::billing::BannerInfo>>& banners)
{
    bannerItem->GetNode().SetActive(true);
    // Counting down from the last panel means that no removal shifts an index still to be visited.
    for (int i = bannerScrollSnap->PanelCount() - 1; i >= 0; --i)
        bannerScrollSnap->RemovePanel(i);
    for (std::size_t i = 0; i < banners.size(); ++i) {
        // The copy takes the template's fields only: what the banner shows is set on the copy.
        const Ref<ZevozuzShopBannerItem> panel = Instantiate(bannerItem);
        panel->Setup(*banners[i]);
        bannerScrollSnap->AddPanel(panel->GetNode(), static_cast<int>(i));
        panel->Begin({this, [this](int type, const std::string& path) { OnSelectBanner(type, path); }});
    }
    // The template is active only while copies are made from it, and is hidden again so that it
    // does not appear as a banner itself.
    bannerItem->GetNode().SetActive(false);
}

void ZevozuzShopLayer::TurnCarousel()
{
    // A player who swiped since the last tick gets a whole period before the carousel moves on.
    const int current = bannerScrollSnap->CurrentPanel();
    // With three panels, a tick at panel 2 wraps to 0. If the player swipes 1 second after a tick,
    // the next tick, 3 seconds later, only records the new panel, and the one after that moves on,
    // so the chosen panel stays for 7 seconds.
    if (currentItemIndex == current) {
        if (current >= bannerScrollSnap->PanelCount() - 1)
            bannerScrollSnap->GoToPanel(0);
        else
            bannerScrollSnap->GoToNextPanel();
        // Records where this turn leads, not the panel it leaves, so that the next tick does not
        // take the carousel's own move for a swipe.
        currentItemIndex = bannerScrollSnap->TargetPanel();
    } else {
        currentItemIndex = current;
    }
}

void ZevozuzShopLayer::OnSelectBanner(int tapSchemeType, const std::string& tapPath)
{
    if (actions.onSelectBanner)
        actions.onSelectBanner(tapSchemeType, tapPath);
}

void ZevozuzShopPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(normalText, errorText1, errorText2, closeButton, okButton);
}

// Clears the error texts, as SetupError clears the normal one, so a popup set up more than once
// shows only the latest message.
void ZevozuzShopPopupLayer::SetupNormal(const std::string& message)
{
    normalText->SetText(message);
    errorText1->SetText({});
    errorText2->SetText({});
}

void ZevozuzShopPopupLayer::SetupError(const std::string& message1, const std::string& message2)
{
    normalText->SetText({});
    errorText1->SetText(message1);
    errorText2->SetText(message2);
}

void ZevozuzShopPopupLayer::CloseWithAction()
{
    // The action is taken out of the member before it runs, so a second tap while the popup is
    // closing finds it empty and cannot run it again. It runs before Close, and without an action
    // the popup just closes.
    if (const Callback<> action = std::exchange(closeAction, {}))
        action();
    Close();
}

Task<> ZevozuzShopPopupLayer::OnOpen()
{
    // Both buttons end the popup in the same way, so the close action cannot tell which was
    // tapped.
    closeButton->SetOnClick(this, [this] { CloseWithAction(); });
    okButton->SetOnClick(this, [this] { CloseWithAction(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
