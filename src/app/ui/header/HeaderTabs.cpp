/*
 * Shows level, stamina and two currencies as header tabs that let a change fly in before the
 * figure follows. A new value enters through SetValue; a paused tab stores it, otherwise Peep
 * brings the header out, the effector emits the flight, and its callback updates the gauge or
 * counter on arrival. The newest data is therefore recorded before the display catches up. Pause
 * and Resume work on one stored value per tab, so several changes made meanwhile arrive as one.
 * Setup must run first, since it supplies the header and the sound and shows the starting value
 * without a flight.
 */
#include "app/ui/header/HeaderTabs.h"

#include "app/core/TimeUtility.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/CountingTimeText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "common/common.pb.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/Shared.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ExpHeaderTab);
REGISTER_COMPONENT(StaminaHeaderTab);
REGISTER_COMPONENT(ZevozuzHeaderTab);
REGISTER_COMPONENT(VereraHeaderTab);

namespace {

constexpr float CurrencyPeepSeconds = 4;
constexpr float ExpPeepSeconds = 4;
constexpr float StaminaPeepSeconds = 2.5f;
/// How long the step-up balloon stays open, and how long it takes to close.
constexpr std::int64_t StepUpOpenMilliseconds = 16'500;
constexpr std::int64_t StepUpCloseMilliseconds = 500;

/// A gain as the flight shows it: the difference of two balances, held within what a count of icons can say.
int FlightAmount(std::int64_t to, std::int64_t from)
{
    // The difference is taken in 64 bits and then clamped, so a gain of 3,000,000,000 becomes
    // 2,147,483,647 instead of wrapping to a negative number. Spending gives a negative amount.
    return static_cast<int>(std::clamp<std::int64_t>(to - from, INT32_MIN, INT32_MAX));
}

bool SameLevel(const ::common::LevelInfo& a, const ::common::LevelInfo& b)
{
    // Compares contents, because Pause stores a copy that lives at another address than the
    // original.
    return a.level() == b.level() && a.exp() == b.exp() && a.need_exp() == b.need_exp();
}

} // namespace

// The counter. Balances are 64-bit; a double holds every value that a player can have exactly.

void AnimateNumber::SetValue(std::int64_t value, bool instant)
{
    targetNumber = static_cast<double>(value);
    if (instant) {
        currentNumber = targetNumber;
        isDirty = false;
    } else {
        // The figure itself does not move yet; Update carries it to the target over the following
        // calls.
        isDirty = true;
    }
}

std::int64_t AnimateNumber::GetValue() const
{
    return static_cast<std::int64_t>(RoundHalfToEven(currentNumber));
}

void AnimateNumber::Update()
{
    if (!isDirty)
        return;
    // Moves by a share of the remaining gap, so the count is quick at first and slows near the
    // end. The share applies per call; elapsed time plays no part.
    currentNumber = currentNumber * w + targetNumber * (1 - w);
    // Halving the gap in doubles can stop a hair short of the target once both are large; land on it then.
    if (std::abs(targetNumber - currentNumber) < 0.5)
        currentNumber = targetNumber;
    // Stops as soon as both numbers round to the same integer, since GetValue returns no finer
    // difference.
    isDirty = RoundHalfToEven(currentNumber) != RoundHalfToEven(targetNumber);
}

// What every tab shares.

void HeaderTab::Describe(Fields& fields)
{
    FIELDS(effector);
    OPTIONAL_FIELDS(button);
}

void HeaderTab::EnableTrail(bool enable)
{
    if (effector)
        effector->EnableTrail(enable);
}

void HeaderTab::SetTrailTarget(const TrailTarget& holder)
{
    if (effector)
        effector->SetTrailTarget(holder);
}

void HeaderTab::SetUseEffector(bool use)
{
    if (effector)
        effector->SetUseEffector(use);
}

void HeaderTab::UpdateButtonAction(Callback<void(HeaderTabType)> action)
{
    if (!button)
        return;
    // The tap hands over this tab's own type, so one handler can serve several tabs. An empty
    // action leaves the tap without effect.
    button->SetOnClick(this, [this, action] {
        if (action)
            action(Type());
    });
}

void HeaderTab::EnableButton(bool enable)
{
    if (button)
        SetSwitchedOn(*button, enable);
}

void HeaderTab::ShowButton(bool show)
{
    if (button)
        button->SetActive(show);
}

bool HeaderTab::IsShowButton() const
{
    // A tab without a button reports false.
    return button && button->IsActiveSelf();
}

