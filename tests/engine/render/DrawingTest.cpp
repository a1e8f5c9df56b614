/*
 * Checks the engine's drawing by its pixels: a test builds a small scene from markup, runs a
 * frame, reads the picture back and compares places in it with expected colours. Most tests go
 * through a fixture whose camera draws into a texture of its own, while tests of the screen draw
 * through a short-lived sketch node and capture the window. Beside colours, some tests count draw
 * calls, stored bytes, linked programs or files to show how a picture was made. The atlas, the
 * graphics device and the choice between copies and the key-colour shader are shared by the whole
 * process, so tests that switch a setting there switch it back, and counts are taken as
 * differences.
 */
#include "engine/assets/FolderSource.h"
#include "engine/core/Files.h"
#include "engine/core/Workers.h"
#include "engine/render/ArtRenderer.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegion.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/Sketch.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>

using namespace Engine;

namespace {

/// At the art's 100 pixels a unit, with the world's origin in the middle.
constexpr int TargetSide = 200;

// One unit is 100 of these pixels, so a square symbol spans -0.5 to 0.5 about its node. "bar" has
// its pivot at its left end and reaches from x 0 to 0.8. "corner" is red in its upper left quarter
// and blue elsewhere. In "keyed" the darker grey starts at 50.5, so column 50 is half one grey and
// half the other. "mark" has no view box of its own and lies in the root's coordinates: x from
// -0.4 to -0.2, y from 0.2 to 0.4.
constexpr const char* Art = R"(<svg viewBox="-50 -50 100 100" fill="white">
  <symbol id="square" viewBox="0 0 100 100"><rect width="100" height="100"/></symbol>
  <symbol id="bar" viewBox="0 0 80 10" data-pivot="0 5"><rect width="80" height="10" fill="red"/></symbol>
  <symbol id="corner" viewBox="0 0 100 100"><rect width="100" height="100" fill="blue"/><rect width="50" height="50" fill="red"/></symbol>
  <symbol id="keyed" viewBox="0 0 100 100">
    <rect width="100" height="100" fill="#E6E6E6"/><rect x="50.5" width="50" height="50" fill="#B3B3B3"/>
    <rect y="75" width="100" height="25" fill="#CCCCCC"/>
  </symbol>
  <symbol id="mark"><rect x="-40" y="-40" width="20" height="20" fill="#B3B3B3"/></symbol>
</svg>)";

// Hands out the same material at each call, so a test that keeps a reference to it can change its
// shader or values between frames and see the effect follow.
struct FixedEffect final : ImageEffect {
    explicit FixedEffect(Ref<Material> material) : material(std::move(material)) {}
    Ref<Material> EffectMaterial() override { return material; }

    Ref<Material> material;
};

// The members' initialisers make the target and the camera before the constructor's body joins
// them. A test may call Show as often as it likes; each At runs one more frame, so a change made
// between two calls is seen by the second.
class Drawing : public EngineTest {
protected:
    Drawing()
    {
        TestFiles().Add("Art.svg", Art);
        // The size is half the view's height: -1 to 1 over 200 pixels gives 100 pixels a unit, the
        // art's own scale, so art at scale 1 is drawn pixel for pixel.
        camera->SetSize(1);
        // The camera and the art both stand at depth 0, so the near plane has to lie behind the
        // camera for the art to be seen.
        camera->SetPlanes(-1, 10);
        camera->SetTarget(target);
    }

    /// Replaces the scene.
    void Show(const std::string& nodes)
    {
        // There is no scene before the first Show. The old one goes at once and before its files
        // are released, so that its renderers neither draw beside the new scene's nor hold on to
        // its art.
        if (scene)
            scene->DestroyImmediately();
        TestFiles().ReleaseAll();
        scene = LoadTemplate("<Node>" + nodes + "</Node>")->Instantiate();
    }

    /// The colour at a place of the camera's view, in units from its middle, after one more frame.
    Rgba8 At(float x, float y)
    {
        // A change to the scene reaches the target with the next frame, so the frame comes before
        // the reading.
        Step();
        Bitmap picture = target->Read();
        // The target's alpha tells how much of what lies behind it shows through. It is dropped
        // here so that expected colours can be written without it.
        picture.MakeOpaque();
        // Rows count down from the top while y counts up: (0.25, 0.25) is read at column 125, row
        // 75. The pixel right of and below the place is taken, so x must be under 1 and y above
        // -1, or the index falls outside the picture.
        return picture.At(FloorToInt((1 + x) * TargetSide / 2), FloorToInt((1 - y) * TargetSide / 2));
    }

    // Draws a list on the screen over what the cameras show, and gives the picture with its rows
    // in the order of the list's own coordinates: y counts up from the bottom, so a quad at y 200
    // is read at row 200. The node is destroyed at once, so a later capture does not draw it
    // again.
    static Bitmap Capture(std::function<void(DrawList&)> draw)
    {
        const auto node = Node::Create();
        node->Add<Sketch>(std::move(draw));
        Bitmap picture = Screen::Capture();
        node->DestroyImmediately();
        picture.FlipVertically();
        return picture;
    }

    Ref<RenderTexture> target = Make<RenderTexture>(TargetSide, TargetSide);
    Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
    // Null until the first Show; afterwards the node that wraps the markup, so that Child(0) is
    // the first element passed to Show.
    Ref<Node> scene;
};

// The square is white, so its colour attribute is the colour that is seen. Attributes are quoted
// with single quotes, as the sprite's is.
std::string Square(const std::string& attributes)
{
    return "<SpriteRenderer sprite='Art#square' " + attributes + "/>";
}

} // namespace

// Near 10000 neighbouring floats lie about 0.001 units apart, a tenth of a pixel here, so an error
// of a few steps in the transforms would move an edge visibly.
TEST_F(Drawing, SpritesStandUprightAndMirrorFarFromTheOrigin)
{
    Show("<SpriteRenderer sprite='Art#corner' position='10000 10010'/>");
    camera->GetNode().SetLocalPosition({10000, 10010, 0});
    // The pixel at -0.495 is the first inside the art's edge at -0.5, and the one at 0.505 below
    // is the first outside the other edge: a shift by one pixel fails one of them.
    EXPECT_THAT(At(-0.495f, 0.495f), IsColor("red"));
    EXPECT_THAT(At(0.495f, -0.495f), IsColor("blue"));
    EXPECT_THAT(At(0.505f, 0), IsColor("white"));

    // Half a turn about the vertical axis shows the art from behind: the red quarter moves from
    // the upper left to the upper right, and must not be culled as a back face.
    scene->Child(0)->SetLocalEuler({0, 180, 0});
    EXPECT_THAT(At(0.25f, 0.25f), IsColor("red"));
}

TEST_F(Drawing, FineDetailAveragesOutWhenShrunk)
{
    // The width is a multiple of 4, so one column in four is black in each row. The mean is 255 *
    // 3 / 4 = 191, which is BF. Reading single texels of the shrunken picture would give black or
    // white at some of the places instead.
    Bitmap stripes(200, 200, Rgba8::White());
    for (std::size_t index = 0; index < stripes.Pixels().size(); index += 4)
        stripes.Pixels()[index] = {0, 0, 0, 255};
    Show("<SpriteRenderer scale='0.24'/>");
    scene->GetInChildren<SpriteRenderer>()->SetSprite(Sprite::FromBitmap(stripes));
    for (const float x : {-0.1f, 0.0f, 0.05f})
        EXPECT_THAT(At(x, 0), IsColor("#BFBFBF"));
}

