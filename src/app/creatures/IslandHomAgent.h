#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/creatures/CreatureAgent.h"
#include "app/creatures/IslandHom.h"
#include "engine/reactive/Subject.h"

#include <array>
#include <vector>

namespace Verant::Pomlet {

class ICellMap;

/// Plays the avatar's animations once each, or loops one. Its cancel runs the continuation first.
class IslandRovUdizodoveAction final : public CreatureAnimationAction<IslandHom, IslandHom::AnimationType,
                                                                      AnimationListAction::CancelOrder::FinishFirst> {
public:
    using CreatureAnimationAction::CreatureAnimationAction;
};

/// What the avatar does on an island: it does not wander, it only goes through its idles, arrives and leaves, and
/// loops an animation while a scene needs it. With the heart link broken it repeats one idle.
class IslandHomAgent : public CreatureAgent {
public:
    using AnimationType = IslandHom::AnimationType;
    using Direction = AvatarDef::Direction;

    IslandHomAgent(ICellMap& map, const Ref<IslandHom>& self);
    ~IslandHomAgent() override;

    void Restart() override;
    /// Stores the heart link's state and begins a fresh cycle with it.
    void UpdateConnectingHeart(bool value);
    bool ConnectingHeart() const { return connectingHeart; }
    void SetFixedSimpleAction(AnimationType type) { fixedActions = type; }
    bool IsFixedSimpleAction() const { return fixedActions != AnimationType::None; }
    /// The fixed idle, or the first of the three.
    AnimationType FixedSimpleAction() const;
    virtual std::vector<AnimationType> GetShuffleSoloSimpleAction();

    const Observable<>& OnOperateEnterBegin() const { return operateEnterBeginSubject; }
    const Observable<>& OnOperateOutFinish() const { return operateOutFinishSubject; }

    /// Tells the caller one frame after the arrival has ended.
    void OperateEnter(ActionReason reason, Direction finishDirection, Callback<> onFinish);
    void OperateOut(ActionReason reason, Callback<> onFinish);
    void OperateLoopAnimation(ActionReason reason, AnimationType type);

protected:
    static constexpr std::array SoloSimpleActions{AnimationType::Idle1, AnimationType::Idle2, AnimationType::Idle3};

    Ref<IslandHom> Self() const { return self.Lock(); }
    Ref<Node> Figure() const override;
    /// Queues one pass over these idles and plays it.
    void QueueIdles(const std::vector<AnimationType>& idles);
    static std::vector<AnimationType> Shuffled(std::vector<AnimationType> idles);

private:
    Task<> ReportNextFrame(Callback<> onFinish, bool publishOut);

    Weak<IslandHom> self;
    bool connectingHeart = true;
    Subject<> operateEnterBeginSubject;
    Subject<> operateOutFinishSubject;
    AnimationType fixedActions = AnimationType::None;
};

/// The visiting researcher's avatar: it always shuffles its own three idles, whatever the heart link or a fixed idle.
class CareHomAgent final : public IslandHomAgent {
public:
    using IslandHomAgent::IslandHomAgent;

    void Restart() override;
    std::vector<AnimationType> GetShuffleSoloSimpleAction() override;
};

} // namespace Verant::Pomlet
