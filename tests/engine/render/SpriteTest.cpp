/*
 * Checks sprites on their way from SVG text, bitmap or texture to pixels, and from there to a
 * place on a shared atlas page. The first tests rasterise small drawings and probe single pixels
 * where a wrong rule would show. The later ones ask sprites for their regions and compare texture
 * addresses and texture coordinates to tell who shares a page, who has one alone and which room is
 * used again. They work on the one atlas behind `Atlas::Get()`, whose white region serves as the
 * way to find the first page. Places last as long as something holds them, so the order in which
 * references are dropped is part of what is tested.
 */
#include "engine/render/Sprite.h"
#include "engine/assets/FolderSource.h"
#include "engine/render/Atlas.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/TextureRegion.h"
#include "engine/render/gl/GlTexture.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

using namespace Engine;

namespace {

class SpriteArt : public EngineTest {
protected:
    // Wraps the body in a view box of 40 by 40, which gives one pixel to a unit, so the
    // coordinates in a drawing are also those passed to `At`.
    static Bitmap Draw(const std::string& body)
    {
        return Bitmap::FromSvg("<svg viewBox='0 0 40 40'>" + body + "</svg>");
    }
};

} // namespace

TEST_F(SpriteArt, SheetsGiveNamedSpritesWithTheirLayout)
{
    // The panel's rectangle has no fill of its own and must inherit the blue from the root of the
    // sheet. Only the panel has a view box, so the two symbols go through different ways of
    // finding their bounds.
    TestFiles().Add("Sheet.svg", R"(<svg viewBox="-200 -400 400 400" fill="#0000FF">
        <symbol id="panel" viewBox="0 0 80 40" data-border="1 2 3 4" data-pivot="20 40"><rect width="80" height="40"/></symbol>
        <symbol id="head"><circle cx="50" cy="-300" r="40" fill="#FF0000"/></symbol></svg>)");

    const auto panel = TestFiles().Load<Sprite>("Sheet#panel");
    EXPECT_EQ(panel->Name(), "panel");
    EXPECT_EQ(panel->Size(), Vec2(80, 40));
    // The data counts from the top left, the pivot is a fraction from the bottom left: 20 of 80
    // gives 0.25, and 40 of 40 down is the bottom edge, 0.
    EXPECT_EQ(panel->Pivot(), Vec2(0.25f, 0));
    // The four numbers run top, right, bottom, left, so 1 2 3 4 puts 4 on the left and 1 on top.
    EXPECT_EQ(panel->Border(), (SpriteBorder{.left = 4, .bottom = 3, .right = 2, .top = 1}));
    // At a scale of 2 the 80 by 40 panel becomes 160 by 80 pixels, and this is the last of them.
    // It would be out of range or empty if the scale were not applied to both sides.
    EXPECT_THAT(panel->Rasterize(2).At(159, 79), IsColor("#0000FF"));

    // Without a view box of its own a symbol is trimmed, and keeps its place around the sheet's origin.
    const Rect head = TestFiles().Load<Sprite>("Sheet#head")->Bounds();
    // A hundred sheet units make one unit here and y turns upwards, so the circle's centre at (50,
    // -300) comes out at (0.5, 3). Its diameter of 80 would be exactly 0.8, and the tolerance on
    // the width leaves room for a trimmed margin.
    EXPECT_NEAR(head.Center().x, 0.5, 0.02);
    EXPECT_NEAR(head.Center().y, 3, 0.02);
    EXPECT_NEAR(head.width, 0.85, 0.05);

    EXPECT_FALSE(TestFiles().TryLoad<Sprite>("Sheet#tail"));
}