// In each case the rule that is named has to beat a weaker one that speaks for blue, or to remove
// a blue that would otherwise win.
TEST_F(Drawing, RedEndsOnTopByEachRuleOfOrderAndCulling)
{
    SortingLayer::Define({"Default", "Front"});
    // The mask leaves out the layer "Hidden", which the case of the mask relies on.
    camera->SetCullingMask(LayerMask::Of("Default"));
    const auto red = [](const std::string& more) { return Square("color='red' " + more); };
    const auto blue = [](const std::string& more) { return Square("color='blue' " + more); };
    // For example, "layer before order" gives red the order -9 against blue's 9, so only the layer
    // can lift it. In "a group sorts as one" blue's 9 counts inside its group alone, and the group
    // with its own order 0 loses to red's 1. At the planes, red lies exactly on the limit and is
    // kept, while blue lies 0.01 beyond it and would cover red if it were drawn.
    const std::pair<const char*, std::string> cases[] = {
        {"hierarchy", blue("") + red("")},
        {"the least step of depth", red("position='0 0 -2e-7'") + blue("")},
        {"order before depth", red("sortingOrder='1' position='0 0 5'") + blue("")},
        {"layer before order", red("sortingLayer='Front' sortingOrder='-9'") + blue("sortingOrder='9'")},
        {"a group sorts as one",
         red("sortingOrder='1'") + "<SortingGroup>" + blue("sortingOrder='9'") + "</SortingGroup>"},
        {"inside a group", "<SortingGroup>" + red("sortingOrder='1'") + blue("") + "</SortingGroup>"},
        {"the near plane", red("position='0 0 -1'") + blue("position='0 0 -1.01'")},
        {"the far plane", red("position='0 0 10'") + blue("position='0 0 10.01' sortingOrder='1'")},
        {"the mask", red("") + blue("layer='Hidden'")},
        {"an inactive node", red("") + blue("active='false'")},
    };
    for (const auto& [rule, nodes] : cases) {
        Show(nodes);
        EXPECT_THAT(At(0, 0), IsColor("red")) << rule;
        // A tap there finds what the picture shows.
        std::vector<Node*> squares;
        // Inactive squares are offered too, so that the search has to pass over what the picture
        // does not show.
        for (const Ref<SpriteRenderer>& square : scene->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
            squares.push_back(&square->GetNode());
        // The world's origin is the middle of the view, the same place that At(0, 0) has just
        // read.
        const Node* const front = RenderSystem::Get().DrawnInFront(*camera, Vec2(camera->WorldToScreen({})), squares);
        ASSERT_TRUE(front) << rule;
        EXPECT_EQ(front->Get<SpriteRenderer>()->GetColor(), Color(1, 0, 0, 1)) << rule;
    }
}

// Blue spans x from -0.5 to 0.5 and red, moved by 0.7, from 0.2 to 1.2. So 0 lies on blue alone,
// 0.4 on both, and 1.4 on neither.
TEST_F(Drawing, WhatIsDrawnInFrontAtAPointIsWhatIsPaintedLastOverIt)
{
    // Red, painted after blue, overlaps its right half; a holder of both takes what is drawn below it.
    Show("<Node name='holder'>" + Square("color='blue'") + "<Node name='inner' position='0.7 0'>" +
         Square("color='red' sortingOrder='1'") + "</Node></Node>");
    Node& holder = *scene->Child(0);
    Node& inner = *holder.Find("inner");
    const auto front = [&](float x, std::vector<Node*> nodes) {
        return RenderSystem::Get().DrawnInFront(*camera, Vec2(camera->WorldToScreen({x, 0, 0})), nodes);
    };
    // No pixel is read in this test, so the frame that At would otherwise run is asked for here.
    Step();
    EXPECT_EQ(front(0, {&holder, &inner}), &holder) << "only blue is there";
    // Red lies below both candidates, and the nearer one, "inner", is the answer. With "holder" as
    // the only candidate the same red counts for it.
    EXPECT_EQ(front(0.4f, {&holder, &inner}), &inner) << "red over blue";
    EXPECT_EQ(front(0.4f, {&holder}), &holder) << "red is the holder's too";
    EXPECT_EQ(front(1.4f, {&holder, &inner}), nullptr) << "nothing is there";
}

// Each change follows a frame that has drawn the scene before it, so an order or a list kept from
// that frame would show as the wrong colour.
TEST_F(Drawing, FollowsChangesOfTheScene)
{
    Show(Square("color='red'") + Square("color='blue'"));
    EXPECT_THAT(At(0, 0), IsColor("blue"));
    scene->Child(0)->SetAsLastSibling();
    EXPECT_THAT(At(0, 0), IsColor("red"));
    // Red has become the last child by now, so index 1 is red and index 0 is blue.
    scene->Child(1)->Get<SpriteRenderer>()->SetEnabled(false);
    EXPECT_THAT(At(0, 0), IsColor("blue"));
    // The removal need not happen in this call; it has to be done by the frame that At runs.
    scene->Child(0)->Get<SpriteRenderer>()->Destroy();
    EXPECT_THAT(At(0, 0), IsColor("white"));
}

// A hold keeps the window's frames undrawn only while it lives and within its time, so that a start that waits longer
// than it meant to still shows what it shows.
TEST_F(Drawing, AHeldScreenIsHeldOnlyWhileItsHoldLivesAndWithinItsTime)
{
    Hold held = RenderSystem::HoldScreen(600);
    EXPECT_TRUE(RenderSystem::IsScreenHeld());
    // Assigning an empty hold ends the first one long before its time is up.
    held = {};
    EXPECT_FALSE(RenderSystem::IsScreenHeld());

    // This hold is named so that it still lives when the question is asked: what frees the screen
    // here is its time of 0 and not its end.
    const Hold outOfTime = RenderSystem::HoldScreen(0);
    EXPECT_FALSE(RenderSystem::IsScreenHeld());
}

// What was found below a part of the scene that stood still is taken again when another part changes, here a root or a
// node within one: it still follows the other's renderers in the hierarchy, and its groups are still its own.
TEST_F(Drawing, APartOfTheSceneThatStoodStillIsDrawnInItsPlaceAfterAnotherChanged)
{
    const auto red = [](const std::string& more) { return Square("color='red' " + more); };
    const auto green = Square("color='green'");
    // Red comes before blue here and beats it by its order alone, which counts within the group.
    // Against green the group as a whole has no better layer, order or depth and wins by coming
    // later in the hierarchy. A lost group or a wrong place would therefore change the colour.
    const std::string still = "<SortingGroup>" + red("sortingOrder='1'") + Square("color='blue'") + "</SortingGroup>";
    const std::pair<const char*, std::string> changes[] = {
        {"new renderers", green + green},
        {"a new group", "<SortingGroup>" + green + green + "</SortingGroup>"},
    };
    // First the changing part is a root of its own, then a child beside the still part under one
    // root.
    for (const bool isOneRoot : {false, true}) {
        for (const auto& [change, added] : changes) {
            Ref<Node> changing;
            if (isOneRoot) {
                Show(fmt::format("<Node>{}</Node><Node>{}</Node>", green, still));
                changing = scene->Child(0);
            } else {
                // Made before Show, so that this root comes before the scene's root and green is
                // painted below the group.
                changing = LoadTemplate("<Node>" + green + "</Node>")->Instantiate();
                Show(still);
            }
            EXPECT_THAT(At(0, 0), IsColor("red")) << change;

            // The new nodes go below the part that changes, after a frame has drawn both parts,
            // while nothing in the still part is touched.
            LoadTemplate("<Node>" + added + "</Node>")->Instantiate(changing);
            EXPECT_THAT(At(0, 0), IsColor("red")) << change << (isOneRoot ? " in one root" : "");
            // A root of its own is not destroyed by the next Show and would add its green to the
            // next case. Within one root it goes with the scene.
            if (!isOneRoot)
                changing->DestroyImmediately();
        }
    }
}

TEST_F(Drawing, ArtIsKeptForTheNextRunAndDrawnAgainWhereItsFileIsDamaged)
{
    const auto keptFiles = [] { return CacheFiles("art"); };
    Show("<SpriteRenderer sprite='Art#corner'/>");
    EXPECT_THAT(At(-0.25f, 0.25f), IsColor("red"));
    // A worker keeps the picture, through a draft that takes the file's name once whole: once the workers have
    // finished what they were given, the file is there and no draft beside it.
    Workers::Stop();
    // The test stops here unless there is exactly one file, as the next line takes the first of
    // the list.
    ASSERT_EQ(keptFiles().size(), 1U) << "the picture's file";
    const Files::Path file = keptFiles().front();
    const std::string sound = Files::Read(file);

    // A new sprite of the same art reads the file; one cut short is drawn again and written anew.
    Files::Write(file, sound.substr(0, sound.size() / 2), Files::WriteMode::Cache);
    // Showing the art again releases the loaded files first, so this is a new sprite that has to
    // go to the cache, and finds half a file there.
    Show("<SpriteRenderer sprite='Art#corner'/>");
    EXPECT_THAT(At(-0.25f, 0.25f), IsColor("red"));
    EXPECT_THAT(At(0.25f, -0.25f), IsColor("blue"));
    // The mended file is written by a worker as well, so it is read only after the workers have
    // finished.
    Workers::Stop();
    // The same art has to give the same bytes again, and under the same name, as the count below
    // shows.
    EXPECT_EQ(Files::Read(file), sound) << "the mended file";
    EXPECT_EQ(keptFiles().size(), 1U);
}

TEST_F(Drawing, TexturesThatCanReadTheirPicturesAgainKeepNoPixelsOnceUploaded)
{
    // The sides differ and one texel has another colour and alpha, so a picture read back with its
    // sides swapped, mirrored or without its alpha would not compare equal.
    Bitmap picture(4, 3, {200, 40, 10, 255});
    picture.At(1, 1) = {0, 0, 255, 128};
    // One texture comes from encoded bytes, which it can decode again, and one from bare pixels,
    // which are all it has. PNG loses nothing, so both must read back exactly.
    const auto decoded = Texture::Decode(picture.EncodePng());
    const auto made = Make<Texture>(picture);
    decoded->Resident();
    made->Resident();
    EXPECT_FALSE(decoded->HoldsPixels());
    EXPECT_TRUE(made->HoldsPixels()) << "it has no source to read again";
    EXPECT_EQ(decoded->Read(), picture);
    EXPECT_EQ(made->Read(), picture);

    // A lost copy on the graphics card comes back from the file.
    decoded->Evict();
    // Resident uploads the picture again after the eviction. The pixels decoded for that are let
    // go of as they were the first time.
    EXPECT_EQ(decoded->Resident().Read().At(0, 0), (Rgba8{200, 40, 10, 255}));
    EXPECT_FALSE(decoded->HoldsPixels());

    // One not to be drawn soon lets its pixels go before it is ever drawn, if it can read them again.
    const auto folded = Texture::Decode(picture.EncodePng());
    // The same call goes to both: the decoded texture drops its pixels, and the made one must keep
    // them, since nothing else could bring them back.
    folded->LetPixelsGo();
    made->LetPixelsGo();
    EXPECT_FALSE(folded->HoldsPixels());
    EXPECT_TRUE(made->HoldsPixels());
    EXPECT_EQ(folded->Width(), 4);
    EXPECT_EQ(folded->Read(), picture);
    EXPECT_EQ(folded->Resident().Read().At(0, 0), (Rgba8{200, 40, 10, 255}));
}

TEST_F(Drawing, APictureReadTexelByTexelStoresNoReductionsUntilItIsReadSmoothly)
{
    Bitmap picture(64, 32, {200, 40, 10, 255});
    picture.At(3, 5) = {0, 0, 255, 128};
    // One that keeps its pixels and one that reads them again from its file.
    for (const Ref<Texture>& texture : {Make<Texture>(picture), Texture::Decode(picture.EncodePng())}) {
        // The counter covers the textures of the whole process, so it is read just before the
        // upload and the difference is this texture's own.
        const std::int64_t before = GlTexture::LiveBytes();
        texture->SetFilter(TextureFilter::Nearest);
        EXPECT_EQ(texture->Resident().Levels(), 1);
        // One level of 64 by 32 texels at 4 bytes is 8192 bytes. Reductions would add to that.
        EXPECT_EQ(GlTexture::LiveBytes() - before, std::int64_t{64} * 32 * 4);
        const Bitmap stored = texture->Resident().Read();
        EXPECT_EQ(stored.At(0, 0), (Rgba8{200, 40, 10, 255}));

        texture->SetFilter(TextureFilter::Smooth);
        EXPECT_EQ(texture->Resident().Levels(), GlTexture::PictureLevels);
        // Adding the reductions must leave the full-size level as it was, and the next line asks
        // again to see that the number of levels stays.
        EXPECT_EQ(texture->Resident().Read(), stored);
        EXPECT_EQ(texture->Resident().Levels(), GlTexture::PictureLevels) << "made once";
    }
}

// The art's two greys are E6 and B3. Keys 2 and 3 name the same grey with different targets, which
// shows which of equal keys wins: the first on the sprite itself, the last on a layer over it.
TEST_F(Drawing, KeyColoursAreReplacedBeforeSmoothing)
{
    Show(R"(<SpriteRenderer sprite="Art#keyed" layers="Art#mark" recolor="true" key1="#E6E6E6" target1="red"
                            key2="#B3B3B3" target2="blue" key3="#B3B3B3" target3="#00FF00"/>)");
    EXPECT_THAT(At(-0.1f, 0.25f), IsColor("red"));
    EXPECT_THAT(At(0.25f, 0.25f), IsColor("blue")) << "the first of equal keys holds";
    // This pixel is the art's column 50, half E6 and half B3. Replacing first and smoothing
    // afterwards gives half red and half blue, 800080. Smoothing first would give a grey near CC,
    // which matches none of these keys and would stay as a grey seam.
    EXPECT_THAT(At(0.005f, 0.25f), IsColor("#800080", 4)) << "no grey is left where two keys meet";
    EXPECT_THAT(At(0, -0.4f), IsColor("#CCCCCC"));
    EXPECT_THAT(At(-0.3f, 0.3f), IsColor("#00FF00")) << "on a layer the last one does";

    const auto renderer = scene->GetInChildren<SpriteRenderer>();
    // Layer 0 is the mark. With it hidden, the sprite's own E6 shows at that place and is red by
    // the first key.
    renderer->ShowLayer(0, false);
    EXPECT_THAT(At(-0.3f, 0.3f), IsColor("red"));

    // The channels differ from E6, which is 230, by 3, 0 and 3. With alpha 128 the red covers
    // about half of the white behind it, which leaves 127 in green and blue.
    renderer->SetSprite(Sprite::FromBitmap(Bitmap(100, 100, {227, 230, 233, 128})));
    EXPECT_THAT(At(0, 0), IsColor("#FF7F7F")) << "pixels match within a tolerance, and keep their alpha";
}

TEST_F(Drawing, ArtThatAsksForTheKeyColourShaderWithoutKeysDrawsTheSameInEveryFrame)
{
    // Drawn first, with no keys of its own, then a recoloured one. What lies half a texture to the right is what the
    // shader reads as the keys' shares: white here, so that any key colour left in the program would show.
    Show(R"(<SpriteRenderer name="plain" position="-0.5 0.5" sortingOrder="-1" material="shader:Sprites/KeyColor"/>
            <SpriteRenderer sprite="Art#keyed" position="0.5 -0.5" scale="0.5" recolor="true" key1="#E6E6E6"
                            target1="red"/>)");
    // The sprite spans x from -1 to 0. The place read at -0.8 lies in the black half, and half a
    // texture to its right is white.
    Bitmap halves(100, 50, Rgba8::White());
    for (int y = 0; y < halves.Height(); ++y) {
        for (int x = 0; x < halves.Width() / 2; ++x)
            halves.At(x, y) = {0, 0, 0, 255};
    }
    scene->FindDescendant("plain")->Get<SpriteRenderer>()->SetSprite(Sprite::FromTexture(Make<Texture>(halves)));

    EXPECT_THAT(At(-0.8f, 0.5f), IsColor("black"));
    EXPECT_THAT(At(0.5f, -0.5f), IsColor("red"));
    const Bitmap first = target->Read();
    // The recoloured sprite was drawn last in the frame before, so its keys are what the shared
    // program would still hold if the plain sprite did not set its own.
    EXPECT_THAT(At(-0.8f, 0.5f), IsColor("black")) << "the key colours of the frame before are not its own";
    const Bitmap second = target->Read();
    // Differences are counted rather than stopped at, so that a failure tells how far the pictures
    // are apart.
    std::size_t differing = 0;
    for (std::size_t index = 0; index < first.Pixels().size(); ++index)
        differing += first.Pixels()[index] != second.Pixels()[index];
    EXPECT_EQ(differing, 0u);
}

// The scene is drawn twice in each way of recolouring, with batching and without, and the two
// pictures have to agree in every pixel.
TEST_F(Drawing, NeighboursDrawnAtOnceGiveThePictureThatEachDrawnAloneGives)
{
    // A crowd that alternates between plain and recoloured art, each figure with colours of its own, some tinted and
    // overlapping, a few partly turned to stone, which keeps them keyed, and a picture of a third texture among them.
    constexpr std::array<const char*, 5> Targets{"red", "#2080FF", "#00C040", "#FFD000", "#A040C0"};
    std::string nodes;
    // Enough of them that the device draws them in batches, as it does a crowd's.
    for (int index = 0; index < 72; ++index) {
        // Rows of 14 with a step of 0.12, less than the figures' width of 0.35 or 0.4, so
        // neighbours overlap and a wrong order shows. The remainder by 3 chooses the height as
        // well as the kind of figure.
        const int column = index % 14;
        const int row = index / 14;
        const float x = -0.8f + 0.12f * static_cast<float>(column);
        const float y = 0.3f * static_cast<float>(index % 3 - 1) + 0.04f * static_cast<float>(row);
        if (index % 3 == 0) {
            nodes += fmt::format(R"(<SpriteRenderer sprite="Art#corner" position="{} {}" scale="0.4"
                                    sortingOrder="{}" color="#FFFFFFC0"/>)",
                                 x, y, index);
        } else if (index == 7) {
            // This one gets its own texture after the scene is made, in the middle of the order,
            // so that a batch has to deal with a third texture between its figures.
            nodes += fmt::format(R"(<SpriteRenderer name="apart" position="{} {}" sortingOrder="{}"/>)", x, y, index);
        } else {
            // The targets repeat after five figures and the second is two places ahead of the
            // first, so neighbours differ in both colours. Index 7 + 2 and the like, with a
            // remainder of 2 by 7, get the stone look.
            nodes += fmt::format(R"(<SpriteRenderer sprite="Art#keyed" position="{} {}" scale="0.35" sortingOrder="{}"
                                    recolor="true" key1="#E6E6E6" target1="{}" key2="#B3B3B3" target2="{}"
                                    tint="{}" stone="{}"/>)",
                                 x, y, index, Targets[index % Targets.size()], Targets[(index + 2) % Targets.size()],
                                 index % 2 ? "#FFFFFF" : "#C0C0C0", index % 7 == 2 ? 0.3 : 0);
        }
    }
    Show(nodes);
    scene->FindDescendant("apart")->Get<SpriteRenderer>()->SetSprite(
        Sprite::FromTexture(Make<Texture>(Bitmap(30, 30, {40, 200, 90, 200}))));
    // Drawn from copies of the art in each figure's colours, and through the key-colour shader.
    for (const bool byCopies : {true, false}) {
        ArtRenderer::SetRecoloringByCopies(byCopies);
        // The last figure, 71, stands at (-0.68, 0.5) on top of the others. The place read is
        // about column 24, row 40 of its art, where E6 is, and 71 % 5 = 1 makes that #2080FF.
        EXPECT_THAT(At(-0.77f, 0.535f), IsColor("#2080FF", 40)) << "the last figure keeps its own key colour";
        const Bitmap together = target->Read();

        GlDevice::Get().SetBatching(false);
        Step();
        // The target is drawn when it is read, so batching must stay off until this line is done.
        const Bitmap apart = target->Read();
        GlDevice::Get().SetBatching(true);
        ASSERT_EQ(together.Pixels().size(), apart.Pixels().size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < together.Pixels().size(); ++index)
            differing += together.Pixels()[index] != apart.Pixels()[index];
        EXPECT_EQ(differing, 0u) << (byCopies ? "from copies" : "keyed");
    }
    // The setting belongs to the process, so the tests that follow would otherwise draw through
    // the shader.
    ArtRenderer::SetRecoloringByCopies(true);
}

