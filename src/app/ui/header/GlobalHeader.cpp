/*
 * Runs the header panel: it feeds account, wallet and notice data to four tabs and slides the
 * panel between its hidden and shown places. Setup must come first; it fills the tabs, then
 * subscribes so that later changes go to the tab concerned, which calls back into PeepHeader to
 * bring a hidden header out for a time. Two flags hold the state: isShow for a header that stays,
 * isPeep for one that Update sends back when its countdown ends. Live headers also share a static
 * list, through which one that is being shown releases what the others hold back.
 */
#include "app/ui/header/GlobalHeader.h"

#include "app/core/TimeUtility.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GlobalHeader);

namespace {

/// The sale badges, the biggest sale first.
constexpr NoticeType SaleNotices[] = {NoticeType::GPSale10, NoticeType::GPSale5, NoticeType::GPSale3,
                                      NoticeType::GPSale2, NoticeType::GPSale1};
// Searched in this order, and the first notice that exists gives the expiry time.
constexpr NoticeType StepUpNotices[] = {NoticeType::StepUpSale1, NoticeType::StepUpSale2, NoticeType::StepUpSale3,
                                        NoticeType::StepUpSale4};

bool Has(GlobalHeader::SHOWTYPE mask, int bits)
{
    // One shared bit is enough, so a test for several bits passes when the mask has any of them.
    return (static_cast<int>(mask) & bits) != 0;
}

} // namespace

void GlobalHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(zevozuzTab, vereraTab, staminaTab, expTab, parent, homName);
    OPTIONAL_FIELDS(invisibleTab, positionOffset, positionUp);
}

namespace {

std::vector<Weak<GlobalHeader>>& LiveHeaders()
{
    // Weak entries do not keep a header alive; those of destroyed headers stay until the next
    // sweep in Setup or ReleaseOtherHeaders.
    static std::vector<Weak<GlobalHeader>> headers;
    return headers;
}

} // namespace

void GlobalHeader::ReleaseOtherHeaders()
{
    auto& headers = LiveHeaders();
    // Dead entries go first, so that each Lock below yields a header that can be used.
    std::erase_if(headers, [](const Weak<GlobalHeader>& header) { return !header; });
    for (const Weak<GlobalHeader>& weak : headers) {
        const Ref<GlobalHeader> other = weak.Lock();
        if (other.Get() == this)
            continue;
        for (const HeaderTabType type :
             {HeaderTabType::Exp, HeaderTabType::Stamina, HeaderTabType::Veriduz, HeaderTabType::Verera})
            if (other->IsPaused(type))
                other->Resume(type);
    }
}

void GlobalHeader::Setup(const IUserAccountModel& account, const IUserWalletModel& wallet,
                         const IUserNoticeModel& notices, ISoundHandler* sound, const ::master::HpSetting& hpSetting)
{
    userNotice = &notices;
    // The account may have no HP info yet; the maximum is then passed as 0, which leaves the
    // gauge's borders as they are.
    const Ref<const HpInfoData>& hp = account.HpInfo().Value();
    // This must come before staminaTab->Setup, which reads the current HP handed over here and
    // colours the gauge by these borders.
    staminaTab->SetGaugeProperty(hpSetting, hp ? hp->MaxHp : 0, account.CurrentHp());
    expTab->Setup(account.LevelInfo().Value(), this, sound);
    staminaTab->Setup(hp, this, sound);
    zevozuzTab->Setup(wallet.TotalZevozuz().Value(), this, sound);
    vereraTab->Setup(wallet.TotalVerera().Value(), this, sound);
    UpdateHomName(account.HomName().Value());

    auto& headers = LiveHeaders();
    // Removing this header as well keeps it listed once if Setup runs again.
    std::erase_if(headers, [this](const Weak<GlobalHeader>& header) { return !header || header.Get() == this; });
    headers.emplace_back(this);

    // The hidden place comes from the field that Describe exposes, so it is taken over here, once
    // the fields have been filled.
    positionOff = positionOffset;
    positionOn = Vec2(0);
    JumpTo(positionOff);
    isShow = false;
    isPeep = false;

    // Without this, a second Setup would leave the old subscriptions in place and each change
    // would reach its tab twice.
    disposables.Clear();
    // The tabs already show the current values, so the first emission is skipped here and below;
    // otherwise the header would peep as soon as it was set up.
    disposables.Add(account.LevelInfo().Skip(1).Subscribe(
        this, [this](const Ref<const ::common::LevelInfo>& info) { expTab->SetValue(info, false); }));
    disposables.Add(account.HpInfo().Skip(1).Subscribe(
        this, [this](const Ref<const HpInfoData>& info) { staminaTab->SetValue(info, false); }));
    disposables.Add(
        wallet.TotalZevozuz().Skip(1).Subscribe(this, [this](std::int64_t value) { zevozuzTab->SetValue(value); }));
    disposables.Add(
        wallet.TotalVerera().Skip(1).Subscribe(this, [this](std::int64_t value) { vereraTab->SetValue(value); }));
    // A name registered or changed while the header is up shows at once.
    disposables.Add(
        account.HomName().Skip(1).Subscribe(this, [this](const std::string& name) { UpdateHomName(name); }));
    // A hidden header starts with its buttons off; ShowHeader switches them together with isShow,
    // so during a mere peep they stay off.
    SetButtonsInteractable(false);
    disposables.Add(TimeUtility::GetSecondsUpdateObservable().Subscribe(this, [this] { UpdateSeconds(); }));

    UpdateZevozuzSale(true);
    UpdateStepupSale(true);
    // The balloon starts hidden, and its opening animation does nothing until ShowBalloon(true)
    // makes it active.
    zevozuzTab->ShowBalloon(false);
}

