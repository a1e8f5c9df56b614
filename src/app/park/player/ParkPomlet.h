#pragma once

#include "app/creatures/IslandPomlet.h"
#include "engine/reactive/Subject.h"

namespace Verant::Pomlet::Park {

/// A creature standing in a park room: the island's creature with the points where the effects of tricks play on
/// it (which a room may move), and a signal when a tap hits it.
class ParkPomlet final : public IslandPomlet {
public:
    /// Null when the species has no rig. Built hidden; the player shows it.
    static Task<Ref<ParkPomlet>> CreateSelfAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent);
    static Task<Ref<ParkPomlet>> CreateAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent);

    const Observable<Unit>& OnTapObservable() const { return tapSubject; }
    void OnTap() { tapSubject.OnNext(Unit{}); }
    /// Awake and moving: tricks play their reactions on it only then.
    bool Reactionable() const;

    void SetDirection(Direction direction) override;
    Vec3 GetHeadPosition() const;
    /// Places an effect over the creature's hat, upright.
    void ApplyOverheadEffectPlayPosition(Node& effect) const;
    Ref<Node> GetButtPositionTransform() const override;
    void SetOverheadEffectTransform(const Ref<Node>& transform) { overrideOverheadEffectTransform = transform; }
    void SetButtPositionTransform(const Ref<Node>& transform) { overrideButtPositionTransform = transform; }
    void SetHeadPositionTransform(const Ref<Node>& transform) { overrideHeadTransform = transform; }

private:
    static Ref<ParkPomlet> Setup(const Ref<IslandPomlet>& built);

    Weak<Node> headBoneTransform;
    Weak<Node> hatBoneTransform;
    Weak<Node> overrideOverheadEffectTransform;
    Weak<Node> overrideButtPositionTransform;
    Weak<Node> overrideHeadTransform;
    Subject<Unit> tapSubject;
};

} // namespace Verant::Pomlet::Park