// The plain pictures' page stores rows only as far up as its pictures reach. The test draws a
// scene, adds pictures until that page has to store more, and draws the same scene again: the
// picture must not change, though its texels have moved to larger storage.
TEST_F(Drawing, APageStoresTheRowsThatItsPicturesReachAndDrawsThemAlikeAsItGrows)
{
    // A crowd drawn in batches, plain and recoloured, beside fine stripes drawn shrunk, which read the reductions.
    std::string nodes;
    // The crowd keeps clear of the stripes, which span y from 0.46 to 0.94 near the middle: the
    // row at 0.3 ends at 0.45, and the last row holds two figures far to the left.
    for (int index = 0; index < 72; ++index) {
        const int column = index % 14;
        const int row = index / 14;
        const float x = -0.8f + 0.12f * static_cast<float>(column);
        const float y = -0.5f + 0.2f * static_cast<float>(row);
        nodes += index % 2 ? fmt::format(R"(<SpriteRenderer sprite="Art#corner" position="{} {}" scale="0.3"/>)", x, y)
                           : fmt::format(R"(<SpriteRenderer sprite="Art#keyed" position="{} {}" scale="0.3"
                                            recolor="true" key1="#E6E6E6" target1="#2080FF"/>)",
                                         x, y);
    }
    Bitmap stripes(200, 200, Rgba8::White());
    for (std::size_t index = 0; index < stripes.Pixels().size(); index += 4)
        stripes.Pixels()[index] = {0, 0, 0, 255};
    const Bitmap block(300, 300, {90, 40, 200, 255});
    // From copies in the figures' colours on the plain pictures' page, and through the key colours from a page of
    // their own, which the batched program reads as its second.
    for (const bool byCopies : {true, false}) {
        ArtRenderer::SetRecoloringByCopies(byCopies);
        Show(nodes + "<SpriteRenderer name='stripes' position='0 0.7' scale='0.24'/>");
        scene->FindDescendant("stripes")->Get<SpriteRenderer>()->SetSprite(Sprite::FromBitmap(stripes));
        EXPECT_THAT(At(0, 0.7f), IsColor("#BFBFBF"));
        const Bitmap before = target->Read();
        // Pure red comes from the plain corner art alone, as the recoloured figures turn blue. One
        // uncovered corner at this scale gives 15 by 15 pixels, or 225.
        const auto reds = std::ranges::count_if(
            before.Pixels(), [](Rgba8 texel) { return texel.r == 255 && texel.g == 0 && texel.b == 0; });
        EXPECT_GT(reds, 200) << "the figures' corners, read from their own rows";

        GlTexture& page = Atlas::Get().White().GetTexture().Resident();
        const int rows = page.StoredRows();
        EXPECT_LT(rows, page.Height()) << "the rows above its pictures are not stored";
        const std::int64_t bytes = GlTexture::LiveBytes();
        // Pictures placed above the others, until the page stores more.
        std::vector<Ref<TextureRegion>> added;
        // The references in the list keep the new pictures in their places. The limit of 20 ends
        // the loop if the page never grows, and the check after it then fails.
        while (page.StoredRows() == rows && added.size() < 20) {
            added.push_back(Atlas::Get().Add({&block, 1}));
            // A picture placed on another page would say nothing about this one's growth.
            ASSERT_EQ(&added.back()->GetTexture(), &Atlas::Get().White().GetTexture());
        }
        ASSERT_GT(page.StoredRows(), rows);
        EXPECT_GT(GlTexture::LiveBytes(), bytes);

        Step();
        const Bitmap after = target->Read();
        ASSERT_EQ(before.Pixels().size(), after.Pixels().size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < before.Pixels().size(); ++index)
            differing += before.Pixels()[index] != after.Pixels()[index];
        EXPECT_EQ(differing, 0u) << "drawn from what the grown storage copied, " << byCopies;
        // The region's middle is turned from shares of the page into texels. Texture coordinates
        // count rows from the bottom and the bitmap from the top, hence the height less 1 less y:
        // row 0 of the page is the bitmap's last.
        const Vec2 middle = added.back()->Uv().Center() * Vec2(page.Width(), page.Height());
        EXPECT_EQ(page.Read().At(FloorToInt(middle.x), page.Height() - 1 - FloorToInt(middle.y)), block.At(0, 0));
    }
    ArtRenderer::SetRecoloringByCopies(true);
}

