/*
 * Frames the avatar on the dressing stage and lets the player move it. Setup stores the avatar,
 * attaches the camera and forces the first framing; later changes come through UpdateSelect, which
 * hands the camera and avatar moves to PlayFraming as one sequence. While that sequence runs,
 * gesturesOn is false, so pinches and drags are dropped and cannot compete with the tweens. Taps
 * are passed on regardless.
 */
#include "app/dressup/DressupMainLayer.h"

#include "app/dressup/DressupHom.h"
#include "app/dressup/DressupTouchGesture.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupMainLayer);

namespace {

constexpr float WalkBlend = 0.1f;
constexpr float ArriveBlend = 0.2f;

} // namespace

void DressupMainLayer::Describe(Fields& fields)
{
    DressupStageLayer::Describe(fields);
    FIELDS(homImage, gesture, selectWearingPosition, selectPosition, makeupSelectPosition);
    OPTIONAL_FIELDS(makeupCameraY, makeupZoomSize, standArea);
}

// The result is a reference, so the fallback for a value outside the three cases is static and
// outlives the call.
const Dressup::Position& DressupMainLayer::GetPosition(SelectType selectType) const
{
    static const Dressup::Position none{};
    switch (selectType) {
    case SelectType::Wearing:
        return selectWearingPosition;
    case SelectType::Select:
        return selectPosition;
    case SelectType::MakeupSelect:
        return makeupSelectPosition;
    }
    return none;
}

// Uses the Select framing whatever framing is current, and leaves currentSelectType unchanged.
void DressupMainLayer::ResetHomPositionAndScale()
{
    ResetCamera();
    const Dressup::Position& framing = GetPosition(SelectType::Select);
    hom->SetPosition(framing.GetPosition(currentZoom));
    hom->SetScale(framing.scale);
    hom->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
}

void DressupMainLayer::Setup(Ref<Camera> camera, Ref<DressupHom> dressed, SelectType selectType)
{
    // The image stays hidden until the avatar is placed and the camera attached, so no unfinished
    // frame is seen.
    homImage->GetNode().SetActive(false);
    gesture->OnTapped.Connect(this, [this](Vec2 point) { Tapped(point); });
    gesture->OnPinch.Connect(this, [this](float amount) { PinchChange(amount); });
    gesture->OnTransform.Connect(this, [this](Vec3 move) { OnTransform(move); });
    hom = std::move(dressed);
    const Dressup::Position& framing = GetPosition(currentSelectType);
    hom->SetPosition(framing.GetPosition(currentZoom));
    hom->SetScale(framing.scale);
    hom->SetDirection(AvatarDef::Direction::LEFT_DOWN);

    AttachCamera(std::move(camera), *homImage);

    // Forced, because currentSelectType starts as Wearing and a first request for Wearing would
    // otherwise return early. The avatar and camera must be set by now: PlayFraming uses both
    // without a check.
    UpdateSelect(selectType, true);
    hom->PlayAnimationOneShot(Diz::AnimationTypeExtend::Idle1);
    homImage->GetNode().SetActive(true);
}

void DressupMainLayer::UpdateSelect(SelectType selectType, bool force)
{
    if (!force && currentSelectType == selectType)
        return;
    currentSelectType = selectType;
    PlayFraming(selectType, force);
}

bool DressupMainLayer::AnimationPlaying() const
{
    return animationSequence && animationSequence->IsPlaying();
}

// With force the avatar jumps to its place and facing while the camera still moves over
// framing.time. Without it the avatar travels there too, in the same sequence.
void DressupMainLayer::PlayFraming(SelectType type, bool force)
{
    const Dressup::Position& framing = GetPosition(type);
    const float seconds = framing.time;
    // The old sequence has to stop first, or two sets of tweens would pull the same camera and
    // avatar to different targets.
    if (animationSequence)
        animationSequence->Kill();
    Sequence sequence = Tweens::NewSequence();

    const bool makeup = type == SelectType::MakeupSelect;
    const float targetY = makeup ? makeupCameraY : CameraY();
    const float targetSize = makeup ? makeupZoomSize : CameraZoom();
    const Ref<Camera> camera = sceneCamera;
    if (camera->Size() != targetSize)
        sequence = sequence.Join(Tweens::Property(
            camera, [camera] { return camera->Size(); }, [camera](float size) { camera->SetSize(size); }, targetSize,
            seconds));
    if (camera->GetNode().LocalPosition().y != targetY)
        sequence = sequence.Join(Tweens::MoveLocalY(camera->GetNode(), targetY, seconds));

    const Vec3 end = framing.GetPosition(currentZoom);
    const AvatarDef::Direction endDirection = framing.direction;
    if (force) {
        hom->SetPosition(end);
        hom->SetDirection(endDirection);
    } else if (Node* root = hom->RootObject()) {
        // Faces the way it will travel: from x = 2 to x = 0 it turns left, from x = -1 to x = 0
        // right. An equal x also gives right. The framing's own direction is set on arrival.
        hom->SetDirection(hom->GetPosition().x > end.x ? AvatarDef::Direction::LEFT_DOWN
                                                       : AvatarDef::Direction::RIGHT_DOWN);
        hom->PlayAnimation(Diz::AnimationTypeExtend::Idle1, WalkBlend, true);
        // The tweens keep their own reference to the avatar, so they do not depend on hom, which
        // OnClose clears.
        const Ref<DressupHom> walker = hom;
        sequence = sequence.Join(Tweens::MoveLocal(*root, end, seconds).OnComplete(this, [walker, endDirection] {
            walker->PlayAnimation(Diz::AnimationTypeExtend::Idle1, ArriveBlend, true);
            walker->SetDirection(endDirection);
        }));
        // Through the Diz's own scale, which keeps the mirrored depth of a Diz facing left: scaling its node alone
        // would turn its parts' stacking inside out, back hair over the face.
        sequence = sequence.Join(Tweens::Property(
            walker, [walker] { return walker->GetScale(); }, [walker](float scale) { walker->SetScale(scale); },
            framing.scale, seconds));
    }

    gesturesOn = false;
    // The current type is read when the sequence ends. In the make-up framing gestures stay off,
    // so the close view of the face cannot be dragged or zoomed.
    sequence.OnComplete(this, [this] { gesturesOn = currentSelectType != SelectType::MakeupSelect; });
    animationSequence = sequence;
}

void DressupMainLayer::Tapped(Vec2)
{
    OnSelectHom.Emit();
}

void DressupMainLayer::PinchChange(float pow)
{
    if (gesturesOn)
        StepZoom(pow);
}

// A drag changes x and y and leaves the depth alone. The bounds count only when min.x is not above
// max.x, which rules out an inverted, empty box. The offset runs from the avatar's position to the
// centre of its bounds: position (1, 0) and centre (1, 2) give (0, 2).
void DressupMainLayer::OnTransform(Vec3 scroll)
{
    if (!gesturesOn || !hom)
        return;
    const Vec3 from = hom->GetPosition();
    Vec3 to = from + Vec3(scroll.x, scroll.y, 0);
    if (standArea && hom->GetHom())
        if (const RigBounds box = hom->GetHom()->BoundingBox(); box.min.x <= box.max.x)
            to = KeepOver(*standArea, to, Vec2(box.Center() - from));
    hom->SetPosition(to);
}

// The sequence is killed before the avatar is let go. A drag that still arrives during the closing
// wait finds hom null and returns.
Task<> DressupMainLayer::OnClose(CloseMode mode)
{
    if (animationSequence)
        animationSequence->Kill();
    animationSequence.reset();
    hom = nullptr;
    co_await DressupStageLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
