/*
 * Checks that what a canvas draws and what a touch finds agree, by comparing pixels of a captured
 * screen with hit tests at chosen points. Show puts up a template, at a sorting order where one is
 * given, ColorAt reads a pixel as three hexadecimal digits, and NameAt names the node that a touch
 * finds. Both count y from the bottom of the screen, so the same numbers serve both. Later tests
 * cover panels, images, mesh effects and how canvases follow changes in the hierarchy.
 */
#include "support/UiTest.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InFront.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/HitTest.h"

namespace Engine {

namespace {

class CanvasTest : public UiTest {
protected:
    /// Red, green and blue as one hexadecimal digit each.
    static std::string ColorAt(const Bitmap& picture, int x, int y)
    {
        const Rgba8 pixel = picture.At(x, picture.Height() - 1 - y);
        // Rounds each channel to the nearest of sixteen steps, 17 apart, so small differences in
        // blending do not matter: 94 to 110 all give 6.
        return Format("{0:X}{1:X}{2:X}", (pixel.r + 8) / 17, (pixel.g + 8) / 17, (pixel.b + 8) / 17);
    }

    /// What a touch finds there; a map of what takes touches must find the same.
    static std::string NameAt(Vec2 screen)
    {
        // Each lookup asks twice, directly and through a freshly built map, so every use of this
        // method also checks that the two agree. An empty name means that nothing takes the touch.
        const Ref<Node> hit = HitTest(screen);
        EXPECT_EQ(TouchMap().At(screen), hit) << "at " << screen.x << ", " << screen.y;
        return hit ? hit->Name() : "";
    }
};

// The nested canvases at 21 and 23 sort against the other screen at 22, not just within their own.
// At 50 all of them overlap and 23 wins, at 120 the cover at 22 lies over 21, at 170 the low one
// is left, and at 300 the back.
TEST_F(CanvasTest, OrdersGovernDrawingAndTouchesAlike)
{
    Show(R"(<Panel id="back" fill="#000">
              <Canvas anchor="bottom-left" width="100" height="100" sortingOrder="23"><Panel id="lifted" fill="#F00"/></Canvas>
              <Canvas anchor="bottom-left" width="200" height="200" sortingOrder="21"><Panel id="low" fill="#0F0"/></Canvas>
            </Panel>)",
         20);
    Show(R"(<Stack><Panel id="cover" anchor="bottom-left" width="150" height="150" fill="#00F"/></Stack>)", 22);

    const Bitmap picture = Screen::Capture();
    for (const auto& [place, name, color] :
         {std::tuple(50, "lifted", "F00"), {120, "cover", "00F"}, {170, "low", "0F0"}, {300, "back", "000"}}) {
        EXPECT_EQ(NameAt(Vec2(place)), name);
        EXPECT_EQ(ColorAt(picture, place, place), color);
    }
}

TEST_F(CanvasTest, ARectangleInFrontOfItsSiblingsIsDrawnAndTouchedBeforeThemWhereItStands)
{
    Show(R"(<Panel id="back" fill="#000">
              <Panel id="front" anchor="bottom-left" width="200" height="200" fill="#F00">
                <Panel id="inner" anchor="left" width="100" fill="#0F0"/>
              </Panel>
              <Panel id="over" anchor="bottom-left" offset="100 0" width="200" height="200" fill="#00F"/>
            </Panel>)");
    // Without this, "over" would cover "front" between x 100 and 200, since it comes later. The
    // component lifts "front" together with its child, and the check at 150 falls into that
    // overlap.
    Find("front")->Add<InFront>();
    const Bitmap picture = Screen::Capture();
    for (const auto& [place, name, color] :
         {std::tuple(50, "inner", "0F0"), {150, "front", "F00"}, {250, "over", "00F"}}) {
        EXPECT_EQ(NameAt({place, 100}), name);
        EXPECT_EQ(ColorAt(picture, place, 100), color);
    }

    // Switching the component off must give back the plain order of the siblings, for drawing and
    // touches alike.
    Find("front")->Get<InFront>()->SetEnabled(false);
    EXPECT_EQ(NameAt({150, 100}), "over");
    EXPECT_EQ(ColorAt(Screen::Capture(), 150, 100), "00F");
}

TEST_F(CanvasTest, GroupsAndClipsReachIntoNestedCanvases)
{
    Show(R"(<Panel id="back" fill="#000">
              <Stack anchor="bottom-left" width="100" height="100" clip="true" alpha="0.4">
                <Canvas anchor="bottom-left" width="200" height="200" sortingOrder="1"><Panel id="inner"/></Canvas>
              </Stack>
              <Stack anchor="top" height="100" blocksRaycasts="false"><Panel/></Stack>
            </Panel>)");
    const Bitmap picture = Screen::Capture();
    // White at alpha 0.4 over black gives 102, which reads as 6. The inner canvas is 200 wide and
    // sorts on its own, yet the clip of the stack above still cuts it off at 100.
    EXPECT_EQ(ColorAt(picture, 50, 50), "666");
    EXPECT_EQ(ColorAt(picture, 150, 50), "000");
    EXPECT_EQ(NameAt({50, 50}), "inner");
    EXPECT_EQ(NameAt({150, 50}), "back");
    // The point lies in the top stack, whose panel lets touches through to the back.
    EXPECT_EQ(NameAt({50, 1300}), "back");

    // What lies between them is looked at anew in each frame, and found anew when the canvas moves.
    Find("inner")->ParentPointer()->ParentPointer()->Get<CanvasGroup>()->SetAlpha(0.8f);
    EXPECT_EQ(ColorAt(Screen::Capture(), 50, 50), "CCC");
    // Takes the canvas out of the fading, clipping stack, so at 150, 150 it now shows in full
    // white.
    Find("inner")->ParentPointer()->SetParent(Find("back"));
    EXPECT_EQ(ColorAt(Screen::Capture(), 150, 150), "FFF");

    // On one canvas too, what reaches out of a clipping rectangle takes no touch out there.
    Show(R"(<Stack anchor="top-right" width="100" height="100" clip="true">
              <Panel id="out" anchor="top-right" width="300" height="50" raycastTarget="false"><Panel id="wide" anchor="fill"/></Panel>
            </Stack>)",
         5);
    const Vec2 corner = Screen::Size();
    // The panel "out" refuses touches itself, but its child still takes them inside the clip.
    // Further left the child reaches on beyond the clip, and the touch goes to the screen below.
    EXPECT_EQ(NameAt(corner - Vec2(50, 25)), "wide");
    EXPECT_EQ(NameAt(corner - Vec2(200, 25)), "back");
}

// A clip's margins move its edges, a negative one beyond the rectangle, for drawing and touches alike; with softness
// what it shows fades in from its edges.
TEST_F(CanvasTest, AClipsMarginsMoveItsEdgesAndItsSoftEdgesFade)
{
    // The margins run top, right, bottom, left. The top one of -100 moves the upper edge from 200
    // to 300, and the left one of 20 moves that edge inward, so x 10 shows nothing.
    Show(R"(<Panel id="back" fill="#000">
              <Stack anchor="bottom-left" width="200" height="200" clip="true" clipMargin="-100 0 0 20">
                <Panel id="tall" anchor="bottom-left" width="200" height="400"/>
              </Stack>
            </Panel>)");
    Bitmap picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, 100, 250), "FFF") << "above the rectangle, within the margin";
    EXPECT_EQ(ColorAt(picture, 100, 350), "000");
    EXPECT_EQ(ColorAt(picture, 10, 100), "000") << "left of the margin";
    EXPECT_EQ(NameAt({100, 250}), "tall");
    EXPECT_EQ(NameAt({100, 350}), "back");
    EXPECT_EQ(NameAt({10, 100}), "back");

    // Softness along y alone: the picture fades over the 50 pixels below the upper edge at 300 and
    // above the lower one at 0. At x 30, ten pixels from the left edge, it must still be full
    // white.
    Find("tall")->ParentPointer()->Get<RectTransform>()->SetClipSoftness({0, 50});
    picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, 100, 150), "FFF") << "far from the edges";
    const auto grey = [&](int y) { return picture.At(100, picture.Height() - 1 - y).r; };
    EXPECT_LT(grey(295), grey(280));
    EXPECT_LT(grey(280), grey(260));
    EXPECT_LT(grey(4), grey(30));
    EXPECT_EQ(ColorAt(picture, 30, 150), "FFF") << "no softness across";
}

