/*
 * Carries a creature of the room under the player's finger, from the lift to the landing. Lift
 * stores the figure in held, CarryBy moves it with each drag step, and in a wide room FollowAtEdge
 * runs beside them and scrolls the view. PutDown ends the carry, sets the figure on valid ground,
 * then tells the room and the trick handler; Drop ends it without telling either. A creature whose
 * landing animation still plays has moved from held to landing and counts as carried until that
 * ends. The figures and the room are locked before use, and a figure that no longer exists simply
 * ends the carry.
 */
#include "app/park/room/ParkCreatureCarry.h"
#include "app/creatures/IAction.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

/// A drag step turns the carried figure only when it goes this far sideways.
constexpr float FacingThreshold = 0.2f;

using PomletMotion = IslandPomlet::AnimationType;
using HomAnimation = IslandHom::AnimationType;

/// Which side of the view the carried figure has reached: 1 right, -1 left, 0 neither.
int EdgeSide(float figureX, const Camera& camera)
{
    const float reach = camera.Size() * ParkDefines::AUTO_SCROLL_START_OFFSET;
    const float cameraX = camera.GetNode().WorldPosition().x;
    if (figureX > cameraX + reach)
        return 1;
    if (figureX < cameraX - reach)
        return -1;
    return 0;
}

/// A figure let go past the ground's rim steps onto the nearest cell where it may stand: the others' rooms refuse a
/// cell off the grid, and would go on showing it where it was lifted.
void StepOntoStandingCell(PotCellObject& figure, const CellMap& map)
{
    const Vec3 standing = figure.GetNode().WorldPosition();
    if (const Vec3 ground = map.NearestOnGround(standing); ground != standing)
        figure.SetPosition(ground);
}

} // namespace

ParkCreatureCarry::ParkCreatureCarry(ParkHandlerBase& room) : room(&room) {}

ParkCreatureCarry::~ParkCreatureCarry() = default;

Ref<PotCellObject> ParkCreatureCarry::Carried() const
{
    // The figure in hand comes before one still landing, since a second can be lifted while the
    // first plays its landing.
    if (Ref<PotCellObject> figure = held.Lock())
        return figure;
    return landing.Lock();
}

void ParkCreatureCarry::Lift(const Ref<PotCellObject>& figure)
{
    held = figure;
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (figure && owner && owner->IsWide())
        FollowAtEdge().Forget();
}

// Returns whether a figure is held, not whether it moved: a step swallowed at the edge still
// returns true.
bool ParkCreatureCarry::CarryBy(Vec3 worldDelta)
{
    const Ref<PotCellObject> figure = held.Lock();
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!figure || !owner)
        return false;
    // At the edge of a wide room the view moves, not the figure.
    if (owner->IsWide() && owner->MainCamera()) {
        // Only a step further outwards is dropped, and its vertical part goes with it. At the
        // right edge a step of 0.3 does nothing here, while one of -0.3 moves the figure back and
        // turns it left.
        const int side = EdgeSide(figure->GetNode().WorldPosition().x, *owner->MainCamera());
        if ((side > 0 && worldDelta.x > 0) || (side < 0 && worldDelta.x < 0))
            return true;
    }
    figure->SetPosition(figure->GetNode().WorldPosition() + worldDelta);
    // A step of 0.1 sideways moves the figure but keeps its facing, so small jitters of the finger
    // do not flip it.
    if (std::abs(worldDelta.x) >= FacingThreshold)
        figure->SetDirection(worldDelta.x < 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
    return true;
}

// At most one of the two acts. A held hom fails the first one's cast and stays in held for the
// second; a pomlet put down by the first has already left held.
void ParkCreatureCarry::PutDown()
{
    PutDownPomlet();
    PutDownHom();
}

// Runs once a frame while something is held. Figure and view shift by the same step, which keeps
// the figure beyond the edge bound, so scrolling goes on without further drag steps until the view
// reaches its margin.
Task<> ParkCreatureCarry::FollowAtEdge()
{
    // Nothing held any more ends it: letting the figure go, or a trick taking it. A creature that lands stays where
    // the others were told it stands.
    while (const Ref<PotCellObject> figure = held.Lock()) {
        const Ref<ParkHandlerBase> owner = room.Lock();
        if (!owner)
            co_return;
        if (Camera* camera = owner->MainCamera()) {
            const Vec2 left = owner->ScrollMarginBottomLeft();
            const Vec2 right = owner->ScrollMarginTopRight();
            Node& view = camera->GetNode();
            Vec3 viewPosition = view.WorldPosition();
            Vec3 standing = figure->GetNode().WorldPosition();
            const int side = EdgeSide(standing.x, *camera);
            float step = 0;
            if (side > 0 && viewPosition.x < right.x)
                step = ParkDefines::AUTO_SCROLL_SPEED_VALUE;
            else if (side < 0 && viewPosition.x > left.x)
                step = -ParkDefines::AUTO_SCROLL_SPEED_VALUE;
            if (step != 0) {
                standing.x += step;
                // The last step is cut at the margin: with right.x at 10, a view at 9.8 and a step
                // of 0.5, the view stops at 10. The clamp needs left.x to be no greater than
                // right.x.
                viewPosition.x = std::clamp(viewPosition.x + step, left.x, right.x);
                figure->SetPosition(standing);
                view.SetWorldPosition(viewPosition);
            }
        }
        co_await DelayFrames(1);
    }
}

