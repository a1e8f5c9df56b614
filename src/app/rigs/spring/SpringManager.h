#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Verant::Pomlet {

class ForceProvider;
class SpringBone;

/// Runs the spring bones of one worn item or rig once a frame, after the animation, and holds how far the simulated
/// pose replaces the animated one. Rigs pause it (ratio 0) around sudden pose changes, and resume it with a reset.
///
///     <Node name="hat"><With.SpringManager springBones="#ribbonL #ribbonR"/> …
class SpringManager final : public Component {
public:
    /// Resets every bone that still exists.
    void ResetBoneParams();

    /// The parameter curves are carried with the asset; nothing reads them.
    void UpdateParameters() {}

    void Describe(Fields& fields) override;

    /// From the animated pose (0, which also stops the simulation) to the simulated pose (1).
    float dynamicRatio = 1;
    std::vector<Weak<SpringBone>> springBones;
    float stiffnessForce = 0;
    float dragForce = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;

    std::vector<Weak<ForceProvider>> forceProviders;
};

} // namespace Verant::Pomlet
