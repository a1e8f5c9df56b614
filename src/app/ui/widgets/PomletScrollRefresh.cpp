/*
 * Turns scroll offsets into refresh and load-more signals, and moves a slider while a button is
 * held. Each scroll change is split into a pull before the start and an overshoot past the end. A
 * refresh needs the drag flag of Q7ScrollRect to be up when the distance is reached and down at a
 * later change; flags then block repeats until Reset. LongPressSliderButton waits out its delay
 * and then adds its speed frame by frame until Stop.
 */
#include "app/ui/widgets/PomletScrollRefresh.h"

#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

/// How fast the reload icon turns while a refresh runs, in degrees a second.
constexpr float SpinDegreesPerSecond = -180;

} // namespace

REGISTER_COMPONENT(Q7ScrollRect);
REGISTER_COMPONENT(PomletScrollRefresh);
REGISTER_COMPONENT(Q7Slider);
REGISTER_COMPONENT(LongPressSliderButton);

void Q7ScrollRect::OnBeginDrag(PointerEvent& event)
{
    inDragging = true;
    ScrollView::OnBeginDrag(event);
}

void Q7ScrollRect::OnEndDrag(PointerEvent& event)
{
    // Cleared before the base call, so that a scroll change raised in there already counts as let
    // go.
    inDragging = false;
    ScrollView::OnEndDrag(event);
}

void PomletScrollRefresh::Describe(Fields& fields)
{
    FIELDS(scrollRect);
    OPTIONAL_FIELDS(reloadIcon, refreshDistance, moreDistance, upsideDown);
}

void PomletScrollRefresh::OnStart()
{
    scrollRect->onValueChanged.Connect(this, &PomletScrollRefresh::OnScroll);
}

void PomletScrollRefresh::Reset()
{
    isPull = isRefresh = isMore = false;
}

void PomletScrollRefresh::OnScroll()
{
    // The offset grows downwards from the start of the list; past either end it is what the player pulls.
    const float offset = scrollRect->Offset().y;
    const float range = scrollRect->Range().y;
    // With a range of 500, an offset of 530 is a pull of 30 when upsideDown, and 30 beyond the end
    // when not.
    const float pull = upsideDown ? offset - range : -offset;
    const float beyondEnd = upsideDown ? -offset : offset - range;
    if (pull > 0)
        Pull(pull);
    if (beyondEnd > moreDistance && !isMore) {
        // Set before the signal, so that a handler which calls Reset at once leaves the flag
        // cleared.
        isMore = true;
        onMore.Emit();
    }
}

void PomletScrollRefresh::Pull(float distance)
{
    const bool dragging = scrollRect->InDragging();
    if (isRefresh || (isPull && dragging))
        return;
    // With a distance of 120, a drag to 60 gives 0.5; at 130 isPull is set, and a change after
    // release that is still at 120 or more emits.
    refreshProgress = distance / refreshDistance;
    if (refreshProgress < 1)
        return;
    if (dragging) {
        isPull = true;
    } else if (isPull) {
        isRefresh = true;
        onRefresh.Emit();
    }
    refreshProgress = 0;
}

void PomletScrollRefresh::Update()
{
    if (!reloadIcon)
        return;
    const bool pulling = refreshProgress > 0 && refreshProgress < 1;
    const float angle = pulling ? refreshProgress * -360 : static_cast<float>(Time::Now()) * SpinDegreesPerSecond;
    reloadIcon->GetNode().SetLocalEuler({0, 0, angle});
}

void LongPressSliderButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(slider);
    OPTIONAL_FIELDS(isPlusButton, speed, delaySecondBeforeStart);
}

void LongPressSliderButton::OnCreate()
{
    if (!isPlusButton)
        speed = -speed;
}

void LongPressSliderButton::OnPointerDown(PointerEvent&)
{
    // An earlier hold is ended first, so that two never add their speed together.
    Stop();
    pending = CancellationSource(Lifetime());
    Hold(pending.Token()).Forget();
}

Task<> LongPressSliderButton::Hold(CancellationToken token)
{
    co_await Delay(delaySecondBeforeStart, token);
    everyFrame = Streams::EveryFrame().Subscribe(this, [this] {
        if (allowValueChange)
            slider->SetValue(slider->Value() + speed);
    });
}

void LongPressSliderButton::Stop()
{
    pending.Cancel();
    everyFrame.Dispose();
}

} // namespace Verant::Pomlet
