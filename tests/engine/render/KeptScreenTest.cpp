#include "engine/render/KeptScreen.h"
#include "engine/assets/FolderSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/Sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

constexpr float Scale = 0.4f;

constexpr const char* Art = R"(<svg viewBox="-50 -50 100 100">
  <symbol id="square" viewBox="0 0 100 100"><rect width="100" height="100" fill="white"/></symbol>
  <symbol id="corner" viewBox="0 0 100 100">
    <rect width="100" height="100" fill="blue"/><circle cx="30" cy="30" r="25" fill="red" opacity="0.5"/>
  </symbol>
  <symbol id="dot" viewBox="0 0 100 100"><circle cx="50" cy="50" r="50" fill="purple"/></symbol>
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
            <SpriteRenderer name="hidden" sprite="Art#corner" position="-1.5 -4.7" scale="0.3"/>
            <SpriteRenderer name="round" sprite="Art#dot" position="-2 1" scale="0.6" sortingOrder="5"/>
            <SpriteRenderer name="behind" sprite="Art#square" position="-2.18 0.82" scale="0.2" color="#FF0000"/>
            <SpriteRenderer name="underFan" sprite="Art#corner" position="2.25 -0.67" scale="0.2"/>
            <SpriteRenderer name="underPane" sprite="Art#square" position="1.65 -3.45" scale="0.25" color="#FF00FF"/>
            <SpriteRenderer name="underEdge" sprite="Art#dot" position="3.2 1.1" scale="0.3"/>
            <Node name="meshed" position="1.6 3.2" scale="1.4">
              <Bone name="spine" length="0.25"><Bone name="neck" position="0.25 0" length="0.25"/></Bone>
              <SpriteMesh sprite="Art#dot" bones="#spine #neck" cells="8"/>
            </Node>
          </Node>)")
                    ->Instantiate();
        photo = Make<Texture>(Bitmap(4, 4, {255, 0, 0, 255}));
        Bitmap pane(4, 4, {90, 60, 30, 255});
        pane.At(0, 3) = {0, 0, 0, 0};
        framed = Make<Texture>(std::move(pane));
        Bitmap softEdged(16, 16, {30, 90, 60, 255});
        for (int y = 0; y < 16; ++y)
            softEdged.At(15, y) = {15, 45, 30, 128};
        edged = Make<Texture>(std::move(softEdged));
        // A dim over everything, a clipped panel and a picture, as the interface draws them.
        interface = Node::Create("Interface");
        interface->Add<Sketch>([this](DrawList& list) {
            list.AddQuad({.tint = {0, 0, 0, 100}}, {0, 0, Screen::Width, Screen::Height});
            list.PushClip({100, 100, 300, 200});
            list.AddQuad({.tint = {255, 250, 240, 255}}, {50, 150, 400, 100});
            list.PopClip();
            list.AddQuad({.tint = badge}, {150, 170, 20, 20});
            // A picture beside it.
            list.AddQuad({.texture = photo.Get()}, {besideBadge, 170, 20, 20});
            // A picture with a hole in its corner, over the ground.
            list.AddQuad({.texture = framed.Get()}, {520, 300, 160, 160});
            // An opaque picture whose soft right edge lies beyond the screen's.
            list.AddQuad({.texture = edged.Get()}, {640, 700, 160, 160});
            // A round shape of many segments, a fan of triangles as the interface draws its panels with their
            // shadows.
            constexpr int Segments = 256;
            std::array<Vertex, Segments> corners{};
            std::array<VertexIndex, 3 * (Segments - 2)> fan{};
            for (int corner = 0; corner < Segments; ++corner) {
                const float angle = static_cast<float>(corner) * 2 * std::numbers::pi_v<float> / Segments;
                corners[corner] = {.position = Vec2(600, 600) + 60.0f * Vec2(std::cos(angle), std::sin(angle)),
                                   .color = {250, 240, 200, 255}};
            }
            for (int triangle = 0; triangle < Segments - 2; ++triangle) {
                fan[3 * triangle + 1] = static_cast<VertexIndex>(triangle + 1);
                fan[3 * triangle + 2] = static_cast<VertexIndex>(triangle + 2);
            }
            list.Add({}, corners, fan);
            list.AddQuad({.texture = photo.Get()}, {500, 1000, 120, 90});
            // Many small pieces, as of text, of which the first rows may change, then a veil and one more that may.
            for (int dot = 0; dot < 400; ++dot) {
                const Rgba8 tint = dot < 80 ? firstDots : Rgba8{40, 40, 40, 255};
                const int column = dot % 40;
                const int row = dot / 40;
                list.AddQuad({.tint = tint}, {100.0f + column * 12, 1200.0f + row * 12, 8, 8});
            }
            // A crowd: pieces that overlap others of their group but not the piece before them, in four groups
            // apart, as the figures of a full room stand.
            for (int member = 0; member < 160; ++member) {
                const Rgba8 tint = member % 2 ? crowd : Rgba8{90, 40, 120, 255};
                const int rank = member / 4;
                const auto step = static_cast<float>(rank);
                list.AddQuad({.tint = tint}, {40.0f + member % 4 * 170 + step * 3, 520.0f + step * 2, 24, 24});
            }
            list.AddQuad({.tint = {255, 255, 255, 20}}, {0, 0, Screen::Width, Screen::Height});
            list.AddQuad({.tint = lastDot}, {20, 1300, 8, 8});
        });
    }

    Node& Named(std::string_view name) { return *scene->FindDescendant(name); }

    static Vec2Int Size() { return {RoundToInt(Screen::Width * Scale), RoundToInt(Screen::Height * Scale)}; }

    /// Draws the kept picture of the screen, and fails unless it is the picture of a whole draw.
    void ExpectLikeWholeDraw(std::string_view step)
    {
        ExpectLikeWholeDraw(RenderSystem::Get().DrawKeptScreen(Size()).Read(), step);
    }

    static void ExpectLikeWholeDraw(Bitmap kept, std::string_view step)
    {
        kept.MakeOpaque();
        const Bitmap whole = Screen::Capture(Scale);
        ASSERT_EQ(kept.Width(), whole.Width());
        ASSERT_EQ(kept.Height(), whole.Height());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < kept.Pixels().size(); ++index)
            differing += kept.Pixels()[index] != whole.Pixels()[index];
        EXPECT_EQ(differing, 0u) << step;
    }

    /// A window of the screen's size that our frames are drawn onto, and that another program may draw on too.
    struct Window {
        GlTexture buffer{Size().x, Size().y, 1};
        std::uint64_t framesShown = 0;

        /// Draws a frame of ours onto the window, kept from `age` frames before, and fails unless it shows what a
        /// whole draw does.
        void Ours(int age, std::string_view step)
        {
            RenderSystem::Get().DrawInto(buffer.Surface(), Size(), age, framesShown);
            RenderSystem::Get().ShownAs(++framesShown);
            ExpectLikeWholeDraw(buffer.Read(), step);
        }

        /// Another program's frame, which leaves nothing of ours.
        void Foreign()
        {
            GlDevice::Get().Clear(buffer.Surface(), Color::FromRgb(0xFF00FF));
            ++framesShown;
        }
    };

    static double Redrawn() { return RenderSystem::Get().Kept().RedrawnShare(); }

    struct Change {
        std::string_view what;
        std::function<void()> make;
        /// Whether it may draw much of the screen again, as new pictures on an atlas page do: their page's pixels
        /// change wherever it is shown.
        bool drawsMuch = false;
    };

    /// Makes each change in turn: the next frame must be a whole draw's picture, drawn again only around what
    /// changed, and the still frames after it must draw nothing.
    void ExpectEachRedrawnWhereItShows(std::span<const Change> changes)
    {
        for (const Change& change : changes) {
            change.make();
            ExpectLikeWholeDraw(change.what);
            EXPECT_GT(Redrawn(), 0) << change.what;
            if (!change.drawsMuch)
                EXPECT_LT(Redrawn(), 0.3) << change.what;
            // Still once it is recorded again, and once what was kept of that is taken again.
            for (const char* still : {", then still", ", then still again"}) {
                ExpectLikeWholeDraw(std::string(change.what) + still);
                EXPECT_EQ(Redrawn(), 0) << change.what << still;
            }
        }
    }

    Ref<Node> scene;
    Ref<Node> interface;
    Ref<Texture> photo;
    Ref<Texture> framed;
    Ref<Texture> edged;
    Rgba8 badge{0, 120, 0, 255};
    /// Where the picture beside the badge begins: its left edge on the edge of a pixel just outside the badge's.
    float besideBadge = 172.5f;
    Rgba8 firstDots{40, 40, 40, 255};
    Rgba8 lastDot{40, 40, 40, 255};
    Rgba8 crowd{200, 160, 40, 255};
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
        {"half a crowd changes at once", [&] { crowd = {40, 160, 200, 255}; }},
        {"a still one changes colour",
         [&] { Named("still").Get<SpriteRenderer>()->SetColor(Color::FromRgb(0x3366FF)); }},
        {"the mover goes", [&] { Named("mover").SetActive(false); }},
        // As many pieces as before, those between the two a place off.
        {"it comes back as one drawn later goes",
         [&] {
             Named("mover").SetActive(true);
             Named("round").SetActive(false);
         }},
        {"that one comes back as the mover goes",
         [&] {
             Named("round").SetActive(true);
             Named("mover").SetActive(false);
         }},
        {"a sprite moves under the transparent corner of a round one",
         [&] { Named("behind").SetLocalPosition({-2.16f, 0.84f, 0}); }},
        {"something over an opaque panel changes", [&] { badge = {200, 0, 200, 255}; }},
        {"a sprite moves under the hole of a picture", [&] { Named("underPane").SetLocalPosition({1.7f, -3.4f, 0}); }},
        {"a picture's pixels change", [&] { photo->SetPixels(Bitmap(4, 4, {0, 128, 0, 255})); }},
        {"a mesh with clear cells moves over others", [&] { Named("meshed").SetLocalPosition({1.65f, 3.1f, 0}); }},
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
        EXPECT_TRUE(std::ranges::all_of(RenderSystem::Get().Kept().Damage(), [](const PixelBox& box) {
            return box.Area() > 0;
        })) << change.what;
        if (change.drawsAll) {
            EXPECT_EQ(Redrawn(), 1) << change.what;
        } else {
            EXPECT_GT(Redrawn(), 0) << change.what;
            EXPECT_LT(Redrawn(), 0.3) << change.what;
        }
    }

    // What moves wholly under an opaque panel or shape that stays changes no pixel.
    Named("hidden").SetLocalPosition({-1.45f, -4.65f, 0});
    ExpectLikeWholeDraw("a sprite moves under an opaque panel");
    EXPECT_EQ(Redrawn(), 0);
    Named("underFan").SetLocalPosition({2.3f, -0.6f, 0});
    ExpectLikeWholeDraw("a sprite moves under an opaque round shape of many segments");
    EXPECT_EQ(Redrawn(), 0);
    Named("underEdge").SetLocalPosition({3.25f, 1.15f, 0});
    ExpectLikeWholeDraw("a sprite moves under an opaque picture whose soft edge lies beyond the screen");
    EXPECT_EQ(Redrawn(), 0);

    RenderSystem::Get().Kept().Forget();
    ExpectLikeWholeDraw("after the picture was lost");
    EXPECT_EQ(Redrawn(), 1);
}

