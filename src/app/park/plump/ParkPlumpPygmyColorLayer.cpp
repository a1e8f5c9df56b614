/*
 * Fills the colour screen with a slider for each channel and repaints the preview as they move.
 * Setup waits for the preview rig, takes the rig's own colours as the base of the conversions, and
 * then sets up the sliders. After that UpdateColor turns the three slider values into key colours
 * through the converter it was given. Texts and preview round in the same way, so the number shown
 * is the one the colour is made from.
 */
#include "app/park/plump/ParkPlumpPygmyColorLayer.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkPlumpPygmyColorLayer);

namespace {

// A half goes to the even neighbour: 2.5 reads "2" and 3.5 reads "4".
std::string WholeText(float value)
{
    return std::to_string(static_cast<long long>(RoundHalfToEven(value)));
}

} // namespace

PlumpScaledColor ParkPlumpPygmyColorLayer::RoundScaled(const PlumpScaledColor& values)
{
    PlumpScaledColor rounded{};
    for (std::size_t channel = 0; channel < rounded.size(); ++channel)
        rounded[channel] = static_cast<float>(RoundHalfToEven(values[channel]));
    return rounded;
}

Task<> ParkPlumpPygmyColorLayer::Setup(std::string pomletId, std::vector<Color> originalColors,
                                       PlumpScaledColor scaledColor, PlumpScaledColor maxScaled,
                                       ToPomletColor toPomletColor, ToScaledColor toScaledColor,
                                       std::vector<std::string> wearingItems, Callback<> openWebView,
                                       Callback<void(ToastType, std::string, bool)> toast)
{
    // Stored before the wait below, so the callbacks are in place while the preview still loads.
    onOpenWebViewPopup = std::move(openWebView);
    addToast = std::move(toast);
    convertScaledToPomletColor = std::move(toPomletColor);
    maxScaledColor = maxScaled;

    co_await CreateRawImage(std::move(pomletId), std::move(wearingItems), AvatarDef::Direction::RIGHT_DOWN);
    // Without a preview the sliders, texts and stored colours stay as they were.
    if (!pomletRenderer)
        co_return;
    pomletRenderer->PlayAnimation(PomletAnimationType::Idle, true);
    // Read before SetColor paints the preview, because the conversions need the rig's own colours
    // as their base.
    const BodyColors shown = pomletRenderer->GetColor();
    defaultColor.assign(shown.begin(), shown.end());
    originalColor = std::move(originalColors);
    currentColor = originalColor;

    // The buttons step, reset and restore on the room's scale.
    const PlumpScaledColor defaultScaled =
        toScaledColor ? toScaledColor(defaultColor, defaultColor, maxScaledColor) : PlumpScaledColor{};
    for (int channel = 0; channel < 3; ++channel) {
        // The rig's own colours converted against themselves give the place on the scale that
        // changes nothing; without a converter it is 0.
        channels.defaultValue[channel] = defaultScaled[channel];
        channels.maxValue[channel] = maxScaledColor[channel];
        channels.originalValue[channel] = scaledColor[channel];
        SliderOf(static_cast<ColorType>(channel)).SetRange(0, maxScaledColor[channel]);
    }
    // A second pass, so all three ranges stand before the first value is set: UpdateColor reads
    // every slider, whichever one moved.
    for (int channel = 0; channel < 3; ++channel) {
        SliderOf(static_cast<ColorType>(channel)).SetValue(scaledColor[channel]);
        sliderObjects[channel].colorText->SetText(WholeText(scaledColor[channel]));
    }
    // This and the repaint come last, because UpdateColor turns the colour text on and paints
    // converted colours; the screen thus opens with the exact colours passed in.
    SetColorText(false);
    pomletRenderer->SetColor(ToBodyColors(originalColor));
}

void ParkPlumpPygmyColorLayer::UpdateColor(float value, ColorType type)
{
    SetColorText(true);
    sliderObjects[static_cast<int>(type)].colorText->SetText(WholeText(value));
    // Until the preview and its own colours are there, a slider changes only the texts.
    if (!pomletRenderer || !convertScaledToPomletColor || defaultColor.empty())
        return;
    // The value passed in serves the text alone; the preview needs all three channels, so each
    // slider is read again.
    const PlumpScaledColor scaled = RoundScaled(
        {SliderOf(ColorType::Red).Value(), SliderOf(ColorType::Green).Value(), SliderOf(ColorType::Blue).Value()});
    currentColor = convertScaledToPomletColor(scaled, defaultColor, maxScaledColor);
    pomletRenderer->SetColor(ToBodyColors(currentColor));
}

} // namespace Verant::Pomlet::Park
