/*
 * Shows the stage through a camera that draws into a texture laid over the screen. One zoom value
 * from 0 to 1 sets both the camera's height and its size, and the same formulas turn screen areas
 * into world areas. `AttachCamera` must come before pinching has an effect, and closing detaches
 * the camera again.
 */
#include "app/dressup/DressupStageLayer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr float CameraZ = -5;
constexpr float CameraNear = -1;
constexpr float CameraFar = 11;
// Caps a single step, so going from 0 to 1 takes at least 34 of them.
constexpr float MaxPinchStep = 0.03f;

} // namespace

void DressupStageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    OPTIONAL_FIELDS(minZoomY, maxZoomY, minZoomSize, maxZoomSize);
}

// Blends linearly: zoom 0 gives `minZoomY`, 0.5 the midpoint, 1 `maxZoomY`.
float DressupStageLayer::CameraY() const
{
    return minZoomY + (maxZoomY - minZoomY) * std::clamp(currentZoom, 0.0f, 1.0f);
}

float DressupStageLayer::CameraZoom() const
{
    return minZoomSize + (maxZoomSize - minZoomSize) * std::clamp(currentZoom, 0.0f, 1.0f);
}

// Gives the world area seen behind a screen area at the zoom passed in, which need not be the
// current one.
Rect DressupStageLayer::ViewOf(RectTransform& area, float zoom)
{
    zoom = std::clamp(zoom, 0.0f, 1.0f);
    const float size = minZoomSize + (maxZoomSize - minZoomSize) * zoom;
    const Vec2 centre{0, minZoomY + (maxZoomY - minZoomY) * zoom};
    const Rect screen = Rectangle().LocalRect();
    // A screen without extent would lead to a division by zero below.
    if (screen.IsEmpty())
        return {};
    // The picture stretches the camera's texture over the whole screen, so a point keeps its share of each side.
    const Vec2 halfView{size * screen.width / TextureHeight, size};
    // A point's share of the screen, 0 to 1, becomes -1 to 1 around the camera's centre: the
    // middle, 0.5, gives 0 and thus the centre itself.
    const auto toWorld = [&](Vec2 point) {
        return centre + ((point - screen.Min()) / screen.Size() * 2.0f - 1.0f) * halfView;
    };
    const Rect local = area.BoundsIn(Rectangle());
    return Rect::FromCorners(toWorld(local.Min()), toWorld(local.Max()));
}

Vec3 DressupStageLayer::KeepOver(RectTransform& room, Vec3 to, Vec2 middle)
{
    const Rect view = ViewOf(room, currentZoom);
    if (view.IsEmpty())
        return to;
    // Limits `to` plus `middle`, not `to` itself: with a view from 2 to 6 and a middle of 1, x
    // stays within 1 to 5.
    to.x = std::clamp(to.x, view.x - middle.x, view.Max().x - middle.x);
    to.y = std::clamp(to.y, view.y - middle.y, view.Max().y - middle.y);
    return to;
}

void DressupStageLayer::PlaceCamera()
{
    if (!sceneCamera)
        return;
    sceneCamera->GetNode().SetLocalPosition({0, CameraY(), CameraZ});
    sceneCamera->SetSize(CameraZoom());
}

void DressupStageLayer::ResetCamera()
{
    currentZoom = defaultZoomScale;
    PlaceCamera();
    if (sceneCamera)
        sceneCamera->SetPlanes(CameraNear, CameraFar);
}

void DressupStageLayer::AttachCamera(Ref<Camera> camera, RawImage& picture)
{
    const Rect screen = Rectangle().LocalRect();
    sceneCamera = std::move(camera);
    sceneCamera->SetBackgroundColor(Color{0, 0, 0, 1});
    ResetCamera();
    // At least one pixel wide even before layout. The fixed height is the one `ViewOf` divides by,
    // so both must use the same constant.
    renderTexture = Make<RenderTexture>(std::max(1, static_cast<int>(screen.width)), TextureHeight);
    sceneCamera->SetTarget(renderTexture);
    picture.SetTexture(renderTexture);
}

void DressupStageLayer::StepZoom(float change)
{
    if (!EnablePinch || !sceneCamera)
        return;
    // The inner clamp limits the step, the outer the result: 0.99 with a change of 0.5 becomes
    // 1.02, then 1.
    currentZoom = std::clamp(currentZoom + std::clamp(change, -MaxPinchStep, MaxPinchStep), 0.0f, 1.0f);
    PlaceCamera();
}

Task<> DressupStageLayer::OnClose(CloseMode mode)
{
    // Detached before the texture is let go and before the base closes, so the camera no longer
    // draws into it meanwhile.
    if (sceneCamera)
        sceneCamera->SetTarget(nullptr);
    renderTexture = nullptr;
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
