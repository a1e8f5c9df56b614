/*
 * Turns sliders and step buttons into face adjustments from -1 to 1, and puts a record's values
 * back on the sliders. Player input takes one path: a button steps its slider, the slider's
 * listener updates the knob, and UpdateFaceEditorValue reports all values together. UpdateValue
 * goes the other way and stays silent, so loading a record is not reported as an edit. The frame's
 * raycast flag serves as the shown state that gates reports.
 */
#include "app/dressup/DressupFaceEditor.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupFaceEditorKnob);
REGISTER_COMPONENT(DressupFaceEditor);

// The knob

void DressupFaceEditorKnob::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(countText);
}

std::string DressupFaceEditorKnob::Label(float count)
{
    if (count == 0)
        return "0";
    // 2.96 gives 30 tenths and prints as 3, while 2.5 gives 25 and keeps its decimal. The integer
    // cast below also turns the negative zero from -0.04 into a plain 0.
    const double tenths = std::round(static_cast<double>(count) * 10); // Halves away from zero.
    if (std::fmod(tenths, 10) != 0)
        return Format("{0:.1f}", tenths / 10);
    return Format("{0}", static_cast<long long>(tenths / 10));
}

void DressupFaceEditorKnob::Set(float count)
{
    countText->SetText(Label(count));
}

// The editor

void DressupFaceEditor::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(editorFrame, widthSlider, widthKnob, widthDownButton, widthUpButton, heightSlider, heightKnob,
           heightDownButton, heightUpButton);
    OPTIONAL_FIELDS(scaleSlider, scaleKnob, scaleDownButton, scaleUpButton, scaleSliderOff);
}

void DressupFaceEditor::OnCreate()
{
    heightSlider->OnValueChanged(this, [this](float value) {
        heightKnob->Set(value);
        UpdateFaceEditorValue();
    });
    widthSlider->OnValueChanged(this, [this](float value) {
        widthKnob->Set(value);
        UpdateFaceEditorValue();
    });
    // One press moves a slider by one unit of its own range, not of the record's; with a maximum
    // of 5 that is 0.2 in the record.
    widthDownButton->OnClick(this, [this] { Step(*widthSlider, -1); });
    widthUpButton->OnClick(this, [this] { Step(*widthSlider, 1); });
    heightDownButton->OnClick(this, [this] { Step(*heightSlider, -1); });
    heightUpButton->OnClick(this, [this] { Step(*heightSlider, 1); });
    if (scaleSlider) {
        scaleSlider->OnValueChanged(this, [this](float value) {
            if (scaleKnob)
                scaleKnob->Set(value);
            UpdateFaceEditorValue();
        });
        if (scaleDownButton)
            scaleDownButton->OnClick(this, [this] { Step(*scaleSlider, -1); });
        if (scaleUpButton)
            scaleUpButton->OnClick(this, [this] { Step(*scaleSlider, 1); });
    }
    if (scaleSliderOff)
        scaleSliderOff->SetActive(false);
}

void DressupFaceEditor::Step(Slider& slider, float by)
{
    // A slider tells only of a real change, so at its ends a press reports nothing.
    slider.SetValue(std::clamp(slider.Value() + by, slider.MinValue(), slider.MaxValue()));
}

void DressupFaceEditor::Setup(OnUpdate update)
{
    onUpdate = std::move(update);
    SetFaceEditorActive(false, 0);
}

bool DressupFaceEditor::IsActive() const
{
    // The flag flips as soon as a fade starts, so an editor fading out has already stopped
    // reporting.
    return CanvasGroup::Of(*editorFrame)->BlocksRaycasts();
}

void DressupFaceEditor::SetFaceEditorActive(bool active, float seconds)
{
    const Ref<CanvasGroup> group = CanvasGroup::Of(*editorFrame);
    // The first call always goes through, because the flag may already match while the alpha still
    // has its value from the scene.
    if (initialised && group->BlocksRaycasts() == active)
        return;
    initialised = true;
    group->SetBlocksRaycasts(active);
    // A fade still running would keep writing its own alpha over the new one.
    if (sequence)
        sequence->Kill();
    sequence.reset();
    const float alpha = active ? 1.0f : 0.0f;
    if (seconds <= 0)
        group->SetAlpha(alpha);
    else
        sequence = Tweens::FadeGroup(editorFrame, alpha, seconds);
}

void DressupFaceEditor::SetSliderActive(bool height, bool width, bool scale)
{
    if (Node* parent = heightSlider->GetNode().Parent().Get())
        parent->SetActive(height);
    if (Node* parent = widthSlider->GetNode().Parent().Get())
        parent->SetActive(width);
    if (scaleSlider)
        scaleSlider->GetNode().SetActive(scale);
}

void DressupFaceEditor::UpdateValue(Dressup::ItemType type, const ::fashion::FaceAdjustItem* record)
{
    switch (type) {
    case ::item_type_enum::FACE:
    case ::item_type_enum::CHEEK:
        SetFaceEditorActive(false, 0.2f);
        break;
    case ::item_type_enum::EYE:
    case ::item_type_enum::EYE_BROW:
        SetSliderActive(true, true, false);
        SetFaceEditorActive(true, 0.2f);
        break;
    case ::item_type_enum::NOSE:
    case ::item_type_enum::MOUTH:
        SetSliderActive(true, false, false);
        SetFaceEditorActive(true, 0.2f);
        break;
    default:
        break;
    }
    // Without a record the sliders and knobs keep their earlier values, though the switch above
    // may already have changed what is shown.
    if (!record)
        return;
    recordScale = record->scale();
    widthSlider->SetValueWithoutNotify(RestoreSliderValue(*widthSlider, record->position_x()));
    heightSlider->SetValueWithoutNotify(RestoreSliderValue(*heightSlider, record->position_y()));
    // The silent setters skip the listeners that normally update the knobs, so the knobs are set
    // by hand.
    widthKnob->Set(widthSlider->Value());
    heightKnob->Set(heightSlider->Value());
    if (scaleSlider) {
        scaleSlider->SetValueWithoutNotify(RestoreSliderValue(*scaleSlider, record->scale()));
        if (scaleKnob)
            scaleKnob->Set(scaleSlider->Value());
    }
}

float DressupFaceEditor::RestoreSliderValue(const Slider& slider, float value)
{
    if (value == 0)
        return 0;
    // On a range of -4 to 5, 0.5 becomes 2.5 and -0.5 becomes -(-4 * -0.5) = -2. The outer minus
    // is needed because minimum and value are both negative.
    return value > 0 ? value * slider.MaxValue() : -(slider.MinValue() * value);
}

float DressupFaceEditor::RoundSliderValue(const Slider& slider)
{
    const float value = slider.Value();
    if (value == 0)
        return 0;
    // On the same range, -2 gives -(-2 / -4) = -0.5. A nonzero value within the range has a
    // nonzero limit on its side, so the divisor is not zero.
    return value > 0 ? value / slider.MaxValue() : -(value / slider.MinValue());
}

void DressupFaceEditor::UpdateFaceEditorValue()
{
    if (!IsActive())
        return;
    onUpdate(RoundSliderValue(*widthSlider), RoundSliderValue(*heightSlider),
             scaleSlider ? RoundSliderValue(*scaleSlider) : recordScale);
}

} // namespace Verant::Pomlet