// The update runs before this returns, with or without a header, because PeepHeader calls it right
// after starting the slide. A tab that belongs to no header still applies its changes this way.
void HeaderTab::Peep(float seconds, Callback<> update)
{
    if (header)
        header->PeepHeader(seconds, std::move(update));
    else
        update();
}

// Experience.

void ExpHeaderTab::Describe(Fields& fields)
{
    HeaderTab::Describe(fields);
    FIELDS(gauge, level, levelMax);
    OPTIONAL_FIELDS(glow, rankUpLabel);
}

void ExpHeaderTab::Setup(Value info, GlobalHeader* owner, ISoundHandler* soundHandler)
{
    header = owner;
    sound = soundHandler;
    // A null info leaves the tab as it is, and a paused tab stores the value instead of showing
    // it.
    SetValue(std::move(info), true);
}

void ExpHeaderTab::SetLevelText(const std::string& text, bool isMax)
{
    // One of the two nodes is active at a time, and the text goes to the "text" descendant of that
    // one. A node without such a descendant still shows, with its text unchanged.
    level->SetActive(!isMax);
    levelMax->SetActive(isMax);
    if (const Ref<Node> label = (isMax ? levelMax : level)->FindDescendant("text"))
        if (const Ref<Text> shown = label->Get<Text>())
            shown->SetText(text);
}

void ExpHeaderTab::ShowInstantly(const ::common::LevelInfo& info)
{
    // A need of 0 marks the highest level. It has to be tested before the division below and shows
    // as a full ring; otherwise 30 of 120 gives 0.25.
    const bool isMax = info.need_exp() == 0;
    SetLevelText(std::to_string(info.level()), isMax);
    gauge->SetValue(isMax ? 1.0f : static_cast<float>(info.exp()) / static_cast<float>(info.need_exp()), true, 0);
}

void ExpHeaderTab::SetValue(Value info, bool isInstance)
{
    if (!info)
        return;
    // While paused, a later value replaces the stored one, so Resume delivers just the newest.
    if (paused) {
        storedValue = std::move(info);
        return;
    }
    // The first value has nothing to be compared with: the flight below reads the old levelInfo,
    // which would be null.
    if (isInstance || !levelInfo) {
        levelInfo = info;
        ShowInstantly(*info);
        return;
    }
    Peep(ExpPeepSeconds, {this, [this, info] {
                              const ::common::LevelInfo& shown = *levelInfo;
                              const int levelDiff = info->level() - shown.level();
                              // Going from level 5 with 80 of 100 to level 6 with 10 gives 10 + 1
                              // * 100 - 80 = 30. The old level's need stands in for each level
                              // gained.
                              const int amount = info->exp() + levelDiff * shown.need_exp() - shown.exp();
                              // From here on the reference shown must not be used, as the data
                              // behind it may be gone. Recording the new info before the flight
                              // lands also means that a change arriving meanwhile is measured from
                              // this one and not counted twice.
                              levelInfo = info;
                              effector->Emit(amount, sound, HeaderTabType::Exp,
                                             {this, [this, info, levelDiff] {
                                                  // The display changes when the flight arrives. A
                                                  // level gained passes a levelDiff of 1 or more,
                                                  // which makes the ring run a full lap first; at the
                                                  // highest level it simply fills up.
                                                  const bool isMax = info->need_exp() == 0;
                                                  SetLevelText(std::to_string(info->level()), isMax);
                                                  if (isMax)
                                                      gauge->SetValue(1, false, 0);
                                                  else
                                                      gauge->SetValue(static_cast<float>(info->exp()) /
                                                                          static_cast<float>(info->need_exp()),
                                                                      false, levelDiff);
                                              }});
                          }});
}

void ExpHeaderTab::Pause()
{
    if (paused)
        return;
    paused = true;
    // Starts from a copy of the present state, so a Resume without any change finds equal contents
    // and plays nothing. The early return above keeps a second Pause from overwriting a value
    // already held.
    storedValue = levelInfo ? MakeShared<const ::common::LevelInfo>(*levelInfo) : nullptr;
}

void ExpHeaderTab::Resume()
{
    if (!paused)
        return;
    // Must be cleared before SetValue, which would otherwise store the value again.
    paused = false;
    if (storedValue && (!levelInfo || !SameLevel(*storedValue, *levelInfo)))
        SetValue(storedValue, false);
}