// Each case is drawn through the shader first and then from a copy. A recorded pass proves which
// way was taken, since pictures this close could not tell.
TEST_F(Drawing, ArtDrawnFromACopyInItsKeyColoursIsTheShadersWithinAStepAtAnySize)
{
    // Keys that meet, a layer, a tint, shown at their size, moved by a fraction of a pixel, and shrunk so far that
    // the reductions are read.
    const char* const cases[] = {"", "position='0.013 -0.021'", "scale='0.7' position='0.004 0.009'",
                                 "scale='0.3' rotation='0 0 17'", "scale='0.2' tint='#C08040'"};
    for (const char* const attributes : cases) {
        Show(Format(R"(<SpriteRenderer sprite="Art#keyed" layers="Art#mark" recolor="true" key1="#E6E6E6"
                                       target1="#FF4010" key2="#B3B3B3" target2="#1030E0" key3="#CCCCCC"
                                       target3="#20C060" {0}/>)",
                    attributes));
        ArtRenderer::SetRecoloringByCopies(false);
        Step();
        const Bitmap keyed = target->Read();
        RenderPass pass;
        RenderSystem::Get().Record(*camera, pass);
        EXPECT_TRUE(pass.list.Calls().front().recolor);

        ArtRenderer::SetRecoloringByCopies(true);
        Step();
        const Bitmap copied = target->Read();
        // The earlier recording is cleared, so that the first call looked at is the new one.
        pass.Forget();
        RenderSystem::Get().Record(*camera, pass);
        EXPECT_FALSE(pass.list.Calls().front().recolor) << "a copy is plain art";

        int furthest = 0;
        for (std::size_t index = 0; index < keyed.Pixels().size(); ++index) {
            // The channels are widened to int before they are subtracted, so a difference below
            // zero does not wrap round. The largest difference of any channel in the picture is
            // what counts.
            const Rgba8 one = keyed.Pixels()[index];
            const Rgba8 other = copied.Pixels()[index];
            furthest = std::max({furthest, std::abs(one.r - other.r), std::abs(one.g - other.g),
                                 std::abs(one.b - other.b), std::abs(one.a - other.a)});
        }
        EXPECT_LE(furthest, 1) << attributes;
    }
}

