/*
 * Filters the base toggle's signal into one report per real change. A click must first get past
 * the shared lock, then the base changes the state and its signal reaches OnBaseValueChanged,
 * which compares it with lastState, emits, plays the sound and redraws. The setters prepare
 * lastState beforehand, and so decide whether that comparison lets the change through. The switch
 * and the colour toggle build on this path with a sliding knob and a tinted image.
 */
#include "app/ui/widgets/Q7Toggle.h"

#include "app/sound/SoundTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Verant::Pomlet {

namespace {

constexpr float KnobSeconds = 0.2f;

/// Shared by every toggle. Its timer belongs to none of them, so the lock ends even when the toggle that took it goes.
struct ToggleLock {
    void Shutdown() { timerOwner->Destroy(); }

    bool anyProcess = false;
    Ref<Object> timerOwner = Make<Object>();
    Q7Toggle::SeMethod playSe;
};

ToggleLock& Lock()
{
    return Global<ToggleLock>();
}

// Dividing by 1000.0 keeps the fraction: 200 ms becomes 0.2 seconds, where whole-number division
// would give 0.
void TakeLock()
{
    Lock().anyProcess = true;
    After(Q7Toggle::LockMilliseconds / 1000.0, Lock().timerOwner, [] { Lock().anyProcess = false; });
}

} // namespace

REGISTER_COMPONENT(Q7Toggle);
REGISTER_COMPONENT(ToggleSwitch);
REGISTER_COMPONENT(Q7ColorToggle);

void Q7Toggle::Describe(Fields& fields)
{
    Toggle::Describe(fields);
    OPTIONAL_FIELDS(onSe, offSe, stateTarget, onColor, offColor);
}

void Q7Toggle::SetPlaySeMethod(SeMethod playSe)
{
    if (playSe)
        Lock().playSe = std::move(playSe);
}

bool Q7Toggle::AnyProcess()
{
    return Lock().anyProcess;
}

void Q7Toggle::OnCreate()
{
    Toggle::OnCreate();
    Toggle::onValueChanged.Connect(this, &Q7Toggle::OnBaseValueChanged);
}

void Q7Toggle::OnStart()
{
    Toggle::OnStart();
    lastState = IsOn();
    UpdateToggle();
}

void Q7Toggle::OnPointerClick(PointerEvent& event)
{
    // A click during the lock never reaches the base, so the state stays. The lock holds back
    // clicks only; SetIsOn from code passes it.
    if (AnyProcess())
        return;
    TakeLock();
    Toggle::OnPointerClick(event);
}

void Q7Toggle::SetIsOn(bool on)
{
    // The old state is kept before the base changes it, so OnBaseValueChanged sees a difference
    // and reports it.
    lastState = IsOn();
    Toggle::SetIsOn(on);
}

void Q7Toggle::SetIsOnWithoutNotify(bool on)
{
    // Taking the new state as known beforehand makes OnBaseValueChanged drop a signal for it.
    lastState = on;
    Toggle::SetIsOnWithoutNotify(on);
}

void Q7Toggle::OnBaseValueChanged(bool on)
{
    if (on == lastState)
        return;
    lastState = on;
    onValueChanged.Emit(on);
    PlaySeFor(on);
    UpdateToggle();
}

void Q7Toggle::PlaySeFor(bool on)
{
    // The next real change uses up the silence, even one that had no sound to play.
    if (std::exchange(IsSeOneOff, false))
        return;
    const UISeType sound = on ? onSe : offSe;
    // PlaySe calls the shared method unchecked, so this test must come first.
    if (IsInteractable() && Lock().playSe && sound != UISeType::None)
        PlaySe(ToName(sound));
}

void Q7Toggle::PlaySe(const std::string& key)
{
    Lock().playSe(key);
}

void Q7Toggle::UpdateToggle()
{
    if (stateTarget)
        stateTarget->SetColor(IsOn() ? onColor : offColor);
}

void ToggleSwitch::Describe(Fields& fields)
{
    Q7Toggle::Describe(fields);
    FIELDS(handle);
}

void ToggleSwitch::OnStart()
{
    // Must precede the base call, which runs UpdateToggle and needs the distance. A knob placed at
    // -24 gives 24: on slides to 24, off to -24.
    handlePositionX = std::abs(handle->AnchoredPosition().x);
    Q7Toggle::OnStart();
}

void ToggleSwitch::UpdateToggle()
{
    Q7Toggle::UpdateToggle();
    knob.Kill();
    knob = Tweens::SlideX(*handle, IsOn() ? handlePositionX : -handlePositionX, KnobSeconds);
}

void ToggleSwitch::SetIsOnWithoutNotify(bool on, bool isAnimation)
{
    Q7Toggle::SetIsOnWithoutNotify(on);
    if (!isAnimation) {
        handlePositionX = std::abs(handle->AnchoredPosition().x);
        handle->SetAnchoredPosition({on ? handlePositionX : -handlePositionX, handle->AnchoredPosition().y});
    }
    UpdateToggle();
}

void Q7ColorToggle::Describe(Fields& fields)
{
    Q7Toggle::Describe(fields);
    OPTIONAL_FIELDS(onImageColor, offImageColor);
}

void Q7ColorToggle::OnCreate()
{
    Q7Toggle::OnCreate();
    SetColor(IsOn());
    // Connected to the base's signal, so the colour follows it even where lastState would hold
    // back the toggle's own report.
    Toggle::onValueChanged.Connect(this, &Q7ColorToggle::SetColor);
}

void Q7ColorToggle::SetColor(bool on)
{
    if (const auto image = Get<Image>())
        image->SetColor(on ? onImageColor : offImageColor);
}

} // namespace Verant::Pomlet