void GlobalHeader::OnDestroy()
{
    // The header may be destroyed before parent was filled.
    if (parent)
        Tweens::Kill(parent);
    disposables.Clear();
    AbstractSubLayer::OnDestroy();
}

void GlobalHeader::JumpTo(Vec2 position)
{
    // A slide still running would move the panel away from the new position again.
    Tweens::Kill(parent);
    parent->SetAnchoredPosition(position);
}

void GlobalHeader::SetButtonsInteractable(bool interactable)
{
    // The exp tab is left out: its button is not switched along with the header.
    zevozuzTab->EnableButton(interactable);
    vereraTab->EnableButton(interactable);
    staminaTab->EnableButton(interactable);
}

// peepEndTime holds the seconds left, not a point in time. With 1.2 left, a request for 4 raises
// it to 4; with 3 left, a request for 2.5 changes nothing. A header that is already shown skips
// all this and just runs the callback.
void GlobalHeader::PeepHeader(float seconds, Callback<> onOpen)
{
    if (!isShow) {
        if (!isPeep) {
            isPeep = true;
            peepEndTime = seconds;
            PlayPeepAnimation(true);
        } else if (seconds > peepEndTime) {
            peepEndTime = seconds;
        }
    }
    // Runs before this method returns, while the slide has only begun, so callers can rely on its
    // effects straight after the call.
    onOpen();
}

void GlobalHeader::Update()
{
    if (!isPeep)
        return;
    // The count starts with the slide in, so those 0.3 seconds are part of the peep.
    peepEndTime -= Time::Delta();
    if (peepEndTime < 0) {
        isPeep = false;
        peepEndTime = 0;
        PlayPeepAnimation(false);
    }
}

void GlobalHeader::PlayPeepAnimation(bool open)
{
    // Copies: a listener may replace the callbacks.
    const Callback<> started = open ? OnOpenAnimationStart : OnCloseAnimationStart;
    // Listeners hear of the move before the slide is started, first through the callback and then
    // through the subject.
    started();
    headerPeepingSubject.OnNext(open);
    Tweens::Slide(parent, open ? positionOn : positionOff, HeaderPeepingDuration, Ease::OutSine);
}

void GlobalHeader::ShowHeader(bool show, bool animated)
{
    // Done before the early return below, so a header whose flag still says shown but whose node
    // was switched off comes back too.
    if (show)
        GetNode().SetActive(true);
    if (show == isShow)
        return;
    // A countdown left running would let Update slide the header out again after it was shown for
    // good.
    isPeep = false;
    peepEndTime = 0;
    Tweens::Kill(parent);
    isShow = show;
    SetButtonsInteractable(show);
    if (show) {
        ReleaseOtherHeaders();
        UpdateZevozuzSale(true);
        UpdateStepupSale(true);
    }
    // The animated path alone tells the listeners; a jump changes the position without calling
    // OnOpenAnimationStart or OnCloseAnimationStart.
    if (animated)
        PlayPeepAnimation(show);
    else
        JumpTo(show ? positionOn : positionOff);
}

