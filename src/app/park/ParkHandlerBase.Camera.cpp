// One finger lifts the own creature or avatar and carries it, or else pans the view; two fingers zoom. In a wide
// room the view follows a carried creature that reaches its edge.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IAction.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotCellObject.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/system/GestureLayer.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

/// A drag step turns the carried figure only when it goes this far sideways.
constexpr float FacingThreshold = 0.2f;

using PomletAnimation = IslandPomlet::AnimationType;
using HomAnimation = IslandHom::AnimationType;

/// Which side of the view the carried figure has reached: 1 right, -1 left, 0 neither.
int EdgeSide(float figureX, const Camera& camera)
{
    // With a camera size of 10 the reach is 3.5. For a camera at x = 0, a figure at 4 is at the
    // right edge, one at -4 at the left, and one at exactly 3.5 still at neither.
    const float reach = camera.Size() * ParkDefines::AUTO_SCROLL_START_OFFSET;
    const float cameraX = camera.GetNode().WorldPosition().x;
    if (figureX > cameraX + reach)
        return 1;
    if (figureX < cameraX - reach)
        return -1;
    return 0;
}

/// A figure let go past the ground's rim lands on the nearest ground: the others' rooms refuse a cell off the grid,
/// and would go on showing it where it was lifted.
void SetDownOnGround(PotCellObject& figure, const CellMap& map)
{
    const Vec3 standing = figure.GetNode().WorldPosition();
    // The position is set only when the nearest ground differs, so a figure already on the ground
    // is left as it stands.
    if (const Vec3 ground = map.NearestOnGround(standing); ground != standing)
        figure.SetPosition(ground);
}

/// From 20 on the creature carries the avatar; below, the avatar carries the creature.
bool CreatureCarriesAvatar(ExternalPomletAttachType type)
{
    return static_cast<int>(type) >= static_cast<int>(ExternalPomletAttachType::Pomlet);
}

} // namespace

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
    // The result is not needed: `OnScroll` finds out from `draggingCreature` whether a figure was
    // taken up.
    OnCreatureScrollStarted(screenPoint);
}

void ParkHandlerBase::OnScroll(Vec3 worldDelta)
{
    // A carried figure has the first claim on the drag. The view pans only when none is carried,
    // and stays within the scroll margins.
    if (OnCreatureScroll(worldDelta) || !cameraHandler)
        return;
    cameraHandler->OnScroll(Vec2(worldDelta), scrollMarginTopRight, scrollMarginBottomLeft);
}

void ParkHandlerBase::OnScrollCompleted(Vec2)
{
    // Each call acts only on its own kind of figure, so at most one does anything, and neither
    // does after a plain pan of the view.
    ReleaseDraggingPomlet();
    ReleaseDraggingHom();
}

void ParkHandlerBase::OnZoom(float scaleDelta)
{
    if (cameraHandler)
        cameraHandler->OnZoomWithMargin(scaleDelta, scrollMarginTopRight, scrollMarginBottomLeft, true);
}

void ParkHandlerBase::ZoomScaleUpdate(float zoomScale)
{
    // Only the own pair's name plates keep their size on the screen.
    if (selfPlayer)
        if (const Ref<IslandPomlet> pomlet = selfPlayer->Pomlet())
            pomlet->OnZoom(zoomScale);
}

