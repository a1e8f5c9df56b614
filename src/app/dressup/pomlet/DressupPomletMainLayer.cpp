/*
 * Shows the dressed creature on its stage and turns gestures into actions: a tap is signalled
 * onward, a pinch steps the zoom, and a drag moves the creature. Setup connects these and hides
 * the image, which UpdatePomlet reveals once it has placed a creature.
 */
#include "app/dressup/pomlet/DressupPomletMainLayer.h"

#include "app/dressup/DressupTouchGesture.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletMainLayer);

void DressupPomletMainLayer::Describe(Fields& fields)
{
    DressupStageLayer::Describe(fields);
    FIELDS(pomletImage, gesture, selectPosition, standArea);
}

void DressupPomletMainLayer::Setup(Ref<Camera> camera)
{
    pomletImage->GetNode().SetActive(false);
    gesture->OnTapped.Connect(this, [this](Vec2 point) { Tapped(point); });
    gesture->OnPinch.Connect(this, [this](float amount) { PinchChange(amount); });
    gesture->OnTransform.Connect(this, [this](Vec3 move) { OnTransform(move); });
    AttachCamera(std::move(camera), *pomletImage);
}

void DressupPomletMainLayer::UpdatePomlet(Ref<DressupPomlet> shown, float scale)
{
    pomlet = std::move(shown);
    if (!pomlet)
        return;
    pomlet->SetPosition(selectPosition.GetPosition(defaultZoomScale));
    // The two scales multiply: a stand scale of 2 with a creature scale of 0.5 gives 1.
    pomlet->SetScale(selectPosition.scale * scale);
    pomlet->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    pomletImage->GetNode().SetActive(true);
    ResetCamera();
}

void DressupPomletMainLayer::Tapped(Vec2)
{
    OnSelectPomlet.Emit();
}

void DressupPomletMainLayer::PinchChange(float change)
{
    StepZoom(change);
}

void DressupPomletMainLayer::OnTransform(Vec3 move)
{
    if (!pomlet)
        return;
    // Held between 0.5 and 1: at zoom 0.5 a move of 10 becomes 20, while at zoom 2 it stays 10.
    const float zoom = std::clamp(currentZoom, 0.5f, 1.0f);
    // Read before moving, so that it matches the bounding box below; their difference gives the
    // box centre's offset from the creature's position.
    const Vec3 from = pomlet->GetPosition();
    Vec3 to = from + move / zoom;
    // The room it stood in at the start, clear of the closet.
    if (pomlet->Entity())
        if (const auto [low, high] = pomlet->Entity()->BoundingBox(); low.x <= high.x)
            to = KeepOver(*standArea, to, Vec2((low + high) / 2.0f - from));
    pomlet->SetPosition(to);
}

Task<> DressupPomletMainLayer::OnClose(CloseMode mode)
{
    // Dropped before the wait, so drags during closing find no creature and return early.
    pomlet = nullptr;
    co_await DressupStageLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
