#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/TrailEffector.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <vector>

namespace common {
class LevelInfo;
}
namespace master {
class HpSetting;
}
namespace Engine {
template<typename T>
class ReactiveProperty;
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CountingTimeText;
class GaugeCircle;
class GlobalHeader;
class GpSaleSpriteHolder;
class ISoundHandler;
class Q7Button;
class Q7Image;
class StaminaGaugeBar;
struct HpInfoData;

/// A counter that closes half the gap to its target every frame, as balances count up in the header.
class AnimateNumber {
public:
    void SetValue(std::int64_t value, bool instant);
    std::int64_t GetValue() const;
    std::int64_t Target() const { return static_cast<std::int64_t>(targetNumber); }
    bool IsDirty() const { return isDirty; }
    void Update();

private:
    double currentNumber = 0;
    double targetNumber = 0;
    bool isDirty = false;
    double w = 0.5;
};

/// What every tab of the header has: its header, its button, its flight and whether updates are held back.
class HeaderTab : public UiComponent {
public:
    virtual HeaderTabType Type() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    void EnableTrail(bool enable);
    void SetTrailTarget(const TrailTarget& holder);
    virtual void SetUseEffector(bool use);
    bool Paused() const { return paused; }
    TrailEffector* Effector() const { return effector.Get(); }

    /// Replaces what a tap on the tab's button does.
    void UpdateButtonAction(Callback<void(HeaderTabType)> action);
    void EnableButton(bool enable);
    void ShowButton(bool show);
    bool IsShowButton() const;
    /// While on, the button takes no taps.
    void SetTutorialMode(bool on) { EnableButton(!on); }

    void Describe(Fields& fields) override;

protected:
    /// Lets the header peep out, then runs `update` at once.
    void Peep(float seconds, Callback<> update);

    Weak<GlobalHeader> header;
    ISoundHandler* sound = nullptr;
    bool paused = false;
    Ref<TrailEffector> effector;
    Ref<Q7Button> button;
};

/// The level, and a ring of the experience towards the next one.
class ExpHeaderTab : public HeaderTab {
public:
    using Value = Ref<const ::common::LevelInfo>;

    HeaderTabType Type() const override { return HeaderTabType::Exp; }
    void Setup(Value info, GlobalHeader* owner, ISoundHandler* soundHandler);
    void SetValue(Value info, bool isInstance);
    void SetLevelText(const std::string& text, bool isMax);
    /// The glow and the "rank up" label of a new level; `onComplete` runs when the label has gone.
    void PlayRankUpLabelAnimation(Callback<> onComplete);
    void Pause() override;
    void Resume() override;
    const Value& Shown() const { return levelInfo; }

    void Describe(Fields& fields) override;

private:
    void ShowInstantly(const ::common::LevelInfo& info);

    Ref<GaugeCircle> gauge;
    Ref<Node> level;
    Ref<Node> levelMax;
    Ref<Animator> glow;
    Ref<Text> rankUpLabel;
    Value levelInfo;
    Value storedValue;
};

/// The Diz Power: a bar with its colours by level, the points as text, and the button that restores them.
class StaminaHeaderTab : public HeaderTab {
public:
    using Value = Ref<const HpInfoData>;

    HeaderTabType Type() const override { return HeaderTabType::Stamina; }
    void SetGaugeProperty(const ::master::HpSetting& setting, int maxHp, const ReactiveProperty<int>& currentHp);
    void Setup(Value info, GlobalHeader* owner, ISoundHandler* soundHandler);
    void SetValue(Value info, bool isInstance);
    void CheckStaminaRecovery();
    void CancelUpdateStamina() { disposable.Dispose(); }
    /// Shows a cost before the server has answered; a negative amount drops the bar at once.
    void ShowTemporaryChanges(int amount);
    void Pause() override;
    void Resume() override;
    bool EnableHeaderPeep = true;
    const Value& Shown() const { return hpInfo; }
    /// The text for these points, the current one in yellow when it exceeds the maximum.
    static std::string StaminaText(int hp, int maxHp);

