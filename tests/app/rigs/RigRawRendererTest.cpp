/*
 * Tests the base of the character views through a box whose bounds are plain numbers, so no avatar
 * has to be built. A shown node goes under the wrapper, which carries offset and scale, in front
 * of a camera that draws into the view's own texture.
 */
#include "app/rigs/view/RigRawRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

namespace {

/// A view of a character that is only a box.
struct BoxView final : RigRawRenderer {
    BoxView() : RigRawRenderer(5, {64, 64}, "Box") {}

    bool Show(const Ref<Node>& made, Vec2 offset) { return Present(made, offset); }
    void SetCharacterScale(float scale) override { Character()->SetLocalScale(scale); }
    Rect CharacterBounds() override
    {
        const float scale = Character()->LocalScale().x;
        return {0, 0, box.x * scale, box.y * scale};
    }
    void SetSpringBonesPaused(bool paused) override { pauses += paused ? "p" : "r"; }

    Vec2 box{1, 1};
    std::string pauses;
};

} // namespace

class RigRawRendererTest : public EngineTest {
protected:
    Ref<BoxView> view = Make<BoxView>();
};

TEST_F(RigRawRendererTest, StandsFarAwayAndReplacesTheCharacterOnceTheNewOneIsInPlace)
{
    const Vec3 camera = view->CameraNode()->WorldPosition();
    EXPECT_GE(camera.x, 10);
    EXPECT_LE(camera.y, 10010);
    EXPECT_EQ(view->RowCamera()->Target(), view->Texture());
    EXPECT_EQ(view->RowCamera()->BackgroundColor(), Color::Black());

    const auto first = Node::Create("first", view->CameraNode());
    ASSERT_TRUE(view->Show(first, {2, 3}));
    EXPECT_EQ(first->Parent(), view->Wrapper());
    EXPECT_EQ(view->Wrapper()->LocalPosition(), Vec3(2, 3, 1));
    EXPECT_EQ(first->LocalPosition(), Vec3(0));

    const auto second = Node::Create("second");
    view->Show(second, {0, 0});
    Step();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(view->Character(), second);

    view->Dispose();
    EXPECT_FALSE(view->Texture());
    const auto late = Node::Create("late");
    // Even a refused node belongs to the view: after Dispose, Show returns false and destroys what
    // it was given.
    EXPECT_FALSE(view->Show(late, {0, 0}));
    Step();
    EXPECT_TRUE(late->IsDestroyed());
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(RigRawRendererTest, ShrinksToFitButNeverAboveTheLimit)
{
    view->Show(Node::Create("box"), {0, 0});
    view->box = {100, 200};
    // The smaller ratio of room to box decides, capped at 0.45. For 100 by 200 the ratios are 3
    // and 1.5, so the cap holds; for 1000 by 2000 they are 0.3 and 0.15, and 0.15 is used.
    view->ShrinkToRect(300, 300);
    EXPECT_FLOAT_EQ(view->Wrapper()->LocalScale().x, 0.45f);
    view->box = {1000, 2000};
    view->ShrinkToRect(300, 300);
    EXPECT_FLOAT_EQ(view->Wrapper()->LocalScale().y, 0.15f);
}

TEST_F(RigRawRendererTest, MovesWithPausedSpringsAndReportsTheEndOfATween)
{
    view->Show(Node::Create("box"), {0, 0});
    view->SetPosition(3, Vec3(1, 2, 1));
    EXPECT_EQ(view->RowCamera()->Size(), 3);
    bool finished = false;
    view->TweenPosition(6, {0, 4, 1}, 0.5f, {this, [&] { finished = true; }});
    Advance(0.6);
    EXPECT_TRUE(finished);
    EXPECT_EQ(view->RowCamera()->Size(), 6);
    EXPECT_EQ(view->Wrapper()->LocalPosition(), Vec3(0, 4, 1));
    // One pause and one resume for the jump, and another pair for the tween; springs left paused
    // would end the string in p.
    EXPECT_EQ(view->pauses, "prpr");
}

} // namespace Verant::Pomlet
