#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {
class Bone;
}

namespace Verant::Pomlet {

class SpringBone;
class SpringManager;

/// A circle that spring bones with `isColliderTarget` are pushed out of. The test ignores depth.
class SpringCollider final : public Component {
public:
    /// What collisions use; set to `radius` when it is created, and scaled by rigs that scale.
    float RadiusInternal() const { return radiusInternal; }
    void SetRadiusInternal(float value) { radiusInternal = value; }

    void Describe(Fields& fields) override;

    float radius = 0.5f;

private:
    void OnCreate() override { radiusInternal = radius; }

    float radiusInternal = 0.5f;
};

/// Something that pushes spring bones, such as wind. The base pushes nothing.
class ForceProvider : public Component {
public:
    virtual Vec3 GetForceOnBone(const SpringBone& springBone);
};

/// Lets the tip of a bone swing as a point mass on a spring after the animation has posed it: pulled back along the
/// bone's rest direction, damped, pulled down a little, pushed by wind and out of colliders. Its `SpringManager`
/// (on the item or rig above it) runs it once a frame and blends the result with the animated pose.
///
///     <Bone name="b_tail" length="0.6"><With.SpringBone stiffnessForce="0.05" dragForce="0.3"/></Bone>
class SpringBone final : public Component {
public:
    /// Puts the tip back at the bone's end, so that resuming does not snap.
    void ResetParams();
    /// One step of the simulation, with the sum of the outside forces in world space.
    void UpdateSpring(Vec3 externalForce);

    SpringManager* Manager() const { return managerRef.Get(); }
    void SetManager(const Ref<SpringManager>& manager) { managerRef = manager; }
    float SpringLength() const { return springLength; }
    Vec3 CurrentTip() const { return currTipPos; }

    void Describe(Fields& fields) override;

    float radius = 0.3f;
    bool isUseEachBoneForceSettings = false;
    float stiffnessForce = 0.1f;
    float dragForce = 0.4f;
    Vec3 springForce{0, -0.0001f, 0};
    std::vector<Weak<SpringCollider>> colliders;
    bool isColliderTarget = false;
    float threshold = 0.01f;
    bool isAnimated = false;
    float floatingForce = 0;
    float floatingTime = 1;
    float floatingSinTheta = 0;
    float floatingRotPrev = 0;
    float windInfluence = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    Vec3Precise Tip() const;
    glm::dquat Floating(const glm::dquat& world);

    float springLength = 0;
    glm::dquat localRotation{1, 0, 0, 0};
    Vec3 currTipPos{0};
    Vec3 prevTipPos{0};
    Weak<SpringManager> managerRef;
    Weak<Bone> m_Bone;
};

} // namespace Verant::Pomlet