void ExpHeaderTab::PlayRankUpLabelAnimation(Callback<> onComplete)
{
    if (glow)
        glow->SetTrigger("burst");
    // Without a label there is nothing to wait for, so the caller is told at once.
    if (!rankUpLabel) {
        onComplete();
        return;
    }
    // One still playing ends first, its caller told, so that its end does not hide this one's label.
    Tweens::Complete(rankUpLabel);
    // The label begins at scale and alpha zero so that the tweens have something to grow from. It
    // then takes half a second to appear, holds for half and fades for half, 1.5 seconds in all.
    rankUpLabel->SetActive(true);
    rankUpLabel->GetNode().SetLocalScale(0.0f);
    rankUpLabel->SetColor(rankUpLabel->GetColor().WithAlpha(0));
    if (sound)
        sound->PlaySystemSe(SeType::LevelUp);
    Tweens::NewSequence()
        .Append(Tweens::Fade(rankUpLabel, 1, 0.5f))
        .Join(Tweens::Scale(rankUpLabel, 1.0f, 0.5f, Ease::OutBack))
        .Wait(0.5f)
        .Append(Tweens::Fade(rankUpLabel, 0, 0.5f))
        .OnComplete(this, [this, onComplete] {
            // Hidden before the caller is told, so a callback that starts the animation again does
            // not have its label switched off afterwards.
            rankUpLabel->SetActive(false);
            onComplete();
        });
}

// Diz Power.

void StaminaHeaderTab::Describe(Fields& fields)
{
    HeaderTab::Describe(fields);
    FIELDS(gauge, staminaText);
}

std::string StaminaHeaderTab::StaminaText(int hp, int maxHp)
{
    // Only points above the maximum are coloured: 130 of 120 marks the 130, while 120 of 120 stays
    // plain.
    return hp > maxHp ? Format("<color=#fff840>{0}</color>/{1}", hp, maxHp) : Format("{0}/{1}", hp, maxHp);
}

void StaminaHeaderTab::RefreshText(int hp, int maxHp)
{
    staminaText->SetText(StaminaText(hp, maxHp));
}

void StaminaHeaderTab::SetGaugeProperty(const ::master::HpSetting& setting, int maxHp,
                                        const ReactiveProperty<int>& current)
{
    // The settings are in points but the gauge compares fractions, so a border of 30 with a
    // maximum of 120 becomes 0.25. Without a usable maximum the old borders stay.
    if (maxHp >= 1)
        gauge->SetBorders(static_cast<float>(setting.gauge_lv1_border()) / static_cast<float>(maxHp),
                          static_cast<float>(setting.consume_setting().water()) / static_cast<float>(maxHp));
    // Just the address is kept, so the property must outlive this tab's use of it. Setup and
    // CheckStaminaRecovery both read it, which is why this method has to run before Setup.
    currentHp = &current;
}

void StaminaHeaderTab::Setup(Value info, GlobalHeader* owner, ISoundHandler* soundHandler)
{
    header = owner;
    sound = soundHandler;
    hpInfo = std::move(info);
    // The live property takes precedence over the points in the info; without either the tab
    // starts at 0.
    const int hp = currentHp ? currentHp->Value() : (hpInfo ? hpInfo->Hp : 0);
    const int maxHp = hpInfo ? hpInfo->MaxHp : 0;
    gauge->SetValue(maxHp >= 1 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0, true, 0);
    RefreshText(hp, maxHp);
    CheckStaminaRecovery();
}

void StaminaHeaderTab::SetValue(Value info, bool isInstance)
{
    if (!info)
        return;
    if (paused) {
        storedValue = std::move(info);
        return;
    }
    // Until the tab has an info with a maximum of at least 1, changes are dropped here instead of
    // being drawn against nothing.
    if (!hpInfo || hpInfo->MaxHp < 1)
        return;
    // With peeping turned off the change is applied in place and a hidden header stays hidden.
    if (EnableHeaderPeep)
        Peep(StaminaPeepSeconds, {this, [this, info, isInstance] { ApplyUpdate(info, isInstance); }});
    else
        ApplyUpdate(info, isInstance);
}

