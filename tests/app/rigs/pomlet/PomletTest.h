#pragma once

#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

/// Creatures made from the packed bundles, in front of a camera that shows 3 by 3 units around (0, 1.1) at 100
/// pixels a unit.
class PomletTest : public Engine::EngineTest {
protected:
    static constexpr int Side = 300;
    static constexpr float Middle = 1.1f;
    static constexpr std::string_view Species[] = {"001-m-000", "002-m-000", "003-m-000", "004-m-000", "005-m-000"};

    PomletTest()
    {
        PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr);
        camera->GetNode().SetLocalPosition({0, Middle, -5});
        camera->SetSize(Side / 200.0f);
        camera->SetPlanes(-1, 10);
        camera->SetBackgroundColor(Color::White());
        camera->SetTarget(target);
    }

    void TearDown() override
    {
        PomletCreator::Clear();
        PomletCreator::SetManager(nullptr, nullptr);
        EngineTest::TearDown();
    }

    Ref<Pomlet> Create(std::string_view species)
    {
        const Ref<Pomlet> rig = Await(PomletCreator::CreateAsyncPath(std::string(species), nullptr));
        EXPECT_TRUE(rig) << species;
        return rig;
    }

    /// The colour at a place of the world, after one more frame.
    Rgba8 At(float x, float y)
    {
        Step();
        Bitmap picture = target->Read();
        picture.MakeOpaque();
        return picture.At(FloorToInt(x * 100 + Side / 2.0f), FloorToInt((Middle - y) * 100 + Side / 2.0f));
    }

    Ref<RenderTexture> target = Make<RenderTexture>(Side, Side);
    Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
};

} // namespace Verant::Pomlet
