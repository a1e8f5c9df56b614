/*
 * Shows a living creature with three sliders that shift the red, green and blue of its RGB colour
 * slots together. PomletColorChannels turns the species' default colours and the creature's own
 * into slider ranges and resting values. Setup creates the rig first and only then calls
 * ApplyColors, which reads the defaults off that rig. From there the slider rows, the plus and
 * minus buttons and both reset buttons all go through the sliders, whose change handler
 * UpdateColor recolours the rig. Taps, drags and zooming change only the view.
 */
#include "app/care/checkers/PomletColorLayer.h"

#include "app/care/checkers/PomletColorGesture.h"
#include "app/localization/LocalizeManager.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/device/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float Channel = 255;
constexpr float ScrollDivisor = 2.5f;
constexpr float ZoomStep = 0.045f;
constexpr float MinZoom = 0.5f;
constexpr float MaxZoom = 3.0f;
/// The creature is fitted into a square of this many world units.
constexpr float FitSize = 5;

float Component(const Color& color, int channel)
{
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

void SetComponent(Color& color, int channel, float value)
{
    (channel == 0 ? color.r : channel == 1 ? color.g : color.b) = value;
}

bool IsHsv(const std::vector<int>& hsvIndices, std::size_t index)
{
    return std::ranges::find(hsvIndices, static_cast<int>(index)) != hsvIndices.end();
}

/// A float as the player reads it: a whole value shows no decimals.
std::string ValueText(float value)
{
    return Format("{0}", value);
}

} // namespace

BodyColors ToBodyColors(const std::vector<Color>& colors)
{
    BodyColors body{};
    for (std::size_t index = 0; index < body.size() && index < colors.size(); ++index)
        body[index] = colors[index];
    return body;
}

PomletColorChannels PomletColorChannels::Of(const std::vector<Color>& defaults, const std::vector<Color>& originals,
                                            const std::vector<int>& hsvIndices)
{
    // The defaults and originals of the RGB slots are gathered in step, so an index means the same
    // slot in both lists. A slot without an original counts as unchanged.
    std::vector<Color> d;
    std::vector<Color> o;
    for (std::size_t index = 0; index < defaults.size(); ++index) {
        if (IsHsv(hsvIndices, index))
            continue;
        d.push_back(defaults[index]);
        o.push_back(index < originals.size() ? originals[index] : defaults[index]);
    }
    PomletColorChannels result;
    // A rig without an RGB slot has nothing to shift: the sliders rest at 0.
    if (d.empty())
        return result;
    for (int channel = 0; channel < 3; ++channel) {
        float high = Component(d.front(), channel);
        float low = high;
        for (const Color& color : d) {
            high = std::max(high, Component(color, channel));
            low = std::min(low, Component(color, channel));
        }
        // The top leaves the darkest slot just enough room to reach 1. With red defaults of 0.2
        // and 0.8 it is 255 - 51 + 204 = 408, and the default value is 204; at 408 the shift is
        // 204 / 255 = 0.8, which takes 0.2 to 1. At 0 the shift is -0.8, which takes the brightest
        // slot to 0.
        result.maxValue[channel] = Channel - Channel * low + Channel * high;
        // One slider can stand for a single shift, so the slot that moved furthest, up or down,
        // decides. Defaults 0.2 and 0.8 with originals 0.4 and 0.7 give shifts of 51 and -25.5; 51
        // wins and the original value is 204 + 51 = 255.
        float difference = 0;
        for (std::size_t index = 0; index < d.size(); ++index) {
            const float shift = Channel * Component(o[index], channel) - Channel * Component(d[index], channel);
            // On a tie the earlier slot stays.
            if (std::abs(shift) > std::abs(difference))
                difference = shift;
        }
        result.defaultValue[channel] = Channel * high;
        result.originalValue[channel] = result.defaultValue[channel] + difference;
    }
    return result;
}

void PomletColorChannels::Shift(std::vector<Color>& colors, const std::vector<Color>& defaults,
                                const std::vector<int>& hsvIndices, int channel, float value, float defaultValue)
{
    for (std::size_t index = 0; index < colors.size() && index < defaults.size(); ++index) {
        if (IsHsv(hsvIndices, index))
            continue;
        // The shift starts from the default and not from the current colour, so clamping loses
        // nothing. A default of 0.8 moved by 102 gives 1.2 and is held at 1, yet moving the slider
        // back by 102 gives 0.8 again. The other two channels of the slot are left alone.
        const float shifted = Component(defaults[index], channel) + (value - defaultValue) / Channel;
        SetComponent(colors[index], channel, std::clamp(shifted, 0.0f, 1.0f));
    }
}

REGISTER_COMPONENT(PomletColorLayer);

void PomletColorLayerBase::SliderObject::Describe(Fields& fields)
{
    FIELDS(slider, colorText, plusButton, minusButton);
}

