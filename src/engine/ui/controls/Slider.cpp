/*
 * Turns a number in a range into anchors for the fill and the handle, and turns pointer positions
 * back into that number. Changes from code and from drags meet in `SetValueWithoutNotify`, which
 * clamps, rounds and then calls `ShowValue`; `SetValue` wraps it with the event. `FractionAt` is
 * the inverse of `ShowValue`, so the two must agree on direction and handle span.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/scene/Fields.h"
#include "engine/ui/controls/Scrollbar.h"

namespace Engine {

namespace {

/// Anchors a rectangle over a stretch of one axis of its parent, and over all of the other.
void AnchorOver(RectTransform& rectangle, Axis axis, float from, float to)
{
    Vec2 min(0);
    Vec2 max(1);
    // A reversed fill runs from 1 down to its place, so the ends may come in either order.
    min[axis] = std::min(from, to);
    max[axis] = std::max(from, to);
    // A handle with a size of its own across the track keeps it, and rides on the middle.
    const Axis across = axis == AxisX ? AxisY : AxisX;
    if (rectangle.FixedSize(across))
        min[across] = max[across] = 0.5f;
    rectangle.SetAnchors(min, max);
}

} // namespace

REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(Scrollbar);

void Scrollbar::SetScrollable(bool scrollable)
{
    if (autoHide)
        GetNode().SetActive(scrollable);
}

void Scrollbar::Describe(Fields& fields)
{
    Slider::Describe(fields);
    FIELDS(autoHide);
}

Slider::Slider()
{
    // The tint is multiplied in, so white leaves the slider's colours as they are while it is
    // pressed.
    SetPressedColor(Color::White());
}

void Slider::Describe(Fields& fields)
{
    Selectable::Describe(fields);
    FIELDS(value, minValue, maxValue, wholeNumbers, direction);
    OPTIONAL_FIELDS(fillRect, handleRect);
}

void Slider::SetValue(float newValue)
{
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping and rounding, so a drag on past the end of the range emits nothing
    // more.
    if (value != before)
        onValueChanged.Emit(value);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    value = std::max(minValue, std::min(newValue, maxValue));
    if (wholeNumbers)
        value = static_cast<float>(RoundHalfToEven(value));
    ShowValue();
}

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole)
{
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::SetHandleSpan(float fraction)
{
    handleSpan = Clamp01(fraction);
    ShowValue();
}

Axis Slider::GetAxis() const
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? AxisX : AxisY;
}

bool Slider::IsReversed() const
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::ShowValue() const
{
    const float place = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (fillRect)
        AnchorOver(*fillRect, GetAxis(), IsReversed() ? 1 : 0, place);
    if (handleRect) {
        // The handle travels only over what it does not cover itself. With a span of 0.25 and a
        // place of 0.5 it lies from 0.375 to 0.625, and at a place of 1 it ends exactly at 1.
        const float start = place * (1 - handleSpan);
        AnchorOver(*handleRect, GetAxis(), start, start + handleSpan);
    }
}

/// The normalised value, not clamped, that puts the middle of the handle under a point of the screen.
float Slider::FractionAt(Vec2 screen) const
{
    const Ref<RectTransform>& moving = handleRect ? handleRect : fillRect;
    RectTransform& track = moving && moving->Parent() ? *moving->Parent() : Rectangle();
    const Rect area = moving ? moving->Margin().Inside(track.LocalRect()) : track.LocalRect();
    const float length = area.Size()[GetAxis()];
    const float travel = length * (1 - handleSpan);
    // A handle as long as its track cannot move. Returning the present value leaves it unchanged
    // under a drag and avoids a division by zero.
    if (travel <= 0)
        return NormalizedValue();
    // On a track 200 long with a span of 0.25, the travel is 150 and half the handle is 25, so a
    // point at 100 gives (100 - 25) / 150 = 0.5.
    const float place = ((track.ScreenToLocal(screen) - area.Min())[GetAxis()] - length * handleSpan / 2) / travel;
    return IsReversed() ? 1 - place : place;
}

void Slider::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!AcceptsInput())
        return;
    const bool isOnHandle = handleRect && handleRect->ContainsScreenPoint(event.position);
    // Kept for the whole drag, so that a handle taken near its edge does not jump to put its
    // middle under the pointer. A press beside the handle has no grip and moves it there at once.
    grip = isOnHandle ? FractionAt(event.position) - NormalizedValue() : 0;
    if (!isOnHandle)
        OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event)
{
    if (AcceptsInput())
        SetNormalizedValue(FractionAt(event.position) - grip);
}

} // namespace Engine
