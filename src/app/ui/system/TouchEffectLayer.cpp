/*
 * Collects pointer presses and moves as they arrive and plays particle effects for them when
 * UpdateInput is called. OnCreate subscribes to the input that fills beganOrMoved; UpdateInput
 * empties it in order, sending presses to the burst and moves to the trail.
 */
#include "app/ui/system/TouchEffectLayer.h"

#include "engine/assets/Resources.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiParticles.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view TemplatePath = "UI/Pomlet/Effect/TouchEffectLayer";

} // namespace

REGISTER_COMPONENT(TouchEffectLayer);

void TouchEffectLayer::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(effTap);
    OPTIONAL_FIELDS(effDrag);
}

Task<Ref<TouchEffectLayer>> TouchEffectLayer::CreateAsync(Ref<RectTransform> parent)
{
    co_return Resources::Load<Template>(TemplatePath)->Instantiate<TouchEffectLayer>(&parent->GetNode());
}

void TouchEffectLayer::OnCreate()
{
    // Each burst scales from this stored value, so that scales do not pile up from one burst to
    // the next.
    tapScale = effTap->GetNode().LocalScale();
    // A press or a move that comes and goes within one frame still shows.
    pointers = Input::OnPointer().Connect(this, [this](const PointerInput& input) {
        if (input.phase == PointerPhase::Down || input.phase == PointerPhase::Move)
            beganOrMoved.emplace_back(input.phase == PointerPhase::Down, input.position);
    });
}

void TouchEffectLayer::UpdateInput()
{
    // exchange empties the member before the loop, so no event is played twice.
    for (const auto& [began, position] : std::exchange(beganOrMoved, {})) {
        if (began)
            PlayEffectToPosition(position);
        else
            PlayTrail(position);
    }
}

void TouchEffectLayer::PlayEffectToPosition(Vec2 screen, float scale)
{
    effTap->SetActive(true);
    effTap->Rectangle().SetScreenPosition(screen);
    // At the default scale of 20 the factor is 1; a scale of 40 doubles the burst.
    effTap->GetNode().SetLocalScale(tapScale * (scale / DefaultScale));
    effTap->Play();
}

void TouchEffectLayer::PlayTrail(Vec2 screen)
{
    if (!effDrag)
        return;
    effDrag->SetActive(true);
    effDrag->Rectangle().SetScreenPosition(screen);
    effDrag->Play();
}

} // namespace Verant::Pomlet
