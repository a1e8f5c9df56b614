/*
 * Moves, lifts, attaches, scales and places a park player's avatar and creature. Nearly every step
 * first asks who carries whom, because the carried figure follows its carrier and must not be
 * driven on its own. Moves that arrive before the figures have appeared are written into the
 * initial properties, which are applied when the figures are placed; later ones run as tweens or
 * through the creature's agent. After a move the agents are started again, so that the figures
 * return to acting by themselves.
 */
#include "app/park/player/ParkPlayer.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/ICellMap.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/player/ParkScaleSteps.h"
#include "app/photo/PhotoHandler.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {
namespace {

using HomAnimation = IslandHom::AnimationType;
using PomletMotion = IslandPomlet::AnimationType;

constexpr std::string_view LiftVoice = "se_voice";
constexpr std::string_view BigScaleSound = "se_camera_big";
constexpr std::string_view SmallScaleSound = "se_camera_small";

/// The loop that a lifted avatar plays in each pose.
HomAnimation LiftAnimation(ExternalPomletAttachType type)
{
    // Types outside the four hugs, None among them, fall to Pick1, so an avatar that holds nothing
    // still has a loop to play.
    switch (type) {
    case ExternalPomletAttachType::HomHug1:
        return HomAnimation::Pom2;
    case ExternalPomletAttachType::HomHug2:
        return HomAnimation::Pom4;
    case ExternalPomletAttachType::HomHug3:
        return HomAnimation::Pom9;
    case ExternalPomletAttachType::HomHug4:
        return HomAnimation::Pom13;
    default:
        return HomAnimation::Pick1;
    }
}

// A range test that holds only while HomHug1 to HomHug4 stay next to each other in the enum.
bool IsHug(ExternalPomletAttachType type)
{
    return type >= ExternalPomletAttachType::HomHug1 && type <= ExternalPomletAttachType::HomHug4;
}

// Picks the facing from the horizontal way alone. A target straight above or below counts as
// right: from x 3 to x 3 gives RIGHT_DOWN, from 3 to 2 LEFT_DOWN.
AvatarDef::Direction TowardsTarget(float fromX, float toX)
{
    return toX < fromX ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
}

} // namespace

// Rests on the order of the enum: the values from Pomlet upwards are the poses in which the
// creature carries the avatar. A new pose must be added on the proper side of that value.
bool ParkPlayer::CreatureCarries(ExternalPomletAttachType type)
{
    return static_cast<int>(type) >= static_cast<int>(ExternalPomletAttachType::Pomlet);
}

// What remains below Pomlet once None is taken out, so for any type at most one of the two tests
// is true.
bool ParkPlayer::AvatarCarries(ExternalPomletAttachType type)
{
    return type != ExternalPomletAttachType::None && !CreatureCarries(type);
}

ExternalPomletAttachType ParkPlayer::HomAttachType() const
{
    return diz ? diz->AttachType() : ExternalPomletAttachType::None;
}

ExternalPomletAttachType ParkPlayer::PomletAttachType() const
{
    return pomlet ? pomlet->AttachType() : ExternalPomletAttachType::None;
}

// Gives nothing for a cell off the map; the upper bounds are exclusive, so x equal to MapWidth is
// already outside. A cell on the map comes back with its third coordinate set to 0, whatever was
// sent.
std::optional<CellPosition> ParkPlayer::OnGrid(CellPosition cell)
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= CellMap::MapWidth || cell.y >= CellMap::MapHeight)
        return std::nullopt;
    return CellPosition{cell.x, cell.y, 0};
}

// Unlike OnGrid this always yields a cell, because a figure being placed has to stand somewhere: a
// random valid one from the map, or the zero cell when there is no map yet.
CellPosition ParkPlayer::PlaceOnGrid(CellPosition cell) const
{
    if (const auto onGrid = OnGrid(cell))
        return *onGrid;
    Log::Warning("park: {0} was sent to the cell ({1}, {2}) off the grid", myCode, cell.x, cell.y);
    return potMap ? potMap->GetRandomValidCell().Position() : CellPosition{0};
}