// The keyed art stands between two plain sprites in the order of drawing, so it cannot be moved
// out of the way: as plain art it joins them in one call, otherwise it splits them and makes
// three.
TEST_F(Drawing, OnlyArtThatKeyColoursRecolourAloneIsDrawnFromACopyBesideThePlainArt)
{
    // Recoloured figures among plain ones share their plain page, and draw in one call; a light effect, a tint that
    // brightens, the stone look or a blend of their own keep them keyed.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"tint='#80808080' color='#FFFFFFC0'", true},
        {"tintMode='add' tint='#00FF0080'", false},
        {"tintMode='overlay' tint='#0000FF40'", false},
        {"stone='0.5'", false},
        {"destinationColor='one'", false},
        {"material='shader:Sprites/Glow'", false},
    };
    for (const auto& [attributes, byCopy] : cases) {
        Show(Format(R"(<SpriteRenderer sprite="Art#corner" position="-0.5 0"/>
                       <SpriteRenderer sprite="Art#keyed" recolor="true" key1="#E6E6E6" target1="red" {0}/>
                       <SpriteRenderer sprite="Art#corner" position="0.5 0"/>)",
                    attributes));
        Step();
        RenderPass pass;
        RenderSystem::Get().Record(*camera, pass);
        EXPECT_EQ(pass.list.Calls().size(), byCopy ? 1u : 3u) << attributes;
    }
}