bool ParkHandlerBase::OnCreatureScrollStarted(Vec2 screenPoint)
{
    // Every refusal in this method comes before `LiftCreature`. A refused lift therefore leaves
    // `draggingCreature` as it was, and with nothing carried the drag pans the view.
    if (!selfPlayer || !MainCamera() || !selfPlayer->Ready())
        return false;
    const Camera& camera = *MainCamera();
    // The figure under the finger; one that carries the other is taken up with it.
    Ref<PotCellObject> lifted;
    const Ref<IslandPomlet> pomlet = selfPlayer->Pomlet();
    const Ref<IslandHom> hom = selfPlayer->Diz();
    const bool onPomlet = pomlet && pomlet->IsHit(camera, screenPoint);
    const bool onHom = hom && hom->IsHit(camera, screenPoint);
    if (onPomlet || onHom) {
        const ExternalPomletAttachType attach = pomlet ? pomlet->AttachType() : ExternalPomletAttachType::None;
        // Unattached figures are lifted singly, and the creature wins where both lie under the
        // finger. Attached ones go by who carries: touching the rider lifts its carrier.
        if (attach == ExternalPomletAttachType::None)
            lifted = onPomlet ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(hom);
        else
            lifted = CreatureCarriesAvatar(attach) ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(hom);
    }
    if (!lifted)
        return false;
    const bool isPomlet = lifted->IsPomlet();
    if (zodOvodiActionHandler && selfPlayer &&
        !(isPomlet ? zodOvodiActionHandler->CanLiftPomlet(*selfPlayer)
                   : zodOvodiActionHandler->CanLiftHom(*selfPlayer)))
        return false;
    // `lifted` is one of the two figures, so the one examined here is not null. Its agent may be
    // missing or busy, and then the figure stays where it is.
    if (isPomlet ? !pomlet->Agent() || !pomlet->Agent()->Operable() : !hom->Agent() || !hom->Agent()->Operable())
        return false;
    LiftCreature(
        isPomlet ? ParkDefines::ParkOperationCreatureType::Pomlet : ParkDefines::ParkOperationCreatureType::Diz, false);
    if (zodOvodiActionHandler && selfPlayer) {
        if (isPomlet)
            zodOvodiActionHandler->OnLiftPomlet(*selfPlayer);
        else
            zodOvodiActionHandler->OnLiftHom(*selfPlayer);
    }
    // Must be set before the edge scroll starts, since that loop ends as soon as it finds no
    // carried figure.
    draggingCreature = lifted;
    if (screenType != ParkDefines::ScreenType::Normal)
        StartAutoCreatureScroll();
    return true;
}

