// Not translated: a developer's screen, whose texts stand as they are.
#include "app/test/PomletTestColorLayer.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Verant::Pomlet {

// Turns three sliders, a pair of scale buttons and three mode buttons into calls on handlers given
// from outside. Setup binds the whole panel, while SetupColoring rebinds only the sliders and
// works out their ranges from the creature's colours, so the other buttons keep what an earlier
// Setup gave them. Both go through BindChannel, which drops a slider's former handler before
// adding the new one and keeps the channel's label in step. Colours are held from 0 to 1, slider
// values in steps of 1/255.
REGISTER_COMPONENT(PomletTestColorLayer);
REGISTER_COMPONENT(PomletTestSwitchLayer);

namespace {

constexpr char ChannelLetters[] = {'R', 'G', 'B'};

/// The plain colours of the rig: those that no hue shift recolours.
std::vector<Color> PlainColors(const Pomlet& pomlet)
{
    const std::vector<int> hsv = pomlet.GetHsvIndices();
    std::vector<Color> plain;
    const BodyColors& colors = pomlet.GetColor();
    for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
        if (std::ranges::find(hsv, index) == hsv.end())
            plain.push_back(colors[static_cast<std::size_t>(index)]);
    }
    return plain;
}

// Takes 0 for red and 1 for green; every other number reads blue.
float Channel(const Color& color, int channel)
{
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

} // namespace

void PomletTestColorLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(redSlider, greenSlider, blueSlider, redLabel, greenLabel, blueLabel, resetButton, scaleLabel, plusButton,
           minusButton, pomletButton, coloringButton, bgButton);
}

Slider& PomletTestColorLayer::ChannelSlider(int channel) const
{
    return channel == 0 ? *redSlider : channel == 1 ? *greenSlider : *blueSlider;
}

Text& PomletTestColorLayer::ChannelText(int channel) const
{
    return channel == 0 ? *redLabel : channel == 1 ? *greenLabel : *blueLabel;
}

std::string PomletTestColorLayer::ChannelLabel(char letter, float value)
{
    // The sign is written apart from the digits because a width of three would count it: -12 would
    // come out as "-12", not "-012". Rounding comes first, so -0.4 shows as "000" without a minus.
    const long rounded = std::lround(value);
    return fmt::format("{}:{}{:03d}", letter, rounded < 0 ? "-" : "", std::abs(rounded));
}

void PomletTestColorLayer::BindChannel(int channel, ChannelHandler handler)
{
    Slider& slider = ChannelSlider(channel);
    // The slider serves one mode at a time; with the former handler left in place, a move would
    // also act on what the previous mode controlled.
    slider.onValueChanged.Clear();
    channelListeners.Add(slider.OnValueChanged(this, [this, channel, handler = std::move(handler)](float value) {
        ChannelText(channel).SetText(ChannelLabel(ChannelLetters[channel], value));
        if (handler)
            handler(value);
    }));
}

void PomletTestColorLayer::Setup(Rgb defaults, Rgb values, float minimum, float maximum, ChannelHandler onRed,
                                 ChannelHandler onGreen, ChannelHandler onBlue, ChannelHandler onScale,
                                 Callback<> onPomletMode, Callback<> onColoringMode, Callback<> onBgMode)
{
    std::array<ChannelHandler, 3> handlers{std::move(onRed), std::move(onGreen), std::move(onBlue)};
    for (int channel = 0; channel < 3; ++channel) {
        // Bound before the range and the value are set, so that whatever change those raise
        // reaches the new mode's handler and not the old one.
        BindChannel(channel, handlers[static_cast<std::size_t>(channel)]);
        Slider& slider = ChannelSlider(channel);
        slider.SetRange(minimum, maximum);
        slider.SetValue(values[static_cast<std::size_t>(channel)]);
        // Written directly as well, so the label is right even where setting the value raises no
        // change.
        ChannelText(channel).SetText(ChannelLabel(ChannelLetters[channel], values[static_cast<std::size_t>(channel)]));
    }
    // Kept in the layer because the reset button reads them long after this call has ended.
    resetValues = defaults;
    resetButton->SetOnClick(this, [this] {
        for (int channel = 0; channel < 3; ++channel)
            ChannelSlider(channel).SetValue(resetValues[static_cast<std::size_t>(channel)]);
    });
    onScaleChanged = std::move(onScale);
    // The scale has no bounds: the scene takes what it is given.
    plusButton->SetOnClick(this, [this] {
        // The new scale is stored and shown before the handler hears of it: one press from 0.5
        // shows "x0.55" and hands on 0.55.
        UpdateScale(scale + DeltaScale);
        if (onScaleChanged)
            onScaleChanged(scale);
    });
    minusButton->SetOnClick(this, [this] {
        UpdateScale(scale - DeltaScale);
        if (onScaleChanged)
            onScaleChanged(scale);
    });
    pomletButton->SetOnClick(std::move(onPomletMode));
    coloringButton->SetOnClick(std::move(onColoringMode));
    bgButton->SetOnClick(std::move(onBgMode));
}