// Judges by position alone, not by whether a slide is running. With the default places, a panel at
// height 0.3 counts as at rest and one at 150 as on its way.
bool GlobalHeader::IsAtRest() const
{
    constexpr float Tolerance = 0.5f;
    const Vec2 at = parent->AnchoredPosition();
    return std::ranges::any_of(std::array{positionOn, positionOff, positionUp},
                               [at](Vec2 place) { return glm::distance(at, place) < Tolerance; });
}

void GlobalHeader::ShowTab(SHOWTYPE mask)
{
    showType = mask;
    // Either of the two lowest bits brings the exp tab, so StaminaAndZevozuz (6) shows it along
    // with stamina, while ZevozuzAndVerera (20) shows neither.
    expTab->SetActive(Has(mask, 3));
    staminaTab->SetActive(Has(mask, 2));
    zevozuzTab->SetActive(Has(mask, 4));
    vereraTab->SetActive(Has(mask, 16));
}

void GlobalHeader::ShowCurrenciesOnly()
{
    ShowTab(SHOWTYPE::ZevozuzAndVerera);
    // ShowTab does not bring these buttons back, so a screen that borrows the header should take
    // GetState before this call and hand it to RecoveryState later.
    zevozuzTab->ShowButton(false);
    vereraTab->ShowButton(false);
}

GlobalHeader::GlobalHeaderState GlobalHeader::GetState() const
{
    // The three button flags are read from the tabs, since the header keeps no copy of them.
    // Pauses, button actions and the trail target are not part of the state.
    return {
        .ShowType = showType,
        .IsShow = isShow,
        .EnableTrail = enableTrail,
        .UseEffector = useEffector,
        .EnableBuyZevozuz = zevozuzTab->IsShowButton(),
        .EnableConvertVerEra = vereraTab->IsShowButton(),
        .EnableRecoveryStamina = staminaTab->IsShowButton(),
    };
}

void GlobalHeader::RecoveryState(const GlobalHeaderState& state)
{
    // Jumps instead of sliding. If the header is already in the wanted state, ShowHeader returns
    // early and leaves the position alone.
    ShowHeader(state.IsShow, false);
    ShowTab(state.ShowType);
    SetUseEffector(state.UseEffector);
    EnableTrail(state.EnableTrail);
    zevozuzTab->ShowButton(state.EnableBuyZevozuz);
    vereraTab->ShowButton(state.EnableConvertVerEra);
    staminaTab->ShowButton(state.EnableRecoveryStamina);
}

void GlobalHeader::Pause()
{
    // Pauses do not nest: a tab ignores a second Pause, so a single Resume releases it however
    // often it was paused.
    expTab->Pause();
    staminaTab->Pause();
    zevozuzTab->Pause();
    vereraTab->Pause();
}

void GlobalHeader::Resume()
{
    expTab->Resume();
    staminaTab->Resume();
    zevozuzTab->Resume();
    vereraTab->Resume();
}

void GlobalHeader::Pause(HeaderTabType type)
{
    switch (type) {
    case HeaderTabType::Exp:
        expTab->Pause();
        break;
    case HeaderTabType::Stamina:
        staminaTab->Pause();
        break;
    case HeaderTabType::Verera:
        vereraTab->Pause();
        break;
    case HeaderTabType::Veriduz:
        zevozuzTab->Pause();
        break;
    // None and TreasureHunt have no tab here, so they are ignored, as in Resume; IsPaused answers
    // false for them.
    default:
        break;
    }
}

void GlobalHeader::Resume(HeaderTabType type)
{
    switch (type) {
    case HeaderTabType::Exp:
        expTab->Resume();
        break;
    case HeaderTabType::Stamina:
        staminaTab->Resume();
        break;
    case HeaderTabType::Verera:
        vereraTab->Resume();
        break;
    case HeaderTabType::Veriduz:
        zevozuzTab->Resume();
        break;
    default:
        break;
    }
}

bool GlobalHeader::IsPaused(HeaderTabType type) const
{
    switch (type) {
    case HeaderTabType::Exp:
        return expTab->Paused();
    case HeaderTabType::Stamina:
        return staminaTab->Paused();
    case HeaderTabType::Verera:
        return vereraTab->Paused();
    case HeaderTabType::Veriduz:
        return zevozuzTab->Paused();
    default:
        return false;
    }
}

void GlobalHeader::PauseExcept(HeaderTabType type)
{
    // The casts give the list one common pointer type. The spared tab is not resumed, so if it was
    // paused before, it stays so.
    for (HeaderTab* tab : {static_cast<HeaderTab*>(expTab.Get()), static_cast<HeaderTab*>(staminaTab.Get()),
                           static_cast<HeaderTab*>(zevozuzTab.Get()), static_cast<HeaderTab*>(vereraTab.Get())}) {
        if (tab->Type() != type)
            tab->Pause();
    }
}