TEST_F(KeptScreenTest, WhatComesNearThePixelsThatChangedWithoutCoveringAnyIsNotDrawnAgain)
{
    // The badge and the veil over everything: not the panel, which the opaque badge hides where it changed, nor the
    // picture beside it, whether its bounds reach the badge's pixels but it covers no pixel's centre among them, or it
    // covers the very next pixels.
    const std::array<std::pair<float, Rgba8>, 2> cases{{{172.5f, {200, 0, 200, 255}}, {170, {0, 0, 200, 255}}}};
    for (const auto& [beside, colour] : cases) {
        besideBadge = beside;
        ExpectLikeWholeDraw("the picture beside the badge moves");
        badge = colour;
        ExpectLikeWholeDraw("the badge changes");
        EXPECT_EQ(RenderSystem::Get().Kept().RunsDrawn(), 2u) << "beside at " << beside;
    }
}

TEST_F(KeptScreenTest, PlainPiecesAndAGlyphOfOneCallDrawAgainAsInAWholeDraw)
{
    // The distance field of a shape that fills the left half, with a spread of 8.
    std::vector<std::uint8_t> distances;
    distances.reserve(16 * 16);
    for (int index = 0; index < 16 * 16; ++index)
        distances.push_back(static_cast<std::uint8_t>(248 - index % 16 * 16));
    const auto glyph = Sprite::FromBitmap(Bitmap::FromAlpha(16, 16, distances));
    // Far apart, so that each changes a box of its own: a plain piece, the glyph, then a plain piece again.
    Rgba8 before{40, 40, 40, 255};
    Rgba8 shape{200, 0, 0, 255};
    Rgba8 after{40, 40, 40, 255};
    Node::Create("Glyphs")->Add<Sketch>([&](DrawList& list) {
        list.AddQuad({.tint = before}, {40, 300, 60, 60});
        list.AddQuad({.sprite = glyph.Get(), .tint = shape}, {300, 520, 160, 160}, {.edge = 128});
        list.AddQuad({.tint = after}, {640, 820, 60, 60});
    });
    ExpectLikeWholeDraw("the glyph appears");
    const Change changes[] = {
        {"a plain piece changes", [&] { before = {0, 0, 200, 255}; }},
        {"the glyph changes", [&] { shape = {0, 160, 0, 255}; }},
        {"all three change",
         [&] {
             before = {200, 200, 0, 255};
             shape = {0, 0, 0, 255};
             after = {0, 200, 200, 255};
         }},
    };
    ExpectEachRedrawnWhereItShows(changes);
}