void StaminaHeaderTab::ApplyUpdate(const Value& info, bool isInstance)
{
    // Has to be taken before hpInfo is replaced, or the difference would be 0.
    const int diff = info->Hp - (hpInfo ? hpInfo->Hp : 0);
    hpInfo = info;
    const float fraction = info->MaxHp >= 1 ? static_cast<float>(info->Hp) / static_cast<float>(info->MaxHp) : 0;
    // A recovery flies in first, and the gauge and text wait for it to arrive. Other changes, such
    // as spending, show at once, and only they honour isInstance.
    if (info->isRecovery) {
        effector->Emit(diff, sound, HeaderTabType::None, {this, [this, info, fraction] {
                                                              gauge->SetValue(fraction, false, 0);
                                                              RefreshText(info->Hp, info->MaxHp);
                                                          }});
    } else {
        gauge->SetValue(fraction, isInstance, 0);
        RefreshText(info->Hp, info->MaxHp);
    }
    if (diff > 0 && info->isRecovery && EnableHeaderPeep && sound)
        sound->PlaySystemSe(SeType::StaminaRecovery);
}

void StaminaHeaderTab::CheckStaminaRecovery()
{
    // Setup and Resume both come through here; dropping the old subscription first keeps a change
    // from being handled twice.
    disposable.Dispose();
    if (!currentHp)
        return;
    disposable = currentHp->Skip(1).Subscribe(this, [this](int value) {
        // The property carries nothing but the points, so the maximum and the recovery times are
        // taken over from the last info. isRecovery keeps its default.
        HpInfoData buffer;
        buffer.Hp = value;
        if (hpInfo) {
            buffer.MaxHp = hpInfo->MaxHp;
            buffer.RecoveryTime = hpInfo->RecoveryTime;
            buffer.MaxRecoveryTime = hpInfo->MaxRecoveryTime;
        }
        SetValue(MakeShared<const HpInfoData>(buffer), false);
    });
}

void StaminaHeaderTab::ShowTemporaryChanges(int amount)
{
    // Moves the gauge alone: hpInfo and the text stay as they are, and the next real update sets
    // the gauge afresh. It does not look at paused.
    Peep(StaminaPeepSeconds,
         {this, [this, amount] {
              const int maxHp = hpInfo ? hpInfo->MaxHp : 0;
              if (maxHp < 1)
                  return;
              // With a maximum of 120, an amount of 12 adds 0.1. The sum is formed on arrival, so
              // two such changes in flight add up, and the gauge clamps the result.
              const float add = static_cast<float>(amount) / static_cast<float>(maxHp);
              effector->Emit(amount, sound, HeaderTabType::None,
                             {this, [this, add] { gauge->SetValue(gauge->Value() + add, true, 0); }});
          }});
}

void StaminaHeaderTab::Pause()
{
    if (paused)
        return;
    paused = true;
    // The copy leaves out isRecovery, so it does not replay a recovery that was already shown.
    HpInfoData copy;
    if (hpInfo) {
        copy.Hp = hpInfo->Hp;
        copy.MaxHp = hpInfo->MaxHp;
        copy.RecoveryTime = hpInfo->RecoveryTime;
        copy.MaxRecoveryTime = hpInfo->MaxRecoveryTime;
    }
    storedValue = MakeShared<const HpInfoData>(copy);
    // Stops listening to the live points; infos sent through SetValue are still stored during the
    // pause.
    disposable.Dispose();
}

void StaminaHeaderTab::Resume()
{
    if (!paused)
        return;
    paused = false;
    if (storedValue && storedValue.Get() != hpInfo.Get())
        SetValue(storedValue, false);
    // Takes up again the subscription that Pause dropped.
    CheckStaminaRecovery();
}

// The currencies.

void CurrencyHeaderTab::Describe(Fields& fields)
{
    HeaderTab::Describe(fields);
    FIELDS(label);
    OPTIONAL_FIELDS(buttonBackgroundImage, defaultButtonBackgroundColor);
}

void CurrencyHeaderTab::Setup(std::int64_t value, GlobalHeader* owner, ISoundHandler* soundHandler)
{
    header = owner;
    sound = soundHandler;
    // latestValue is the true balance, while the counter holds the figure on show and may lag
    // behind it. Both start out equal.
    latestValue = value;
    balance.SetValue(value, true);
    label->SetText(std::to_string(value));
}

void CurrencyHeaderTab::Update()
{
    balance.Update();
    // The label is rewritten from the counter on each update, so a text set directly lasts only if
    // the counter agrees with it.
    label->SetText(std::to_string(balance.GetValue()));
}

void CurrencyHeaderTab::SetValue(std::int64_t value, bool isInstance)
{
    // Recorded even when paused or while a flight is under way, because Arrive reads it on
    // landing.
    latestValue = value;
    if (paused) {
        storedValue = value;
        return;
    }
    Peep(CurrencyPeepSeconds, {this, [this, isInstance] {
                                   // Measured from the figure on show: with the counter at 900 and
                                   // a balance of 1,000 the flight stands for 100, even if an
                                   // earlier change had not finished counting.
                                   const int amount = FlightAmount(latestValue, balance.GetValue());
                                   effector->Emit(amount, sound, Type(),
                                                  {this, [this, isInstance] { Arrive(isInstance); }});
                               }});
}

