#pragma once

#include "app/creatures/IslandCellCreature.h"
#include "app/rigs/ActionEventActor.h"

namespace Verant::Pomlet {

class MiniRig;

/// What the two small creatures of an island share: a wrapper node that holds one small rig as a cell object of the
/// grid, keeps its cell and order in step with its position, and turns, shows and hides the rig.
class IslandMiniCreature : public IslandCellCreature, public ActionEventActor {
public:
    using Direction = AvatarDef::Direction;
    static constexpr float DefaultBlendTime = 0.1f;

    /// Shows or hides the rig only.
    void SetActive(bool active) override;
    /// The rig's walk speed, unscaled.
    float ActWalkSpeed() const;
    void Dispose();
    bool IsDisposed() const { return disposed; }

    Direction GetDirection() const override;
    void SetDirection(Direction direction) override;
    bool SafeActiveSelf() const override;

    // ActionEventActor

    Engine::Node& RootObject() override;
    void updateSittedFlag(bool) override {}
    void PauseSpringBones() override {}
    void ResumeSpringBones() override {}
    void PauseTweening() override { IslandCellCreature::PauseTweening(); }
    void ResumeTweening() override { IslandCellCreature::ResumeTweening(); }

protected:
    /// Puts the rig under a new wrapper node at local zero with the scale, adds the component and hangs it under
    /// `parent`.
    template<typename Creature>
    static Ref<Creature> Wrap(MiniRig& rig, float scale, const Ref<Engine::Node>& parent);
    void SetRig(MiniRig* rig);
    virtual void OnDispose() {}

    bool disposed = false;

private:
    static Ref<Engine::Node> MakeWrapper(MiniRig& rig, float scale);
    static void Hang(Engine::Node& wrapper, const Ref<Engine::Node>& parent);

    Weak<MiniRig> miniRig;
};

template<typename Creature>
Ref<Creature> IslandMiniCreature::Wrap(MiniRig& rig, float scale, const Ref<Engine::Node>& parent)
{
    const Ref<Engine::Node> wrapper = MakeWrapper(rig, scale);
    const Ref<Creature> creature = wrapper->template Add<Creature>();
    Hang(*wrapper, parent);
    return creature;
}

} // namespace Verant::Pomlet
