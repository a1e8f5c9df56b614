/*
 * Runs the character views and the picture makers from loading to pixels: outfits and creatures
 * are built, drawn into a texture and read back. Uploads and cache removal are callbacks that the
 * tests supply, and the uploads answer at once with a fixed address or none. The creators take
 * their assets from a static manager, so the fixture sets one before a test and clears it
 * afterwards, and a test that swaps it changes where its later loads go. Tests that dress an
 * avatar call LoadManifest first.
 */
#include "AvatarFixture.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/view/DirUzoVevizave.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/rigs/view/RambleMiniPomletRawRenderer.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/rigs/view/ThumbnailCreatorForMassField.h"
#include "engine/assets/FolderSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "enum/image_upload_enum.pb.h"
#include "pomlet/pomlet.pb.h"
#include "support/Pixels.h"

namespace Verant::Pomlet {

namespace {

// Takes the address by value, so the coroutine holds its own copy and the text passed in may be
// gone by the time the answer is awaited. An empty optional plays the part of a failed upload.
Task<std::optional<std::string>> Answer(std::optional<std::string> url)
{
    co_return url;
}

/// One wandering creature, "3001-1-090-P", in the test's own files.
class Wanderers final : public PomletAssets {
public:
    explicit Wanderers(AssetSource& files) : files(files) {}

    Task<Ref<Template>> LoadIslandItem(std::string itemId) override
    {
        // The yield puts the answer off to a later turn, so a caller can act while the load is
        // under way. An id other than the one creature's gives null, not an error.
        co_await Yield();
        co_return itemId == "3001-1-090-P" ? files->TryLoad<Template>("Wanderer/" + itemId) : nullptr;
    }
    Task<Ref<AnimationClip>> LoadIslandItemClip(std::string, std::string) override { return Nothing<AnimationClip>(); }
    /// No body, a frame later, as a load that fails or is cut short gives.
    Task<Ref<Template>> LoadBody(std::string) override
    {
        co_await Yield();
        co_return nullptr;
    }
    Task<Ref<AnimationClip>> LoadBodyClip(std::string, std::string) override { return Nothing<AnimationClip>(); }
    Task<Ref<Template>> LoadItem(std::string) override { return Nothing<Template>(); }
    std::vector<std::string> GetAllAssetNames(const std::string&) override { return {}; }

private:
    template<typename T>
    static Task<Ref<T>> Nothing()
    {
        co_return nullptr;
    }

    Ref<AssetSource> files;
};

} // namespace

class RigViewTest : public AvatarFixture {
protected:
    RigViewTest() { PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr); }
    void TearDown() override
    {
        // The manager is static and would outlast the test, so it is taken away before the base
        // class tears down the rest.
        PomletCreator::SetManager(nullptr, nullptr);
        AvatarFixture::TearDown();
    }

    /// Builds the outfit once, so that the asset handler has its manifest.
    void LoadManifest() { Build(BasicOutfit())->GetNode().Destroy(); }

    /// The share of a picture's pixels that are not the background.
    static double Covered(const Bitmap& picture, Rgba8 background)
    {
        // Compares whole pixels, alpha included, so a pixel that differs from the background in
        // one channel counts. The result runs from 0 to 1: 3,000 differing pixels of 200 by 300
        // give 0.05.
        int covered = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                covered += picture.At(x, y) != background;
        return static_cast<double>(covered) / (picture.Width() * picture.Height());
    }
};

