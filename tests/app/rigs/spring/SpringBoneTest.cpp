/*
 * Checks how a bone swings under a pull, how colliders push its tip out, and how wind comes and
 * goes. The fixture builds one bone under a root that carries the manager, and the tests change
 * the public fields of these and run frames. A measurement starts from the same pose: the rotation
 * goes back to identity, ResetParams follows, and then a single frame runs. The wind test runs no
 * frames and moves the volume's time itself.
 */
#include "app/rigs/spring/SpringBone.h"
#include "app/rigs/spring/SpringManager.h"
#include "app/rigs/spring/WindVolume.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Bone.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

/// A bone of length 1 pointing along +x, pulled down hard so that one step visibly bends it.
class Springs : public EngineTest {
protected:
    Springs()
    {
        root = Node::Create("item");
        manager = root->Add<SpringManager>();
        const auto node = Node::Create("b_tail", root);
        node->Add<Bone>()->SetLength(1);
        bone = node->Add<SpringBone>();
        bone->springForce = {0, -0.05f, 0};
        // Without stiffness the pull alone sets the angle, so the tests can work it out from the
        // force and the length.
        bone->stiffnessForce = 0;
        manager->springBones.emplace_back(bone);
    }

    /// The bone's angle about z after one frame, in degrees.
    double AngleAfterOneFrame(float ratio)
    {
        manager->dynamicRatio = ratio;
        bone->GetNode().SetLocalRotation({1, 0, 0, 0});
        bone->ResetParams();
        Step();
        // The tip less the joint, both in the world, gives the bone's direction; a pull of 0.05 on
        // length 1 gives about -2.86 degrees.
        const Vec3 end = bone->GetNode().LocalToWorld({1, 0, 0}) - bone->GetNode().WorldPosition();
        return glm::degrees(std::atan2(end.y, end.x));
    }

    Ref<Node> root;
    Ref<SpringManager> manager;
    Ref<SpringBone> bone;
};

} // namespace

TEST_F(Springs, TheRatioBlendsTheAnimatedAndTheSimulatedPose)
{
    Step();
    EXPECT_EQ(bone->Manager(), manager.Get());
    EXPECT_FLOAT_EQ(bone->SpringLength(), 1);

    EXPECT_NEAR(AngleAfterOneFrame(0), 0, 1e-9) << "0 keeps the animated pose";
    const double full = AngleAfterOneFrame(1);
    EXPECT_NEAR(full, glm::degrees(std::atan2(-0.05, 1)), 0.01) << "the tip fell by the pull, at the bone's length";
    EXPECT_NEAR(AngleAfterOneFrame(0.5f), full / 2, 0.01);
    // 0.01 still counts as off, while 0.011 bends the bone by about 0.03 degrees.
    EXPECT_NEAR(AngleAfterOneFrame(0.01f), 0, 1e-9) << "not above the threshold";
    EXPECT_LT(AngleAfterOneFrame(0.011f), 0);
}

TEST_F(Springs, CollidersPushTheTipOutIgnoringDepthUntilOneIsGone)
{
    const auto place = [this](const char* name, Vec3 where, float radius) {
        const auto node = Node::Create(name, root);
        node->SetLocalPosition(where);
        const auto collider = node->Add<SpringCollider>();
        collider->radius = radius;
        return collider;
    };
    const auto far = place("far", {5, 0, 0}, 0.1f);
    const auto gone = place("gone", {5, 0, 0}, 0.1f);
    // The bone's radius of 0.1 and this one's 0.2 keep the tip 0.3 away in x and y. Fallen freely
    // it would be near (0.98, -0.196), about 0.11 away, so it must be pushed.
    const auto below = place("below", {1, -0.3f, 0.1f}, 0.2f);
    Step();
    bone->isColliderTarget = true;
    bone->radius = 0.1f;
    bone->springForce = {0, -0.2f, 0};
    const auto fall = [this](std::vector<Weak<SpringCollider>> colliders) {
        bone->colliders = std::move(colliders);
        bone->GetNode().SetLocalRotation({1, 0, 0, 0});
        bone->ResetParams();
        Step();
        return bone->CurrentTip();
    };

    // The list still names this collider, so the bone meets a dead reference before it reaches the
    // one below.
    gone->GetNode().DestroyImmediately();
    EXPECT_LT(fall({far, gone, below}).y, -0.19f) << "the colliders after a destroyed one are not tested";

    const Vec3 tip = fall({far, below});
    EXPECT_GE(std::hypot(tip.x - 1, tip.y + 0.3f), 0.3f - 1e-4) << "pushed out though 0.1 apart in depth";
    EXPECT_NEAR(glm::length(tip - bone->GetNode().WorldPosition()), 1, 1e-4) << "and kept at its length";
}

TEST_F(Springs, WindFadesOutOverAQuarterOfEachPauseAndBackInOverAQuarterPeriod)
{
    const auto wind = Node::Create("wind")->Add<WindVolume>();
    wind->GetNode().SetLocalEuler({0, 90, 0}); // Blowing along +x, in the plane of the rigs.
    wind->SetEnabled(false);
    EXPECT_EQ(wind->GetForceOnBone(*bone), Vec3(0)) << "weight 0 is off";

    wind->weight = 1;
    wind->strength = 10;
    wind->spinPeriod = 0;
    // A pause of 2 seconds fades out over its first 0.5. The period keeps its default, which the
    // steps below take as 1.5 seconds, so the fade back in lasts 0.375 and is halfway after
    // 0.1875.
    wind->periodIntervalAbs = 2;
    const auto strength = [&] { return glm::length(wind->GetForceOnBone(*bone)); };
    wind->Advance(0.1f);
    EXPECT_NEAR(strength(), 10, 1e-3) << "blowing";
    wind->Advance(1.4f);
    EXPECT_NEAR(strength(), 10, 1e-3) << "the pause has started";
    wind->Advance(0.25f);
    EXPECT_NEAR(strength(), 5, 1e-3);
    wind->Advance(0.25f);
    EXPECT_NEAR(strength(), 0, 1e-3);
    wind->Advance(1.5f);
    EXPECT_NEAR(strength(), 0, 1e-3) << "the pause ends";
    wind->Advance(0.1875f);
    EXPECT_NEAR(strength(), 5, 1e-3) << "halfway back in";
}

TEST_F(Springs, ForcesScaleWithTheFrameTime)
{
    Step();
    bone->dragForce = 0;
    const auto fall = [this](double seconds) {
        bone->GetNode().SetLocalRotation({1, 0, 0, 0});
        bone->ResetParams();
        FrameLoop::Step(seconds);
        // How far the tip has come in from x = 1: one less the cosine of the bend, about half the
        // bend's square.
        return 1 - bone->CurrentTip().x;
    };
    const double atSixty = fall(1.0 / 60);
    // Twice the pull bends it twice as far, which brings the tip in four times as much.
    EXPECT_NEAR(fall(1.0 / 30), 4 * atSixty, atSixty * 0.05);
}