TEST_F(Drawing, CopiesAreLetGoOfAndMadeAgainWhenDrawn)
{
    // One figure in sight, one switched off and one out of the camera's sight, each in colours of its own: a renderer
    // keeps its copies while it draws nothing.
    Show(R"(<SpriteRenderer name="shown" sprite="Art#keyed" position="-0.5 0" scale="0.5" recolor="true"
                            key1="#E6E6E6" target1="red"/>
            <SpriteRenderer name="hidden" sprite="Art#keyed" position="0.5 0" scale="0.5" recolor="true"
                            key1="#E6E6E6" target1="blue"/>
            <SpriteRenderer name="away" sprite="Art#keyed" position="5 0" recolor="true" key1="#E6E6E6"
                            target1="#00FF00"/>)");
    // Looked up by name at each use, so that no reference of the test's own keeps a renderer.
    const auto renderer = [&](const char* name) { return scene->FindDescendant(name)->Get<SpriteRenderer>(); };
    // The copy in the renderer's colours, if one is held: one made for the question goes at once.
    const auto copyOf = [&](const char* name) {
        // A copy is found by its colours in bytes, so the renderer's keys and targets are
        // converted first. The weak reference at the end is empty unless someone else, here the
        // renderer, holds the region that was returned.
        const Ref<SpriteRenderer> art = renderer(name);
        ColorKeys keys;
        ColorTargets targets;
        std::ranges::transform(art->Recoloring().keys, keys.begin(), Rgba8::From);
        std::ranges::transform(art->Recoloring().targets, targets.begin(), Rgba8::From);
        return Weak<TextureRegion>(art->GetSprite()->RecoloredRegion(keys, targets));
    };
    Step();
    // The far figure is brought into sight for one frame so that it gets a copy, then sent away
    // again, and the other is switched off. After the third frame both have a copy that the frame
    // did not draw from.
    renderer("away")->GetNode().SetLocalPosition({0.5f, 0, 0});
    Step();
    renderer("away")->GetNode().SetLocalPosition({5, 0, 0});
    renderer("hidden")->GetNode().SetActive(false);
    Step();
    ASSERT_TRUE(copyOf("hidden"));
    ASSERT_TRUE(copyOf("away"));
    // A weak reference to this very copy, taken before the release. The shown figure is drawn in
    // the next frame and gets a new copy, so asking by its colours afterwards would not tell that
    // the old one went.
    const Weak<TextureRegion> shown = copyOf("shown");

    // What the last frame drew from goes with the next.
    ArtRenderer::ReleaseCopies();
    Step();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(copyOf("hidden"));
    EXPECT_FALSE(copyOf("away"));
    // Shown again, the figure gets a new copy in its own colours. The place read for it is in E6,
    // its key.
    renderer("hidden")->GetNode().SetActive(true);
    EXPECT_THAT(At(0.35f, 0.1f), IsColor("#0000FF", 2));
    EXPECT_THAT(At(-0.65f, 0.1f), IsColor("#FF0000", 2));
    EXPECT_TRUE(copyOf("hidden"));
}

// The same rule as for copies, here for the places of plain sprites in the atlas: one sprite is
// drawn in the last frame before the release and the other is not.
TEST_F(Drawing, PlacesOfArtAreLetGoOfAndMadeAgainWhenDrawn)
{
    Show(R"(<SpriteRenderer name="shown" sprite="Art#square" position="-0.5 0" scale="0.5"/>
            <SpriteRenderer name="hidden" sprite="Art#corner" position="0.5 0" scale="0.5"/>)");
    const auto renderer = [&](const char* name) { return scene->FindDescendant(name)->Get<SpriteRenderer>(); };
    Step();
    // The references are weak so that the test itself does not keep the places alive.
    const Weak<TextureRegion> shown(renderer("shown")->GetSprite()->Region());
    const Weak<TextureRegion> hidden(renderer("hidden")->GetSprite()->Region());
    renderer("hidden")->GetNode().SetActive(false);
    Step();

    // What the last frame drew from goes with the next.
    Sprite::ReleaseRegions();
    Step();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(hidden) << "a picture that no frame draws keeps its place in the atlas";
    renderer("hidden")->GetNode().SetActive(true);
    EXPECT_THAT(At(0.35f, 0.15f), IsColor("#FF0000", 2));
    EXPECT_THAT(At(0.65f, -0.15f), IsColor("#0000FF", 2));
    EXPECT_THAT(At(-0.5f, 0), IsColor("#FFFFFF", 2));
}

// The bar is pure red over a background of 404040. A dark grey shows what each way of blending
// keeps of it, where white would hide whatever is added.
TEST_F(Drawing, TintsAndMaterialsChangeTheArt)
{
    TestFiles().Add("Turned.material", "<Material shader='UI/Hsv' _Hue='120' _Val='0.5'/>");
    TestFiles().Add("Flash.material", "<Material shader='Sprites/Additive' _TintColor='0.6'/>");
    camera->SetBackgroundColor(Color::FromRgb(0x404040));
    // For example, alpha 80 gives red 128 + 32 = 160 and the others 32, so A02020. The overlay
    // with alpha 40 keeps 191 of red and brings 64 of blue, so BF0040. Adding half of green gives
    // FF8000. Hue 120 turns red into green, and the value of 0.5 halves it to 008000.
    const std::pair<const char*, const char*> cases[] = {
        {"color='#FFFFFF80'", "#A02020"},
        {"tint='#808080'", "#800000"},
        {"tintMode='overlay' tint='#0000FF40'", "#BF0040"},
        {"tintMode='add' tint='#00FF0080'", "#FF8000"},
        {"stone='1'", "#545454"},
        {"destinationColor='one'", "#FF4040"},
        {"material='shader:Sprites/Glow'", "#FF4040"},
        {"material='shader:Sprites/Multiply'", "#400000"},
        {"material='shader:Sprites/Additive'", "#FF0000"},
        {"material='Flash'", "#FF3333"},
        {"material='Turned'", "#008000"},
    };
    for (const auto& [attributes, expected] : cases) {
        Show(Format("<SpriteRenderer sprite='Art#bar' {0}/>", attributes));
        EXPECT_THAT(At(0.4f, 0), IsColor(expected)) << attributes;
    }
    // An unknown shader is refused when the material is made, not when it is drawn with.
    EXPECT_THROW(Make<Material>("Sprites/Nonsense"), Error);
}

TEST_F(Drawing, AProgramThatNoDrawingUsesIsLetGoAndLinkedAgainWhenDrawnWith)
{
    TestFiles().Add("Turned.material", "<Material shader='UI/Hsv' _Hue='120' _Val='0.5'/>");
    Show("<SpriteRenderer sprite='Art#bar' material='Turned'/>");
    EXPECT_THAT(At(0.4f, 0), IsColor("#008000"));
    // The device outlives a test: what the tests before this one drew with, in the same process, goes first, so
    // that the counts are this drawing's alone.
    GlDevice::Get().LetIdleProgramsGo();
    const Bitmap turned = target->Read();
    const Ref<SpriteRenderer> bar = scene->GetInChildren<SpriteRenderer>();
    const Ref<Material> material = bar->GetMaterial();

    // Without its material the bar is drawn by the plain program, and the other one is idle from
    // the next frame on.
    bar->SetMaterial(nullptr);
    EXPECT_THAT(At(0.4f, 0), IsColor("red"));
    const std::size_t held = GlDevice::Get().ProgramCount();
    // Each frame draws the camera's target again when it is read.
    const auto drawFrame = [&] {
        Step();
        target->Read();
    };
    // The frame that At drew is the first without the material. The loop adds IdleDrawingFrames -
    // 1, which reaches the limit exactly, and the program must still be there; the one frame after
    // it goes past the limit.
    for (std::uint64_t frame = 1; frame < GlDevice::IdleDrawingFrames; ++frame)
        drawFrame();
    EXPECT_EQ(GlDevice::Get().ProgramCount(), held) << "drawn with within its frames";
    drawFrame();
    EXPECT_LT(GlDevice::Get().ProgramCount(), held) << "idle for longer";
    // Frames that draw nothing count for nothing: a screen that stands still keeps its programs.
    const std::size_t still = GlDevice::Get().ProgramCount();
    // One step more than the limit, without a reading, so the target is not drawn in any of them.
    for (std::uint64_t frame = 0; frame <= GlDevice::IdleDrawingFrames; ++frame)
        Step();
    EXPECT_EQ(GlDevice::Get().ProgramCount(), still);

    // Memory running low, what the latest drawing frame did not draw with goes at once.
    bar->SetMaterial(material);
    drawFrame();
    bar->SetMaterial(nullptr);
    // Without this frame the latest one to draw would still be one that used the material, and its
    // program would have to stay.
    drawFrame();
    ASSERT_EQ(GlDevice::Get().ProgramCount(), still + 1);
    GlDevice::Get().LetIdleProgramsGo();
    EXPECT_EQ(GlDevice::Get().ProgramCount(), still);
    drawFrame();
    EXPECT_THAT(At(0.4f, 0), IsColor("red"));

    bar->SetMaterial(material);
    EXPECT_THAT(At(0.4f, 0), IsColor("#008000"));
    const Bitmap again = target->Read();
    ASSERT_EQ(turned.Pixels().size(), again.Pixels().size());
    EXPECT_TRUE(std::ranges::equal(turned.Pixels(), again.Pixels())) << "drawn by the program linked again";
}

