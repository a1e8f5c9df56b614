/*
 * Plans what an avatar does by itself and on a scene's order. Restart sends a pass over the idles
 * through QueueIdles, while the Operate methods loop a clip or run an arrival or a departure,
 * which reports back a frame after it ends. The avatar is held weakly, so it is locked anew for
 * each use and may turn out to be gone.
 */
#include "app/creatures/IslandHomAgent.h"

#include "app/field/ICellMap.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

IslandHomAgent::IslandHomAgent(ICellMap& map, const Ref<IslandHom>& self) : CreatureAgent(map), self(self) {}

IslandHomAgent::~IslandHomAgent() = default;

Ref<Node> IslandHomAgent::Figure() const
{
    const Ref<IslandHom> hom = Self();
    return hom ? Ref<Node>(hom->GetNode()) : nullptr;
}

void IslandHomAgent::Restart()
{
    // A fixed idle wins in both branches, since the shuffle then returns it alone. Without one, a
    // broken link leaves Idle1.
    if (connectingHeart)
        QueueIdles(GetShuffleSoloSimpleAction());
    else
        QueueIdles({FixedSimpleAction()});
}

void IslandHomAgent::QueueIdles(const std::vector<AnimationType>& idles)
{
    const Ref<IslandHom> hom = Self();
    if (!hom || hom->IsDisposed())
        return;
    NotePlanned();
    actionQueues.push_back(Make<IslandRovUdizodoveAction>(ActionReason::SoloRandom, hom, idles));
    PlayNext();
}

void IslandHomAgent::UpdateConnectingHeart(bool value)
{
    connectingHeart = value;
    // The new value is stored before this, as Restart picks its idles by it.
    Stop();
    Restart();
}

IslandHomAgent::AnimationType IslandHomAgent::FixedSimpleAction() const
{
    return IsFixedSimpleAction() ? fixedActions : SoloSimpleActions.front();
}

std::vector<IslandHomAgent::AnimationType> IslandHomAgent::Shuffled(std::vector<AnimationType> idles)
{
    // Works on the by-value copy, so the shared list keeps its order.
    Random::Shared().Shuffle(idles);
    return idles;
}

std::vector<IslandHomAgent::AnimationType> IslandHomAgent::GetShuffleSoloSimpleAction()
{
    if (IsFixedSimpleAction())
        return {fixedActions};
    return Shuffled({SoloSimpleActions.begin(), SoloSimpleActions.end()});
}

void IslandHomAgent::OperateLoopAnimation(ActionReason reason, AnimationType type)
{
    if (const Ref<IslandHom> hom = Self())
        OperatePlay(Make<IslandRovUdizodoveAction>(reason, hom, true, type), {}, {});
}

void IslandHomAgent::OperateEnter(ActionReason, Direction finishDirection, Callback<> onFinish)
{
    const Ref<IslandHom> hom = Self();
    if (!hom)
        return;
    operateEnterBeginSubject.OnNext();
    hom->PlayEnter(finishDirection, {this, [this, onFinish] {
                                         currentAction = nullptr;
                                         ReportNextFrame(onFinish, false).Forget();
                                     }});
}

void IslandHomAgent::OperateOut(ActionReason reason, Callback<> onFinish)
{
    const Ref<IslandHom> hom = Self();
    if (!hom)
        return;
    using A = ExternalPomletAttachType;
    const A attach = hom->AttachType();
    const bool hugging = attach == A::HomHug1 || attach == A::HomHug2 || attach == A::HomHug3 || attach == A::HomHug4;
    // An avatar that hugs a creature keeps its holding pose through the leap; Idle1 follows once
    // the leap has ended.
    if (!hugging)
        OperateLoopAnimation(reason, AnimationType::Idle1);
    hom->PlayOut({this, [this, reason, onFinish] {
                      currentAction = nullptr;
                      OperateLoopAnimation(reason, AnimationType::Idle1);
                      ReportNextFrame(onFinish, true).Forget();
                  }});
}

Task<> IslandHomAgent::ReportNextFrame(Callback<> onFinish, bool publishOut)
{
    co_await NextFrame();
    if (onFinish)
        onFinish();
    // Departures are published after the caller has heard, in the same frame.
    if (publishOut)
        operateOutFinishSubject.OnNext();
}

// Overridden along with the shuffle, because the base does not ask for a shuffle while the heart
// link is broken.
void CareHomAgent::Restart()
{
    QueueIdles(GetShuffleSoloSimpleAction());
}

std::vector<CareHomAgent::AnimationType> CareHomAgent::GetShuffleSoloSimpleAction()
{
    return Shuffled({SoloSimpleActions.begin(), SoloSimpleActions.end()});
}

} // namespace Verant::Pomlet