TEST_F(RigViewTest, AnAvatarViewShowsItsAvatarAndKeepsItWhenTheNextOneFails)
{
    LoadManifest();
    const auto view = Make<DirUzoVevizave>(5.5f, Vec2Int(200, 300));
    Await(view->CreateHomAsync(BasicOutfit(), {}, AvatarDef::Direction::LEFT_DOWN, {0, -5}));
    const Ref<Diz> first = view->GetHom();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNode().Parent(), view->Wrapper());
    // The flip may show at once or a frame later; the comma expression steps a frame only if the
    // first look fails.
    EXPECT_TRUE(first->IsFlippedX() || (Step(), first->IsFlippedX()));
    Step();
    Bitmap picture = view->Texture()->Read();
    picture.InvertAlpha();
    EXPECT_GT(Covered(picture, Rgba8{0, 0, 0, 0}), 0.05);
    Save(picture, "view");

    view->ChangeDirection();
    EXPECT_EQ(first->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);

    bool waved = false;
    // Playing the way out hides the wrapper and cuts this animation short: its callback does not
    // run, even after a full second.
    view->PlayAnimation(Diz::AnimationTypeExtend::Idle3, {this, [&] { waved = true; }});
    view->PlayOutAnimation();
    Advance(1);
    EXPECT_FALSE(view->Wrapper()->IsActiveSelf());
    EXPECT_FALSE(waved);

    AllowError("nohom");
    AllowError("AssetLoadError");
    ::fashion::Coordinate broken = BasicOutfit();
    // The outfit is unchanged; what breaks the build is the new handler, whose address leads
    // nowhere and whose list is empty. The failure has to come as an exception and leave the
    // avatar already shown in place.
    ZizIviriza::Clear();
    ZizIviriza::SetManager(*Make<AssetHandler>("file:///nowhere", std::vector<std::string>{}));
    EXPECT_THROW(Await(view->CreateHomAsync(broken, {}, AvatarDef::Direction::RIGHT_DOWN, {0, 0})), Error);
    EXPECT_EQ(view->GetHom(), first);

    view->Dispose();
    Step();
    EXPECT_TRUE(first->GetNode().IsDestroyed());
}

TEST_F(RigViewTest, ACreatureViewFailsForASpeciesWithoutABodyAndAClosedOneWantsNone)
{
    const auto view = Make<PomletRawRenderer>(4, Vec2Int(128, 128));
    Await(view->CreatePomletAsync("001-m-000", {}, AvatarDef::Direction::RIGHT_DOWN, {0, -2}));
    const Ref<Pomlet> shown = view->GetPomlet();
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(view->GetScale(), 0.5f);
    AllowError("999-m-999");
    // With no body for the species the call throws, while TryCreatePomletAsync below turns the
    // same case into false. Neither takes away the creature already shown.
    EXPECT_THROW(Await(view->CreatePomletAsync("999-m-999", {}, AvatarDef::Direction::RIGHT_DOWN, {0, 0})), Error);
    EXPECT_EQ(view->GetPomlet(), shown);
    // The screens that go on without a creature ask whether it shows.
    EXPECT_FALSE(Await(view->TryCreatePomletAsync("999-m-999", {}, AvatarDef::Direction::RIGHT_DOWN, {0, 0})));
    EXPECT_EQ(view->GetPomlet(), shown);

    // A view closed while its creature's load was on its way, as the way back to the title cuts every load short,
    // wants none, made or not.
    PomletCreator::SetManager(Make<Wanderers>(TestFiles()), nullptr);
    // Wanderers gives a null body, and only after a yield, so the view is closed before that
    // answer can reach it. An open view throws for a creature without a body; this one ends
    // quietly and holds none.
    const Task<> late = view->CreatePomletAsync("002-m-000", {}, AvatarDef::Direction::RIGHT_DOWN, {0, 0});
    view->Dispose();
    EXPECT_NO_THROW(Await(late));
    EXPECT_FALSE(view->GetPomlet());
}

