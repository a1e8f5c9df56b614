#include "app/dressup/pomlet/DressupPomletMainLayer.h"

#include "app/dressup/DressupTouchGesture.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletMainLayer);

namespace {

constexpr float CameraZ = -5;
constexpr float CameraNear = -1;
constexpr float CameraFar = 11;
constexpr float MaxPinchStep = 0.03f;

} // namespace

void DressupPomletMainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(pomletImage, gesture, selectPosition);
    OPTIONAL_FIELDS(minZoomY, maxZoomY, minZoomSize, maxZoomSize);
}

float DressupPomletMainLayer::CameraY() const
{
    return minZoomY + (maxZoomY - minZoomY) * std::clamp(currentZoom, 0.0f, 1.0f);
}

float DressupPomletMainLayer::CameraZoom() const
{
    return minZoomSize + (maxZoomSize - minZoomSize) * std::clamp(currentZoom, 0.0f, 1.0f);
}

void DressupPomletMainLayer::PlaceCamera()
{
    if (!sceneCamera)
        return;
    sceneCamera->GetNode().SetLocalPosition({0, CameraY(), CameraZ});
    sceneCamera->SetSize(CameraZoom());
}

void DressupPomletMainLayer::ResetCamera()
{
    currentZoom = defaultZoomScale;
    PlaceCamera();
    if (sceneCamera)
        sceneCamera->SetPlanes(CameraNear, CameraFar);
}

void DressupPomletMainLayer::Setup(Ref<Camera> camera)
{
    pomletImage->GetNode().SetActive(false);
    gesture->OnTapped.Connect(this, [this](Vec2 point) { Tapped(point); });
    gesture->OnPinch.Connect(this, [this](float amount) { PinchChange(amount); });
    gesture->OnTransform.Connect(this, [this](Vec3 move) { OnTransform(move); });
    const Rect screen = Rectangle().LocalRect();
    sceneCamera = std::move(camera);
    sceneCamera->SetBackgroundColor(Color{0, 0, 0, 1});
    ResetCamera();
    renderTexture = Make<RenderTexture>(std::max(1, static_cast<int>(screen.width)), TextureHeight);
    sceneCamera->SetTarget(renderTexture);
    pomletImage->SetTexture(renderTexture);
}

void DressupPomletMainLayer::UpdatePomlet(Ref<DressupPomlet> shown, float scale)
{
    pomlet = std::move(shown);
    if (!pomlet)
        return;
    pomlet->SetPosition(selectPosition.GetPosition(defaultZoomScale));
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
    if (!EnablePinch || !sceneCamera)
        return;
    currentZoom = std::clamp(currentZoom + std::clamp(change, -MaxPinchStep, MaxPinchStep), 0.0f, 1.0f);
    PlaceCamera();
}

void DressupPomletMainLayer::OnTransform(Vec3 move)
{
    if (!pomlet)
        return;
    const float zoom = std::clamp(currentZoom, 0.5f, 1.0f);
    pomlet->SetPosition(pomlet->GetPosition() + move / zoom);
}

Task<> DressupPomletMainLayer::OnClose(CloseMode mode)
{
    if (sceneCamera)
        sceneCamera->SetTarget(nullptr);
    renderTexture = nullptr;
    pomlet = nullptr;
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
