#pragma once

#include "app/dressup/DressupDefine.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Slider;
class Text;
} // namespace Engine
namespace fashion {
class FaceAdjustItem;
} // namespace fashion

namespace Verant::Pomlet {

class Q7Button;

/// The label on a face slider's knob: the slider's value to one decimal, a whole value without one.
class DressupFaceEditorKnob final : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(float count);
    void UpdateText(float count) { Set(count); }
    /// The text of a count: "0", "2.5", "3", "-2".
    static std::string Label(float count);

private:
    Ref<Engine::Text> countText;
};

/// Moves the chosen face part sideways and up or down. A record holds each value from -1 to 1; each slider holds it
/// in its own range, positive values scaled by the maximum and negative ones by the minimum. It reports only while it
/// is shown, and only when the player moves a slider or presses a step button.
class DressupFaceEditor final : public Component {
public:
    using OnUpdate = Callback<void(float x, float y, float scale)>;

    void Describe(Fields& fields) override;

    void Setup(OnUpdate onUpdate);
    /// Shows the sliders that the part has and sets them from its record without reporting.
    void UpdateValue(Dressup::ItemType type, const ::fashion::FaceAdjustItem* record);
    /// Fades in or out over `seconds`; only a shown editor reports.
    void SetFaceEditorActive(bool active, float seconds);
    void SetSliderActive(bool height, bool width, bool scale);
    bool IsActive() const;

    /// A record's value on the slider's range, and back.
    static float RestoreSliderValue(const Slider& slider, float value);
    static float RoundSliderValue(const Slider& slider);

protected:
    void OnCreate() override;

private:
    void UpdateFaceEditorValue();
    static void Step(Slider& slider, float by);

    Ref<Node> editorFrame;
    Ref<Slider> widthSlider;
    Ref<DressupFaceEditorKnob> widthKnob;
    Ref<Q7Button> widthDownButton;
    Ref<Q7Button> widthUpButton;
    Ref<Slider> heightSlider;
    Ref<DressupFaceEditorKnob> heightKnob;
    Ref<Q7Button> heightDownButton;
    Ref<Q7Button> heightUpButton;
    Ref<Slider> scaleSlider;
    Ref<DressupFaceEditorKnob> scaleKnob;
    Ref<Q7Button> scaleDownButton;
    Ref<Q7Button> scaleUpButton;
    Ref<Node> scaleSliderOff;
    std::optional<Tween> sequence;
    OnUpdate onUpdate;
    bool initialised = false;
    /// Without a scale slider the part keeps the scale of its record.
    float recordScale = 0;
};

} // namespace Verant::Pomlet
