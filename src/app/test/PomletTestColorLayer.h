#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "app/test/PomletTestDefines.h"

#include <array>
#include <string>

namespace Engine {
class Image;
class Slider;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Pomlet;
class Q7Button;
class Q7Toggle;

/// The creature test scene's colour panel: a slider with its value for each of red, green and blue, a reset, the
/// scale with plus and minus, and the three mode buttons, the present one tinted. It holds no colour rule: the scene
/// hands it what to show and whom to call.
class PomletTestColorLayer final : public AbstractSubLayer {
public:
    using Rgb = std::array<float, 3>;
    using ChannelHandler = Callback<void(float)>;

    static constexpr float DeltaScale = 0.05f;

    void Describe(Fields& fields) override;

    /// Binds every control: the sliders run from `minimum` to `maximum`, start at `values` and call their channel's
    /// handler; the reset puts back `defaults`.
    void Setup(Rgb defaults, Rgb values, float minimum, float maximum, ChannelHandler onRed, ChannelHandler onGreen,
               ChannelHandler onBlue, ChannelHandler onScale, Callback<> onPomletMode, Callback<> onColoringMode,
               Callback<> onBgMode);
    /// Binds the sliders for colouring: each runs so that its channel can go from black to full over the creature's
    /// plain colours, and starts where it shifts nothing. Without a rig nothing happens.
    void SetupColoring(Pomlet* pomlet, ChannelHandler onRed, ChannelHandler onGreen, ChannelHandler onBlue);
    void UpdateScale(float value);
    /// Sets the sliders from how far the present colours stand from the defaults.
    void UpdatePomletColorSlider(const BodyColors& present, const BodyColors& defaults);
    void UpdateButtonColor(PomletTestDefines::ColorMode mode);

    float Scale() const { return scale; }
    Slider& ChannelSlider(int channel) const;
    /// "R:-012", "G:128".
    static std::string ChannelLabel(char letter, float value);
    /// The colour whose channel the sliders read, by the present colours alone.
    static int PickColorIndex(float first, float second, float third);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::NONE; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }
    bool IgnoreBack() const override { return true; }

private:
    void BindChannel(int channel, ChannelHandler handler);
    Text& ChannelText(int channel) const;

    Ref<Slider> redSlider;
    Ref<Slider> greenSlider;
    Ref<Slider> blueSlider;
    Ref<Text> redLabel;
    Ref<Text> greenLabel;
    Ref<Text> blueLabel;
    Ref<Q7Button> resetButton;
    Ref<Text> scaleLabel;
    Ref<Q7Button> plusButton;
    Ref<Q7Button> minusButton;
    Ref<Q7Button> pomletButton;
    Ref<Q7Button> coloringButton;
    Ref<Q7Button> bgButton;
    float scale = 0.5f;
    Rgb resetValues{};
    ChannelHandler onScaleChanged;
    SubscriptionGroup channelListeners;
};

/// A switch whose label names the side it stands on.
class PomletTestSwitchLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Relabels the switch on each change, "BG Color" on and "Pomlet" off, then tells `onChanged`.
    void Setup(Callback<void(bool)> onChanged);
    bool IsOn() const;
    void SetIsOn(bool on);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::NONE; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }

private:
    Ref<Q7Toggle> toggle;
    Ref<Text> label;
};

} // namespace Verant::Pomlet