TEST_F(KeptScreenTest, DrawsOntoABufferThatKeptItsPixelsOnlyWhatChangedSince)
{
    // A window with one, two or three back buffers in turn, each of which keeps what it last showed, with the screen
    // in the middle of it, and frames that another program shows in the same window.
    struct Chain {
        std::string_view what;
        std::size_t buffers;
        int foreignFrameAt = -1;
        /// A window that never tells what its buffers hold, so that each frame gets a copy of the picture.
        bool ageUnknown = false;
    };
    const Chain chains[] = {
        {"a single buffer", 1},
        {"two in turn", 2},
        {"three in turn", 3},
        {"one that another program drew on", 1, 2},
        {"two of which another program drew on one", 2, 3},
        {"buffers of unknown age", 2, 5, true},
    };
    const Vec2Int windowSize = Size() + Vec2Int(6, 4);
    const GlSurface within{0, 3, 2, Size().x, Size().y};
    std::uint64_t framesShown = 0;
    for (const Chain& chain : chains) {
        RenderSystem::Get().Kept().Forget();
        std::vector<std::unique_ptr<GlTexture>> buffers;
        buffers.reserve(chain.buffers);
        std::vector<std::uint64_t> shownAs(chain.buffers, 0);
        for (std::size_t index = 0; index < chain.buffers; ++index)
            buffers.push_back(std::make_unique<GlTexture>(windowSize.x, windowSize.y, 1));
        for (int frame = 0; frame < 8; ++frame) {
            Named("mover").SetLocalPosition({1.0f + 0.15f * frame, -2 + 0.1f * frame, 0});
            if (frame == 4)
                Named("still").Get<SpriteRenderer>()->SetColor(Color::FromRgb(0x3366FF + frame));
            const std::size_t next = framesShown % chain.buffers;
            GlTexture& buffer = *buffers[next];
            if (frame == chain.foreignFrameAt) {
                GlDevice::Get().Clear(buffer.Surface(), Color::FromRgb(0xFF00FF));
                shownAs[next] = ++framesShown;
                continue;
            }
            const int age =
                shownAs[next] == 0 || chain.ageUnknown ? 0 : static_cast<int>(framesShown + 1 - shownAs[next]);
            GlSurface area = within;
            area.framebuffer = buffer.Surface().framebuffer;
            RenderSystem::Get().DrawInto(area, windowSize, age, framesShown);
            const double redrawn = Redrawn();
            shownAs[next] = ++framesShown;
            RenderSystem::Get().ShownAs(framesShown);

            const std::string step = std::string(chain.what) + ", frame " + std::to_string(frame);
            // Once each buffer holds a frame of ours, only what changed since is drawn on it.
            if (!chain.ageUnknown && frame >= static_cast<int>(chain.buffers) + 1 &&
                frame != chain.foreignFrameAt + 1 && frame != chain.foreignFrameAt + static_cast<int>(chain.buffers))
                EXPECT_LT(redrawn, 0.3) << step;
            const Bitmap shown = buffer.Read();
            Bitmap screen(Size().x, Size().y);
            for (int y = 0; y < Size().y; ++y) {
                for (int x = 0; x < Size().x; ++x)
                    screen.At(x, y) = shown.At(x + within.x, y + windowSize.y - Size().y - within.y);
            }
            ExpectLikeWholeDraw(std::move(screen), step);
        }
    }
}

