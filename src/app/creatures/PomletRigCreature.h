#pragma once

#include "app/creatures/IslandCellCreature.h"
#include "app/rigs/ActionEventActor.h"

namespace Verant::Pomlet {

class Pomlet;

/// A creature on a grid that a creature's rig draws, the island's creatures and the park's shared pet alike: what the
/// rig's clip events ask of it goes to the rig, and without a rig it stands for itself.
class PomletRigCreature : public IslandCellCreature, public ActionEventActor {
public:
    using Direction = AvatarDef::Direction;

    const Ref<Pomlet>& Entity() const { return entity; }

    Direction GetDirection() const override;
    void SetDirection(Direction direction) override;
    /// The point its droppings and puffs come from: its first active node named "ButtPosition", or none.
    virtual Ref<Node> GetButtPositionTransform() const;
    bool SafeActiveSelf() const override;

    void PauseSpringBones() override;
    void ResumeSpringBones() override;
    // A clip's events pause the tweens as a pause of the grid's does.
    void PauseTweening() override { IslandCellCreature::PauseTweening(); }
    void ResumeTweening() override { IslandCellCreature::ResumeTweening(); }

    // ActionEventActor

    Node& RootObject() override;
    void updateSittedFlag(bool) override {}

protected:
    /// Its order in the layer a frame later, once an effect taken off is gone.
    Task<> RefreshOrderLater();
    void PauseItemAnimations() override;
    void ResumeItemAnimations() override;

    Ref<Pomlet> entity;
};

} // namespace Verant::Pomlet
