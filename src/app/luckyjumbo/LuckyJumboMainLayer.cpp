/*
 * Fills the lottery's main screen from the model's shop information and keeps its buttons, labels
 * and count in step with the period and the stock. Setup stores the model and the opener, then
 * fills the texts, banners and notes, and ends with the state display and the logo. Later changes
 * arrive through UpdateDisplayByLuckyJumboState and UpdateViewByStock. Taps travel to the opener,
 * which is held weakly, so a tap after it is gone does nothing. The banner strip turns itself in
 * Update and pauses while the prize samples are open.
 */
#include "app/luckyjumbo/LuckyJumboMainLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/ILuckyJumboOpenLayer.h"
#include "app/luckyjumbo/LuckyJumboModel.h"
#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "luckyjumbo/luckyjumbo.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPrizeBannerItem);
REGISTER_COMPONENT(LuckyJumboBannerController);
REGISTER_COMPONENT(LuckyJumboNoteController);
REGISTER_COMPONENT(LuckyJumboMainLayer);

namespace {

/// While on sale the count of tickets left shows from the start only below this many.
constexpr int CountShownBelow = 1'000'000;

// Server time is converted to the device's local time, so the printed periods follow the player's
// time zone.
std::string DateText(std::int64_t serverTime)
{
    return TimeUtility::ToPomletDateTimeStringOneDigitIfPossible(
        TimeUtility::ServerTimeToUtcDateTime(serverTime).ToLocal());
}

} // namespace

void LuckyJumboPrizeBannerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, image);
}

void LuckyJumboPrizeBannerItem::Init(const std::string& url, ::luckyjumbo::NextType nextType,
                                     Callback<void(::luckyjumbo::NextType)> click)
{
    onClick = std::move(click);
    type = nextType;
    image->SetTextureAsync(url);
    button->SetOnClick(this, [this] {
        if (onClick)
            onClick(type);
    });
    // A banner that leads nowhere still takes taps and still reports its type; the refusal sound
    // is what tells the player so.
    if (type == ::luckyjumbo::NEXT_NONE)
        button->SetButtonSound(UISeType::NG);
}

void LuckyJumboBannerController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollSnap, bannerItem, pageDot);
    OPTIONAL_FIELDS(interval);
}

void LuckyJumboBannerController::Init(std::vector<::luckyjumbo::PrizeInfo> entries,
                                      Callback<void(Callback<>)> openPrizeSample)
{
    // The parameter is emptied by this move, so the loop below has to read the member.
    banners = std::move(entries);
    onPrizeSample = std::move(openPrizeSample);
    // The banner and the dot in the layout serve only as templates: they are hidden here, and each
    // copy is switched on after cloning because it starts out hidden too. Earlier copies are not
    // removed, so a second call would add to the strip.
    bannerItem->GetNode().SetActive(false);
    pageDot->SetActive(false);
    for (std::size_t index = 0; index < banners.size(); ++index) {
        // A strip without pagination still gets its banners, just no dots.
        if (const Ref<Node> dots = scrollSnap->Pagination()) {
            const Ref<Node> dot = Instantiate(pageDot, dots);
            dot->SetActive(true);
        }
        const Ref<Node> panel = Instantiate(Ref<Node>(bannerItem->GetNode()), Ref<Node>(scrollSnap->GetNode()));
        panel->SetActive(true);
        panel->Get<LuckyJumboPrizeBannerItem>()->Init(banners[index].image_url(), banners[index].next_type(),
                                                      {this, [this](::luckyjumbo::NextType type) { OnClick(type); }});
        scrollSnap->AddPanel(*panel, static_cast<int>(index));
        panel->SetLocalScale(Vec3(1));
    }
    isUpdate = true;
}

void LuckyJumboBannerController::OnClick(::luckyjumbo::NextType type)
{
    // Banners of every type report here, but only NEXT_HELP opens the samples.
    if (type != ::luckyjumbo::NEXT_HELP || !onPrizeSample)
        return;
    // Turning stops before the samples open and resumes from their close callback with the time
    // reset, so the player returns to the same banner and sees it for a full interval.
    isUpdate = false;
    onPrizeSample({this, [this] {
                       isUpdate = true;
                       deltaTime = 0;
                   }});
}

