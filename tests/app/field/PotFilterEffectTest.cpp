/*
 * Puts filters built from in-memory templates into the scene and reads back which material the
 * effect on the main camera's node then holds. The fixture has the camera and the effect ready
 * before a test creates its first filter. A test then steps the engine, switches filters off and
 * on, and compares the material.
 */
#include "support/EngineTest.h"

#include "app/field/PotFilterEffect.h"
#include "engine/assets/FolderSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

using namespace Verant::Pomlet;

namespace {

class PotFilterEffectTest : public Engine::EngineTest {
protected:
    PotFilterEffectTest() { camera->SetMain(true); }

    Ref<Node> Filter(std::string_view xml)
    {
        // A new source per call lets several filters share the name "filter".
        const auto source = Make<MemorySource>();
        source->Add("filter.xml", std::string(xml));
        return source->Load<Engine::Template>("filter")->Instantiate();
    }

    Ref<Camera> camera = Node::Create("camera")->Add<Camera>();
    Ref<PotFilterEffect> effect = camera->GetNode().Add<PotFilterEffect>();
};

} // namespace

TEST_F(PotFilterEffectTest, TheLastFilterShownHoldsThePicture)
{
    const auto grey = Filter(R"(<GrayscaleFilter shader="Image/Grayscale" offset="0.2"/>)");
    Step();
    ASSERT_TRUE(effect->GetMaterial());
    EXPECT_FLOAT_EQ(effect->GetMaterial()->GetFloat("_Offset"), 0.2f);

    const auto pixels = Filter(R"(<PixelateFilter shader="Image/Pixelate" pixelSize="6"/>)");
    Step();
    const auto pixelMaterial = effect->GetMaterial();
    EXPECT_EQ(pixelMaterial->GetInt("_PixelSize"), 6);
    EXPECT_EQ(pixelMaterial->GetInt("_Mode"), 1);

    // Hiding the earlier filter leaves the later one's material in place; showing it again brings it back.
    grey->SetActive(false);
    EXPECT_EQ(effect->GetMaterial(), pixelMaterial);
    grey->SetActive(true);
    EXPECT_EQ(effect->GetMaterial()->ShaderName(), "Image/Grayscale");
    grey->SetActive(false);
    // The filter just hidden held the picture, and the effect does not fall back to the pixelate
    // filter, though that one is still active.
    EXPECT_FALSE(effect->GetMaterial());

    Filter("<NoneFilter/>");
    // Off and on again makes the pixelate filter the last one shown, so it wins over the
    // NoneFilter created before.
    pixels->SetActive(false);
    pixels->SetActive(true);
    Step();
    EXPECT_TRUE(effect->GetMaterial());
    Filter("<NoneFilter/>");
    Step();
    EXPECT_FALSE(effect->GetMaterial());
}

TEST_F(PotFilterEffectTest, FiltersChangeNothingWithoutAnEffect)
{
    effect->GetNode().Destroy();
    Step();
    const auto grey = Filter(R"(<PixelateFilter shader="Image/Pixelate" BlurMode="true"/>)");
    // Nothing is compared here: the test passes if showing and hiding a filter gets through with
    // no effect in the scene.
    Step();
    grey->SetActive(false);
}