TEST_F(KeptScreenTest, AWindowThatKeepsLosingOurFramesIsGivenWhatThePictureLackedOnlyOnce)
{
    // A row of pictures of two kinds in turn, each a call of its own, that moves once while the window keeps our
    // frames; then another program draws in the window before each of ours, so that each gets a copy.
    float shift = 0;
    Node::Create("Row")->Add<Sketch>([&](DrawList& list) {
        for (int picture = 0; picture < 40; ++picture)
            list.AddQuad({.texture = picture % 2 ? photo.Get() : framed.Get()},
                         {40.0f + picture * 16 + shift, 60, 12, 12});
    });
    Window window;
    RenderSystem::Get().Kept().Forget();
    const auto ours = [&](int age, std::string_view step) { window.Ours(age, step); };
    const auto foreign = [&] { window.Foreign(); };
    ours(0, "the first frame");
    shift = 3;
    ours(1, "the row moved");
    foreign();
    ours(1, "a copy that lacks the row");
    foreign();
    ours(1, "a copy after it");
    EXPECT_EQ(RenderSystem::Get().Kept().RunsDrawn(), 0u) << "what the picture lacked is drawn once, not again";
}

TEST_F(KeptScreenTest, WhatThePictureLacksIsDrawnOverCopiesOnceOrTwiceAtMostAsItIsMuchOrLittle)
{
    // Faint layers over the whole screen, each a call of its own, under a see-through spot in one corner or in two far
    // apart: a change of the spots draws every layer once in each corner's box. Then another program draws in the
    // window before each of three frames of ours, so that each gets a copy of the picture.
    struct Case {
        std::size_t corners;
        /// The copy that no longer draws what the picture lacked: that much in more than one box is drawn once, and
        /// less in one box twice.
        int upToDateAt;
    };
    const Case cases[] = {{2, 2}, {1, 3}};
    Rgba8 spot{200, 0, 0, 200};
    std::size_t cornersShown = 0;
    Node::Create("Layers")->Add<Sketch>([&](DrawList& list) {
        for (int layer = 0; layer < 10; ++layer)
            list.AddQuad({.texture = layer % 2 ? photo.Get() : framed.Get(), .tint = {255, 255, 255, 40}},
                         {0, 0, Screen::Width, Screen::Height});
    });
    const std::array<Vec2, 2> corners{Vec2(40, 40), Vec2(Screen::Width - 60, Screen::Height - 60)};
    for (std::size_t corner = 0; corner < corners.size(); ++corner)
        Node::Create("Spot")->Add<Sketch>([&, corner](DrawList& list) {
            if (corner < cornersShown)
                list.AddQuad({.tint = spot}, {corners[corner].x, corners[corner].y, 20, 20});
        });
    Window window;
    const auto ours = [&](int age, std::string_view step) { window.Ours(age, step); };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.corners);
        cornersShown = test.corners;
        RenderSystem::Get().Kept().Forget();
        ours(0, "the first frame");
        spot = {spot.b, 0, spot.r, 200};
        ours(1, "the spots changed");
        ASSERT_EQ(RenderSystem::Get().Kept().Damage().size(), test.corners);
        ASSERT_GT(RenderSystem::Get().Kept().RunsDrawn(), 8u);
        for (int copy = 1; copy <= 3; ++copy) {
            window.Foreign();
            ours(1, "copy " + std::to_string(copy));
            if (copy >= test.upToDateAt)
                EXPECT_EQ(RenderSystem::Get().Kept().RunsDrawn(), 0u) << "copy " << copy;
        }
    }
}