void LuckyJumboBannerController::Update()
{
    // With fewer than two banners there is nothing to turn to.
    if (!isUpdate || banners.size() < 2)
        return;
    if (scrollSnap->IsPressed()) {
        // A press restarts the wait: with an interval of 4, the strip turns 4 seconds after
        // release, however long it had already waited.
        deltaTime = 0;
        return;
    }
    deltaTime += Time::Delta();
    if (deltaTime >= interval) {
        scrollSnap->GoToNextPanel();
        deltaTime = 0;
    }
}

void LuckyJumboNoteController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(noteText, textParent);
}

void LuckyJumboNoteController::Setup(const std::vector<std::string>& notes)
{
    // The text in the layout is a template; it stays hidden and its copies carry the notes. With
    // no notes the area is simply empty.
    noteText->GetNode().SetActive(false);
    for (const std::string& note : notes) {
        const Ref<Node> line = Instantiate(Ref<Node>(noteText->GetNode()), textParent);
        line->SetActive(true);
        line->Get<Text>()->SetText(note);
    }
}

void LuckyJumboMainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, helpButton, buyButton, buyEndButton, viewMyTicketsButton, showResultButton, soldOutButton,
           viewMyTicketsDisableObject, bg, footerBg, countParent, countText, buyTermText, exchangeTimeText,
           exchangeTermText, buyTermDateInfo, exchangeTermDateInfo, remainLabel, ordinalLabel, layoutSpace, pomletImage,
           bannerController, noteController, balloon, logoNormal, logoWinter, logoImageParent);
}

Task<> LuckyJumboMainLayer::OnOpen()
{
    SafeAreaExpansionBottom(*footerBg->Get<RectTransform>());
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] {
        if (onClose)
            onClose();
        Close();
    });
    // Builds a tap handler from a member function of the opener. The opener is looked up at the
    // moment of the tap, so the buttons can be wired here whether or not Setup has run, and the
    // temporary strong reference keeps it alive during the call.
    const auto open = [this](void (ILuckyJumboOpenLayer::*action)()) {
        return [this, action] {
            if (const Ref<ILuckyJumboOpenLayer> opener = layerOpener)
                ((*opener).*action)();
        };
    };
    helpButton->SetOnClick(this, open(&ILuckyJumboOpenLayer::OpenHelp));
    buyButton->SetOnClick(this, open(&ILuckyJumboOpenLayer::OpenBuyTickets));
    viewMyTicketsButton->SetOnClick(this, open(&ILuckyJumboOpenLayer::OpenViewMyTickets));
    showResultButton->SetOnClick(this, open(&ILuckyJumboOpenLayer::OpenResult));
    buyEndButton->SetOnClick(this, [this] { ShowBalloon(); });
    soldOutButton->SetOnClick(this, [this] { ShowBalloon(); });
    co_await AbstractSubLayer::OnOpen();
}

// The back key runs the same callback as the close button, so the owner hears of both ways out.
void LuckyJumboMainLayer::OnBack(BackReason reason)
{
    if (onClose)
        onClose();
    AbstractSubLayer::OnBack(reason);
}

void LuckyJumboMainLayer::ShowBalloon()
{
    balloon->GetNode().SetActive(true);
    balloon->Play();
}

void LuckyJumboMainLayer::Setup(Callback<> close, Ref<LuckyJumboModel> lottery, ILuckyJumboOpenLayer& opener,
                                const Ref<LuckyJumboSampleCreatureController>& creatureController,
                                const PomletSkinSetting* skin)
{
    onClose = std::move(close);
    model = std::move(lottery);
    layerOpener = Weak<ILuckyJumboOpenLayer>(&opener);
    // The shop information is used below without a null check, so a shop call must have succeeded
    // before this runs.
    const auto shop = model->GetCurrentShopInfo();
    if (creatureController)
        creatureController->CreatePrizeRawImage({shop->item_id_list().begin(), shop->item_id_list().end()},
                                                pomletImage);
    buyTermText->SetText(DateText(shop->start_at()) + " ~ " + DateText(shop->end_at()));
    exchangeTimeText->SetText(DateText(shop->ex_start_at()));
    exchangeTermText->SetText(DateText(shop->ex_start_at()) + " ~ " + DateText(shop->ex_end_at()));
    // The plain number goes in first; the state update further down replaces it when tickets are
    // sold out or the results are out.
    countText->SetText(FormatGrouped(model->CurrentStock()));
    bannerController->Init({shop->prize_info_list().begin(), shop->prize_info_list().end()},
                           {this, [this](Callback<> onSampleClose) {
                                if (const Ref<ILuckyJumboOpenLayer> opener = layerOpener)
                                    opener->OpenPrizeSample(std::move(onSampleClose));
                            }});
    ActivateViewMyTicketsButton(shop->lottery_info().buy_count() > 0);
    noteController->Setup({shop->notes_list().begin(), shop->notes_list().end()});
    UpdateDisplayByLuckyJumboState();
    ApplySkin(skin);
}

