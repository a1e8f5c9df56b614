/*
 * Shows a fraction from 0 to 1 as a ring or a bar, either at once or through a tween. Each
 * SetValue clamps its input and kills the tween still running on its target before it sets a new
 * fill or width, so an old tween cannot overwrite the new one. The stamina bar also picks its
 * colour from the new value, so its borders must be set before the value that should follow them.
 */
#include "app/ui/header/Gauges.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <ranges>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GaugeCircle);
REGISTER_COMPONENT(GaugeBar);
REGISTER_COMPONENT(StaminaGaugeBar);

namespace {

/// One lap of the ring, when it fills to the end and starts again from empty.
constexpr float LapSeconds = 0.5f;
constexpr float FillSeconds = 1;

// Starts from the fill at the moment of the call; the setter holds the image weakly and writes
// nothing once it is gone.
Tween FillTo(const Ref<Q7Image>& image, float target, float seconds)
{
    return Tweens::Value(
        image, image->FillAmount(), target, seconds,
        [image = Weak<Q7Image>(image)](float amount) {
            if (image)
                image->SetFillAmount(amount);
        },
        Ease::Linear);
}

} // namespace

void GaugeCircle::Describe(Fields& fields)
{
    FIELDS(gauge);
}

void GaugeCircle::SetValue(float value, bool isInstant, int round)
{
    const float target = Clamp01(value);
    Tweens::Kill(gauge);
    if (isInstant) {
        gauge->SetFillAmount(target);
        return;
    }
    if (round < 1) {
        FillTo(gauge, target, FillSeconds);
        return;
    }
    Tweens::NewSequence()
        .Append(FillTo(gauge, 1, LapSeconds))
        .Call(this, [this] { gauge->SetFillAmount(0); })
        .Append(FillTo(gauge, target, LapSeconds))
        .BoundTo(gauge);
}

void GaugeBar::Describe(Fields& fields)
{
    FIELDS(frameRect, gaugeRect);
    OPTIONAL_FIELDS(gaugeText);
}

void GaugeBar::SetValue(float newValue, bool isInstant, int)
{
    const float clamped = Clamp01(newValue);
    // An instant call goes on even with an unchanged value, so it can refit the bar to a resized
    // frame.
    if (!isInstant && clamped == value)
        return;
    value = clamped;
    Tweens::Kill(gaugeRect);
    const float width = frameRect->Width() * clamped;
    if (isInstant) {
        gaugeRect->SetSize({width, frameRect->Height()});
        return;
    }
    Tweens::ResizeWidth(gaugeRect, width, FillSeconds, Ease::OutQuart);
}

void GaugeBar::SetText(const std::string& text)
{
    if (gaugeText)
        gaugeText->SetText(text);
}

void StaminaGaugeBar::ColorData::Describe(Fields& fields)
{
    FIELDS(status, color);
}

void StaminaGaugeBar::Describe(Fields& fields)
{
    FIELDS(gauge, shadow, minWidth, shadowDelay, gaugeColors);
}

void StaminaGaugeBar::OnCreate()
{
    frameRect = Ref<RectTransform>(&Rectangle());
}

void StaminaGaugeBar::SetColorBarder(int last, int warning, int max)
{
    if (max <= 0)
        return;
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    warningBorder = static_cast<float>(warning) / static_cast<float>(max);
    lastBorder = static_cast<float>(last) / static_cast<float>(max);
}

GaugeStatus StaminaGaugeBar::Status() const
{
    // Both borders are inclusive and the lower one is tested first. With borders 0.1 and 0.25, a
    // value of 0.2 is Warning and 0.3 is Normal.
    if (value <= lastBorder)
        return GaugeStatus::Last;
    return value <= warningBorder ? GaugeStatus::Warning : GaugeStatus::Normal;
}

void StaminaGaugeBar::Recolor()
{
    const GaugeStatus status = Status();
    // Searching backwards lets the later entry win when a status is listed twice; a status without
    // an entry keeps the old colour.
    const auto found = std::ranges::find(gaugeColors | std::views::reverse, status, &ColorData::status);
    if (found != (gaugeColors | std::views::reverse).end())
        gauge->SetColor(found->color);
}

void StaminaGaugeBar::SetValue(float newValue, bool isInstant, int)
{
    const float clamped = Clamp01(newValue);
    // The value starts at -1, outside the clamped range, so the first animated call is not dropped
    // as unchanged.
    if (!isInstant && clamped == value)
        return;
    // A value may arrive before OnCreate has set the frame.
    if (!frameRect)
        frameRect = Ref<RectTransform>(&Rectangle());
    value = clamped;
    Tweens::Kill(gauge);
    Tweens::Kill(shadow);
    // With minWidth 20 and a frame of 200, a half gives 20 + 180 * 0.5 = 110. Zero still gives 20,
    // so an empty bar has to be hidden instead.
    const float width = minWidth + (frameRect->Width() - minWidth) * clamped;
    // Status reads the stored value, so this must follow its assignment.
    Recolor();
    const bool shown = newValue > 0;
    if (isInstant) {
        for (const Ref<Q7Image>& bar : {gauge, shadow}) {
            bar->SetActive(shown);
            bar->Rectangle().SetSize({width, frameRect->Height()});
        }
        return;
    }
    if (!shown) {
        gauge->SetActive(false);
        return;
    }
    gauge->SetActive(true);
    shadow->SetActive(true);
    // The shadow starts shadowDelay later than the gauge, so after a drop it still marks the old
    // width for a while.
    Tweens::ResizeWidth(shadow, width, 1.5f, Ease::OutQuart).Delayed(shadowDelay + 0.5f);
    Tweens::ResizeWidth(gauge, width, 1.5f, Ease::OutQuart).Delayed(0.5f);
}

} // namespace Verant::Pomlet