TEST_F(SpriteArt, DrawsWhatTheImageLibraryLacks)
{
    // The copy covers x from 20 to 30 and takes its fill from the style on the reference. The
    // pixel at (5, 5) is where the rectangle would show if definitions were drawn in their own
    // place.
    const Bitmap used =
        Draw("<defs><rect id='a' width='10' height='10'/></defs><use href='#a' x='20' style='fill: red'/>");
    EXPECT_THAT(used.At(25, 5), IsColor("#FF0000"));
    EXPECT_EQ(used.At(5, 5).a, 0);

    const Bitmap clipped = Draw("<clipPath id='c'><rect width='20' height='40'/></clipPath>"
                                "<rect width='40' height='40' fill='blue'/>"
                                "<rect width='40' height='40' fill='red' clip-path='url(#c)'/>");
    EXPECT_THAT(clipped.At(10, 20), IsColor("#FF0000"));
    EXPECT_THAT(clipped.At(30, 20), IsColor("#0000FF"));

    // Opacity counts for the group as a whole: red covers black first, and the result is then
    // halved to an alpha of 0x80. Fading each rectangle by itself would let black through and give
    // an alpha of 0.5 + 0.5 * 0.5 = 0.75.
    const Bitmap faded =
        Draw("<g opacity='0.5'><rect width='40' height='40'/><rect width='40' height='40' fill='red'/></g>");
    EXPECT_THAT(faded.At(20, 20), IsColor("#FF000080"));

    // With a standard deviation of 4, the centre of pixel 23 lies 3.5 beyond the edge at 20, where
    // a Gaussian leaves about 0.19 of the colour: 0.19 * 255 is about 48, or 0x30. Near x = 0 the
    // red has to stay full, so the border of the picture must not fade as the rectangle's own edge
    // does.
    const Bitmap blurred = Draw("<rect width='20' height='40' fill='red' filter='blur(4)'/>");
    EXPECT_THAT(blurred.At(2, 20), IsColor("#FF0000"));
    EXPECT_THAT(blurred.At(23, 20), IsColor("#FF000030", 12));

    // The gradient is defined after the rectangle that names it, so a reference has to be found
    // further on in the document too. It runs downwards over the 40 rows: the middle of row 10 is
    // at 10.5 / 40, about 67 of 255, which is within 6 of 0x40.
    const Bitmap shaded =
        Draw("<rect x='20' width='20' height='40' fill='url(#g)'/><linearGradient id='g' x2='0' y2='1'>"
             "<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/></linearGradient>");
    EXPECT_THAT(shaded.At(30, 10), IsColor("#404040", 6));
    EXPECT_THAT(shaded.At(30, 30), IsColor("#C0C0C0", 6));
}

TEST_F(SpriteArt, MalformedSvgIsAnError)
{
    // Each text breaks one rule, and the message prints it, since the loop gives no other hint
    // which one failed. The last is a group that draws itself twice: followed blindly, the copies
    // would double at each level and never end.
    for (const char* text : {
             "",
             "<svg viewBox='0 0 9 9'><rect></svg>",
             "<html/>",
             "<svg/>",
             "<svg viewBox='0 0 -9 9'/>",
             "<svg viewBox='0 0 9'/>",
             "<svg viewBox='0 0 9 9' data-border='1 2 3'/>",
             "<svg viewBox='0 0 9 9' data-scale='0'/>",
             "<svg viewBox='0 0 9 9'><text>a</text></svg>",
             "<svg viewBox='0 0 9 9'><rect fill='#12'/></svg>",
             "<svg viewBox='0 0 9 9'><rect fill='url(#missing)'/></svg>",
             "<svg viewBox='0 0 9 9'><rect filter='url(#glow)'/></svg>",
             "<svg viewBox='0 0 9 9'><g id='a'><use href='#a'/><use href='#a'/></g></svg>",
         })
        EXPECT_THROW(Sprite::FromSvg(text), Error) << text;
}