void ParkPlayer::MoveCreature(CreatureType creatureType, CellPosition cellPosition, Direction direction,
                              Callback<> onComplete)
{
    if (disposed)
        return;
    const auto onGrid = OnGrid(cellPosition);
    // Both values are checked before the paths divide, so MoveBeforeShown, MoveHom and MovePomlet
    // can take the cell and the direction as valid.
    if (!onGrid || direction >= Direction::MAX) {
        Log::Warning("park: {0} sent a move to ({1}, {2}) that no figure can make", myCode, cellPosition.x,
                     cellPosition.y);
        return;
    }
    // A figure still to come into view would land on the cell first told and stay there: it lands where it went.
    if (!appeared.Value()) {
        MoveBeforeShown(creatureType, *onGrid, direction);
        onComplete();
        return;
    }
    if (creatureType == CreatureType::Diz)
        MoveHom(*onGrid, direction, std::move(onComplete));
    else
        MovePomlet(*onGrid, direction, std::move(onComplete));
}

// Overwrites just the cell and direction of the figure that moved. Several early moves leave the
// last one standing, and ApplyInitialPositionAndDirection reads it from there.
void ParkPlayer::MoveBeforeShown(CreatureType creatureType, CellPosition cellPosition, Direction direction)
{
    if (!initialProperties)
        return;
    if (creatureType == CreatureType::Diz) {
        initialProperties->HomPosition = cellPosition;
        initialProperties->HomDirection = direction;
    } else {
        initialProperties->PomletPosition = cellPosition;
        initialProperties->PomletDirection = direction;
    }
}

void ParkPlayer::MoveHom(CellPosition cellPosition, Direction direction, Callback<> onComplete)
{
    // An avatar riding its creature is placed by the creature, so a tween of its own would pull it
    // off.
    if (!diz || CreatureCarries(HomAttachType()))
        return;
    const Vec3 target = Cell::ToScreenSpace(cellPosition);
    // The avatar faces the way it travels, and takes the direction it was told only on arrival.
    diz->SetDirection(TowardsTarget(diz->GetPosition().x, target.x));
    // The earlier tween must end first, or two tweens would pull the same node to different cells.
    if (homMove)
        homMove->Kill();
    homMove = Tweens::Move(diz->GetNode(), target, MoveSeconds, Ease::InSine)
                  .OnComplete(this, [this, direction, onComplete = std::move(onComplete)] {
                      if (diz) {
                          diz->SetDirection(direction);
                          StartHomAgent();
                      }
                      onComplete();
                  });
}

// The creature may move when it is free or is itself the carrier; held by the avatar, it goes
// where the avatar goes. Both figures must exist.
bool ParkPlayer::CanMovePomlet() const
{
    if (!diz || !pomlet)
        return false;
    const ExternalPomletAttachType type = HomAttachType();
    return type == ExternalPomletAttachType::None || CreatureCarries(type);
}