void LuckyJumboMainLayer::ApplySkin(const PomletSkinSetting* skin)
{
    // A skin's logo takes precedence over the season, so both built-in logos are hidden before it
    // is placed.
    if (skin && skin->luckyJumboLogo) {
        logoNormal->SetActive(false);
        logoWinter->SetActive(false);
        Redecorate(skin->luckyJumboLogo, logoImageParent);
        return;
    }
    const bool winter = LuckyJumboDefine::GetSeasonType() == LuckyJumboSeason::Winter;
    logoNormal->SetActive(!winter);
    logoWinter->SetActive(winter);
}

void LuckyJumboMainLayer::ActivateViewMyTicketsButton(bool show)
{
    SetSwitchedOn(*viewMyTicketsButton, show, OffTap::Refused, viewMyTicketsDisableObject.Get());
}

void LuckyJumboMainLayer::UpdateDisplayByLuckyJumboState()
{
    const LuckyJumboState state = model->GetState();
    const int stock = model->CurrentStock();
    const bool exchange = state == LuckyJumboState::Exchange;
    const bool buy = state == LuckyJumboState::Buy;
    const bool wait = state == LuckyJumboState::Wait;
    // While on sale, 1,000,000 left keeps the count hidden and 999,999 shows it. After the sales
    // it appears only as the sold-out notice, and during the exchange it carries the results
    // notice. With tickets left and no exchange, the text itself is not touched here and keeps the
    // last number written.
    countParent->SetActive(exchange || (buy && stock < CountShownBelow) || (wait && stock < 1));
    // The balloon's text is prepared here for the sales-ended and sold-out buttons, which only
    // show it.
    if (stock < 1) {
        countText->SetText(Localize("SOLD OUT"));
        balloon->SetText(Localize("売り切れました"));
    } else {
        balloon->SetText(Localize("販売期間が終了しました"));
    }
    // This has to follow the stock check, because the results notice must replace "SOLD OUT" when
    // the lottery sold out.
    if (exchange)
        countText->SetText(Localize("抽選結果発表中"));
    // The four action buttons exclude one another: in the sale, wait and exchange periods exactly
    // one of them shows, and in any other state none does. For example, waiting with 5 left shows
    // the sales-ended button, and waiting with 0 the sold-out one.
    const bool selling = buy && stock > 0;
    remainLabel->SetActive(selling);
    ordinalLabel->SetActive(selling);
    layoutSpace->SetActive(selling);
    buyButton->GetNode().SetActive(selling);
    buyEndButton->GetNode().SetActive(wait && stock > 0);
    showResultButton->GetNode().SetActive(exchange);
    soldOutButton->GetNode().SetActive((buy || wait) && stock < 1);
    buyTermDateInfo->SetActive(!exchange);
    exchangeTermDateInfo->SetActive(exchange);
}

void LuckyJumboMainLayer::UpdateViewByStock(int stock, int startCountDown)
{
    countParent->SetActive(stock < startCountDown || model->CheckTerm(LuckyJumboState::Exchange));
    // The full update reads the stock from the model and not from the argument, so the model must
    // already hold the polled value; otherwise the purchase button could stay up after the last
    // ticket.
    if (stock < 1)
        UpdateDisplayByLuckyJumboState();
    else
        countText->SetText(FormatGrouped(stock));
}

} // namespace Verant::Pomlet