void ParkCreatureCarry::PutDownPomlet()
{
    const Ref<PotCellObject> figure = held.Lock();
    auto* pomlet = figure ? dynamic_cast<IslandPomlet*>(figure.Get()) : nullptr;
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!pomlet || !figure->IsPomlet() || !owner)
        return;
    // The finger has let go: whatever it drags next, it no longer carries this creature, which counts as carried
    // until it has landed.
    held = nullptr;
    if (IslandPomletAgent* agent = pomlet->Agent()) {
        // Set before the animation starts, so that a finish called at once clears it instead of
        // leaving the creature marked as landing. Without an agent nothing is animated and the
        // carry is over immediately.
        landing = figure;
        // Held weakly so that the waiting callback does not keep a removed creature alive.
        const Weak<IslandPomlet> landed = Ref<IslandPomlet>(pomlet);
        const Callback<> finish{this, [this, landed] {
                                    const Ref<IslandPomlet> live = landed.Lock();
                                    if (live && live->Agent())
                                        live->Agent()->Start();
                                    // Another creature may have been put down meanwhile; landing
                                    // then names that one and must not be cleared by this
                                    // callback.
                                    if (landing.Get() == live.Get())
                                        landing = nullptr;
                                }};
        agent->OperateAnimation(ActionReason::Operate, PomletMotion::PinchOut, finish, finish);
    }
    if (pomlet->AttachType() == ExternalPomletAttachType::Pomlet2)
        if (const Ref<IslandHom> rider = pomlet->GetChildHom(); rider && rider->Agent())
            rider->PlayAnimation(rider->Agent()->FixedSimpleAction(), true, {});
    // The position is corrected before MoveCreature, so that the room is told the cell where the
    // creature really ends up.
    StepOntoStandingCell(*pomlet, owner->PotMap());
    owner->Messages().MoveCreature(*pomlet);
    const Ref<ZodOvodiActionHandler>& tricks = owner->GetZodOvodiActionHandler();
    if (tricks && owner->Players().Self())
        tricks->OnReleasePomlet(*owner->Players().Self());
}

void ParkCreatureCarry::PutDownHom()
{
    const Ref<PotCellObject> figure = held.Lock();
    auto* hom = figure ? dynamic_cast<IslandHom*>(figure.Get()) : nullptr;
    const Ref<ParkHandlerBase> owner = room.Lock();
    if (!hom || !figure->IsHom() || !owner)
        return;
    // Unlike a pomlet, a hom has no landing animation: its agent starts again at once, and it
    // stops counting as carried in this same call.
    StepOntoStandingCell(*hom, owner->PotMap());
    if (hom->Agent())
        hom->Agent()->Start();
    held = nullptr;
    owner->Messages().MoveCreature(*hom);
    const Ref<ZodOvodiActionHandler>& tricks = owner->GetZodOvodiActionHandler();
    if (tricks && owner->Players().Self())
        tricks->OnReleaseHom(*owner->Players().Self());
}

// Abandons the carry: the figure stays where it is, no move is sent and no release reaches the
// tricks. Both references are cleared first, which also ends FollowAtEdge at its next frame.
void ParkCreatureCarry::Drop()
{
    if (!Carried())
        return;
    held = nullptr;
    landing = nullptr;
    const Ref<ParkHandlerBase> owner = room.Lock();
    const Ref<ParkPlayer> self = owner ? owner->Players().Self() : nullptr;
    if (!self)
        return;
    // Only a hom still in its lifted pose is reset, so an animation that something else has
    // started is not cut off.
    if (const Ref<IslandHom> hom = self->Diz(); hom && hom->Agent() && hom->CurrentAnimation() == HomAnimation::Pick1)
        hom->Agent()->OperateLoopAnimation(ActionReason::Operate, HomAnimation::Idle1);
    if (const Ref<IslandPomlet> pomlet = self->Pomlet(); pomlet && pomlet->Agent()) {
        const PomletMotion current = pomlet->CurrentAnimation();
        // PinchOut is left out on purpose of the test: a creature already landing plays on, and
        // its finish callback still starts its agent.
        if (current == PomletMotion::PinchIn || current == PomletMotion::PinchLoop)
            pomlet->Agent()->OperateLoopAnimation(ActionReason::Operate, PomletMotion::Idle);
    }
}

} // namespace Verant::Pomlet::Park
