/*
 * Lifts a creature off the field, carries it with the finger and sets it down again, for three
 * kinds: creature, Diz and rambler. Start finds the kind by cast and lifts it, Move passes each
 * shift on to the carried one, and End empties `dragging` before it starts the landing. Lifting
 * stops the agent of a creature or a Diz, so each landing has to set that agent going again.
 * Whoever is joined to the lifted one changes pose with it and is given its own pose back on
 * landing.
 */
#include "app/creatures/CreatureDrag.h"

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletSlots.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <utility>

namespace Verant::Pomlet {

namespace {

using Direction = AvatarDef::Direction;
using PomletType = PomletAnimationType;
using HomType = IslandHom::AnimationType;
using A = ExternalPomletAttachType;

// The head is left out: a creature carried there has no arms around it, so it gets none of the
// crossing animations.
bool HugsPomlet(A type)
{
    return type == A::HomHug1 || type == A::HomHug2 || type == A::HomHug3 || type == A::HomHug4;
}

/// The pose in which a Diz dangles from the finger, by how it holds its creature.
HomType HeldPose(A type)
{
    // Each hug has a dangling pose and a standing one, which LandedPose gives back: HomHug2
    // dangles in Pom4 and stands in Pom3. A new hug needs an entry in both tables and in
    // HugsPomlet, or it falls to Pick1 and Idle1.
    switch (type) {
    case A::HomHug1:
        return HomType::Pom2;
    case A::HomHug2:
        return HomType::Pom4;
    case A::HomHug3:
        return HomType::Pom9;
    case A::HomHug4:
        return HomType::Pom13;
    default:
        return HomType::Pick1;
    }
}

/// The pose in which a Diz stands again once set down.
HomType LandedPose(A type)
{
    // These are the poses that CreatureOperator::SetupPomletHomAttach plays when the join is made,
    // so a Diz set down looks as it did before it was lifted. The two places must change together.
    switch (type) {
    case A::HomHug1:
        return HomType::Pom1;
    case A::HomHug2:
        return HomType::Pom3;
    case A::HomHug3:
        return HomType::Pom8;
    case A::HomHug4:
        return HomType::Pom12;
    default:
        return HomType::Idle1;
    }
}

// Refuses before it has changed anything, so a false leaves the Diz as it was.
bool TakeHomUp(IslandHom& hom)
{
    if (!hom.Agent() || !hom.Agent()->Operable())
        return false;
    const A type = hom.AttachType();
    hom.Agent()->Stop();
    hom.PlayAnimation(HeldPose(type), true, {});
    // A hugged creature crosses its arms in the Diz's hold.
    if (const Ref<IslandPomlet> held = hom.GetChildPomlet(); held && HugsPomlet(type)) {
        // Chosen once and captured, so that the loop matches the way the arms went in. A creature
        // without an agent, or with another fixed action than Cross1, takes the Cross2 pair.
        const bool cross1 = held->Agent() && held->Agent()->FixedSimpleAction() == PomletType::Cross1;
        // The creature itself is given this callback, so it is captured weakly rather than made to
        // keep itself alive.
        held->PlayAnimation(cross1 ? PomletType::Cross1PinchIn : PomletType::Cross2PinchIn, false,
                            {held, [weak = Weak(held), cross1] {
                                 if (const Ref<IslandPomlet> live = weak.Lock())
                                     live->PlayAnimation(
                                         cross1 ? PomletType::Cross1PinchLoop : PomletType::Cross2PinchLoop, true, {});
                             }});
    }
    return true;
}

void PutHomDown(IslandHom& hom)
{
    // The join is unchanged by the drag, so the same type that chose the dangling pose now chooses
    // the standing one.
    const A type = hom.AttachType();
    hom.PlayAnimation(LandedPose(type), true, {});
    if (hom.Agent()) {
        // Put on the ground first, so that the agent starts from where the Diz has landed.
        hom.Agent()->SetDownOnGround();
        hom.Agent()->Start();
    }
    const Ref<IslandPomlet> held = hom.GetChildPomlet();
    if (!held || !HugsPomlet(type) || !held->Agent())
        return;
    const PomletType fixed = held->Agent()->FixedSimpleAction();
    // The arms come out once, and then the fixed action loops again. With Cross1 that is
    // Cross1PinchOut and then Cross1; another action goes out through Cross2PinchOut and then
    // loops as itself.
    held->PlayAnimation(fixed == PomletType::Cross1 ? PomletType::Cross1PinchOut : PomletType::Cross2PinchOut, false,
                        {held, [weak = Weak(held), fixed] {
                             if (const Ref<IslandPomlet> live = weak.Lock())
                                 live->PlayAnimation(fixed, true, {});
                         }});
}

} // namespace

// All refusals come before the first change: no agent, one that is not operable, or one whose
// input is blocked.
bool CreatureDrag::TakePomletUp(IslandPomlet& pomlet)
{
    IslandPomletAgent* agent = pomlet.Agent();
    if (!agent || !agent->Operable() || agent->InputBlock())
        return false;
    agent->ActionCancel();
    agent->Stop();
    agent->OperateAnimation(
        ActionReason::Operate, PomletType::PinchIn,
        {agent, [agent] { agent->OperateLoopAnimation(ActionReason::Operate, PomletType::PinchLoop); }}, {});
    pomlet.PlayVoice("se_voice");
    // A rider changes its pose for the Pomlet2 join alone; PutDownPomlet gives it back its fixed
    // action under the same condition.
    if (pomlet.AttachType() == A::Pomlet2)
        if (const Ref<IslandHom> rider = pomlet.GetChildHom())
            rider->PlayAnimation(HomType::Pom15, true, {});
    return true;
}

std::vector<Ref<IslandActionItem>> CreatureDrag::ToysUnder(const PotLayouter& layouter, const Camera& camera,
                                                           const IslandPomlet& pomlet)
{
    std::vector<Ref<IslandActionItem>> toys;
    // The node's position stands for the feet; the conversion to Vec2 drops the depth.
    const Vec2 point = Vec2(camera.WorldToScreen(pomlet.GetNode().WorldPosition()));
    for (const Ref<PotObject>& object : layouter.FixedObjects())
        if (object && object->GetNode().IsActiveInHierarchy() && object->ActionItem() &&
            object->ActionItem()->IsReady() && object->IsHit(camera, point))
            toys.push_back(object->ActionItem());
    return toys;
}

// `dragging` is set after the lift has succeeded, so a refused creature never reaches Move or End.
bool CreatureDrag::Start(const Ref<PotCellObject>& creature)
{
    if (!creature)
        return false;
    if (auto* pomlet = dynamic_cast<IslandPomlet*>(creature.Get())) {
        if (!TakePomletUp(*pomlet))
            return false;
    } else if (auto* hom = dynamic_cast<IslandHom*>(creature.Get())) {
        if (!TakeHomUp(*hom))
            return false;
    } else if (auto* ramble = dynamic_cast<IslandRambleMiniPomlet*>(creature.Get())) {
        // End calls this hook without asking, so a rambler is refused here when the hook is empty.
        if (!hooks.getRambleData || !RambleMiniPomletSlots::PickUp(*ramble))
            return false;
    } else {
        return false;
    }
    dragging = creature;
    return true;
}

bool CreatureDrag::Move(Vec3 move)
{
    if (!dragging)
        return false;
    RambleMiniPomletSlots::Carry(*dragging, move);
    return true;
}

void CreatureDrag::End()
{
    // The finger has let go: whatever it touches next, it no longer carries this creature, which lands by itself.
    const Ref<PotCellObject> creature = std::exchange(dragging, nullptr);
    if (!creature)
        return;
    if (auto* pomlet = dynamic_cast<IslandPomlet*>(creature.Get())) {
        PutDownPomlet(Ref<IslandPomlet>(pomlet));
        return;
    }
    if (auto* ramble = dynamic_cast<IslandRambleMiniPomlet*>(creature.Get()))
        ramble->PlayScrollCompleted(hooks.getRambleData(ramble->RambleItemId()));
    else if (auto* hom = dynamic_cast<IslandHom*>(creature.Get()))
        PutHomDown(*hom);
}

// Leads to one of two landings: on a toy, where the agent goes on to the toy's action, or on the
// ground, where it starts again.
void CreatureDrag::PutDownPomlet(const Ref<IslandPomlet>& pomlet)
{
    IslandPomletAgent* agent = pomlet->Agent();
    if (!agent)
        return;
    // The agent keeps these callbacks, so they hold it weakly.
    const Callback<> finish{this, [weak = Weak(agent)] {
                                if (const Ref<IslandPomletAgent> live = weak.Lock())
                                    live->Start();
                            }};

    // Set down on a ready toy, it plays there; one is drawn when it stands on several.
    std::vector<Ref<IslandActionItem>> toys;
    // An empty hook counts as a closed page. A creature that is joined to a Diz looks for no toys
    // and takes the plain landing.
    const bool bioRecordShown = hooks.isShownBioRecord && hooks.isShownBioRecord(*pomlet);
    if (!bioRecordShown && pomlet->AttachType() == A::None && hooks.toysUnder)
        toys = hooks.toysUnder(*pomlet);
    if (!toys.empty()) {
        const Ref<IslandActionItem> toy = Random::Shared().Pick(toys);
        agent->OperateAnimation(ActionReason::Operate, PomletType::PinchOut,
                                {this,
                                 [weak = Weak(agent), toy = Weak(toy)] {
                                     const Ref<IslandActionItem> item = toy.Lock();
                                     if (const Ref<IslandPomletAgent> live = weak.Lock(); live && item)
                                         live->OperateActionItem(item);
                                 }},
                                finish);
        return;
    }
    // Let go beyond the rim, it comes down on the nearest of the ground; anywhere on the ground it stays where it is.
    agent->SetDownOnGround();
    // The same callback serves the end and the cut, so the agent starts again either way.
    agent->OperateAnimation(ActionReason::Operate, PomletType::PinchOut, finish, finish);
    if (pomlet->AttachType() == A::Pomlet2)
        if (const Ref<IslandHom> rider = pomlet->GetChildHom(); rider && rider->Agent())
            rider->PlayAnimation(rider->Agent()->FixedSimpleAction(), true, {});
}

} // namespace Verant::Pomlet