TEST_F(KeptScreenTest, NeighboursOfOneCallThatThePictureLacksAreDrawnOverACopyInOneRun)
{
    // A row of dots, each drawn by a renderer of its own into one call, that changes while the window keeps our
    // frames; then the window gets a copy in which nothing else changed. The first frame goes onto the window alone,
    // so a copy of it comes first, which draws the picture.
    Rgba8 dots{40, 40, 40, 255};
    for (int dot = 0; dot < 12; ++dot)
        Node::Create("Dot")->Add<Sketch>(
            [&, dot](DrawList& list) { list.AddQuad({.tint = dots}, {100.0f + dot * 30, 500, 20, 20}); });
    Window window;
    RenderSystem::Get().Kept().Forget();
    const auto ours = [&](int age, std::string_view step) { window.Ours(age, step); };
    ours(0, "the first frame");
    window.Foreign();
    ours(1, "a copy of the first frame");
    dots = {0, 120, 0, 255};
    ours(1, "the dots changed");
    const std::size_t runsOfTheChange = RenderSystem::Get().Kept().RunsDrawn();
    ASSERT_GT(runsOfTheChange, 0u);
    window.Foreign();
    ours(1, "a copy that lacks the dots");
    EXPECT_EQ(RenderSystem::Get().Kept().RunsDrawn(), runsOfTheChange) << "the copy draws them as the change did";
}