void ParkPlayer::MovePomlet(CellPosition cellPosition, Direction direction, Callback<> onComplete)
{
    if (!CanMovePomlet())
        return;
    IslandPomletAgent* agent = pomlet->Agent();
    const PomletMotion now = pomlet->CurrentAnimation();
    // A creature in the air glides to the cell by tween and is then set down; one on the ground is
    // moved by its agent. The lift in LiftCreature is what brings it into these two animations.
    if (now == PomletMotion::PinchIn || now == PomletMotion::PinchLoop) {
        const Vec3 target = Cell::ToScreenSpace(cellPosition);
        pomlet->SetDirection(TowardsTarget(pomlet->GetPosition().x, target.x));
        if (pomletMove)
            pomletMove->Kill();
        pomletMove =
            Tweens::Move(pomlet->GetNode(), target, MoveSeconds, Ease::InSine)
                .OnComplete(this, [this, direction, onComplete = std::move(onComplete)] {
                    // The creature or its agent may have gone during the glide, so both are looked
                    // up again.
                    if (!pomlet || !pomlet->Agent())
                        return;
                    const Callback<> land{this, [this, direction, onComplete] {
                                              if (pomlet) {
                                                  pomlet->SetDirection(direction);
                                                  StartPomletAgent();
                                              }
                                              onComplete();
                                          }};
                    // The same landing step serves as both callbacks, so whichever one the agent
                    // runs, the creature turns as told and its agent starts again.
                    pomlet->Agent()->OperateAnimation(ActionReason::Operate, PomletMotion::PinchOut, land, land);
                });
        return;
    }
    if (!agent)
        return;
    agent->OperateMove(ActionReason::Operate, cellPosition, direction,
                       {this,
                        [this] {
                            // Once there, the creature plays Idle before its agent takes over, and
                            // either callback of that animation leads on to StartPomletAgent.
                            if (pomlet && pomlet->Agent())
                                pomlet->Agent()->OperateAnimation(ActionReason::SoloRandom, PomletMotion::Idle,
                                                                  {this, [this] { StartPomletAgent(); }},
                                                                  {this, [this] { StartPomletAgent(); }});
                        }},
                       {});
}

bool ParkPlayer::CanLiftCreature() const
{
    return !disposed && diz && pomlet;
}

// A creature held by the avatar can't be picked up by itself; the avatar has to be lifted instead.
bool ParkPlayer::CanPinchPomlet() const
{
    if (!pomlet)
        return false;
    const ExternalPomletAttachType type = HomAttachType();
    return type == ExternalPomletAttachType::None || CreatureCarries(type);
}

void ParkPlayer::LiftCreature(CreatureType creatureType)
{
    if (!CanLiftCreature())
        return;
    if (creatureType == CreatureType::Pomlet) {
        if (!CanPinchPomlet() || !pomlet->Agent())
            return;
        IslandPomletAgent& agent = *pomlet->Agent();
        agent.Stop();
        // PinchIn plays first and hands over to PinchLoop, which lasts until another step replaces
        // it. MovePomlet recognises both, so a move may arrive before the loop has begun.
        agent.OperateAnimation(ActionReason::Operate, PomletMotion::PinchIn,
                               {this,
                                [this] {
                                    if (pomlet && pomlet->Agent())
                                        pomlet->Agent()->OperateLoopAnimation(ActionReason::Operate,
                                                                              PomletMotion::PinchLoop);
                                }},
                               {});
        pomlet->PlayVoice(std::string(LiftVoice));
        // In this pose the avatar riding on the creature gets a lifted loop of its own.
        if (PomletAttachType() == ExternalPomletAttachType::Pomlet2)
            if (const Ref<IslandHom> rider = pomlet->GetChildHom())
                rider->PlayAnimation(HomAnimation::Pom15, true, {});
        return;
    }
    // Lifting the avatar takes along what it holds: the pose picks the avatar's loop, and in a hug
    // the held creature needs matching animations too.
    const ExternalPomletAttachType type = HomAttachType();
    diz->PlayAnimation(LiftAnimation(type), true, {});
    if (!IsHug(type))
        return;
    const Ref<IslandPomlet> held = diz->GetChildPomlet();
    if (!held)
        return;
    // The held creature's fixed action decides the pair: Cross1 gets the Cross1 lift and loop,
    // anything else, or no agent, the Cross2 ones.
    const bool cross1 = held->Agent() && held->Agent()->FixedSimpleAction() == PomletMotion::Cross1;
    const PomletMotion loop = cross1 ? PomletMotion::Cross1PinchLoop : PomletMotion::Cross2PinchLoop;
    // The lift plays once and its end starts the loop. The callback holds the creature weakly, so
    // it doesn't keep it alive and does nothing once it has gone.
    held->PlayAnimation(cross1 ? PomletMotion::Cross1PinchIn : PomletMotion::Cross2PinchIn, false,
                        {this, [weak = Weak<IslandPomlet>(held), loop] {
                             if (const Ref<IslandPomlet> live = weak.Lock())
                                 live->PlayAnimation(loop, true, {});
                         }});
}