void GlobalHeader::GetVerera(const std::vector<Ref<SpriteRenderer>>& sprites)
{
    // Has an effect just while the verera tab is paused; otherwise no change is held that could
    // fly in.
    vereraTab->ResumeForVerera(sprites);
}

void GlobalHeader::SetUseEffector(bool use)
{
    // Kept here as well as in the tabs, because GetState reports the header's own copy.
    useEffector = use;
    expTab->SetUseEffector(use);
    staminaTab->SetUseEffector(use);
    zevozuzTab->SetUseEffector(use);
    vereraTab->SetUseEffector(use);
}

void GlobalHeader::EnableTrail(bool enable)
{
    enableTrail = enable;
    expTab->EnableTrail(enable);
    staminaTab->EnableTrail(enable);
    zevozuzTab->EnableTrail(enable);
    vereraTab->EnableTrail(enable);
}

void GlobalHeader::SetTrailTarget(const TrailTarget& holder)
{
    expTab->SetTrailTarget(holder);
    zevozuzTab->SetTrailTarget(holder);
    vereraTab->SetTrailTarget(holder);
}

void GlobalHeader::SetTutorialMode(bool on)
{
    zevozuzTab->SetTutorialMode(on);
    staminaTab->SetTutorialMode(on);
    vereraTab->SetTutorialMode(on);
}

void GlobalHeader::UpdateExpButtonAction(Callback<void(HeaderTabType)> action)
{
    expTab->UpdateButtonAction(std::move(action));
}

void GlobalHeader::UpdateStaminaButtonAction(Callback<void(HeaderTabType)> action)
{
    staminaTab->UpdateButtonAction(std::move(action));
}

void GlobalHeader::UpdateZevozuzButtonAction(Callback<void(HeaderTabType)> action)
{
    zevozuzTab->UpdateButtonAction(std::move(action));
}

void GlobalHeader::UpdateVerEraButtonAction(Callback<void(HeaderTabType)> action)
{
    vereraTab->UpdateButtonAction(std::move(action));
}

void GlobalHeader::UpdateZevozuzSale(bool show)
{
    // Unknown stands for no sale and is what the tab gets when show is false, Setup has not run or
    // no notice exists. With GPSale5 and GPSale2 both present, the search stops at GPSale5, so one
    // badge shows.
    NoticeType type = NoticeType::Unknown;
    if (show && userNotice) {
        for (const NoticeType sale : SaleNotices) {
            if (userNotice->Exists(sale)) {
                type = sale;
                break;
            }
        }
    }
    zevozuzTab->SetSaleImage(type);
}

void GlobalHeader::UpdateStepupSale(bool show)
{
    // Passing false does not clear the offer; the tab keeps the data it last got.
    if (!show || !userNotice)
        return;
    NoticeType key = NoticeType::Unknown;
    for (const NoticeType offer : StepUpNotices) {
        if (userNotice->Exists(offer)) {
            key = offer;
            break;
        }
    }
    zevozuzTab->InitStepupData(userNotice->ExpireTime(key));
}

void GlobalHeader::UpdateSeconds()
{
    // Called by the subscription to the seconds; the tab says whether its balloon needs the tick.
    if (zevozuzTab->UpdateStepupSec())
        zevozuzTab->UpdateStepUpBalloon();
}

void GlobalHeader::UpdateHomName(const std::string& name)
{
    homName->SetText(OthersText(name));
}

void GlobalHeader::MoveHeaderToInSide()
{
    // Moves the panel without touching isShow, the buttons or the listeners, unlike ShowHeader.
    Tweens::Slide(parent, positionOn, HeaderPeepingDuration, Ease::OutSine);
}

void GlobalHeader::MoveHeaderToOutSide()
{
    // Closing waits for the end of the slide, so the header does not vanish halfway.
    Tweens::Slide(parent, positionOff, HeaderPeepingDuration, Ease::OutSine).OnComplete(this, [this] { Close(); });
}

void GlobalHeader::SetCurrencyTabPositionUp()
{
    // Leaves isShow alone, so a later ShowHeader(true) on a shown header does not bring it down
    // from here.
    JumpTo(positionUp);
}

void GlobalHeader::ShowInvisibleTab()
{
    if (invisibleTab)
        invisibleTab->SetActive(true);
}

} // namespace Verant::Pomlet
