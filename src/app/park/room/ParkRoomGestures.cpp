/*
 * Routes a finger's taps, drags and pinches to the room's taps, its carried figure and its camera.
 * Open gives the gesture layer the callbacks that Hooks builds, plus one for taps. A drag then
 * runs in order: its start may lift a figure, each step moves that figure or else pans the view,
 * and its end puts the figure down. The room is held weakly, so handlers that need it lock it
 * first and do nothing once it is gone.
 */
#include "app/park/room/ParkRoomGestures.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotCameraHandler.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/ui/system/GestureLayer.h"

namespace Verant::Pomlet::Park {

ParkRoomGestures::ParkRoomGestures(ParkHandlerBase& room, Links links) : room(&room), links(std::move(links)) {}

ParkRoomGestures::~ParkRoomGestures() = default;

Task<> ParkRoomGestures::Open()
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        co_return;
    const BioRecordHandlerBase::CameraHooks hooks = Hooks();
    gestureLayer = co_await GestureLayer::OpenForIsland(
        Ref<ILayerHandler>(&owner->GetLayerHandler()), {.onTap = {this,
                                                                  [this](Vec2 point) {
                                                                      if (const Ref<ParkHandlerBase> here = room.Lock())
                                                                          here->Taps().OnScreenTapped(point);
                                                                  }},
                                                        .onDragStarted = hooks.onScrollStarted,
                                                        .onDrag = hooks.onScroll,
                                                        .onDragCompleted = hooks.onScrollCompleted,
                                                        .onPinch = hooks.onZoom});
}

void ParkRoomGestures::Close()
{
    // The layer is forgotten after closing, so a second call does nothing.
    if (gestureLayer)
        gestureLayer->Close(CloseMode::Force);
    gestureLayer = nullptr;
}

void ParkRoomGestures::OnScrollStarted(Vec2 screenPoint)
{
    // Whether a figure was lifted is not kept here: OnScroll asks the carry link anew at each
    // step.
    links.lift(screenPoint);
}

void ParkRoomGestures::OnScroll(Vec3 worldDelta)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    // The carry link comes before the camera check, so a held figure moves even without a camera
    // handler; when it returns true, the view does not pan as well.
    if (!owner || links.carry(worldDelta) || !owner->CameraHandler())
        return;
    owner->CameraHandler()->OnScroll(Vec2(worldDelta), owner->ScrollMarginTopRight(), owner->ScrollMarginBottomLeft());
}

void ParkRoomGestures::OnScrollCompleted(Vec2)
{
    // Runs at the end of every drag, also one that only panned the view.
    if (const Ref<ParkHandlerBase> owner = room.Lock())
        owner->Carry().PutDown();
}

void ParkRoomGestures::OnZoom(float scaleDelta)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (owner && owner->CameraHandler())
        owner->CameraHandler()->OnZoomWithMargin(scaleDelta, owner->ScrollMarginTopRight(),
                                                 owner->ScrollMarginBottomLeft(), true);
}

void ParkRoomGestures::OnZoomed(float zoomScale)
{
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!owner)
        return;
    // The own pair's name plates keep to their size on the screen, the avatar's as the creature's.
    if (const Ref<ParkPlayer>& self = owner->Players().Self())
        self->OnZoom(zoomScale);
}

BioRecordHandlerBase::CameraHooks ParkRoomGestures::Hooks()
{
    // Taps are not among the hooks: Open adds that callback for the room's own layer alone.
    return {
        .onScrollStarted = {this, [this](Vec2 point) { OnScrollStarted(point); }},
        .onScroll = {this, [this](Vec3 delta) { OnScroll(delta); }},
        .onScrollCompleted = {this, [this](Vec2 point) { OnScrollCompleted(point); }},
        .onZoom = {this, [this](float delta) { OnZoom(delta); }},
    };
}

} // namespace Verant::Pomlet::Park