bool ParkHandlerBase::OnCreatureScroll(Vec3 worldDelta)
{
    const Ref<PotCellObject> dragging = draggingCreature.Lock();
    if (!dragging)
        return false;
    // At the edge of a wide room the view moves, not the figure.
    if (screenType != ParkDefines::ScreenType::Normal && MainCamera()) {
        // A step further outward is swallowed whole, its vertical part too, while
        // `AutoCreatureScroll` moves figure and view together. Returning true keeps the view from
        // panning as well. A step back inward falls through and moves the figure as usual.
        const int side = EdgeSide(dragging->GetNode().WorldPosition().x, *MainCamera());
        if ((side > 0 && worldDelta.x > 0) || (side < 0 && worldDelta.x < 0))
            return true;
    }
    dragging->SetPosition(dragging->GetNode().WorldPosition() + worldDelta);
    // Smaller sideways steps keep the facing, so a trembling finger or a nearly vertical drag does
    // not flip the figure to and fro.
    if (std::abs(worldDelta.x) >= FacingThreshold)
        dragging->SetDirection(worldDelta.x < 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
    return true;
}

void ParkHandlerBase::OnCreatureScrollCompleted()
{
    ReleaseDraggingPomlet();
    ReleaseDraggingHom();
}

void ParkHandlerBase::StartAutoCreatureScroll()
{
    AutoCreatureScroll().Forget();
}

Task<> ParkHandlerBase::AutoCreatureScroll()
{
    // Nothing carried any more ends it: putting the creature down, or a trick taking it.
    while (const Ref<PotCellObject> dragging = draggingCreature.Lock()) {
        // Without a camera this round moves nothing, but the loop goes on and tries again in the
        // next frame.
        if (Camera* camera = MainCamera()) {
            Node& view = camera->GetNode();
            Vec3 viewPosition = view.WorldPosition();
            Vec3 figure = dragging->GetNode().WorldPosition();
            const int side = EdgeSide(figure.x, *camera);
            float step = 0;
            // The view moves only while it has room left before the margin. At the margin `step`
            // stays 0, and both view and figure rest.
            if (side > 0 && viewPosition.x < scrollMarginTopRight.x)
                step = ParkDefines::AUTO_SCROLL_SPEED_VALUE;
            else if (side < 0 && viewPosition.x > scrollMarginBottomLeft.x)
                step = -ParkDefines::AUTO_SCROLL_SPEED_VALUE;
            if (step != 0) {
                // Figure and view take the same step, so the figure keeps its place under the
                // finger. Only the last step may differ: with the margin at 5 and the view at 4.9,
                // the view stops at 5 while the figure moves the full 0.15.
                figure.x += step;
                viewPosition.x = std::clamp(viewPosition.x + step, scrollMarginBottomLeft.x, scrollMarginTopRight.x);
                dragging->SetPosition(figure);
                view.SetWorldPosition(viewPosition);
            }
        }
        // Gives up the frame after each step; without this wait the loop would not let go of the
        // thread while a figure is carried.
        co_await DelayFrames(1);
    }
}

void ParkHandlerBase::ReleaseDraggingPomlet()
{
    // This strong reference keeps the figure alive to the end of the method, even if
    // `draggingCreature` is cleared meanwhile. The plain pointer below relies on it.
    const Ref<PotCellObject> dragging = draggingCreature.Lock();
    auto* pomlet = dragging ? dynamic_cast<IslandPomlet*>(dragging.Get()) : nullptr;
    if (!pomlet || !dragging->IsPomlet())
        return;
    // It stays carried until it has landed, and the view may still follow it meanwhile.
    if (IslandPomletAgent* agent = pomlet->Agent()) {
        // Held weakly, because the creature may leave the room before the landing animation ends.
        const Weak<IslandPomlet> landing = Ref<IslandPomlet>(pomlet);
        const Callback<> landed{this, [this, landing] {
                                    const Ref<IslandPomlet> live = landing.Lock();
                                    if (live && live->Agent())
                                        live->Agent()->Start();
                                    // Clears only its own figure. If another was lifted during the
                                    // landing, that one stays carried.
                                    if (draggingCreature.Get() == live.Get())
                                        draggingCreature = nullptr;
                                }};
        agent->OperateAnimation(ActionReason::Operate, PomletAnimation::PinchOut, landed, landed);
    } else {
        draggingCreature = nullptr;
    }
    // In this attachment the avatar rides on the creature, and it goes back to its own fixed
    // action as the creature is put down.
    if (pomlet->AttachType() == ExternalPomletAttachType::Pomlet2)
        if (const Ref<IslandHom> rider = pomlet->GetChildHom(); rider && rider->Agent())
            rider->PlayAnimation(rider->Agent()->FixedSimpleAction(), true, {});
    // Comes before `MoveCreature`, so that the place passed on is one on the ground and not where
    // the finger let go.
    if (potMap)
        SetDownOnGround(*pomlet, *potMap);
    // Done at once and not on landing, so the new place does not wait for the animation.
    MoveCreature(*pomlet);
    if (zodOvodiActionHandler && selfPlayer)
        zodOvodiActionHandler->OnReleasePomlet(*selfPlayer);
}

void ParkHandlerBase::ReleaseDraggingHom()
{
    const Ref<PotCellObject> dragging = draggingCreature.Lock();
    auto* hom = dragging ? dynamic_cast<IslandHom*>(dragging.Get()) : nullptr;
    if (!hom || !dragging->IsHom())
        return;
    if (potMap)
        SetDownOnGround(*hom, *potMap);
    // The avatar has no landing animation to wait for: its agent starts again and it stops being
    // carried at once, which also ends the edge scroll.
    if (hom->Agent())
        hom->Agent()->Start();
    draggingCreature = nullptr;
    MoveCreature(*hom);
    if (zodOvodiActionHandler && selfPlayer)
        zodOvodiActionHandler->OnReleaseHom(*selfPlayer);
}

void ParkHandlerBase::ResetDraggingCreatureMotion()
{
    if (!draggingCreature.Lock())
        return;
    // Drops the figure without the steps of a release: it is not set down on the ground,
    // `MoveCreature` is not called, and the action handler hears of no release.
    draggingCreature = nullptr;
    if (!selfPlayer)
        return;
    // Only a figure still in a lifting animation goes back to idle; one that a trick has already
    // given another animation keeps it. Both figures are looked at, since `draggingCreature` no
    // longer tells which was carried.
    if (const Ref<IslandHom> hom = selfPlayer->Diz();
        hom && hom->Agent() && hom->CurrentAnimation() == HomAnimation::Pick1)
        hom->Agent()->OperateLoopAnimation(ActionReason::Operate, HomAnimation::Idle1);
    if (const Ref<IslandPomlet> pomlet = selfPlayer->Pomlet(); pomlet && pomlet->Agent()) {
        const PomletAnimation current = pomlet->CurrentAnimation();
        if (current == PomletAnimation::PinchIn || current == PomletAnimation::PinchLoop)
            pomlet->Agent()->OperateLoopAnimation(ActionReason::Operate, PomletAnimation::Idle);
    }
}

} // namespace Verant::Pomlet::Park