void PomletColorLayerBase::Describe(Fields& fields)
{
    DescribeView(fields, "pomletGester");
    FIELDS(colorText, sliderObjects, resetButton, originalButton, copyButton);
}

Slider& PomletColorLayerBase::SliderOf(ColorType type) const
{
    // A missing row throws here instead of reading past the list. ApplyColors and the reset
    // buttons go through all three colours, so the layout needs three rows.
    return *sliderObjects.at(static_cast<std::size_t>(type)).slider;
}

Task<> PomletColorLayerBase::CreateRawImage(std::string pomletId, std::vector<std::string> wearingItems,
                                            AvatarDef::Direction facing)
{
    co_await CreateCreature(std::move(pomletId), std::move(wearingItems), facing);
    // The creature fills the middle of its view, whatever its own size.
    pomletRenderer->FitToRect(FitSize, FitSize);
    ShowCreature();
}

void PomletColorLayerBase::ApplyColors(std::vector<Color> pomletColors)
{
    // The defaults have to be read before this method puts the creature's own colours on the rig,
    // or the sliders would measure from the wrong base.
    const BodyColors shown = pomletRenderer->GetColor();
    defaultColor.assign(shown.begin(), shown.end());
    originalColor = std::move(pomletColors);
    currentColor = originalColor;
    // The working list gets one entry for each colour of the rig, since Shift stops at the shorter
    // of its two lists and would leave missing slots unshifted.
    currentColor.resize(defaultColor.size(), Color::White());
    hsvColorIndices = pomletRenderer->GetHsvColorIndices();
    channels = PomletColorChannels::Of(defaultColor, originalColor, hsvColorIndices);
    for (int channel = 0; channel < 3; ++channel) {
        Slider& slider = SliderOf(static_cast<ColorType>(channel));
        // The range goes in before the value, because the creature's own value can lie above 255,
        // anywhere up to maxValue. The channels are complete by now, as UpdateColor reads them
        // when a slider changes.
        slider.SetRange(0, channels.maxValue[channel]);
        slider.SetValue(channels.originalValue[channel]);
        sliderObjects[channel].colorText->SetText(ValueText(channels.originalValue[channel]));
    }
    colorText->SetText(Format("R{0} G{1} B{2}", ValueText(channels.originalValue[0]),
                              ValueText(channels.originalValue[1]), ValueText(channels.originalValue[2])));
    // The view shows exactly the creature's own colours, which the sliders only come near.
    pomletRenderer->SetColor(ToBodyColors(originalColor));
}

void PomletColorLayerBase::SetColorText(bool translated)
{
    const std::string pattern = translated ? Localize("R{0} G{1} B{2}") : std::string("R{0} G{1} B{2}");
    colorText->SetText(Format(pattern, ValueText(SliderOf(ColorType::Red).Value()),
                              ValueText(SliderOf(ColorType::Green).Value()),
                              ValueText(SliderOf(ColorType::Blue).Value())));
}

void PomletColorLayerBase::UpdateColor(float value, ColorType type)
{
    SetColorText(true);
    const int channel = static_cast<int>(type);
    sliderObjects[channel].colorText->SetText(ValueText(value));
    // Until ApplyColors has filled the defaults there is nothing to shift from, so a change only
    // updates the texts.
    if (defaultColor.empty() || !pomletRenderer)
        return;
    // The first move of a slider replaces that channel in every RGB slot by its default plus the
    // common shift, so differences between the creature's own slots give way to those of the
    // species.
    PomletColorChannels::Shift(currentColor, defaultColor, hsvColorIndices, channel, value,
                               channels.defaultValue[channel]);
    pomletRenderer->SetColor(ToBodyColors(currentColor));
}

void PomletColorLayerBase::IncrementColor(ColorType type)
{
    Slider& slider = SliderOf(type);
    // The button only moves the slider by one 255th of a channel; the recolouring follows from the
    // handler connected in OnOpen.
    if (slider.Value() < channels.maxValue[static_cast<int>(type)])
        slider.SetValue(slider.Value() + 1);
}

void PomletColorLayerBase::DecrementColor(ColorType type)
{
    Slider& slider = SliderOf(type);
    if (slider.Value() > 0)
        slider.SetValue(slider.Value() - 1);
}

void PomletColorLayerBase::OnScreenTapped(Vec2)
{
    if (pomletRenderer && pomletRenderer->GetPomlet())
        TurnAround();
}

void PomletColorLayerBase::OnScroll(Vec3 delta)
{
    if (!pomletRenderer || !pomletRenderer->GetPomlet())
        return;
    Node& pomlet = pomletRenderer->GetPomlet()->GetNode();
    // A drag of 10 moves the creature 4 units in its parent's space, before KeepCreatureInView
    // pulls it back if needed.
    pomlet.SetLocalPosition(pomlet.LocalPosition() + Vec3(delta.x / ScrollDivisor, delta.y / ScrollDivisor, delta.z));
    KeepCreatureInView(pomlet);
}

