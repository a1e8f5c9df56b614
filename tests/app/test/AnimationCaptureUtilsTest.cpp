/*
 * Checks the tools that record animations as pictures: the names of the files, the repair of a
 * picture's transparency, and the changes made to the clock and to shadow materials while
 * recording. The first two are plain functions on values. The others alter state outside the tool,
 * namely the global frame rates and materials shared between objects, so those tests look above
 * all at whether everything is given back afterwards.
 */
#include "support/EngineTest.h"

#include "app/test/AnimationCaptureUtils.h"
#include "app/test/ThumbnailEditor.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

TEST(AnimationCaptureUtilsStem, TheNameLosesEveryCloneMarkAndOnlyAnAnimationCaptureNamesItsAnimation)
{
    const DateTime at(2024, 1, 31, 23, 59, 58);
    const struct {
        std::string_view name;
        std::string_view animation;
        std::string_view stem;
    } cases[] = {
        {"001-m-000(Clone)", "Idle", "001-m-000_Idle_20240131235958"},
        {"(Clone)root(Clone)(Clone)", "", "root_20240131235958"},
        {"Diz", "Pom5", "Diz_Pom5_20240131235958"},
    };
    // The stem is the name without its marks, the animation if there is one, and the time as year
    // to second, joined by underscores. In the second row three marks go, and the empty animation
    // leaves no doubled underscore.
    for (const auto& [name, animation, stem] : cases)
        EXPECT_EQ(AnimationCaptureUtils::Stem(name, animation, at), stem) << name;
    const Files::Path path = AnimationCaptureUtils::FramePath("root_20240131235958", 11);
    EXPECT_EQ(path.filename(), "root_20240131235958_11.png");
    EXPECT_EQ(path.parent_path().filename(), "ScreenShots");
}

TEST(ThumbnailEditorAlpha, TheStoredTransparencyBecomesOpacityAndTheColoursAreStraightened)
{
    Bitmap picture(3, 1);
    const auto pixels = picture.Pixels();
    pixels[0] = {10, 20, 30, 255}; // wholly transparent: its colours stay
    pixels[1] = {200, 100, 50, 0}; // wholly covered
    pixels[2] = {64, 32, 0, 128};  // half covered, its colour multiplied by a half
    ThumbnailEditor::RevTextureAlpha(picture);
    EXPECT_EQ(picture.At(0, 0), (Rgba8{10, 20, 30, 0}));
    EXPECT_EQ(picture.At(1, 0), (Rgba8{200, 100, 50, 255}));
    // Opacity is 255 - 128 = 127, and the colours are divided by it: 64 * 255 / 127 is 128.5,
    // stored as 129, and 32 * 255 / 127 is 64.25, stored as 64.
    EXPECT_EQ(picture.At(2, 0), (Rgba8{129, 64, 0, 127}));
}

class AnimationCaptureUtilsTest : public EngineTest {
protected:
    Ref<AnimationCaptureUtils> utils = Make<AnimationCaptureUtils>();
};

TEST_F(AnimationCaptureUtilsTest, ACaptureStepsTheClockByWholeFramesAndGivesTheRatesBack)
{
    // Neither 30 nor 60, so the rate found at the end can only be the one from before the capture.
    Time::SetTargetFrameRate(45);
    utils->SetIs60FPS(false);
    utils->StartCapture();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Time::Advance(0.5); // a slow frame, while a picture is written
    // The half second that really passed is ignored: during a capture each frame lasts 1/30, and
    // the time scale still applies, so half speed gives 1/60 below.
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 30);
    Time::SetScale(0.5f);
    Time::Advance(0.01);
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 60);
    Time::SetScale(1);

    utils->SetIs60FPS(true);
    // If this start saved the current rate again, it would save the capture's own 30, and
    // EndCapture could no longer restore 45.
    utils->StartCapture(); // a second start keeps what the first found
    utils->EndCapture();
    EXPECT_EQ(Time::TargetFrameRate(), 45);
    EXPECT_EQ(Time::CaptureFrameRate(), 0);
    Time::Advance(0.5);
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 3) << "real time again, up to a third of a second";
}

TEST_F(AnimationCaptureUtilsTest, TheShadowSwapComesBackWholeAlsoWhenItsObjectIsGone)
{
    // One material for two meshes under different roots, so a shader swapped through one root
    // shows on the other as well.
    const auto shared = Make<Material>("Sprites/Multiply");
    const Ref<Node> rig = Node::Create("rig");
    const Ref<SpriteMesh> shadow = Node::Create("m_SDW", rig)->Add<SpriteMesh>();
    const Ref<SpriteMesh> body = Node::Create("m_body", rig)->Add<SpriteMesh>();
    shadow->SetMaterial(shared);
    const Ref<Node> other = Node::Create("other");
    const Ref<SpriteMesh> sharing = Node::Create("m_SDW", other)->Add<SpriteMesh>();
    sharing->SetMaterial(shared);

    utils->SetIsShadow(false);
    utils->SetRTShader(*rig, false);
    EXPECT_EQ(shared->ShaderName(), "Sprites/MultiplyRT");
    // Only the mesh named m_SDW is switched off; m_body, under the same root, stays on.
    EXPECT_FALSE(shadow->IsEnabled());
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_EQ(sharing->GetMaterial()->ShaderName(), "Sprites/MultiplyRT") << "the material is shared";

    // The object whose shader was swapped is gone before the swap is undone. The material lives on
    // through the other mesh and must still get its first shader back, though the call now names
    // another root.
    rig->Destroy();
    Step();
    utils->SetRTShader(*other, true);
    EXPECT_EQ(shared->ShaderName(), "Sprites/Multiply");
    EXPECT_TRUE(sharing->IsEnabled());
}

TEST_F(AnimationCaptureUtilsTest, TheOptionsPanelAndTheEffectStepsWithoutAnEffectDoNothingHarmful)
{
    utils->SetAnimBlendTime(0.7f);
    // No effect was set beforehand, so stepping must leave the time scale at 1 and the frame
    // number at 0.
    utils->OnFrameNext();
    utils->OnFrameEnd();
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_EQ(utils->AnimationFrameNo(), 0);
}

} // namespace Verant::Pomlet
