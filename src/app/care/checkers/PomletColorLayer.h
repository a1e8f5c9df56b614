#pragma once

#include "app/care/checkers/PomletViewLayerBase.h"
#include "app/core/layer/ToastType.h"
#include "engine/core/Color.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The first three colours of a list, as a creature's body colours; missing ones stay black.
std::array<Color, 3> ToBodyColors(const std::vector<Color>& colors);

/// The sums behind the colour sliders. Values are channels times 255; HSV slots never take part.
struct PomletColorChannels {
    /// Per channel: 255 times the brightest default, where the slider stands for the species' own colours.
    std::array<float, 3> defaultValue{};
    /// Per channel: the slider's top, at which the darkest default slot reaches 1.
    std::array<float, 3> maxValue{255, 255, 255};
    /// Per channel: where the slider stands for the creature's own colours, by the slot that differs most.
    std::array<float, 3> originalValue{};

    static PomletColorChannels Of(const std::vector<Color>& defaults, const std::vector<Color>& originals,
                                  const std::vector<int>& hsvIndices);
    /// Moves one channel of every RGB slot from its default by the slider's distance from the default value.
    static void Shift(std::vector<Color>& colors, const std::vector<Color>& defaults,
                      const std::vector<int>& hsvIndices, int channel, float value, float defaultValue);
};

/// A creature alive in a view, with sliders that shift its red, green and blue; nothing is saved.
class PomletColorLayerBase : public PomletViewLayerBase {
public:
    enum class ColorType { Red = 0, Green = 1, Blue = 2 };

    /// One slider row.
    struct SliderObject {
        Ref<Slider> slider;
        Ref<Text> colorText;
        Ref<Q7Button> plusButton;
        Ref<Q7Button> minusButton;
        void Describe(Fields& fields);
    };

    /// The slider step: the working colours follow the slider.
    virtual void UpdateColor(float value, ColorType type);
    void IncrementColor(ColorType type);
    void DecrementColor(ColorType type);
    void OnScreenTapped(Vec2 point) override;
    void OnScroll(Vec3 delta) override;
    void OnZoom(float deltaScale) override;
    void CopyToClipboard();
    /// Moves the creature back until the middle of its box stands in the view.
    void KeepCreatureInView(Node& pomlet);

    const std::vector<Color>& CurrentColor() const { return currentColor; }
    const PomletColorChannels& Channels() const { return channels; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

    Task<> CreateRawImage(std::string pomletId, std::vector<std::string> wearingItems, AvatarDef::Direction direction);
    /// Takes the colours and sets the sliders to the creature's own.
    void ApplyColors(std::vector<Color> pomletColors);
    void SetColorText(bool translated);
    Slider& SliderOf(ColorType type) const;

    Ref<Text> colorText;
    std::vector<SliderObject> sliderObjects;
    Ref<Q7Button> resetButton;
    Ref<Q7Button> originalButton;
    Ref<Q7Button> copyButton;

    std::vector<Color> defaultColor;
    std::vector<Color> originalColor;
    std::vector<Color> currentColor;
    std::vector<int> hsvColorIndices;
    PomletColorChannels channels;
    Callback<void(ToastType, std::string, bool)> addToast;
};

/// The colour checker of one of the player's own creatures.
class PomletColorLayer final : public PomletColorLayerBase {
public:
    /// Call it right after the screen is added. `pomletId` is the species.
    Task<> Setup(std::string pomletId, std::vector<Color> pomletColors, std::vector<std::string> wearingItems,
                 Callback<> onOpenWebViewPopup, Callback<void(ToastType, std::string, bool)> addToast);
};

} // namespace Verant::Pomlet
