#pragma once

#include "app/creatures/IAction.h"

#include <vector>

namespace Verant::Pomlet {

/// The part that every creature's animation action shares: it plays a list of animations once each, in order, or
/// loops the first one for good. A cancel does not stop the clip that plays; it only calls back. Disposing cuts the
/// list off after the clip that plays.
class AnimationListAction : public IAction {
public:
    /// Which callback a cancel runs first.
    enum class CancelOrder { CancelFirst, FinishFirst };

    ActionReason Reason() const override { return reason; }
    void Start(Callback<> onFinish, Callback<> onCancel) override;
    void Cancel(Callback<> onFinish) override;
    void Dispose() override { disposed = true; }

    const std::vector<int>& Types() const { return types; }
    bool Loop() const { return loop; }

protected:
    AnimationListAction(ActionReason reason, std::vector<int> types, bool loop, CancelOrder order)
        : reason(reason), types(std::move(types)), loop(loop), order(order)
    {}

    /// Asks the creature for one animation; `onFinish` follows its end. False when the creature is gone.
    virtual bool PlayOne(int type, bool loop, Callback<> onFinish) = 0;

private:
    void PlayAnimations(std::size_t index, Callback<> onFinish);

    ActionReason reason;
    std::vector<int> types;
    bool loop;
    CancelOrder order;
    Callback<> onCancel;
    bool disposed = false;
};

/// The animation action of one kind of creature, played by its own animation types. `Creature` needs to be complete
/// only where the action is made.
template<typename Creature, typename Type, AnimationListAction::CancelOrder Order>
class CreatureAnimationAction : public AnimationListAction {
public:
    using AnimationType = Type;

    /// Plays the one animation once.
    CreatureAnimationAction(ActionReason reason, const Ref<Creature>& self, AnimationType type)
        : CreatureAnimationAction(reason, self, false, type)
    {}
    /// Plays the animations once each, in order.
    CreatureAnimationAction(ActionReason reason, const Ref<Creature>& self, const std::vector<AnimationType>& types)
        : AnimationListAction(reason, ToInts(types), false, Order), self(self)
    {}
    CreatureAnimationAction(ActionReason reason, const Ref<Creature>& self, bool loop, AnimationType type)
        : AnimationListAction(reason, {static_cast<int>(type)}, loop, Order), self(self)
    {}

private:
    static std::vector<int> ToInts(const std::vector<AnimationType>& list)
    {
        std::vector<int> values;
        values.reserve(list.size());
        for (const AnimationType type : list)
            values.push_back(static_cast<int>(type));
        return values;
    }

    bool PlayOne(int type, bool loop, Callback<> onFinish) override
    {
        const Ref<Creature> creature = self.Lock();
        if (!creature)
            return false;
        creature->PlayAnimation(static_cast<AnimationType>(type), loop, std::move(onFinish));
        return true;
    }

    Weak<Creature> self;
};

} // namespace Verant::Pomlet