Ref<PotCellObject> ParkPlayer::TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitParentCreature(camera, screenPoint) : nullptr;
}

ExternalPomletAttachType ParkPlayer::GetNextAttachType() const
{
    // The same turn of poses as in photo mode; none when there is no next one.
    std::optional<AttachConfig> next;
    if (PhotoHandler::GetNextAttachConfig(next, diz.Get(), pomlet.Get()) != PhotoDef::ActionNGType::Success)
        return ExternalPomletAttachType::None;
    return static_cast<ExternalPomletAttachType>(next->type);
}

// One valid pose leaves nothing to change to, so two are needed.
bool ParkPlayer::CanAttach() const
{
    return diz && pomlet && diz->GetValidAttachConfigs(pomlet->AttachConfigs()).size() > 1;
}

void ParkPlayer::Attach(ExternalPomletAttachType attachType, Callback<> onFinish)
{
    if (!diz || !pomlet || !creatureOperator)
        return;
    const auto& configs = pomlet->AttachConfigs();
    // The pose must be among those the creature itself offers; a type without a config changes
    // nothing.
    const auto config = std::ranges::find_if(
        configs, [&](const AttachConfig& candidate) { return candidate.type == static_cast<int>(attachType); });
    if (config == configs.end())
        return;
    // Balloons and effects are cleared before the change, as they were placed for the old pose.
    ClearHomEffectAndBalloon();
    creatureOperator->ChangeAttachState(diz, pomlet, *config, {}, std::move(onFinish),
                                        {this,
                                         [this](SeType se) {
                                             if (services.soundHandler)
                                                 services.soundHandler->PlaySystemSe(se);
                                         }},
                                        services.creatureScale);
}

// With `target` true, gives the figure that is scaled, otherwise the one attached to it. While one
// carries the other, the carrier is the target and `creatureType` is ignored: asking for the
// creature in the avatar's arms still gives the avatar. Apart, the named figure is the target and
// nothing is attached.
Ref<PotCellObject> ParkPlayer::GetScaleTargetOrAttachCreature(bool target, CreatureType creatureType) const
{
    const ExternalPomletAttachType type = HomAttachType();
    if (type == ExternalPomletAttachType::None) {
        if (!target)
            return nullptr;
        return creatureType == CreatureType::Diz ? Ref<PotCellObject>(diz) : Ref<PotCellObject>(pomlet);
    }
    if (CreatureCarries(type))
        return target ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(diz);
    return target ? Ref<PotCellObject>(diz) : Ref<PotCellObject>(pomlet);
}

Ref<PotCellObject> ParkPlayer::GetScaleTargetCreature(CreatureType creatureType) const
{
    return GetScaleTargetOrAttachCreature(true, creatureType);
}

Ref<PotCellObject> ParkPlayer::GetScaleAttachedCreature(CreatureType creatureType) const
{
    return GetScaleTargetOrAttachCreature(false, creatureType);
}

void ParkPlayer::Scale(CreatureType creatureType, ScaleStatusType status, bool instant, Callback<> onFinish)
{
    const Ref<PotCellObject> target = GetScaleTargetCreature(creatureType);
    const Ref<PotCellObject> attached = GetScaleAttachedCreature(creatureType);
    // Nothing to scale still counts as finished, so the caller isn't left waiting.
    if (!target) {
        onFinish();
        return;
    }
    if (instant) {
        target->SetScaleInstant(services.creatureScale, status, attached);
        onFinish();
        return;
    }
    const int from = ParkUtils::GetScaleIndex(target->ScaleStatus());
    const int to = ParkUtils::GetScaleIndex(status);
    // The size is already right, so neither sound nor animation plays.
    if (from == to) {
        onFinish();
        return;
    }
    if (services.soundHandler)
        services.soundHandler->PlaySystemSe(std::string(to > from ? BigScaleSound : SmallScaleSound), Playback::Once);
    // Default is tested before the comparison because it has its own animation from either side.
    // The sound above still follows the indexes: going from 2 to 1 plays the small one, from 0 to
    // 1 the big one.
    if (status == ScaleStatusType::Default)
        target->PlayDefaltScale(attached, std::move(onFinish));
    else if (to > from)
        target->PlayBigScale(services.creatureScale, attached, std::move(onFinish));
    else
        target->PlaySmallScale(services.creatureScale, attached, std::move(onFinish));
}