    void Describe(Fields& fields) override;

protected:
    void OnDestroy() override { CancelUpdateStamina(); }

private:
    void ApplyUpdate(const Value& info, bool isInstance);
    void RefreshText(int hp, int maxHp);

    Ref<StaminaGaugeBar> gauge;
    Ref<Text> staminaText;
    Value hpInfo;
    Value storedValue;
    const ReactiveProperty<int>* currentHp = nullptr;
    ScopedSubscription disposable;
};

/// A balance that counts to each new value after the flight into it lands.
class CurrencyHeaderTab : public HeaderTab {
public:
    void Setup(std::int64_t value, GlobalHeader* owner, ISoundHandler* soundHandler);
    void SetValue(std::int64_t value, bool isInstance = false);
    void Pause() override;
    void Resume() override;
    void SetUseEffector(bool use) override;
    void SetEnabledSound(bool enabled);
    void SetButtonColor(Color color);
    void ResetButtonColor();
    std::int64_t ShownValue() const { return balance.GetValue(); }
    /// The newest value given, which a landing flight counts to.
    std::int64_t LatestValue() const { return latestValue; }

    void Describe(Fields& fields) override;

protected:
    void Update() override;
    void Arrive(bool isInstance);

    Ref<Text> label;
    AnimateNumber balance;
    bool useEffector = true;
    Ref<Graphic> buttonBackgroundImage;
    Color defaultButtonBackgroundColor = Color::White();
    std::int64_t storedValue = 0;
    std::int64_t latestValue = 0;
};

/// The bought currency, GP: its buy button, its sale badge and the balloon of a step-up offer.
class ZevozuzHeaderTab : public CurrencyHeaderTab {
public:
    HeaderTabType Type() const override { return HeaderTabType::Veriduz; }
    void SetSaleImage(NoticeType type);
    void InitStepupData(DateTime expiryUtc);
    void UpdateStepUpBalloon();
    void UpdateSeconds() { UpdateStepUpBalloon(); }
    Task<> StartStepUpBalloon();
    Task<> EndStepupBalloon();
    void SwitchStepupBaloon(bool open);
    void ShowBalloon(bool show);
    /// Flies GP won in the park from a point on the screen; the park flies up to three at once.
    void PlayFlyCoins(int amount, Vec2 startScreen, ISoundHandler* soundHandler, Callback<> onFinish, int index);
    bool UpdateStepupSec() const { return updateStepupSec; }
    int StepupRemainingTime() const { return stepupRemainingTime; }
    bool IsStepUpBalloon() const { return isStepUpBalloon; }

    void Describe(Fields& fields) override;

private:
    void RecomputeRemaining();

    Ref<Q7Image> SaleImage;
    Ref<GpSaleSpriteHolder> gpSaleSpriteHolder;
    Ref<Node> stepUpBalloon;
    Ref<Node> stepUpNormalTexts;
    Ref<Node> stepUpEndingTexts;
    Ref<CountingTimeText> stepUpLimitTime;
    Ref<Animator> stepUpAnimator;
    std::vector<Ref<TrailEffector>> gpEffector;
    bool isStepUpBalloon = false;
    bool updateStepupSec = false;
    std::int64_t stepUpEndTime = 0;
    int stepupRemainingTime = 0;
};

/// The in-game currency, dd, with its exchange button; dropped dd flies in from where it lay.
class VereraHeaderTab : public CurrencyHeaderTab {
public:
    HeaderTabType Type() const override { return HeaderTabType::Verera; }
    void SetValueForVerera(std::int64_t value, const std::vector<Ref<SpriteRenderer>>& sprites, bool isInstance);
    void ResumeForVerera(const std::vector<Ref<SpriteRenderer>>& sprites);
    /// Shows the value at once, with no peep and no flight.
    void SetValueWithoutEffect(std::int64_t value);
};

} // namespace Verant::Pomlet
