// Dragging and pinching the room's view.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotCameraHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/ui/system/GestureLayer.h"

namespace Verant::Pomlet::Park {

Task<> ParkHandlerBase::OpenGestureLayer()
{
    gestureLayer = co_await GestureLayer::OpenForIsland(
        Ref<ILayerHandler>(&LayerHandler()),
        {.onTap = {this, [this](Vec2 point) { OnScreenTapped(point); }},
         .onDragStarted = {this, [this](Vec2 point) { OnScrollStarted(point); }},
         .onDrag = {this, [this](Vec3 delta) { OnScroll(delta); }},
         .onDragCompleted = {this, [this](Vec2 point) { OnScrollCompleted(point); }},
         .onPinch = {this, [this](float delta) { OnZoom(delta); }}});
}

void ParkHandlerBase::CloseGestureLayer()
{
    if (gestureLayer)
        gestureLayer->Close(CloseMode::Force);
    gestureLayer = nullptr;
}

void ParkHandlerBase::OnScrollStarted(Vec2 screenPoint)
{
    OnCreatureScrollStarted(screenPoint);
}

void ParkHandlerBase::OnScroll(Vec3 worldDelta)
{
    if (OnCreatureScroll(worldDelta) || !cameraHandler)
        return;
    cameraHandler->OnScroll(Vec2(worldDelta), scrollMarginTopRight, scrollMarginBottomLeft);
}

void ParkHandlerBase::OnScrollCompleted(Vec2)
{
    OnCreatureScrollCompleted();
}

void ParkHandlerBase::OnZoom(float scaleDelta)
{
    if (draggingCreature)
        OnCreatureScrollCompleted();
    if (cameraHandler)
        cameraHandler->OnZoomWithMargin(scaleDelta, scrollMarginTopRight, scrollMarginBottomLeft, true);
}

void ParkHandlerBase::ZoomScaleUpdate(float zoomScale)
{
    for (const Ref<ParkPlayer>& player : players)
        if (const Ref<IslandPomlet> pomlet = player->Pomlet())
            pomlet->OnZoom(zoomScale);
}

bool ParkHandlerBase::OnCreatureScrollStarted(Vec2)
{
    // TODO(park-rooms): lifting the own creature or avatar and carrying it.
    return false;
}

bool ParkHandlerBase::OnCreatureScroll(Vec3)
{
    return static_cast<bool>(draggingCreature);
}

void ParkHandlerBase::OnCreatureScrollCompleted()
{
    draggingCreature = nullptr;
}

void ParkHandlerBase::ReleaseDraggingPomlet()
{
    draggingCreature = nullptr;
}

void ParkHandlerBase::ReleaseDraggingHom()
{
    draggingCreature = nullptr;
}

void ParkHandlerBase::ResetDraggingCreatureMotion()
{
    draggingCreature = nullptr;
}

} // namespace Verant::Pomlet::Park