TEST_F(RigViewTest, AProfilePictureIsTheHeadOnATransparentSquareAndItsCachedCopyIsDropped)
{
    LoadManifest();
    std::string uploaded;
    image_upload_enum::UploadKind uploadedKind{};
    std::vector<std::string> dropped;
    // The strings and lists above are captured by reference and declared first, so they outlive
    // the picture maker that writes to them. The creature upload is null because this test takes
    // only an avatar's picture.
    const auto pictures = Make<ThumbnailCreator>(
        ThumbnailCreator::AvatarUpload{this,
                                       [&](std::string png, image_upload_enum::UploadKind kind) {
                                           uploaded = std::move(png);
                                           uploadedKind = kind;
                                           return Answer("https://images.test/hom/abc123.png?sig=1");
                                       }},
        nullptr, ThumbnailCreator::RemoveCache{this, [&](const std::string& key) { dropped.push_back(key); }});
    // It draws only while a picture is being taken.
    EXPECT_FALSE(pictures->PictureCamera()->IsEnabled());
    const std::string url =
        Await(pictures->CreateAndUploadHomThumbnail(BasicOutfit(), {}, image_upload_enum::PROFILE_HOM, false));
    EXPECT_FALSE(pictures->PictureCamera()->IsEnabled());
    EXPECT_EQ(url, "https://images.test/hom/abc123.png?sig=1");
    EXPECT_EQ(uploadedKind, image_upload_enum::PROFILE_HOM);
    // The cache key is the file name alone: from hom/abc123.png?sig=1 the folder, the ending and
    // the query fall away and abc123 is left, while the caller gets the address whole.
    EXPECT_EQ(dropped, std::vector<std::string>{"abc123"});
    EXPECT_EQ(pictures->PictureCamera()->Size(), 3);

    const Bitmap picture = Bitmap::Decode(uploaded);
    ASSERT_EQ(picture.Width(), 256);
    ASSERT_EQ(picture.Height(), 256);
    // The upper corners are see-through and the middle is solid, which shows both that the
    // background was cleared and that the head covers the centre.
    EXPECT_EQ(picture.At(2, 2).a, 0);
    EXPECT_EQ(picture.At(253, 2).a, 0);
    EXPECT_EQ(picture.At(128, 128).a, 255);
    Save(picture, "profile");
}

TEST_F(RigViewTest, AnOutfitPictureShowsTheWholeAvatarAndAFailedUploadGivesNothing)
{
    LoadManifest();
    // An upload that answers with no address must not reach the cache, so the removal callback
    // fails the test if it runs at all.
    const auto pictures = Make<ThumbnailCreator>(
        ThumbnailCreator::AvatarUpload{
            this, [](const std::string&, image_upload_enum::UploadKind) { return Answer(std::nullopt); }},
        nullptr, ThumbnailCreator::RemoveCache{this, [](const std::string&) { ADD_FAILURE() << "nothing to drop"; }});
    const std::optional<Bitmap> picture = Await(pictures->CreateHomTextureAsync(BasicOutfit(), {}, true, 5, 1));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pictures->PictureCamera()->Size(), 6);
    Save(*picture, "outfit");
    // The caller sees the failed upload as an empty address, not as an exception.
    EXPECT_EQ(
        Await(pictures->CreateAndUploadHomThumbnail(BasicOutfit(), {}, image_upload_enum::COORDINATE_FASHION, true)),
        "");
}

TEST_F(RigViewTest, ACreaturesPictureGoesUpUnderItsUidAndMarksItsThumbnailNew)
{
    std::string uploadedFor;
    std::vector<std::string> dropped;
    const auto pictures = Make<ThumbnailCreator>(
        nullptr,
        ThumbnailCreator::PomletUpload{this,
                                       [&](const std::string& png, const std::string& uid) {
                                           EXPECT_EQ(Bitmap::Decode(png).Width(), 256);
                                           uploadedFor = uid;
                                           return Answer("https://images.test/pomlet/p42.png");
                                       }},
        ThumbnailCreator::RemoveCache{this, [&](const std::string& key) { dropped.push_back(key); }});
    ::pomlet::PomletInfo info;
    info.set_pomlet_uid("uid-42");
    info.set_pomlet_id("003-m-000");
    const auto property = Make<PomletProperty>(info);
    int updates = 0;
    // Adds the flag itself, so a notice carrying false would not count.
    property->ThumbnailUpdated().Subscribe(this, [&](bool updated) { updates += updated; });
    // Given the property, the call also marks its thumbnail as updated. The plain info used
    // further down leads to an upload in the same way but has no property to notify.
    EXPECT_EQ(Await(pictures->CreateAndUploadPomletThumbnail(property)), "https://images.test/pomlet/p42.png");
    EXPECT_EQ(uploadedFor, "uid-42");
    EXPECT_EQ(dropped, std::vector<std::string>{"p42"});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Await(pictures->CreateAndUploadPomletThumbnail(info)), "https://images.test/pomlet/p42.png");
}