// The bar is 0.8 long and lies along two bones of 0.4. Turning the lower bone by 90 degrees at x
// 0.4 makes the outer half stand up to y 0.4. The blue square behind fills the view, so blue means
// that the arm is not there.
TEST_F(Drawing, SkinnedArtFollowsItsBonesAnywhere)
{
    Show(R"(<Bone name="upper" length="0.4"><Bone name="lower" position="0.4 0" length="0.4"/></Bone>
            <SpriteMesh name="arm" active="false" sprite="Art#bar" bones="#upper #lower"/>)" +
         Square("color='blue' position='0 0 1' scale='2'"));
    const auto arm = scene->GetInChildren<SpriteMesh>(Search::IncludeInactive);
    // The bone is turned while the mesh is inactive, so the rest pose has to be known before the
    // mesh is first shown.
    scene->FindDescendant("lower")->SetLocalEuler({0, 0, 90});
    EXPECT_NEAR(arm->WorldBounds()->Max().y, 0.4, 0.01) << "bound at rest, though it has never been shown";

    arm->SetActive(true);
    EXPECT_THAT(At(0.1f, 0), IsColor("red"));
    EXPECT_THAT(At(0.4f, 0.3f), IsColor("red"));
    // The outer half of the straight bar would lie here.
    EXPECT_THAT(At(0.7f, 0), IsColor("blue"));

    // The copy is made while the bones are bent. If it took that pose for its rest pose, its art
    // would lie straight and its bounds would differ. It is switched off so that it does not draw
    // over the arm.
    const auto posedCopy = Instantiate(scene);
    posedCopy->SetActive(false);
    EXPECT_EQ(posedCopy->GetInChildren<SpriteMesh>(Search::IncludeInactive)->WorldBounds(), arm->WorldBounds());

    const auto elsewhere = Node::Create();
    elsewhere->SetLocalPosition({0, -0.5f, 0});
    // The bone keeps its local place below the new parent and takes the lower bone with it. The
    // arm follows to y -0.5 though the mesh's own node has not moved.
    scene->Find("upper")->SetParent(elsewhere);
    EXPECT_THAT(At(0.1f, -0.5f), IsColor("red"));
    // Depth 2 is behind the blue square at depth 1.
    elsewhere->SetLocalPosition({0, -0.5f, 2});
    EXPECT_THAT(At(0.1f, -0.5f), IsColor("blue")) << "its depth is its first bone's";

    // Both bones go with the node. The mesh still answers with bounds, which are empty.
    elsewhere->DestroyImmediately();
    EXPECT_TRUE(arm->WorldBounds()->IsEmpty());
}

// The triangle's long side runs along x + y = 1: 0.4 in sum lies inside and 1.2 outside. With
// three points the highest index is 2, so an index of 3 is refused when the markup is loaded.
TEST_F(Drawing, PlainMeshesAreCheckedAndDrawn)
{
    Show("<MeshRenderer color='red' points='0 0, 1 0, 0 1'/>");
    EXPECT_THAT(At(0.2f, 0.2f), IsColor("red"));
    EXPECT_THAT(At(0.6f, 0.6f), IsColor("white"));
    EXPECT_THROW(Show("<MeshRenderer points='0 0, 1 0, 0 1' triangles='0 1 3'/>"), AssetError);
}

TEST_F(Drawing, TargetsKeepTheLastFrameWithTransparencyAsAlpha)
{
    Show(Square("color='#FF0000C0'"));
    camera->SetBackgroundColor(Color::Black());
    Step();
    // Nothing has been rasterised yet, and now the camera and the art go, and the art's atlas space is wanted again.
    camera->GetNode().DestroyImmediately();
    Show("");
    // Asking for the region claims a place in the atlas, which could be the one that the removed
    // art was to be read from.
    Sprite::FromBitmap(Bitmap(100, 100))->Region();
    Step();

    // Red with alpha C0 over black stores 192 of red, and as alpha the share that still shows
    // through, 255 - 192 = 63, or 3F. Where nothing was drawn the share is full, FF. A snapshot
    // turns this into ordinary alpha with the colour undivided by it: FF0000C0.
    EXPECT_THAT(target->Read().At(100, 100), IsColor("#C000003F"));
    EXPECT_THAT(target->Read().At(0, 0), IsColor("#000000FF"));
    EXPECT_THAT(target->Snapshot()->Read().At(100, 100), IsColor("#FF0000C0"));

    const Bitmap screen = Capture([this](DrawList& list) {
        list.AddQuad({.tint = {0, 0, 255, 255}}, {0, 0, 200, 200});
        list.AddQuad({.texture = target.Get()}, {0, 0, 200, 200});
    });
    // The target's C0 of red is added to what its 3F lets through of the blue below it. At the
    // corner the target is empty and the blue stays whole.
    EXPECT_THAT(screen.At(100, 100), IsColor("#C0003F"));
    EXPECT_THAT(screen.At(5, 5), IsColor("blue"));
}

// The first camera draws the large corner art with the effect. The second draws the small red
// square over it into the same target, later by its order, without clearing and without an effect,
// so that square must stay pure red throughout.
TEST_F(Drawing, EffectsRunOverTheirOwnCameraOnly)
{
    Show("<SpriteRenderer sprite='Art#corner' scale='2'/>" +
         Square("color='red' layer='Top' position='0.8 0.8' scale='0.2'"));
    camera->SetCullingMask(LayerMask::Of("Default"));
    const auto material = Make<Material>("Image/Grayscale");
    const auto effect = camera->GetNode().Add<FixedEffect>(material);
    const auto second = Node::Create()->Add<Camera>();
    second->SetSize(1);
    second->SetOrder(1);
    second->SetClear(CameraClear::Nothing);
    second->SetCullingMask(LayerMask::Of("Top"));
    second->SetTarget(target);
    // Red counts for 0.299 of the brightness, and 0.299 * 255 is 76, or 4C.
    EXPECT_THAT(At(-0.5f, 0.5f), IsColor("#4C4C4C"));
    EXPECT_THAT(At(0.8f, 0.8f), IsColor("red"));

    material->SetShader("Image/Pixelate");
    material->SetInt("_PixelSize", 60);
    // The place lies right of the art's middle, in blue. A block 60 pixels wide that reaches
    // across the middle has one colour for all its pixels, here the red from its left part.
    EXPECT_THAT(At(0.15f, 0.5f), IsColor("red"));

    material->SetShader("Image/RadialBlur");
    material->SetInt("_SampleCount", 2);
    material->SetFloat("_Strength", 1);
    EXPECT_THAT(At(0.8f, 0.8f), IsColor("red"));
    // Moved left, the art changes from red to blue at x -0.5. Of the two samples for the place at
    // -0.8 one falls on red and one on blue, and their mean is 800080.
    scene->Child(0)->SetLocalPosition({-0.5f, 0, 0});
    EXPECT_THAT(At(-0.8f, 0.5f), IsColor("#800080"));

    effect->SetEnabled(false);
    EXPECT_THAT(At(-0.8f, 0.5f), IsColor("red"));
}