void CurrencyHeaderTab::Arrive(bool isInstance)
{
    // The newest balance, not the one the flight set out for: spending may have followed the gain.
    balance.SetValue(latestValue, isInstance && useEffector);
}

void CurrencyHeaderTab::Pause()
{
    if (paused)
        return;
    paused = true;
    // Takes the newest balance and not the displayed one, so a change still in flight is not lost
    // by the pause.
    storedValue = latestValue;
}

void CurrencyHeaderTab::Resume()
{
    if (!paused)
        return;
    paused = false;
    // Nothing flies when the held balance is already on display, for instance after a gain and an
    // equal expense.
    if (storedValue != balance.GetValue())
        SetValue(storedValue, false);
}

void CurrencyHeaderTab::SetUseEffector(bool use)
{
    // A copy is kept because Arrive jumps to the balance only when the effector is in use as well.
    useEffector = use;
    HeaderTab::SetUseEffector(use);
}

void CurrencyHeaderTab::SetEnabledSound(bool enabled)
{
    if (effector)
        effector->SetEnabledSound(enabled);
}

void CurrencyHeaderTab::SetButtonColor(Color color)
{
    if (buttonBackgroundImage)
        buttonBackgroundImage->SetColor(color);
}

void CurrencyHeaderTab::ResetButtonColor()
{
    SetButtonColor(defaultButtonBackgroundColor);
}

// GP.

void ZevozuzHeaderTab::Describe(Fields& fields)
{
    CurrencyHeaderTab::Describe(fields);
    OPTIONAL_FIELDS(SaleImage, gpSaleSpriteHolder, stepUpBalloon, stepUpNormalTexts, stepUpEndingTexts, stepUpLimitTime,
                    stepUpAnimator, gpEffector);
}

void ZevozuzHeaderTab::SetSaleImage(NoticeType type)
{
    if (!SaleImage)
        return;
    const Ref<Sprite> sprite = gpSaleSpriteHolder ? gpSaleSpriteHolder->Get(type) : nullptr;
    SaleImage->SetSprite(sprite);
    // The image takes on the size of its badge, unless its rectangle reports a fixed size along X.
    if (sprite && !SaleImage->Rectangle().FixedSize(AxisX))
        SaleImage->Rectangle().SetSize(sprite->Size());
    // A type without a sprite, or a tab without a holder, hides the image instead of leaving an
    // empty one.
    SaleImage->SetActive(static_cast<bool>(sprite));
}

void ZevozuzHeaderTab::RecomputeRemaining()
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // Whole seconds, rounded down: 59,999 milliseconds left count as 59. A time already past gives
    // 0 and not a negative number.
    stepupRemainingTime = static_cast<int>(std::clamp<std::int64_t>((stepUpEndTime - now) / 1000, 0, INT32_MAX));
}

void ZevozuzHeaderTab::InitStepupData(DateTime expiryUtc)
{
    // An offer that never ends would overflow a count of seconds; the clamp above keeps it at the largest.
    stepUpEndTime = TimeUtility::UtcDateTimeToServerTime(expiryUtc);
    updateStepupSec = TimeUtility::IsSynchronised() && TimeUtility::CurrentUtc() < expiryUtc;
    // Without a synchronised clock the remaining time cannot be known, so it stays at 0 and no
    // countdown starts.
    if (!TimeUtility::IsSynchronised()) {
        stepupRemainingTime = 0;
        return;
    }
    RecomputeRemaining();
    if (updateStepupSec && stepUpLimitTime) {
        // Stopped first, so that a countdown from an earlier call does not run on while the new
        // value is set.
        stepUpLimitTime->StopCount();
        stepUpLimitTime->SetValue(stepupRemainingTime, true);
        stepUpLimitTime->StartCount();
    }
}

