#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/creatures/OperatedAction.h"
#include "app/creatures/PomletRigCreature.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Color.h"
#include "engine/reactive/ReactiveProperty.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace common {
class PomletWearingItem;
}

namespace Verant::Pomlet {
class Pomlet;
}

namespace Verant::Pomlet::Park {

class ParkPlumpPygmy;

/// The one kind of step the shared pet takes: animations played once each, or one looped. A cancel calls its cancel
/// callback and then the continuation; the clip itself plays on until the next one replaces it.
class ParkPlumpPygmyAnimationAction final
    : public CreatureAnimationAction<ParkPlumpPygmy, PomletAnimationType,
                                     AnimationListAction::CancelOrder::CancelFirst> {
public:
    using CreatureAnimationAction::CreatureAnimationAction;
};

/// Keeps the shared pet idling, and lets the room play one-shot animations on it: eating and dropping dd, as care,
/// after which the room starts the idling again itself. A fresh start that cuts an operation tells its caller, as a
/// cancel; a bare stop tells no one.
class ParkPlumpPygmyAgent final : public Object {
public:
    explicit ParkPlumpPygmyAgent(const Ref<ParkPlumpPygmy>& self) : self(self) {}

    void Start();
    void Stop();
    /// Queues the idle loop and plays it.
    void Restart();
    void PlayNext();
    bool Operable() const { return operable.Value(); }
    const ReactiveProperty<bool>& OperableObservable() const { return operable; }
    /// Operable unless the reason is fixed or care; told also when it does not change.
    void UpdateOperable(ActionReason reason);
    /// By the action that runs; not operable without one.
    void UpdateOperable();
    void OperateAnimation(ActionReason reason, PomletAnimationType type, Callback<> onFinish, Callback<> onCancel);
    void OperateLoopAnimation(ActionReason reason, PomletAnimationType type);
    /// Plays the action instead of what runs now, which is cancelled first. Its end leads to nothing: whoever asked
    /// for it starts the idling again.
    void OperatePlay(Ref<IAction> action, Callback<> onFinish, Callback<> onCancel);

private:
    void Play(Ref<IAction> action, Callback<> onFinish, Callback<> onCancel);

    Weak<ParkPlumpPygmy> self;
    std::deque<Ref<IAction>> actionQueues;
    Ref<IAction> currentAction;
    /// The running operation and its caller, while it has not ended.
    OperatedAction operated;
    ReactiveProperty<bool> operable{false};
};

/// The park's shared pet as it sits on the map: its rig on a cell, the taps on its body and on its tail, its
/// animations and the decorations it shows while it eats. It never walks.
class ParkPlumpPygmy final : public PomletRigCreature {
public:
    using AnimationType = PomletAnimationType;
    using IsAccessoryBack = std::function<bool(const std::string&)>;

    static constexpr float DefaultBlendTime = 0.1f;

    struct CreateParameter {
        std::string pomletId;
        std::vector<std::string> wearingItems;
        Direction direction = Direction::RIGHT_DOWN;
    };

    /// None when the species has no rig.
    static Task<Ref<ParkPlumpPygmy>> CreateAsync(CreateParameter param, float scale, Ref<Node> parent);

    /// Places it on the cell; accessories that `isAccessoryBack` names draw below its body.
    void SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                   const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue = -1);
    void SetupAgent();
    ParkPlumpPygmyAgent* Agent() const { return agent.Get(); }
    const std::string& PomletId() const { return pomletId; }
    const std::vector<std::string>& WearingItems() const { return wearingItems; }
    AnimationType CurrentAnimation() const { return currentAnimation; }
    /// Told when it is shown or hidden; may be empty.
    std::function<void(bool)> ChildSetActive;

    /// Whether the point lies on its tail, the rectangle named "TailPosition"; false when it has none.
    bool IsHitTail(const Camera& camera, Vec2 screenPoint) const;
    void PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish);
    void PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish);
    /// Drops dd through its agent, as care: `onExcreteDd` at the moment it falls (the clip's own, or half a second in
    /// when the clip names none, or at once when the clip is cut short before then), `onFinish` when the clip ends or
    /// is cut short.
    void PlayExcreteDdAnimation(Callback<> onFinish, Callback<> onExcreteDd);
    /// Shows the decoration of that kind, made once, and gives it; hiding destroys it and gives none.
    Ref<Node> SetDecorationEffect(bool visible, PomletDecorationType type);
    void SetColor(const std::vector<Color>& colors);
    std::vector<Color> GetColor() const;
    void SetScale(float scale);
    /// Puts what the rig's clips bring along on its own layer and order.
    void SetObjectOrderInLayer(Node& object);
    void Dispose();

    // The cell object's
    bool IsHit(const Camera& camera, Vec2 screenPoint) const override;
    bool IsPomlet() const override { return true; }
    void SetActive(bool active) override;

private:
    Task<> PlayExcreteDd(Callback<> onFinish, Callback<> onExcreteDd);

    Ref<ParkPlumpPygmyAgent> agent;
    std::map<PomletDecorationType, Ref<Node>> decorationEffects;
    std::string pomletId;
    std::vector<std::string> wearingItems;
    AnimationType currentAnimation = AnimationType::None;
    Callback<> onFinish;
    std::uint64_t playGeneration = 0;
    bool dispose = false;
};

} // namespace Verant::Pomlet::Park