TEST_F(RigViewTest, ACreaturePictureIsFramedAndADisposedCreatorGivesNothing)
{
    const auto pictures = Make<ThumbnailCreator>(Vec2Int(256, 256));
    const std::optional<Bitmap> picture = Await(pictures->CreatePomletTextureAsync("001-m-000", {}, {}));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(pictures->PictureCamera()->IsEnabled());
    EXPECT_EQ(picture->At(1, 1).a, 0);
    // The creature's own frame centres it.
    EXPECT_EQ(picture->At(128, 128).a, 255);
    Save(*picture, "creature");

    // The maker is closed before the task is awaited. The late picture comes back as an empty
    // optional, so callers have to check it before use.
    const Task<std::optional<Bitmap>> late = pictures->CreatePomletTextureAsync("002-m-000", {}, {});
    pictures->Dispose();
    EXPECT_FALSE(Await(late));
}

// A creature's picture is its face in the lists and records: each species shows whole, nothing of it at the edge.
TEST_F(RigViewTest, EverySpeciesShowsWholeInItsPicture)
{
    const auto pictures = Make<ThumbnailCreator>(Vec2Int(256, 256));
    // One row of seven squares, 256 * 7 = 1792 pixels wide. The 7 has to match the number of
    // species listed below, as an eighth would be written from x = 1792 on, past the sheet.
    Bitmap sheet(256 * 7, 256);
    int column = 0;
    for (const char* species :
         {"001-m-000", "002-m-000", "003-m-000", "004-m-000", "005-m-000", "006-y-000", "001-m-901"}) {
        const std::optional<Bitmap> picture = Await(pictures->CreatePomletTextureAsync(species, {}, {}));
        ASSERT_TRUE(picture) << species;
        std::vector<std::string> edges;
        // Walks the four borders together and notes an edge once, however many pixels touch it. A
        // corner belongs to two edges: (0, 0) is looked at as left and as top.
        for (int i = 0; i < 256; ++i)
            for (const auto [x, y, edge] :
                 {std::tuple{0, i, "left"}, {255, i, "right"}, {i, 0, "top"}, {i, 255, "bottom"}})
                if (picture->At(x, y).a != 0 && std::ranges::find(edges, edge) == edges.end())
                    edges.emplace_back(edge);
        EXPECT_THAT(edges, testing::IsEmpty()) << species << " reaches the picture's edge";
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                sheet.At(column * 256 + x, y) = picture->At(x, y);
        ++column;
    }
    Save(sheet, "species");
}

TEST_F(RigViewTest, AWanderingCreatureViewScalesBothAxesAndKeepsItsCreatureWhenAnItemHasNone)
{
    // The mesh finds its bone by id and its drawing by the symbol's name, so b_B has to match
    // within this text, and body has to match the symbol in the drawing added next.
    TestFiles().Add("Wanderer/3001-1-090-P.xml", R"(<Node><With.AvatarActionEvent/>
        <Node name="bone"><Node name="right_down"><Node id="b_B"/></Node></Node>
        <Node name="mesh"><Node name="right_down"><SpriteMesh name="m_body" sprite="Wanderer/Art#body"
          bones="#b_B"/></Node></Node></Node>)");
    TestFiles().Add("Wanderer/Art.svg", R"(<svg viewBox="-100 -200 200 200">
        <symbol id="body"><circle cy="-80" r="60" fill="#E6E6E6"/></symbol></svg>)");
    RambleMiniPomletCreator::SetManager(Make<Wanderers>(TestFiles()));
    const auto view = Make<RambleMiniPomletRawRenderer>(2, Vec2Int(64, 64));
    Await(view->CreateRambleMiniPomletAsync("3001-1-090-P", AvatarDef::Direction::LEFT_DOWN, {0, -1}));
    const Ref<RambleMiniPomlet> shown = view->GetRambleMiniPomlet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Vec2(shown->GetScaleVec()), Vec2(0.5f));
    EXPECT_EQ(shown->GetNode().Parent(), view->RambleMiniPomletWrapper());
    view->ChangeDirection();
    EXPECT_EQ(shown->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);
    // Wanderers gives null for this id, which the view reports as an error while keeping the
    // creature it has.
    EXPECT_THROW(Await(view->CreateRambleMiniPomletAsync("3001-1-091-P", AvatarDef::Direction::RIGHT_DOWN, {0, 0})),
                 Error);
    EXPECT_EQ(view->GetRambleMiniPomlet(), shown);
    view->Dispose();
    // This manager is separate from the one the fixture's TearDown clears, so the test has to
    // clear it itself.
    RambleMiniPomletCreator::SetManager(nullptr);
}