TEST_F(SpriteArt, ACopyInOtherColoursIsSharedByWhoeverAsksForThemAndGoesWithTheLast)
{
    TestFiles().Add("Keyed.svg", "<svg viewBox='0 0 40 40'><rect width='40' height='40' fill='#E6E6E6'/></svg>");
    const auto sprite = TestFiles().Load<Sprite>("Keyed");
    // The key has to equal the fill for the pixels to be matched: 230 is 0xE6. Only the first of
    // the three slots is set, in the keys and in the targets alike.
    const ColorKeys keys{{{230, 230, 230, 255}, {}, {}}};
    const ColorTargets red{{{255, 0, 0, 255}, {}, {}}};
    Ref<TextureRegion> first = sprite->RecoloredRegion(keys, red);
    Ref<TextureRegion> second = sprite->RecoloredRegion(keys, red);
    EXPECT_EQ(first.Get(), second.Get());
    // The blue copy is dropped at the end of this statement. As `first` is still held, its address
    // cannot be given to the new region, so comparing pointers is reliable.
    EXPECT_NE(sprite->RecoloredRegion(keys, {{{0, 0, 255, 255}, {}, {}}}).Get(), first.Get());
    EXPECT_EQ(&first->GetTexture(), &sprite->Region().GetTexture()) << "copies lie among the plain pictures";

    // A weak reference tells whether the region still lives without keeping it alive. It must
    // outlast the first release, because `second` holds the same region, and end with the second,
    // which shows that the sprite itself does not hold on to its copies.
    const Weak<TextureRegion> kept = first;
    first = nullptr;
    EXPECT_TRUE(kept);
    second = nullptr;
    EXPECT_FALSE(kept);
}

