#include "engine/render/KeptScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"
#include "support/Sketch.h"

#include <functional>

using namespace Engine;

namespace {

constexpr float Scale = 0.4f;

constexpr const char* Art = R"(<svg viewBox="-50 -50 100 100">
  <symbol id="square" viewBox="0 0 100 100"><rect width="100" height="100" fill="white"/></symbol>
  <symbol id="corner" viewBox="0 0 100 100">
    <rect width="100" height="100" fill="blue"/><circle cx="30" cy="30" r="25" fill="red" opacity="0.5"/>
  </symbol>
</svg>)";

class KeptScreenTest : public EngineTest {
protected:
    KeptScreenTest()
    {
        TestFiles().Add("Art.svg", Art);
        scene = LoadTemplate(R"(<Node>
            <Camera main="true" size="6.67" position="0 0 -5" nearPlane="-1" farPlane="11" backgroundColor="#BDE6F2"/>
            <SpriteRenderer name="ground" sprite="Art#corner" scale="5" sortingOrder="-10"/>
            <SpriteRenderer name="still" sprite="Art#square" position="-2 3" color="#FFCC00"/>
            <SpriteRenderer name="mover" sprite="Art#corner" position="1 -2" scale="0.7"/>
            <SpriteRenderer name="front" sprite="Art#square" position="1.2 -2" color="#00FF0080"/>
          </Node>)")
                    ->Instantiate();
        photo = Make<Texture>(Bitmap(4, 4, {255, 0, 0, 255}));
        // A dim over everything, a clipped panel and a picture, as the interface draws them.
        Node::Create("Interface")->Add<Sketch>([this](DrawList& list) {
            list.AddQuad({.tint = {0, 0, 0, 100}}, {0, 0, Screen::Width, Screen::Height});
            list.PushClip({100, 100, 300, 200});
            list.AddQuad({.tint = {255, 250, 240, 255}}, {50, 150, 400, 100});
            list.PopClip();
            list.AddQuad({.texture = photo.Get()}, {500, 1000, 120, 90});
            // Many small pieces, as of text, of which the first rows may change, then a veil and one more that may.
            for (int dot = 0; dot < 400; ++dot) {
                const Rgba8 tint = dot < 80 ? firstDots : Rgba8{40, 40, 40, 255};
                list.AddQuad({.tint = tint}, {100.0f + dot % 40 * 12, 1200.0f + dot / 40 * 12, 8, 8});
            }
            list.AddQuad({.tint = {255, 255, 255, 20}}, {0, 0, Screen::Width, Screen::Height});
            list.AddQuad({.tint = lastDot}, {20, 1300, 8, 8});
        });
    }

    Node& Named(std::string_view name) { return *scene->FindDescendant(name); }

    /// Draws the kept picture of the screen, and fails unless it is the picture of a whole draw.
    void ExpectLikeWholeDraw(std::string_view step)
    {
        const Vec2Int size(RoundToInt(Screen::Width * Scale), RoundToInt(Screen::Height * Scale));
        Bitmap kept = RenderSystem::Get().DrawKeptScreen(size).Read();
        kept.MakeOpaque();
        const Bitmap whole = Screen::Capture(Scale);
        ASSERT_EQ(kept.Width(), whole.Width());
        ASSERT_EQ(kept.Height(), whole.Height());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < kept.Pixels().size(); ++index)
            differing += kept.Pixels()[index] != whole.Pixels()[index];
        EXPECT_EQ(differing, 0u) << step;
    }

    static double Redrawn() { return RenderSystem::Get().Kept().RedrawnShare(); }

    Ref<Node> scene;
    Ref<Texture> photo;
    Rgba8 firstDots{40, 40, 40, 255};
    Rgba8 lastDot{40, 40, 40, 255};
};

} // namespace

TEST_F(KeptScreenTest, DrawsOnlyWhatChangedAndGivesTheWholeDrawsPicture)
{
    ExpectLikeWholeDraw("first frame");
    EXPECT_EQ(Redrawn(), 1);
    ExpectLikeWholeDraw("still frame");
    EXPECT_EQ(Redrawn(), 0);

    struct Change {
        std::string_view what;
        std::function<void()> make;
        bool drawsAll = false;
    };
    const Change changes[] = {
        {"a sprite moves under a translucent one", [&] { Named("mover").SetLocalPosition({1.1f, -1.95f, 0}); }},
        {"it moves again", [&] { Named("mover").SetLocalPosition({1.3f, -1.9f, 0}); }},
        {"it turns", [&] { Named("mover").SetLocalEuler({0, 0, 30}); }},
        {"changes far apart in a long frame",
         [&] {
             Named("mover").SetLocalPosition({1.5f, -1.9f, 0});
             lastDot = {255, 0, 0, 255};
         }},
        {"a long run of changes in a long frame",
         [&] {
             firstDots = {0, 0, 255, 255};
             lastDot = {0, 255, 0, 255};
         }},
        {"a still one changes colour",
         [&] { Named("still").Get<SpriteRenderer>()->SetColor(Color::FromRgb(0x3366FF)); }},
        {"the mover goes", [&] { Named("mover").SetActive(false); }},
        {"a picture's pixels change", [&] { photo->SetPixels(Bitmap(4, 4, {0, 128, 0, 255})); }},
        {"it comes back elsewhere",
         [&] {
             Named("mover").SetActive(true);
             Named("mover").SetLocalPosition({-1, -3.5f, 0});
         }},
        {"the background changes", [&] { Camera::Main()->SetBackgroundColor(Color::FromRgb(0x223344)); }, true},
    };
    for (const Change& change : changes) {
        change.make();
        ExpectLikeWholeDraw(change.what);
        if (change.drawsAll) {
            EXPECT_EQ(Redrawn(), 1) << change.what;
        } else {
            EXPECT_GT(Redrawn(), 0) << change.what;
            EXPECT_LT(Redrawn(), 0.3) << change.what;
        }
    }

    RenderSystem::Get().Kept().Forget();
    ExpectLikeWholeDraw("after the picture was lost");
    EXPECT_EQ(Redrawn(), 1);
}
