#include "app/dressup/DressupMainLayer.h"

#include "app/dressup/DressupHom.h"
#include "app/dressup/DressupTouchGesture.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupMainLayer);

namespace {

constexpr float CameraZ = -5;
constexpr float CameraNear = -1;
constexpr float CameraFar = 11;
constexpr float MaxPinchStep = 0.03f;
constexpr float WalkBlend = 0.1f;
constexpr float ArriveBlend = 0.2f;

} // namespace

void DressupMainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(homImage, gesture, selectWearingPosition, selectPosition, makeupSelectPosition);
    OPTIONAL_FIELDS(minZoomY, maxZoomY, minZoomSize, maxZoomSize, makeupCameraY, makeupZoomSize);
}

float DressupMainLayer::CameraY() const
{
    return minZoomY + (maxZoomY - minZoomY) * std::clamp(currentZoom, 0.0f, 1.0f);
}

float DressupMainLayer::CameraZoom() const
{
    return minZoomSize + (maxZoomSize - minZoomSize) * std::clamp(currentZoom, 0.0f, 1.0f);
}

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

void DressupMainLayer::PlaceCamera()
{
    sceneCamera->GetNode().SetLocalPosition({0, CameraY(), CameraZ});
    sceneCamera->SetSize(CameraZoom());
}

void DressupMainLayer::ResetCamera()
{
    currentZoom = defaultZoomScale;
    PlaceCamera();
    sceneCamera->SetPlanes(CameraNear, CameraFar);
}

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
    homImage->GetNode().SetActive(false);
    gesture->OnTapped.Connect(this, [this](Vec2 point) { Tapped(point); });
    gesture->OnPinch.Connect(this, [this](float amount) { PinchChange(amount); });
    gesture->OnTransform.Connect(this, [this](Vec3 move) { OnTransform(move); });
    const Rect screen = Rectangle().LocalRect();
    hom = std::move(dressed);
    const Dressup::Position& framing = GetPosition(currentSelectType);
    hom->SetPosition(framing.GetPosition(currentZoom));
    hom->SetScale(framing.scale);
    hom->SetDirection(AvatarDef::Direction::LEFT_DOWN);

    sceneCamera = std::move(camera);
    sceneCamera->SetBackgroundColor(Color{0, 0, 0, 1});
    ResetCamera();

    renderTexture = Make<RenderTexture>(std::max(1, static_cast<int>(screen.width)), TextureHeight);
    sceneCamera->SetTarget(renderTexture);
    homImage->SetTexture(renderTexture);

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

void DressupMainLayer::PlayFraming(SelectType type, bool force)
{
    const Dressup::Position& framing = GetPosition(type);
    const float seconds = framing.time;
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
        hom->SetDirection(hom->GetPosition().x > end.x ? AvatarDef::Direction::LEFT_DOWN
                                                       : AvatarDef::Direction::RIGHT_DOWN);
        hom->PlayAnimation(Diz::AnimationTypeExtend::Idle1, WalkBlend, true);
        const Ref<DressupHom> walker = hom;
        sequence = sequence.Join(Tweens::MoveLocal(*root, end, seconds).OnComplete(this, [walker, endDirection] {
            walker->PlayAnimation(Diz::AnimationTypeExtend::Idle1, ArriveBlend, true);
            walker->SetDirection(endDirection);
        }));
        sequence = sequence.Join(Tweens::Scale(*root, framing.scale, seconds));
    }

    gesturesOn = false;
    sequence.OnComplete(this, [this] { gesturesOn = currentSelectType != SelectType::MakeupSelect; });
    animationSequence = sequence;
}

void DressupMainLayer::Tapped(Vec2)
{
    OnSelectHom.Emit();
}

void DressupMainLayer::PinchChange(float pow)
{
    if (!EnablePinch || !gesturesOn || !sceneCamera)
        return;
    currentZoom = std::clamp(currentZoom + std::clamp(pow, -MaxPinchStep, MaxPinchStep), 0.0f, 1.0f);
    PlaceCamera();
}

void DressupMainLayer::OnTransform(Vec3 scroll)
{
    if (!gesturesOn || !hom)
        return;
    hom->SetPosition(hom->GetPosition() + Vec3(scroll.x, scroll.y, 0));
}

Task<> DressupMainLayer::OnClose(CloseMode mode)
{
    if (animationSequence)
        animationSequence->Kill();
    animationSequence.reset();
    if (sceneCamera)
        sceneCamera->SetTarget(nullptr);
    renderTexture = nullptr;
    hom = nullptr;
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