TEST_F(SpriteArt, ACopyAskedForFramesAfterTheLastIsMadeAgainFromItsSplit)
{
    TestFiles().Add("Keyed.svg", "<svg viewBox='0 0 40 40'><rect width='40' height='40' fill='#E6E6E6'/></svg>");
    const auto sprite = TestFiles().Load<Sprite>("Keyed");
    const ColorKeys keys{{{230, 230, 230, 255}, {}, {}}};
    // Reads one pixel of the region back from the texture itself. Texture coordinates are
    // fractions of the page with y upwards, while `At` counts rows from the top: on a page 1024
    // high, a middle at y = 20 is read from row 1003.
    const auto middleOf = [](const TextureRegion& region) {
        GlTexture& page = const_cast<Texture&>(region.GetTexture()).Resident();
        const Vec2 middle = region.Uv().Center() * Vec2(page.Width(), page.Height());
        return page.Read().At(static_cast<int>(middle.x), page.Height() - 1 - static_cast<int>(middle.y));
    };
    const Ref<TextureRegion> red = sprite->RecoloredRegion(keys, {{{255, 0, 0, 255}, {}, {}}});
    // Two frames pass between the copies while the red one stays alive. Both are read only after
    // the blue one is made, so a later copy that came out wrong or wrote over the earlier one
    // would show.
    Step(2);
    const Ref<TextureRegion> blue = sprite->RecoloredRegion(keys, {{{0, 0, 255, 255}, {}, {}}});
    EXPECT_EQ(middleOf(*red), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(middleOf(*blue), (Rgba8{0, 0, 255, 255}));
}

TEST_F(SpriteArt, AtlasSpaceIsSharedAndReused)
{
    const auto first = Sprite::FromBitmap(Bitmap(30, 30));
    auto second = Sprite::FromBitmap(Bitmap(30, 30));
    // Taken as a value before the sprite goes, because its region goes with it.
    const Rect secondPlace = second->Region().Uv();
    EXPECT_EQ(&first->Region().GetTexture(), &second->Region().GetTexture());
    EXPECT_FALSE(first->Region().Uv().Overlaps(secondPlace));

    second = nullptr;
    // The first picture still holds its place, so an equal picture has to land in exactly the gap
    // that the second left. The temporary sprite lives until the whole comparison is done.
    EXPECT_EQ(Sprite::FromBitmap(Bitmap(30, 30))->Region().Uv(), secondPlace);
}

TEST_F(SpriteArt, ASpriteOfAWholeTextureKeepsDrawingFromItWhenPlacesAreLetGoOf)
{
    const auto texture = Make<Texture>(Bitmap(64, 64, Rgba8::White()));
    const auto whole = Sprite::FromTexture(texture);
    // Asks for the region once before the release, so that there is something to let go of and the
    // next call has to find the picture's place anew.
    whole->Region();
    Sprite::ReleaseRegions();
    EXPECT_EQ(&whole->Region().GetTexture(), texture.Get()) << "the texture's picture was copied into the atlas";
}

TEST_F(SpriteArt, PicturesPlacedAnewLieAsOnAFirstStartWhereverOthersLeftRoom)
{
    // A screen's pictures fill the first page, so that one drawn beside them opens a page of half the height, and then
    // they go: it stays alone there, on a page that stores its rows.
    Texture* const first = &Atlas::Get().White().GetTexture();
    const int fullHeight = first->Height();
    std::vector<Ref<Sprite>> screen;
    screen.reserve(16);
    // Sixteen squares of 500 cover four million texels. Each is checked as it is placed, since the
    // rest of the test means nothing if one of them already went to another page.
    for (int index = 0; index < 16; ++index) {
        screen.push_back(Sprite::FromBitmap(Bitmap(500, 500)));
        ASSERT_EQ(&screen.back()->Region().GetTexture(), first);
    }
    const auto stays = Sprite::FromBitmap(Bitmap(100, 100));
    ASSERT_EQ(stays->Region().GetTexture().Height(), fullHeight / 2);
    screen.clear();
    // The weak references have to be taken before the release. Afterwards both old pages are
    // expected to be gone, and `first` must not be followed any more.
    const Weak<Texture> overflow(&stays->Region().GetTexture());
    const Weak<Texture> grown(first);
    // Measured after the screen's pictures went, so the drop that is checked below comes from the
    // pages and not from those sprites.
    const std::int64_t bytesBefore = GlTexture::LiveBytes();

    Sprite::ReleaseRegions();
    Texture& page = stays->Region().GetTexture();
    EXPECT_EQ(page.Height(), fullHeight) << "a picture that stayed keeps the page that it overflowed to";
    EXPECT_FALSE(overflow);
    EXPECT_FALSE(grown);
    EXPECT_EQ(page.Resident().StoredRows(), 144) << "the new page stores only the rows of what lies on it";
    EXPECT_LT(GlTexture::LiveBytes(), bytesBefore);
}

TEST_F(SpriteArt, APictureOfTheInterfaceAndOfASceneLiesAmongEachOnesPictures)
{
    const auto scenery = Sprite::FromBitmap(Bitmap(30, 30));
    const auto icon = Sprite::FromBitmap(Bitmap(30, 30));
    const Texture& scenePage = scenery->Region(AtlasGroup::Scene).GetTexture();
    const Texture& interfacePage = icon->Region(AtlasGroup::Interface).GetTexture();
    EXPECT_NE(&scenePage, &interfacePage);

    const auto glyph = Sprite::FromBitmap(Bitmap(30, 30));
    // One sprite can lie on both pages at once, with a region for each group. The scene is asked
    // for again after the interface, because a sprite that remembered only its latest region would
    // have moved by then.
    EXPECT_EQ(&glyph->Region(AtlasGroup::Scene).GetTexture(), &scenePage);
    EXPECT_EQ(&glyph->Region(AtlasGroup::Interface).GetTexture(), &interfacePage);
    EXPECT_EQ(&glyph->Region(AtlasGroup::Scene).GetTexture(), &scenePage) << "each group keeps its own";

    // A page of its own is not copied.
    const auto large = Sprite::FromBitmap(Bitmap(900, 900));
    // Compares the regions and not just their textures: a picture with a page to itself has one
    // region, whichever group asks.
    EXPECT_EQ(&large->Region(AtlasGroup::Interface), &large->Region(AtlasGroup::Scene));
}

TEST_F(SpriteArt, APictureFindsRoomBesidePicturesOfOtherHeights)
{
    Atlas::Get().White(); // The page that they share.
    std::vector<Ref<Sprite>> pictures;
    // The heights are neither sorted nor equal, so tall pictures come after low ones. All must be
    // on one page, since overlapping coordinates mean something only within the same texture.
    for (const int height : {500, 450, 290, 190, 120, 480}) {
        pictures.push_back(Sprite::FromBitmap(Bitmap(100, height)));
        ASSERT_EQ(&pictures.back()->Region().GetTexture(), &Atlas::Get().White().GetTexture()) << height;
    }
    for (std::size_t index = 1; index < pictures.size(); ++index) {
        for (std::size_t before = 0; before < index; ++before)
            EXPECT_FALSE(pictures[index]->Region().Uv().Overlaps(pictures[before]->Region().Uv()));
    }
}

TEST_F(SpriteArt, APageTakesBackTheRoomOfPicturesThatGoFromItsTop)
{
    // Screens that come and go in turn, each with a picture that fits none of the others' places.
    AtlasPage page({256, 256}, 1);
    for (int round = 0; round < 10; ++round) {
        // Each picture takes the full width, and the four heights add up to 390 on a page of 256.
        // If freed room did not come back, 40, 70 and 110 would reach 220 and the 170 would
        // already fail in the first round.
        for (const int height : {40, 70, 110, 170}) {
            const auto slot = page.Allocate({256, height});
            ASSERT_TRUE(slot) << height << " in round " << round;
            EXPECT_EQ(slot->origin, Vec2Int(0, 0));
            page.Free(*slot);
        }
    }

    // What lies under a picture that stays keeps its place until that one goes too, in either order.
    for (const bool lowerFirst : {true, false}) {
        const auto lower = page.Allocate({256, 50}).value();
        const auto upper = page.Allocate({256, 50}).value();
        ASSERT_EQ(upper.origin, Vec2Int(0, 50));
        page.Free(lowerFirst ? lower : upper);
        page.Free(lowerFirst ? upper : lower);
        // A height of 200 fits only from the bottom: above the two pictures of 50 it would end at
        // 300. So this succeeds just when both places have come back, whichever was freed first.
        EXPECT_EQ(page.Allocate({256, 200}).value().origin, Vec2Int(0, 0)) << lowerFirst;
        // The slot was not kept, so it is written out again; it must match the origin and size
        // that were handed out above.
        page.Free({{0, 0}, {256, 200}});
    }

    // Beside a picture that stays, only the columns of the one that went come down.
    const auto left = page.Allocate({128, 100}).value();
    const auto right = page.Allocate({128, 60}).value();
    ASSERT_EQ(right.origin, Vec2Int(128, 0));
    page.Free(left);
    EXPECT_EQ(page.Allocate({128, 150}).value().origin, Vec2Int(0, 0));
    // The left columns are now taken up to 150, and another 150 would end at 300. Over the right
    // picture it starts at 60 and ends at 210, which fits.
    EXPECT_EQ(page.Allocate({128, 150}).value().origin, Vec2Int(128, 60));
}

TEST_F(SpriteArt, APageOpenedBesideAFullOneOfItsGroupIsHalfAsTall)
{
    const Texture& first = Atlas::Get().White().GetTexture();
    std::vector<Ref<Sprite>> pictures;
    // Adds pictures until one lands off the first page, so the test does not depend on how many
    // fit. The count is checked afterwards to see that at least four did.
    while (pictures.empty() || &pictures.back()->Region().GetTexture() == &first)
        pictures.push_back(Sprite::FromBitmap(Bitmap(400, 400)));
    const Texture& overflow = pictures.back()->Region().GetTexture();
    EXPECT_GT(pictures.size(), 4u);
    EXPECT_EQ(overflow.Width(), first.Width());
    EXPECT_EQ(overflow.Height(), first.Height() / 2);
    // The coordinates must be fractions of the overflow page's own height. Dividing by the height
    // of the first page would give half the value.
    EXPECT_NEAR(pictures.back()->Region().Uv().Size().y, 400.0f / overflow.Height(), 1e-6);
    const auto icon = Sprite::FromBitmap(Bitmap(30, 30));
    EXPECT_EQ(icon->Region(AtlasGroup::Interface).GetTexture().Height(), first.Height())
        << "another group's first page is whole";
}

TEST_F(SpriteArt, ALargePictureTakesAPageOfItsOwnSizeWhateverRoomTheSharedPagesHave)
{
    const Texture& shared = Atlas::Get().White().GetTexture(); // A page with room for it.
    const auto large = Sprite::FromBitmap(Bitmap(600, 600));
    const Texture& alone = large->Region().GetTexture();
    EXPECT_NE(&alone, &shared) << "where a large picture lies would hang on the room that others left";
    // The page is made for the picture, with 8 texels more than its 600 in each direction, instead
    // of having the size of a shared page.
    EXPECT_EQ(alone.Width(), 608);
    EXPECT_EQ(alone.Height(), 608);
    EXPECT_EQ(&Sprite::FromBitmap(Bitmap(500, 500))->Region().GetTexture(), &shared) << "a quarter of a page shares";
}