TEST_F(Drawing, TheScreenShowsCamerasAndMapsPointsAsItDraws)
{
    Show("<Camera main='true' size='6.67' position='3 2 -5' backgroundColor='blue'/>" +
         Square("color='red' position='5 6'"));
    // The size of 6.67 gives 100 pixels a unit on a screen 1334 high. The point is 2 right of and
    // 4 above the camera, so it lies at 375 + 200 = 575 and 667 + 400 = 1067, and 5 units away
    // from it.
    const Vec3 onScreen = Camera::Main()->WorldToScreen({5, 6, 0});
    EXPECT_LT(glm::distance(onScreen, Vec3(575, 1067, 5)), 0.01);
    EXPECT_LT(glm::distance(Camera::Main()->ScreenToWorld(onScreen), Vec3(5, 6, 0)), 0.001);

    // The white quad's left edge is at 575, the middle of the red square. So 570 still shows the
    // square and 580 the quad, which proves that drawing and mapping agree.
    const Bitmap screen = Capture([](DrawList& list) { list.AddQuad({}, {575, 1000, 100, 100}); });
    EXPECT_THAT(screen.At(570, 1067), IsColor("red"));
    EXPECT_THAT(screen.At(580, 1067), IsColor("white"));
    EXPECT_THAT(screen.At(0, 0), IsColor("blue"));
}

TEST_F(Drawing, ImagesShapesAndGlyphsShareOneCall)
{
    // The distance field of a shape that fills the left half, with a spread of 8.
    std::vector<std::uint8_t> distances;
    distances.reserve(16 * 16);
    // The values fall by 16 a column from 248 to 8 and pass 128 between columns 7 and 8, which is
    // the shape's edge. Sixteen a texel is 128 over the spread of 8.
    for (int index = 0; index < 16 * 16; ++index)
        distances.push_back(static_cast<std::uint8_t>(248 - index % 16 * 16));
    const auto glyph = Sprite::FromBitmap(Bitmap::FromAlpha(16, 16, distances));
    const auto image = TestFiles().Load<Sprite>("Art#corner");

    const Bitmap screen = Capture([&](DrawList& list) {
        list.AddQuad({.sprite = image.Get()}, {0, 200, 20, 20});
        // Drawn at 10 pixels a texel, the edge at 128 falls at x 80. A threshold of 96 is 32
        // lower, so 2 texels further out, at x 100. The red drawn first therefore shows as an
        // outline from 80 to 100 around the white.
        list.AddQuad({.sprite = glyph.Get(), .tint = {255, 0, 0, 255}}, {0, 0, 160, 160}, {.edge = 96});
        list.AddQuad({.sprite = glyph.Get()}, {0, 0, 160, 160}, {.edge = 128});
        list.AddQuad({.tint = {0, 255, 0, 255}}, {20, 200, 20, 20});
    });
    EXPECT_EQ(RenderSystem::Get().ScreenCallCount(), 1u);
    EXPECT_THAT(screen.At(77, 80), IsColor("white"));
    EXPECT_THAT(screen.At(82, 80), IsColor("red"));
    EXPECT_THAT(screen.At(102, 80), IsColor("black"));
    EXPECT_THAT(screen.At(19, 200), IsColor("blue")) << "a reduced sprite does not bleed at its edge";
    EXPECT_THAT(screen.At(20, 200), IsColor("#00FF00"));
}

TEST_F(Drawing, TheInterfacesPicturesShareAPageWhateverTheScenesPlacedBefore)
{
    // What the scenes drew first leaves room on their page for small pictures only.
    Atlas::Get().White();
    std::vector<Ref<Sprite>> scenery;
    scenery.reserve(16);
    for (int index = 0; index < 16; ++index)
        scenery.push_back(Sprite::FromBitmap(Bitmap(500, 500)));
    // The scenery takes its places before the interface's pictures exist, and the list keeps it
    // alive so that no room comes free.
    for (const Ref<Sprite>& picture : scenery)
        picture->Region();
    const auto icon = Sprite::FromBitmap(Bitmap(40, 40, {255, 0, 0, 255}));
    const auto tall = Sprite::FromBitmap(Bitmap(60, 440, {0, 0, 255, 255}));

    const Bitmap screen = Capture([&](DrawList& list) {
        list.AddQuad({.tint = {0, 255, 0, 255}}, {0, 0, 100, 100});
        list.AddQuad({.sprite = icon.Get()}, {10, 10, 40, 40});
        list.AddQuad({.sprite = tall.Get()}, {60, 10, 30, 80});
    });
    // One call needs the plain quad and both pictures to be read from the same page, the 440 rows
    // of the tall one included.
    EXPECT_EQ(RenderSystem::Get().ScreenCallCount(), 1u);
    EXPECT_THAT(screen.At(5, 5), IsColor("#00FF00"));
    EXPECT_THAT(screen.At(30, 30), IsColor("red"));
    EXPECT_THAT(screen.At(75, 50), IsColor("blue"));
    for (const Ref<Sprite>& picture : scenery)
        EXPECT_EQ(&picture->Region().GetTexture(), &Atlas::Get().White().GetTexture());
}

TEST_F(Drawing, ClipsNestAndMaterialsCoverByTheirPictures)
{
    const auto wipe = Make<Material>("UI/Wipe");
    wipe->SetFloat("_Alpha", 0.5f);
    const auto mask = Make<Material>("UI/TextureMask");
    mask->SetTexture("_ClipTex", Make<Texture>(Bitmap(4, 4, {0, 0, 0, 128})));
    // A position times 0.02, plus the offset, is covered between -1 and 1. At x 590 this is 11.8 -
    // 13 = -1.2, outside; at 610 it is -0.8, inside, where the texture's alpha of 128 gives half
    // white.
    mask->SetVector("_ClipRange", {-13, -1, 0.02f, 0.02f});
    const auto ramp = TestFiles().Load<Sprite>("Art#corner");

    const Bitmap screen = Capture([&](DrawList& list) {
        // Nested clips cut each other: 0 to 60 and 40 to 100 leave 40 to 60 for the first quad.
        // After one pop the outer clip holds again and the second quad reaches from 0 to 60. Right
        // edges are outside, so 59 is white and 60 black.
        list.PushClip({0, 0, 60, 100});
        list.PushClip({40, 0, 60, 100});
        list.AddQuad({}, {0, 0, 100, 50});
        list.PopClip();
        list.AddQuad({}, {0, 50, 100, 50});
        list.PopClip();
        list.AddQuad({.material = wipe.Get()}, {200, 0, 100, 100});
        // With a picture the wipe goes by the picture's colours without showing them: at half way
        // the red part, at 325, is not covered and the blue part, at 375, is covered in white.
        list.AddQuad({.sprite = ramp.Get(), .material = wipe.Get()}, {300, 0, 100, 100});
        list.AddQuad({.material = mask.Get()}, {500, 0, 200, 100});
    });
    const std::tuple<int, int, const char*> expected[] = {
        {39, 25, "black"},  {40, 25, "white"},  {59, 25, "white"},    {60, 25, "black"},
        {0, 75, "white"},   {60, 75, "black"},  {250, 50, "#808080"}, {325, 75, "black"},
        {375, 75, "white"}, {590, 50, "black"}, {610, 50, "#808080"},
    };
    for (const auto& [x, y, color] : expected)
        EXPECT_THAT(screen.At(x, y), IsColor(color)) << x << ", " << y;
}
