/*
 * Drives the gift box's animator and looks on behalf of the trick that owns it. Open, Finish and
 * SetPinch only pass parameters to the animator, so the caller learns of progress by polling
 * IsIdleState and IsComplete or by listening to the relayed clip events.
 */
#include "app/park/zodovodi/action/GiftBox.h"

#include "app/rigs/RectHolder.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(GiftBox);

void GiftBox::Describe(Fields& fields)
{
    FIELDS(animator, rectHolder, overheadEffectTransform, buttPositionTransform, headPositionTransform);
    OPTIONAL_FIELDS(pomletColorAbsorbSpriteMeshInstances);
}

void GiftBox::OnCreate()
{
    animator->eventRaised.Connect(this, [this](const ClipEvent& event) { onAnimationEventReceived.Emit(event.name); });
}

void GiftBox::SetLayer(int layer)
{
    GetNode().SetLayerRecursively(layer);
}

void GiftBox::SetRendererEnabled(bool enabled)
{
    // Gathered on the first call and kept, so renderers added later are not switched. Inactive
    // ones are included because the trick calls this before it activates the box.
    if (renderers.empty())
        renderers = GetNode().GetAllInChildren<Renderer>(Search::IncludeInactive);
    for (const Ref<Renderer>& renderer : renderers) {
        // A kept renderer may have been destroyed since.
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

void GiftBox::SetColor(const std::array<Color, 3>& colors)
{
    for (const Ref<ColorTranslateSprite>& sprite : pomletColorAbsorbSpriteMeshInstances) {
        ColorTranslateParams& params = sprite->Params();
        params.colorTransActive = true;
        params.srcColor1 = Color::White();
        params.srcColor2 = Color{0.5f, 0.5f, 0.5f, 1};
        params.srcColor3 = Color::Black();
        params.dstColor1 = colors[0];
        params.dstColor2 = colors[1];
        params.dstColor3 = colors[2];
        sprite->Refresh();
    }
}

void GiftBox::SetScale(float scale)
{
    GetNode().SetLocalScale(Vec3(scale));
}

void GiftBox::Open()
{
    animator->SetTrigger(OpenId);
}

void GiftBox::Finish()
{
    animator->SetTrigger(FinishId);
}

void GiftBox::SetPinch(bool pinch)
{
    animator->SetBool(PinchId, pinch);
}

bool GiftBox::IsIdleState() const
{
    return animator->CurrentState().Is("Idle");
}

bool GiftBox::IsComplete() const
{
    const AnimatorState state = animator->CurrentState();
    // Being in "End" is not enough: the state holds from its first frame, and only a normalized
    // time of 1 says the clip has played through.
    return state.Is("End") && state.normalizedTime >= 1;
}

} // namespace Verant::Pomlet::Park