TEST_F(KeptScreenTest, AChangeAmongPicturesOfOneTextureTakenInTurnsWithAnothersDrawsAsAWholeDraw)
{
    // Pictures of two textures in turns, those of the first stacked in one place and those of the second elsewhere,
    // so that a change atop the first stack draws its box again from their runs alone, one after another, and enough
    // of them to be drawn at once. Each shows through those above it, and nothing else lies there.
    Named("ground").SetActive(false);
    interface->SetActive(false);
    constexpr Rgba8 Seen{255, 255, 255, 160};
    Rgba8 top = Seen;
    Node::Create("Stacks")->Add<Sketch>([&](DrawList& list) {
        for (int piece = 0; piece < 200; ++piece) {
            const bool first = piece % 2 == 0;
            const int pair = piece / 2;
            const float step = 0.25f * static_cast<float>(pair);
            list.AddQuad({.texture = first ? photo.Get() : edged.Get(), .tint = piece == 198 ? top : Seen},
                         {(first ? 60.0f : 460.0f) + step, 900.0f + step, 40, 40});
        }
    });
    ExpectLikeWholeDraw("the first frame");
    top = {0, 200, 100, 160};
    ExpectLikeWholeDraw("the top of the first stack changed");
    EXPECT_GT(RenderSystem::Get().Kept().RunsDrawn(), 64u) << "enough runs to be drawn at once";
    EXPECT_LT(Redrawn(), 0.3);
}