void PomletColorLayerBase::KeepCreatureInView(Node& pomlet)
{
    // However far a drag goes, the creature stays whole in its view (or, zoomed in past it, covers it), or a long drag
    // would leave the view empty with no way to bring the creature back.
    const Ref<Camera>& camera = pomletRenderer->RowCamera();
    const Ref<Node> parent = pomlet.Parent();
    const auto [lowest, highest] = pomletRenderer->GetPomlet()->BoundingBox();
    const Rect box = Rect::FromCorners(Vec2(lowest), Vec2(highest));
    if (!camera || !parent || box.Size() == Vec2(0))
        return;
    const Vec2 eye(camera->GetNode().WorldPosition());
    // The orthographic size is half the view's height, so reach holds the half width and half
    // height in world units.
    const Vec2 reach(camera->Size() * camera->Aspect(), camera->Size());
    const Vec2 middle = box.Center();
    // The absolute value serves both cases. With a reach of 5, a box 4 wide may have its middle up
    // to 3 from the camera and stays whole; a box 14 wide may move up to 2 and still covers the
    // view.
    const Vec2 room = glm::abs(reach - box.Size() / 2.0f);
    const Vec2 inside = glm::clamp(middle, eye - room, eye + room);
    if (inside == middle)
        return;
    // The correction is in world units but the position is local, so it is divided by the parent's
    // scale. The matrix diagonal gives that scale only while the parent is not rotated.
    const Vec2 scale(static_cast<float>(parent->WorldMatrix()[0][0]), static_cast<float>(parent->WorldMatrix()[1][1]));
    const Vec2 back = (inside - middle) / scale;
    pomlet.SetLocalPosition(pomlet.LocalPosition() + Vec3(back, 0));
}

void PomletColorLayerBase::OnZoom(float deltaScale)
{
    if (!pomletRenderer)
        return;
    // Only the direction counts: moves of 3 and of 30 both add 0.045. The scale is held between
    // 0.5 and 3.
    const float step = deltaScale > 0 ? ZoomStep : -ZoomStep;
    pomletRenderer->SetScale(std::clamp(pomletRenderer->GetScale() + step, MinZoom, MaxZoom));
}

void PomletColorLayerBase::CopyToClipboard()
{
    // The text is copied just as it is shown, so after a slider change it carries the localized
    // pattern.
    Clipboard::Get().SetText(colorText->GetText());
    addToast(ToastType::Check, Localize("コピーしました"), false);
}

Task<> PomletColorLayerBase::OnOpen()
{
    co_await PomletViewLayerBase::OnOpen();
    for (int channel = 0; channel < static_cast<int>(sliderObjects.size()) && channel < 3; ++channel) {
        const auto type = static_cast<ColorType>(channel);
        // The type is captured by value, because the loop variable is gone by the time a handler
        // runs.
        sliderObjects[channel].slider->OnValueChanged(this, [this, type](float value) { UpdateColor(value, type); });
        sliderObjects[channel].plusButton->SetOnClick(this, [this, type] { IncrementColor(type); });
        sliderObjects[channel].minusButton->SetOnClick(this, [this, type] { DecrementColor(type); });
    }
    // At the default values the shift is 0, so every RGB slot returns exactly to the species'
    // colour.
    resetButton->SetOnClick(this, [this] {
        for (int channel = 0; channel < 3; ++channel)
            SliderOf(static_cast<ColorType>(channel)).SetValue(channels.defaultValue[channel]);
    });
    // This goes back to the slider values, not to the exact colours. In the example of 0.2 and 0.8
    // the common shift of 51 gives 0.4 and 1, although the second slot was 0.7.
    originalButton->SetOnClick(this, [this] {
        for (int channel = 0; channel < 3; ++channel)
            SliderOf(static_cast<ColorType>(channel)).SetValue(channels.originalValue[channel]);
    });
    copyButton->SetOnClick(this, [this] { CopyToClipboard(); });
    WireViewControls();
}

Task<> PomletColorLayer::Setup(std::string pomletId, std::vector<Color> pomletColors,
                               std::vector<std::string> wearingItems, Callback<> openWebView,
                               Callback<void(ToastType, std::string, bool)> toast)
{
    // Both callbacks are stored before the first wait, since buttons may be tapped while the
    // creature is still loading.
    onOpenWebViewPopup = std::move(openWebView);
    addToast = std::move(toast);
    co_await CreateRawImage(std::move(pomletId), std::move(wearingItems), AvatarDef::Direction::LEFT_DOWN);
    pomletRenderer->PlayAnimation(PomletAnimationType::Idle, true);
    ApplyColors(std::move(pomletColors));
}

} // namespace Verant::Pomlet
