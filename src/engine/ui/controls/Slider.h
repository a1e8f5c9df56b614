#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A control for a number in a range. It anchors `fillRect` and `handleRect` within their parents to show the value;
/// with `interactable="false"` and a white `disabledColor` it is a gauge.
class Slider : public Selectable, public IDragHandler {
public:
    Slider();

    float Value() const { return value; }
    /// Clamps and rounds the value, and emits `onValueChanged` if it then differs.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// The value from 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// The value follows into the new range, with an event if it changes.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    template<typename OwnerType, typename Function>
    Subscription OnValueChanged(OwnerType&& owner, Function function)
    {
        return onValueChanged.Connect(owner, std::move(function));
    }

    void OnPointerDown(PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent&) const override { return AcceptsInput(); }
    void OnDrag(PointerEvent& event) override;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { SetValueWithoutNotify(value); }

    Signal<float> onValueChanged;

protected:
    void OnEnable() override { SetValueWithoutNotify(value); }
    /// Makes the handle cover a part of the track, where by default it is a point on it.
    void SetHandleSpan(float fraction);
    void SetDirection(SliderDirection newDirection) { direction = newDirection; }

private:
    Axis GetAxis() const;
    bool IsReversed() const;
    float FractionAt(Vec2 screen) const;
    void ShowValue() const;

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float handleSpan = 0;
    /// How far from the handle's middle the player took hold of it, as a fraction of the range.
    float grip = 0;
};

} // namespace Engine