void PomletTestColorLayer::SetupColoring(Pomlet* pomlet, ChannelHandler onRed, ChannelHandler onGreen,
                                         ChannelHandler onBlue)
{
    if (!pomlet)
        return;
    std::array<ChannelHandler, 3> handlers{std::move(onRed), std::move(onGreen), std::move(onBlue)};
    for (int channel = 0; channel < 3; ++channel)
        BindChannel(channel, handlers[static_cast<std::size_t>(channel)]);
    const std::vector<Color> plain = PlainColors(*pomlet);
    Rgb brightest{};
    for (int channel = 0; channel < 3; ++channel) {
        // The bounds start crossed over, so the first plain colour sets both of them.
        float low = 1;
        float high = 0;
        for (const Color& color : plain) {
            low = std::min(low, Channel(color, channel));
            high = std::max(high, Channel(color, channel));
        }
        // With no plain colour the crossed bounds would remain; zeros give a slider from 0 to 255
        // that starts at 0.
        if (plain.empty())
            low = high = 0;
        // For example, plain reds of 0.2 and 0.6 give a start of 153 and an upper end of 255 - 51
        // + 153 = 357. There the shift is 357 - 153 = 204, which lifts the darker red from 51 to
        // 255; at 0 the shift is -153, which brings the brighter one to black.
        brightest[static_cast<std::size_t>(channel)] = high * 255;
        // From black to where the darkest plain colour reaches full.
        ChannelSlider(channel).SetRange(0, 255 - low * 255 + high * 255);
    }
    for (int channel = 0; channel < 3; ++channel)
        ChannelSlider(channel).SetValue(brightest[static_cast<std::size_t>(channel)]);
    pomlet->SetColor(pomlet->GetColor());
}

// Stores and shows the scale without calling the scale handler, so the scene can report a change
// of its own without being called back. The next plus or minus counts on from this value.
void PomletTestColorLayer::UpdateScale(float value)
{
    scale = value;
    scaleLabel->SetText(fmt::format("x{:.2f}", value));
}

// Compares sizes without their signs. Values of 0.8, 0.5 and 0.2 give 2, and 0.8, 0.2 and 0.5 give
// 1; when the first two are equal the answer is 0.
int PomletTestColorLayer::PickColorIndex(float first, float second, float third)
{
    if (!(std::abs(first) > std::abs(second)))
        return 0;
    return std::abs(second) > std::abs(third) ? 2 : 1;
}

void PomletTestColorLayer::UpdatePomletColorSlider(const BodyColors& present, const BodyColors& defaults)
{
    for (int channel = 0; channel < 3; ++channel) {
        // The index is picked for each channel by itself, so red may be read from one colour and
        // blue from another. A present 0.6 against a default of 0.4 puts the slider at 51.
        const auto index = static_cast<std::size_t>(
            PickColorIndex(Channel(present[0], channel), Channel(present[1], channel), Channel(present[2], channel)));
        ChannelSlider(channel).SetValue((Channel(present[index], channel) - Channel(defaults[index], channel)) * 255);
    }
}

void PomletTestColorLayer::UpdateButtonColor(PomletTestDefines::ColorMode mode)
{
    using PomletTestDefines::ColorMode;
    // Goes over all three buttons at each change, so the one chosen before turns white again. A
    // button without a graphic is passed over.
    const auto tint = [mode](Q7Button& button, ColorMode own) {
        if (const Ref<Graphic> image = button.GetNode().Get<Graphic>())
            Q7Button::SetGraphicColor(*image,
                                      mode == own ? PomletTestDefines::Define::SelectedButtonColor : Color::White());
    };
    tint(*pomletButton, ColorMode::Pomlet);
    tint(*coloringButton, ColorMode::Coloring);
    tint(*bgButton, ColorMode::Background);
}

void PomletTestSwitchLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(toggle, label);
}

// The label is written on a change and not by this call itself.
void PomletTestSwitchLayer::Setup(Callback<void(bool)> onChanged)
{
    toggle->OnValueChanged(this, [this, onChanged = std::move(onChanged)](bool on) {
        label->SetText(on ? "BG Color" : "Pomlet");
        if (onChanged)
            onChanged(on);
    });
}

bool PomletTestSwitchLayer::IsOn() const
{
    return toggle->IsOn();
}

void PomletTestSwitchLayer::SetIsOn(bool on)
{
    toggle->SetIsOn(on);
}

} // namespace Verant::Pomlet