TEST_F(KeptScreenTest, TheInterfaceIsRecordedAgainWhereverWhatDecidesItsPixelsChanged)
{
    const Ref<Node> ui = LoadTemplate(R"(<Canvas sortingOrder="3">
        <Panel id="card" anchor="bottom-left" offset="40 60" width="320" height="220" fill="#FFFAF0" radius="24"
               alpha="1">
          <Text id="label" anchor="top-left" offset="20 -20" text="Kept" fontSize="40"/>
          <Panel id="veil" anchor="top-left" offset="10 -10" width="90" height="50" fill="#FF000080"/>
          <Image id="picture" anchor="bottom-right" offset="-20 20" width="60" height="60" sprite="Art#dot"/>
          <Panel id="badge" anchor="bottom-left" offset="20 20" width="40" height="40" fill="#3366FF" alpha="1"/>
          <RawImage id="photo" anchor="bottom" offset="0 20" width="40" height="30"/>
        </Panel>
        <Canvas id="inner" sortingOrder="4">
          <Panel id="ticker" anchor="top-left" offset="30 -40" width="260" height="50" fill="#00000080">
            <Text id="news" anchor="left" offset="10 0" text="News of the island" fontSize="28"/>
          </Panel>
        </Canvas>
      </Canvas>)")
                             ->Instantiate();
    const auto find = [&](std::string_view name) -> Node& { return *ui->FindDescendant(name); };
    const Ref<Texture> shown = Make<Texture>(Bitmap(4, 4, {0, 200, 0, 255}));
    find("photo").Get<RawImage>()->SetTexture(shown);
    const Ref<Node> extra = LoadTemplate(R"(<Panel anchor="top-right" offset="-20 -20" width="50" height="50"
                                                   fill="#FF9900"/>)")
                                ->Instantiate(find("card"));
    extra->SetParent(ui);
    ExpectLikeWholeDraw("the interface appears");
    ExpectLikeWholeDraw("it stands still");
    EXPECT_EQ(Redrawn(), 0);

    const Change changes[] = {
        {"a text changes", [&] { find("label").Get<Text>()->SetText("Kept again"); }, true},
        {"its parent moves", [&] { find("card").Get<RectTransform>()->SetAnchoredPosition({52, 71}); }},
        {"its rounded parent grows", [&] { find("card").Get<RectTransform>()->SetSize({340, 236}); }},
        // Its new picture goes up onto a shared page, and all that the page shows is drawn again.
        {"and takes another fill", [&] { find("card").Get<Panel>()->SetFill(Color::FromRgb(0xE8F0FF)); }, true},
        {"and fades by its own colour", [&] { find("card").Get<Panel>()->SetAlpha(0.85f); }},
        {"and shows again", [&] { find("card").Get<Panel>()->SetAlpha(1); }},
        {"a group fades", [&] { find("badge").Get<CanvasGroup>()->SetAlpha(0.4f); }},
        {"a text fades with the group above it", [&] { find("card").Get<CanvasGroup>()->SetAlpha(0.7f); }},
        {"a picture is swapped",
         [&] { find("picture").Get<Image>()->SetSprite(TestFiles().Load<Sprite>("Art#corner")); }, true},
        {"a picture takes a material", [&] { find("picture").Get<Image>()->SetMaterial(Make<Material>("UI/Hsv")); }},
        {"a child comes, moved just before",
         [&] {
             extra->SetLocalPosition(extra->LocalPosition() + Vec3(1, 0, 0));
             extra->SetParent(Ref<Node>(find("card")));
         }},
        {"a sibling goes under another", [&] { find("veil").SetAsFirstSibling(); }},
        {"a text scrolls", [&] { find("news").Get<RectTransform>()->SetAnchoredPosition({-25, 0}); }},
        {"its panel clips it", [&] { find("ticker").Get<RectTransform>()->SetClips(true); }},
        {"a child reaches out of its parent",
         [&] { find("badge").Get<RectTransform>()->SetAnchoredPosition({-30, 20}); }},
        // This one draws the whole screen again, as it did before what is kept of the interface was taken again.
        {"the parent clips it", [&] { find("card").Get<RectTransform>()->SetClips(true); }, true},
        {"a texture is uploaded again", [&] { shown->SetPixels(Bitmap(4, 4, {200, 0, 200, 255})); }},
        {"and again at another size", [&] { shown->SetPixels(Bitmap(64, 2, {0, 0, 200, 255})); }},
        {"a canvas goes", [&] { find("inner").Get<Canvas>()->SetEnabled(false); }},
        {"it comes back", [&] { find("inner").Get<Canvas>()->SetEnabled(true); }},
        {"a node goes", [&] { find("badge").SetActive(false); }},
        {"it comes back, faded as it was", [&] { find("badge").SetActive(true); }},
        {"a graphic is switched off", [&] { find("veil").Get<Panel>()->SetEnabled(false); }},
        {"the canvas moves", [&] { ui->SetLocalPosition(ui->LocalPosition() + Vec3(3, 2, 0)); }},
    };
    ExpectEachRedrawnWhereItShows(changes);
}

TEST_F(KeptScreenTest, WhatMovesUnderAPopupsPanelWithABorderAndAShadowDrawsNothing)
{
    LoadTemplate(R"(<Canvas sortingOrder="3">
        <Panel anchor="bottom-left" offset="420 400" width="200" height="160" fill="#FFFAF0" radius="40" border="5"
               borderColor="#6B4F3A" shadow="16"/>
      </Canvas>)")
        ->Instantiate();
    ExpectLikeWholeDraw("the popup appears");
    Named("mover").SetLocalPosition({1.05f, -1.98f, 0});
    ExpectLikeWholeDraw("a sprite moves under it");
    EXPECT_EQ(Redrawn(), 0);
}