void ParkPlayer::SetHomScaleStatus(ScaleStatusType status)
{
    if (diz)
        diz->SetScaleStatus(status);
}

void ParkPlayer::SetPomletScaleStatus(ScaleStatusType status)
{
    if (pomlet)
        pomlet->SetScaleStatus(status);
}

void ParkPlayer::ApplyInitialPositionAndDirection()
{
    if (!initialProperties)
        return;
    const ParkPlayerCreatureProperties& properties = *initialProperties;
    // The pose comes from the stored properties rather than from the figures. When one carries the
    // other, only the carrier is placed and turned, and the method ends there.
    const ExternalPomletAttachType type = properties.AttachType;
    if (AvatarCarries(type)) {
        if (diz) {
            const CellPosition cell = PlaceOnGrid(properties.HomPosition);
            diz->SetCellPosition(cell.x, cell.y);
            diz->SetDirection(properties.HomDirection);
        }
        return;
    }
    if (CreatureCarries(type)) {
        if (pomlet) {
            const CellPosition cell = PlaceOnGrid(properties.HomPosition);
            pomlet->SetCellPosition(cell.x, cell.y);
            pomlet->SetDirection(properties.PomletDirection);
        }
        return;
    }
    // Figures that stand apart are placed one after the other. An exception skips the placing that
    // remains, but the turning after the block still runs.
    try {
        if (diz) {
            const CellPosition cell = PlaceOnGrid(properties.HomPosition);
            diz->SetCellPosition(cell.x, cell.y);
        }
        if (pomlet) {
            const CellPosition cell = PlaceOnGrid(properties.PomletPosition);
            pomlet->SetCellPosition(cell.x, cell.y);
        }
    } catch (const std::exception& error) {
        // The figures stay where they were; they still turn as they were told.
        Log::Warning("park: {0} could not be placed: {1}", myCode, error.what());
    }
    if (diz)
        diz->SetDirection(properties.HomDirection);
    if (pomlet)
        pomlet->SetDirection(properties.PomletDirection);
}

void ParkPlayer::ApplyCenterPositionAndDirection(Vec3 position)
{
    const ExternalPomletAttachType type = HomAttachType();
    // Apart, the two figures get different offsets from the centre, so that they don't stand on
    // one spot; attached, the carrier alone is moved and takes the avatar's offset, whichever
    // figure it is.
    if (type == ExternalPomletAttachType::None) {
        if (diz) {
            diz->SetPosition(position + ParkDefines::HOM_CENTER_POSITION_OFFSET);
            diz->SetDirection(Direction::RIGHT_DOWN);
        }
        if (pomlet) {
            pomlet->SetPosition(position + ParkDefines::POMLET_CENTER_POSITION_OFFSET);
            pomlet->SetDirection(Direction::RIGHT_DOWN);
        }
        return;
    }
    const Ref<PotCellObject> carrier = CreatureCarries(type) ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(diz);
    if (carrier) {
        carrier->SetPosition(position + ParkDefines::HOM_CENTER_POSITION_OFFSET);
        carrier->SetDirection(Direction::RIGHT_DOWN);
    }
}

void ParkPlayer::OnZoom(float scale)
{
    if (pomlet)
        pomlet->OnZoom(scale);
    // The name plate is told of the zoom separately, since an avatar may be without one.
    if (diz && diz->OverheadUI())
        diz->OverheadUI()->OnZoom(scale);
}

} // namespace Verant::Pomlet::Park