// The room that recolours creatures by feeding keeps its rigs between pictures.
TEST_F(RigViewTest, TheMassFieldPicturesRecolourTheRigsTheyKeepAndRebuildOnlyForAnotherSpecies)
{
    LoadManifest();
    std::vector<Bitmap> uploads;
    const auto pictures = Make<ThumbnailCreatorForMassField>(
        ThumbnailCreator::AvatarUpload{this,
                                       [&](const std::string& png, image_upload_enum::UploadKind) {
                                           uploads.push_back(Bitmap::Decode(png));
                                           return Answer("https://images.test/hom/h.png");
                                       }},
        ThumbnailCreator::PomletUpload{this,
                                       [&](const std::string& png, const std::string&) {
                                           uploads.push_back(Bitmap::Decode(png));
                                           return Answer("https://images.test/pomlet/p.png");
                                       }},
        ThumbnailCreator::RemoveCache{this, [](const std::string&) {}});
    ::pomlet::PomletInfo info;
    info.set_pomlet_uid("uid-7");
    info.set_pomlet_id("001-m-000");
    const auto property = Make<PomletProperty>(info);
    // A kept rig is inactive between pictures, so a search without IncludeInactive would miss it.
    const auto creatures = [] { return Scenes::FindAll<Verant::Pomlet::Pomlet>(Search::IncludeInactive); };

    property->SetColors({Color::FromRgb(0xFF8080), Color::FromRgb(0xFFFFFF), Color::FromRgb(0x804040)});
    ASSERT_EQ(Await(pictures->CreateAndUploadPomletThumbnail(property)), "https://images.test/pomlet/p.png");
    ASSERT_EQ(creatures().size(), 1u);
    // Held weakly, so that the test does not keep the creature alive and can see it go when the
    // species changes.
    const Weak<Verant::Pomlet::Pomlet> kept = creatures().front();
    EXPECT_FALSE(kept.Lock()->GetNode().IsActiveSelf()) << "it rests out of every frame's work until its next picture";
    property->SetColors({Color::FromRgb(0x80A0FF), Color::FromRgb(0xFFFFFF), Color::FromRgb(0x404080)});
    ASSERT_EQ(Await(pictures->CreateAndUploadPomletThumbnail(property)), "https://images.test/pomlet/p.png");
    EXPECT_EQ(creatures(), std::vector<Ref<Verant::Pomlet::Pomlet>>{kept.Lock()}) << "the same creature, recoloured";
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_NE(uploads[0].EncodePng(), uploads[1].EncodePng()) << "the second picture has the new colours";

    property->SetPomletId("002-m-000");
    Await(pictures->CreateAndUploadPomletThumbnail(property));
    Step();
    EXPECT_FALSE(kept) << "another species is built anew";
    EXPECT_EQ(pictures->PomletCurrentId(), "002-m-000");

    // The avatar keeps its first outfit; only its colours follow.
    ::fashion::Coordinate dressed = BasicOutfit();
    Wear(dressed, "tops", "1001-1-023-F");
    ASSERT_TRUE(Await(pictures->CreateHomTextureAsync(BasicOutfit(), {}, false, 5, 1)));
    const auto avatars = Scenes::FindAll<Diz>(Search::IncludeInactive);
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_FALSE(avatars.front()->GetNode().IsActiveSelf());
    const std::optional<Bitmap> again = Await(pictures->CreateHomTextureAsync(dressed, {}, false, 5, 1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->At(128, 128).a, 255) << "shown again for its next picture";
    EXPECT_EQ(Scenes::FindAll<Diz>(Search::IncludeInactive), avatars);

    // After Dispose an upload gives an empty address, the same answer as a failed one, and does
    // not throw.
    pictures->Dispose();
    EXPECT_EQ(Await(pictures->CreateAndUploadPomletThumbnail(property)), "");
}

} // namespace Verant::Pomlet