void ZevozuzHeaderTab::UpdateStepUpBalloon()
{
    if (!TimeUtility::IsSynchronised())
        return;
    RecomputeRemaining();
    // The two limits meet without a gap: at 60 seconds the normal texts show, at 59 the ending
    // ones.
    if (stepUpNormalTexts)
        stepUpNormalTexts->SetActive(stepupRemainingTime >= 60);
    if (stepUpEndingTexts)
        stepUpEndingTexts->SetActive(stepupRemainingTime <= 59);
    if (!isStepUpBalloon) {
        // Opens with 2 seconds or more left and closes at 0; with 1 left it does neither. The flag
        // keeps the next tick from starting it a second time.
        if (stepupRemainingTime >= 2) {
            // Not awaited, so the balloon runs its course while the ticks go on.
            StartStepUpBalloon().Forget();
            isStepUpBalloon = true;
        }
    } else if (stepupRemainingTime == 0) {
        EndStepupBalloon().Forget();
        isStepUpBalloon = false;
    }
}

Task<> ZevozuzHeaderTab::StartStepUpBalloon()
{
    // ShowBalloon(true) has to come first; with an inactive balloon neither animation nor timer
    // starts.
    if (!stepUpAnimator || !stepUpBalloon || !stepUpBalloon->IsActiveSelf())
        co_return;
    stepUpAnimator->SetEnabled(true);
    stepUpAnimator->Play("top_stepup_balloon_waitopen");
    updateStepupSec = true;
    co_await DelayMilliseconds(StepUpOpenMilliseconds, Lifetime());
    // Closes by itself after the open time, even if the offer still runs. This leaves
    // isStepUpBalloon set, so the close does not lead to a reopening.
    co_await EndStepupBalloon();
}

Task<> ZevozuzHeaderTab::EndStepupBalloon()
{
    // Both the timer and the end of the offer can lead here; once one of them has hidden the
    // balloon, the other stops at this check.
    if (!stepUpAnimator || !stepUpBalloon || !stepUpBalloon->IsActiveSelf())
        co_return;
    stepUpAnimator->SetEnabled(true);
    stepUpAnimator->Play("top_stepup_balloon_close");
    updateStepupSec = false;
    // Gives the closing animation its half second; hiding the balloon at once would cut it short.
    co_await DelayMilliseconds(StepUpCloseMilliseconds, Lifetime());
    ShowBalloon(false);
}

void ZevozuzHeaderTab::SwitchStepupBaloon(bool open)
{
    // Plays the animation and nothing more: the flag and the timers of an open balloon are left as
    // they are.
    if (!stepUpAnimator || !stepUpBalloon || !stepUpBalloon->IsActiveSelf() || !isStepUpBalloon)
        return;
    stepUpAnimator->SetEnabled(true);
    stepUpAnimator->Play(open ? "top_stepup_balloon_open" : "top_stepup_balloon_close");
}

void ZevozuzHeaderTab::ShowBalloon(bool show)
{
    if (stepUpBalloon)
        stepUpBalloon->SetActive(show);
}

void ZevozuzHeaderTab::PlayFlyCoins(int amount, Vec2 startScreen, ISoundHandler* soundHandler, Callback<> onFinish,
                                    int index)
{
    // An index without an effector still calls onFinish, so a caller that waits for the coins can
    // go on.
    if (index < 0 || index >= static_cast<int>(gpEffector.size())) {
        onFinish();
        return;
    }
    gpEffector[index]->EmitTreasureHunt(amount, startScreen, soundHandler, std::move(onFinish));
}

// dd.

void VereraHeaderTab::SetValueForVerera(std::int64_t value, const std::vector<Ref<SpriteRenderer>>& sprites,
                                        bool isInstance)
{
    latestValue = value;
    if (paused) {
        storedValue = value;
        return;
    }
    // Works like SetValue but starts the flight from the given sprites. The list is captured by
    // value, so the caller's own may go away.
    Peep(CurrencyPeepSeconds, {this, [this, sprites, isInstance] {
                                   const int amount = FlightAmount(latestValue, balance.GetValue());
                                   effector->Emit(amount, sprites, sound, Type(),
                                                  {this, [this, isInstance] { Arrive(isInstance); }});
                               }});
}

void VereraHeaderTab::ResumeForVerera(const std::vector<Ref<SpriteRenderer>>& sprites)
{
    // A tab that was not paused holds nothing back, so the sprites are then left unused.
    if (!paused)
        return;
    paused = false;
    if (storedValue != balance.GetValue())
        SetValueForVerera(storedValue, sprites, false);
}

void VereraHeaderTab::SetValueWithoutEffect(std::int64_t value)
{
    // All copies of the balance are set together: a later Resume finds no difference to fly in,
    // and a flight still under way lands on this value too.
    storedValue = value;
    latestValue = value;
    balance.SetValue(value, true);
    label->SetText(std::to_string(value));
}

} // namespace Verant::Pomlet