TEST_F(KeptScreenTest, ABentMeshIsRecordedAgainWhereverWhatDecidesItsPixelsChanged)
{
    const Ref<Node> tail = LoadTemplate(R"(<Node position="-1.2 -1.4">
        <Bone name="root" length="0.6"><Bone name="tip" position="0.6 0" length="0.6"/></Bone>
        <SpriteMesh sprite="Art#corner" bones="#root #tip" cells="6" scale="1.2"/>
      </Node>)")
                               ->Instantiate();
    const Ref<SpriteMesh> mesh = tail->GetInChildren<SpriteMesh>();
    ASSERT_TRUE(mesh);
    ExpectLikeWholeDraw("the mesh appears");
    ExpectLikeWholeDraw("it rests");
    EXPECT_EQ(Redrawn(), 0);

    const Change changes[] = {
        {"a bone bends it", [&] { tail->FindDescendant("tip")->SetLocalEuler({0, 0, 35}); }},
        {"the root carries it away", [&] { tail->SetLocalPosition({-1.1f, -1.3f, 0}); }},
        {"a bone bends it again once carried", [&] { tail->FindDescendant("tip")->SetLocalEuler({0, 0, -20}); }},
        {"its sprite is swapped", [&] { mesh->SetSprite(TestFiles().Load<Sprite>("Art#dot")); }, true},
        {"it is tinted", [&] { mesh->SetColor(Color::FromRgb(0x88CC44)); }},
        {"a layer is drawn over it", [&] { mesh->SetLayers({TestFiles().Load<Sprite>("Art#square")}); }, true},
        {"the layer is hidden", [&] { mesh->ShowLayer(0, false); }},
        {"it is recoloured by keys",
         [&] {
             mesh->Recoloring().active = true;
             mesh->Recoloring().keys[0] = Color::FromRgb(0x800080);
             mesh->Recoloring().targets[0] = Color::FromRgb(0xFF8800);
         },
         true},
        {"it goes behind the ground", [&] { mesh->SetSortingOrder(-20); }},
        {"it comes in front again", [&] { mesh->SetSortingOrder(0); }},
        {"it is disabled", [&] { mesh->SetEnabled(false); }},
        {"it is enabled", [&] { mesh->SetEnabled(true); }},
    };
    ExpectEachRedrawnWhereItShows(changes);
}

// A clip that fades what it shows towards its edges lets what lies under an opaque panel show through there, as wide
// in the window's pixels as the softness is, whatever the window's scale: what moves under it there is drawn again.
TEST_F(KeptScreenTest, WhatMovesUnderAPanelThatASoftClipFadesIsDrawnAgain)
{
    struct Panel {
        const char* softness;
        const char* offset;
        int width;
        int height;
    };
    // Fades that meet in the middle of the panel; and a fade whose inner edge, at the window's 0.4 of the screen,
    // lies beyond the part of the mover near the panel's left edge, which 0.4 of it would leave covered.
    for (const auto& [softness, offset, width, height] :
         {Panel{"100 100", "420 400", 200, 160}, {"40 25", "420 400", 200, 160}, {"50 50", "380 300", 360, 400}}) {
        SCOPED_TRACE(softness);
        const Ref<Node> faded = LoadTemplate(Format(R"(<Canvas sortingOrder="3">
            <Node anchor="bottom-left" offset="{1}" width="{2}" height="{3}" clip="true" clipSoftness="{0}">
              <Panel anchor="fill" fill="#FFFAF0"/>
            </Node>
          </Canvas>)",
                                                    softness, offset, width, height))
                                    ->Instantiate();
        Named("mover").SetLocalPosition({1, -2, 0});
        ExpectLikeWholeDraw("the faded panel appears");
        Named("mover").SetLocalPosition({1.05f, -1.98f, 0});
        ExpectLikeWholeDraw("a sprite moves under it");
        EXPECT_GT(Redrawn(), 0);
        faded->Destroy();
    }
}