// A background that an attribute adds takes touches as its element does, whichever attribute comes first; one written
// as its own component keeps its own say.
TEST_F(CanvasTest, AnElementsBackgroundTakesTouchesAsTheElementDoes)
{
    const std::tuple<const char*, bool> cases[] = {
        {R"(<Text text="a" fill="#FFF">)", false},
        {R"(<Text text="a" fill="#FFF" raycastTarget="true">)", true},
        {R"(<Text raycastTarget="true" text="a" fill="#FFF">)", true},
        {R"(<Image fill="#FFF" raycastTarget="false">)", false},
        {R"(<Row fill="#FFF">)", true},
        {R"(<Row fill="#FFF" raycastTarget="false">)", false},
        {R"(<Row raycastTarget="false" fill="#FFF">)", false},
        {R"(<Text raycastTarget="false"><With.Panel fill="#FFF" raycastTarget="true"/>)", true},
    };
    std::string cells;
    for (int index = 0; const auto& [element, isTouched] : cases) {
        const std::string_view opening = element;
        const auto tagEnd = opening.find(' ');
        const auto bracket = opening.find('>');
        // Puts the id and the place into the opening tag, just before its first closing bracket,
        // then keeps the rest, child included, and closes with the name cut from the front. For
        // "<Text text=..." the space is at 5, so four letters from 1 give "Text".
        cells += Format(R"({0} id="cell{1}" anchor="bottom-left" width="100" height="100" offset="{2} 0"{3}</{4}>)",
                        opening.substr(0, bracket), index, index * 100, opening.substr(bracket),
                        opening.substr(1, tagEnd - 1));
        ++index;
    }
    Show(Format(R"(<Panel id="back" fill="#000">{0}</Panel>)", cells));
    for (int index = 0; const auto& [element, isTouched] : cases) {
        SCOPED_TRACE(element);
        // The cells are 100 wide and stand side by side, so each touch lands in the middle of its
        // own. A cell that refuses it must let it through to the back.
        EXPECT_EQ(NameAt(Vec2(index * 100 + 50, 50)), isTouched ? Format("cell{0}", index) : "back");
        ++index;
    }
}

// An element with no part that draws gains none by refusing touches: what lies behind shows through it.
TEST_F(CanvasTest, ABareElementThatRefusesTouchesDrawsNothing)
{
    Show(R"(<Panel id="back" fill="#000"><Node id="bare" anchor="fill" raycastTarget="false"/></Panel>)");
    EXPECT_EQ(ColorAt(Screen::Capture(), 50, 50), "000");
    EXPECT_EQ(NameAt({50, 50}), "back");
}

TEST_F(CanvasTest, CameraAndWorldCanvasesAreSeenAndTouchedThroughTheCamera)
{
    const Ref<Camera> camera = Node::Create("camera")->Add<Camera>();
    camera->SetMain(true);
    camera->SetSize(6.67f);
    const Ref<Canvas> view =
        Show("<Stack><Panel id='corner' anchor='bottom-left' width='50' height='50' fill='#F00'/></Stack>")
            ->GetInParents<Canvas>();
    view->SetRenderMode(RenderMode::Camera);
    view->SetCamera(camera);
    LoadTemplate(R"(<Canvas renderMode="world" position="3 0" scale="0.01">
                      <Panel id="plate" width="100" height="100" fill="#0F0"/>
                    </Canvas>)")
        ->Instantiate();
    // The camera moves after both canvases are set up. The canvas bound to it has to come along,
    // so its corner stays at the corner of the screen, while the world canvas shifts in view.
    camera->GetNode().SetLocalPosition({2, 0, -1});
    Step();

    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(NameAt({45, 45}), "corner");
    EXPECT_EQ(ColorAt(picture, 45, 45), "F00");
    // The plate is 100 wide at a scale of 0.01, so one world unit, and its right edge has to fall
    // between x 520 and 530. Past that edge no node takes the touch.
    EXPECT_EQ(NameAt({520, 667}), "plate");
    EXPECT_EQ(ColorAt(picture, 520, 667), "0F0");
    EXPECT_EQ(NameAt({530, 667}), "");
}

TEST_F(CanvasTest, APanelHasRoundCornersABorderAGradientAndAShadow)
{
    Show(R"(<Panel>
              <Panel anchor="bottom-left" margin="100" width="200" height="200" radius="60" fill="#F00" gradient="#00F"
                     border="10" borderColor="#0F0" shadow="10" shadowColor="#000" shadowOffset="0 -30"/>
            </Panel>)");
    const Bitmap picture = Screen::Capture();
    // The panel spans 100 to 300 both ways. This first point lies in the corner that the radius
    // cuts away, the next one in the border, which is ten wide.
    EXPECT_EQ(ColorAt(picture, 105, 295), "FFF");
    EXPECT_EQ(ColorAt(picture, 105, 200), "0F0");
    // The fill runs from red at the top to blue at the bottom. At 260, four fifths of the way up,
    // red is 204 and blue 51, which read as C and 3.
    EXPECT_EQ(ColorAt(picture, 200, 260), "C03");
    // The shadow sits 30 lower, so its lower edge is at 70: full black at 90, about half at the
    // edge itself, and gone at 55, beyond its blur of 10.
    EXPECT_EQ(ColorAt(picture, 200, 90), "000");
    EXPECT_EQ(ColorAt(picture, 200, 70), "777");
    EXPECT_EQ(ColorAt(picture, 200, 55), "FFF");
}

TEST_F(CanvasTest, ARoundedPanelDrawnFromItsPictureLooksAsItsOutlinesDraw)
{
    struct Look {
        const char* fill;
        const char* attributes;
    };
    const Look looks[] = {
        {"#FFFAF0", R"(radius="64" border="5" borderColor="#6B4F3A" shadow="10")"},
        {"#3080C0", R"(radius="40 10 30 0" shadow="12" shadowColor="#000" shadowOffset="6 -9")"},
        {"#F0E0A0", R"(radius="24" border="3" borderColor="#C04020")"},
        {"#40A04080", R"(radius="30" border="4" borderColor="#202020" shadow="8" color="#FFFFFF99")"},
    };
    for (const Look& look : looks) {
        // A gradient of the fill's own colour draws the same panel from its outlines.
        Show(Format(R"(<Panel fill="#E0E0E0">
                         <Panel anchor="bottom-left" offset="140 120" width="180" height="150" fill="{0}" {1}
                                gradient="{0}"/>
                         <Panel anchor="bottom-left" offset="480 120" width="180" height="150" fill="{0}" {1}/>
                       </Panel>)",
                    look.fill, look.attributes));
        const Bitmap picture = Screen::Capture();
        int differing = 0;
        int largest = 0;
        for (int y = 20; y < 300; ++y) {
            for (int x = 20; x < 320; ++x) {
                const Rgba8 outlines = picture.At(x, picture.Height() - 1 - y);
                // The second panel stands 340 further right than the first, so both reads hit the
                // same spot of each panel.
                const Rgba8 pictured = picture.At(x + 340, picture.Height() - 1 - y);
                const int difference = std::max({std::abs(outlines.r - pictured.r), std::abs(outlines.g - pictured.g),
                                                 std::abs(outlines.b - pictured.b)});
                largest = std::max(largest, difference);
                // Small differences are not counted. The region compared has 84,000 pixels, so the
                // limit of 600 allows less than one in a hundred to stand out.
                differing += difference > 12 ? 1 : 0;
            }
        }
        // Only the arcs differ a little: the outlines follow them in chords.
        EXPECT_LT(differing, 600) << look.attributes;
        EXPECT_LT(largest, 32) << look.attributes;
        // Steps over the # so that the picture is named by the colour's digits.
        Screenshot(look.fill + 1);
    }
}

TEST_F(CanvasTest, ImagesFitFillAndSlice)
{
    // 40 x 20: a red half and a blue half.
    Bitmap halves(40, 20, {0, 0, 255, 255});
    halves.Blend(Bitmap(20, 20, {255, 0, 0, 255}));
    struct Case {
        const char* attributes;
        SpriteBorder border;
        const char* colors; // At the top left, top right, middle left and middle right of 100 x 100.
    };
    // The picture is twice as wide as high, so by default it fits as a band from y 25 to 75 and
    // leaves the corners black. In the last case the left 25 columns keep their width, 20 red and
    // 5 blue, so x 5 is red and x 30 already blue.
    const Case cases[] = {
        {"", {}, "000 000 F00 00F"},
        {"scaling='cover'", {}, "F00 00F F00 00F"},
        {"scaling='stretch' cornerRadius='50'", {}, "000 000 F00 00F"},
        {"scaling='stretch' fillAmount='0.5' fillReversed='true'", {}, "000 00F 000 00F"},
        {"scaling='stretch' fillAmount='0.8' fillMethod='radial'", {}, "000 00F F00 00F"},
        {"", {.left = 25}, "F00 00F 00F 00F"},
    };
    for (const Case& test : cases) {
        const Ref<Node> root = Show(Format(
            "<Panel fill='#000'><Image anchor='bottom-left' width='100' height='100' {0}/></Panel>", test.attributes));
        root->GetInChildren<Image>()->SetSprite(Sprite::FromBitmap(halves, {.border = test.border}));
        const Bitmap picture = Screen::Capture();
        EXPECT_EQ(Format("{0} {1} {2} {3}", ColorAt(picture, 5, 95), ColorAt(picture, 95, 95), ColorAt(picture, 30, 48),
                         ColorAt(picture, 70, 48)),
                  test.colors)
            << test.attributes;
        root->Destroy();
    }
}

TEST_F(CanvasTest, WhatIsKeptOfAStillStretchIsMadeAgainOnceItsPicturesArePlacedAnew)
{
    const Ref<Node> root = Show("<Panel fill='#000'><Row anchor='bottom-left' width='160' height='40'>"
                                "<Image width='40' height='40'/><Image width='40' height='40'/>"
                                "<Image width='40' height='40'/><Image width='40' height='40'/></Row></Panel>");
    const Rgba8 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    const auto images = root->GetAllInChildren<Image>();
    ASSERT_EQ(images.size(), std::size(colors));
    for (std::size_t index = 0; index < images.size(); ++index)
        images[index]->SetSprite(Sprite::FromBitmap(Bitmap(40, 40, colors[index])));
    // Standing still, the row is drawn again from what the list kept of it.
    Step(3);
    // A weak reference to the page that holds the first picture. It turns empty only if nothing
    // still holds that page after the release, including what was kept for drawing the row.
    const Weak<Texture> before(&images[0]->GetSprite()->Region(AtlasGroup::Interface).GetTexture());

    Sprite::ReleaseRegions();
    Step(2);
    EXPECT_FALSE(before) << "what was kept of the row holds the page that its pictures left";
    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(Format("{0} {1} {2} {3}", ColorAt(picture, 20, 20), ColorAt(picture, 60, 20), ColorAt(picture, 100, 20),
                     ColorAt(picture, 140, 20)),
              "F00 0F0 00F FFF");
}

// The picture is 40 by 20, and whichever side the layout settles, the other follows at two to one:
// a height of 40 gives a width of 80, and a stretched width of 100 gives a height of 50.
TEST_F(CanvasTest, APictureKeepsItsShapeInALayout)
{
    const Ref<Node> column = Show(R"(<Column width="100">
                                       <Image id="natural"/><Image id="tall" height="40"/><Image id="wide" alignSelf="stretch"/>
                                     </Column>)");
    for (const Ref<Image>& image : column->GetAllInChildren<Image>())
        image->SetSprite(Sprite::FromBitmap(Bitmap(40, 20)));
    EXPECT_EQ(BoundsOf("natural").Size(), Vec2(40, 20));
    EXPECT_EQ(BoundsOf("tall").Size(), Vec2(80, 40));
    EXPECT_EQ(BoundsOf("wide").Size(), Vec2(100, 50));
}

TEST_F(CanvasTest, AMeshEffectGetsTheQuadAsTwoTriangles)
{
    struct Lean final : MeshEffect {
        void ModifyVertices(std::span<Vertex> vertices) override
        {
            // Counts on the order of the six vertices, in which the upper corners are numbers 1 to
            // 3. Moving them by 100 slants the quad: at y 90 it starts near x 90, so x 10 turns
            // black and x 150 white.
            for (Vertex& upper : vertices.subspan(1, 3))
                upper.position.x += 100;
        }
    };
    Show("<Panel fill='#000'><Panel id='quad' anchor='bottom-left' width='100' height='100'/></Panel>");
    EXPECT_EQ(ColorAt(Screen::Capture(), 10, 90), "FFF");
    Find("quad")->Add<Lean>();
    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, 10, 90), "000");
    EXPECT_EQ(ColorAt(picture, 150, 90), "FFF");
}

// The topmost canvas follows the hierarchy as it changes, and a canvas above that is destroyed no longer counts, even
// before it is taken off its node.
TEST_F(CanvasTest, ACanvasFindsTheTopmostCanvasAboveItWhereverItIsMoved)
{
    const Ref<Canvas> top = Canvas::Create("top");
    const Ref<Canvas> middle = Canvas::Create("middle", 0, Ref<Node>(&top->GetNode()));
    const Ref<Canvas> inner = Canvas::Create("inner", 0, Node::Create("holder", Ref<Node>(&middle->GetNode())));
    EXPECT_EQ(&inner->Root(), top.Get());
    // Asked again with nothing changed, the canvas must give the same answer.
    EXPECT_EQ(&inner->Root(), top.Get());

    // Moves the holder, not the canvas itself, so the canvas has to notice a change further up.
    inner->GetNode().ParentPointer()->SetParent(nullptr);
    EXPECT_EQ(&inner->Root(), inner.Get());
    inner->GetNode().ParentPointer()->SetParent(Ref<Node>(&middle->GetNode()));
    EXPECT_EQ(&inner->Root(), top.Get());

    // No Step follows, so the destroyed canvas is still on its node when the next line asks.
    top->Destroy();
    EXPECT_EQ(&inner->Root(), middle.Get());
    middle->Destroy();
    EXPECT_EQ(&inner->Root(), inner.Get());
}

// A canvas gathers what it draws again only when something changes below it, so each move must count where it lands.
TEST_F(CanvasTest, ANodeMovedFromOneCanvasIntoAnotherIsDrawnWhereItLands)
{
    Show(R"(<Panel fill="#000">
              <Canvas id="first" sortingOrder="1"><Panel id="mover" anchor="bottom-left" width="100" height="100" fill="#F00"/></Canvas>
              <Canvas id="second" sortingOrder="2"><Stack id="holder" anchor="top-right" width="100" height="100"/></Canvas>
            </Panel>)");
    const Vec2 corner = Screen::Size();
    Bitmap picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, 50, 50), "F00");
    EXPECT_EQ(ColorAt(picture, int(corner.x) - 50, int(corner.y) - 50), "000");

    // Keeping the local values lets the panel's bottom-left anchor work against the new parent.
    // Both are 100 by 100, so it fills the holder in the far corner.
    Find("mover")->SetParent(Find("holder"), Keep::Local);
    picture = Screen::Capture();
    // The canvas that lost the panel must be gathered again too, or its old picture would stay
    // here.
    EXPECT_EQ(ColorAt(picture, 50, 50), "000");
    EXPECT_EQ(ColorAt(picture, int(corner.x) - 50, int(corner.y) - 50), "F00");

    Find("mover")->SetActive(false);
    EXPECT_EQ(ColorAt(Screen::Capture(), int(corner.x) - 50, int(corner.y) - 50), "000");
}

} // namespace

} // namespace Engine
