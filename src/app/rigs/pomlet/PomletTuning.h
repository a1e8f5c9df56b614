#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/scene/Component.h"

#include <vector>

// Plain data of a creature template that its rig and the island read once.
namespace Verant::Pomlet {

/// How fast a creature walks and flies, and how often it flies rather than walks.
class PomletWalkSpeed final : public Component {
public:
    float Speed() const { return speed; }
    float FlySpeed() const { return flySpeed; }
    int WalkWeight() const { return walkWeight; }
    int FlyWeight() const { return flyWeight; }

    void Describe(Fields& fields) override;

    float speed = 2;
    float flySpeed = 2;
    int walkWeight = 1;
    int flyWeight = 0;
};

/// How often a creature chooses its first unique trick over its second.
class PomletUniqueWeight final : public Component {
public:
    int Unique1Weight() const { return unique1Weight; }
    int Unique2Weight() const { return unique2Weight; }

    void Describe(Fields& fields) override;

    int unique1Weight = 1;
    int unique2Weight = 0;
};

/// A cross-fade time that every clip change of the creature uses; below 0 there is none.
class PomletAnimationBlend final : public Component {
public:
    float FixedBlendTime() const { return fixedBlendTime; }

    void Describe(Fields& fields) override;

    float fixedBlendTime = -1;
};

/// Cross-fade times into and out of particular animations, with priorities for when both apply.
class PomletAnimationBlendOverride final : public Component {
public:
    struct BlendInfo {
        void Describe(Fields& fields);

        PomletAnimationType type = PomletAnimationType::None;
        bool isOverrideIn = false;
        float blendTimeIn = 0;
        int priorityIn = 0;
        bool isOverrideOut = false;
        float blendTimeOut = 0;
        int priorityOut = 0;
    };

    /// The blend from `previous` to `next`: out of the previous or into the next, the higher priority winning and a
    /// tie going to the next. False, with `time` unchanged, when neither has one.
    bool TryGetBlendOverride(PomletAnimationType previous, PomletAnimationType next, float& time) const;
    bool TryGetBlendOverrideIn(PomletAnimationType type, float& time) const;
    bool TryGetBlendOverrideOut(PomletAnimationType type, float& time) const;

    void Describe(Fields& fields) override;

    std::vector<BlendInfo> overrideInfo;

private:
    const BlendInfo* Find(PomletAnimationType type) const;
};

} // namespace Verant::Pomlet
