/*
 * Exercises helpers for animators, nodes and images on small scenes built in code or from inline
 * templates. The animation checks log callbacks while time is advanced, and the others compare
 * transforms directly.
 */
#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/extensions/FixAspectExtensions.h"
#include "app/core/extensions/TransformExtension.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

using ExtensionsTest = EngineTest;

TEST_F(ExtensionsTest, AnEndActionRunsOnceAtTheEndOfEachPlayAndNeverAfterDestruction)
{
    // The clip ends within 1 second but not within 0.2. The second play is therefore cut short by
    // switching the node off, which counts as its end (e), while destroying the node during the
    // third adds none.
    const auto animator = LoadTemplate(R"(<Node states="Idle; Open: Clips/Pop"/>)")->Instantiate<Animator>();
    std::string calls;
    const auto play = [&] {
        AnimatorExtension::Play(animator, "Open", 0, {this, [&] { calls += "n"; }}, {this, [&] { calls += "e"; }});
    };
    play();
    Advance(1);
    play();
    Advance(0.2);
    EXPECT_EQ(calls, "nen");
    animator->SetActive(false);
    Step();
    EXPECT_EQ(calls, "nene");
    animator->SetActive(true);
    play();
    Step(2);
    animator->GetNode().Destroy();
    Advance(1);
    EXPECT_EQ(calls, "nenen");
}

TEST_F(ExtensionsTest, TheEndPropertyPublishesChanges)
{
    const auto animator = LoadTemplate(R"(<Node animation="Clips/Pop"/>)")->Instantiate<Animator>();
    std::vector<bool> reports;
    // Reports come on changes only: a whole second of frames gives a single true.
    AnimatorExtension::GetIsEndReactiveProperty(animator).Subscribe(this,
                                                                    [&](bool isEnd) { reports.push_back(isEnd); });
    Advance(1);
    animator->Play("Pop");
    Step();
    EXPECT_THAT(reports, testing::ElementsAre(false, true, false));
}

TEST_F(ExtensionsTest, SearchesFlipsAndScalesNodes)
{
    const Ref<Node> root = Node::Create("root");
    const Ref<Node> outer = Node::Create("b_hat_base", root);
    const Ref<Node> inner = Node::Create("b_hat", outer);
    // With true, b_hat_base passes for b_hat and is met first; with false the name must be equal.
    EXPECT_EQ(TransformExtension::GetChildByNameRecursively(*root, "b_hat", true), outer);
    EXPECT_EQ(TransformExtension::GetChildByNameRecursively(*root, "b_hat", false), inner);

    outer->SetLocalScale({0, 2, 1});
    // The wanted scale is divided by the parent's, so y becomes 3 / 2 = 1.5. The parent's x is 0
    // and cannot divide, so 3 is used unchanged.
    TransformExtension::SetLossyScale(*inner, Vec3(3));
    EXPECT_EQ(inner->LocalScale(), Vec3(3, 1.5f, 3));

    // Half a turn about y mirrors x and z; the negated z scale undoes the latter, leaving a mirror
    // image in x alone.
    TransformExtension::FlipX2D(*inner, true);
    EXPECT_EQ(inner->LocalEuler().y, 180);
    EXPECT_EQ(inner->LocalScale().z, -3);
    TransformExtension::FlipX2D(*inner, false);
    EXPECT_EQ(inner->LocalEuler().y, 0);
    EXPECT_EQ(inner->LocalScale().z, 3);
}

TEST_F(ExtensionsTest, FixAspectFitsAStretchedImage)
{
    const auto frame = RectTransform::Create("frame", nullptr);
    frame->SetSize(Vec2(100));
    const auto image = Node::Create("image", frame->GetNode())->Add<RawImage>();
    image->Rectangle().SetAnchors(Vec2(0), Vec2(1));
    image->SetTexture(Make<Texture>(Bitmap(200, 100)));
    // The width of 100 stays and the height follows the picture: 100 * 100 / 200 = 50.
    FixAspectExtensions::FixAspect(*image);
    EXPECT_EQ(image->Rectangle().Size(), Vec2(100, 50));
}

} // namespace Verant::Pomlet
