/*
 * Checks the upload of recoloured creatures' pictures, the rendering of the island's picture and
 * the visit effect's callback. The fixture gives the controller two upload hooks that note what
 * they receive and send nothing. A test recolours creatures through UpdatePomletColor, awaits
 * UploadThumbnailIfNeeded, then compares the noted uids with the records left in
 * UpdatedPomletProperties. The creature hook can refuse one uid or run a callback in mid-upload,
 * and both must be set before the upload is awaited. The picture test needs no controller and
 * renders the fixture's island node directly.
 */
#include "IslandLifeTest.h"

#include "app/creatures/IslandThumbnailUploader.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/assets/FolderSource.h"
#include "engine/core/Shared.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "enum/image_upload_enum.pb.h"
#include "pomlet/pomlet.pb.h"

using namespace Verant::Pomlet;

namespace {

/// The island's creatures with upload functions that only count what reaches them.
class CreatureThumbnailsTest : public IslandLifeTest {
protected:
    // Stands in for CreateIsland when the uploads have to be watched. Both hooks are filled before
    // the controller is made, because it takes them in its constructor. They capture the fixture
    // and write to its members.
    void CreateIslandWithUploads(std::vector<IslandPomlet::CreateParameter> pomlets)
    {
        EXPECT_TRUE(Await(assets->LoadManifestAsync()));
        IslandCreatureController::Hooks hooks;
        hooks.thumbnailUploadAsync = {this, [this](const std::string&, ThumbnailCreator::UploadKind kind) {
                                          avatarUploads.push_back(kind);
                                          return Answer();
                                      }};
        hooks.pomletThumbnailUploadAsync = {this, [this](const std::string& png, const std::string& uid) {
                                                EXPECT_FALSE(png.empty());
                                                // Noted before the outcome is chosen, so a refused
                                                // upload appears in the list as well.
                                                pomletUploads.push_back(uid);
                                                // The exchange empties the member before the
                                                // callback runs, so it fires for the first creature
                                                // only and not for those that follow in the same
                                                // pass.
                                                if (duringUpload)
                                                    std::exchange(duringUpload, {})();
                                                return uid == failingUid ? Refuse() : Answer();
                                            }};
        controller = Make<IslandCreatureController>(map, "Pot", 1.0f, island, nullptr, hooks);
        IslandHom::CreateParameter hom;
        hom.position = Pot::Define::MyPotPosition.at(1);
        hom.self = true;
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        Await(controller->CreateCreatureAsync(hom, std::move(pomlets)));
    }

    // The hooks are plain lambdas that hand back these tasks. A static coroutine without
    // parameters refers to neither the lambda nor its arguments, so nothing in it can dangle.
    static Task<std::optional<std::string>> Answer() { co_return std::string("https://pictures.example/new"); }
    static Task<std::optional<std::string>> Refuse() { co_return std::nullopt; }

    // Builds a record in which all three colours are the same and only red differs between calls,
    // so the red value alone tells two records of one creature apart.
    static Ref<PomletProperty> Property(const std::string& uid, ::pomlet_enum::PomletPartyMemberStatus status, int red)
    {
        ::pomlet::PomletInfo info;
        info.set_pomlet_uid(uid);
        info.set_pomlet_id("001-m-000");
        info.set_member_status(status);
        for (auto* color : {info.mutable_color()->mutable_base_color(), info.mutable_color()->mutable_sub_color_1(),
                            info.mutable_color()->mutable_sub_color_2()}) {
            color->set_red(red);
            color->set_green(200);
            color->set_blue(180);
            color->set_alpha(255);
        }
        return Make<PomletProperty>(info);
    }

    std::vector<ThumbnailCreator::UploadKind> avatarUploads;
    std::vector<std::string> pomletUploads;
    std::string failingUid;
    std::function<void()> duringUpload;
};

} // namespace

// Follows one creature from its recolouring through the upload to the removal of its record,
// beside a second creature that must not be recorded at all.
TEST_F(CreatureThumbnailsTest, OnlyTheRecolouredCreaturesAreUploadedEachOnceFromTheirFirstRecord)
{
    IslandPomlet::CreateParameter stray = Creature("p2", "004-m-000", {40, 40}, 80);
    stray.self = false; // Another player's, staying here.
    CreateIslandWithUploads({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80), stray});
    Await(controller->UploadThumbnailIfNeeded(Share(BasicOutfit())));
    EXPECT_TRUE(pomletUploads.empty()) << "nobody changed";

    IslandPomlet& first = *controller->PomletList()[0];
    // The status is IN_STORAGE and not MAIN_POMLET, which the later check that no avatar picture
    // goes out relies on.
    const Ref<PomletProperty> recorded = Property("p1", ::pomlet_enum::IN_STORAGE, 90);
    controller->UpdatePomletColor(first, recorded);
    controller->UpdatePomletColor(first, Property("p1", ::pomlet_enum::IN_STORAGE, 30));
    EXPECT_EQ(controller->UpdatedPomletProperties().Values(), std::vector{recorded}) << "the first stays";
    // Red 30 of 255 is about 0.118. One step of the channel is about 0.004, so the tolerance of
    // 0.001 would not let 29 or 31 pass.
    EXPECT_NEAR(first.Entity()->GetColor()[0].r, 30 / 255.0f, 1e-3) << "but the creature shows the last";

    IslandPomlet& other = *controller->PomletList()[1];
    // Even the status MAIN_POMLET does not get this one recorded: it was created with self false,
    // so the count stays at the one record of p1.
    controller->UpdatePomletColor(other, Property("p2", ::pomlet_enum::MAIN_POMLET, 60));
    EXPECT_EQ(controller->UpdatedPomletProperties().Values().size(), 1u) << "another player's is not recorded";

    Await(controller->UploadThumbnailIfNeeded(Share(BasicOutfit())));
    EXPECT_EQ(pomletUploads, std::vector<std::string>{"p1"});
    EXPECT_TRUE(avatarUploads.empty()) << "not the main creature";
    EXPECT_TRUE(controller->UpdatedPomletProperties().Values().empty());
    // A record can also be uploaded directly after the pass has forgotten it, and the caller gets
    // the address that the hook answered with.
    EXPECT_EQ(Await(controller->UploadPomletThumbnail(recorded)), "https://pictures.example/new");
}

TEST_F(CreatureThumbnailsTest, TheIslandsPictureHasAnOpaqueBackgroundAndTheCameraGoesWithIt)
{
    SortingLayer::Define({"Default", "Pot", "PotUI"});
    const Ref<Node> dot = Node::Create("dot", island);
    // The fixture moves the island down to y -6, so the dot is placed in world space to land in
    // the middle of the picture, where pixel (32, 32) is read.
    dot->SetWorldPosition({0, 3, 0});
    TestFiles().Add("Picture/Dot.svg", R"(<svg viewBox="-50 -50 100 100"><circle r="50" fill="#C19C54"/></svg>)");
    dot->Add<SpriteRenderer>()->SetSprite(TestFiles().Load<Sprite>("Picture/Dot"));

    // The background is passed with alpha 0, yet the corner pixel is expected to come out with
    // alpha 255.
    auto preview = Make<IslandThumbnailUploader>(Vec2Int{64, 64}, Color::FromRgb(0xDDEEFA).WithAlpha(0));
    const Bitmap kept = Await(preview->MakeIslandThumbnail());
    ASSERT_EQ(kept.Width(), 64);
    EXPECT_EQ(kept.At(1, 1).a, 255) << "a preview's background is opaque too, so that it shows";
    EXPECT_EQ(kept.At(32, 32).a, 255);
    EXPECT_EQ(kept.At(32, 32).r, 0xC1);
    // Taken while the preview still exists, so that the camera's node can be asked about after the
    // preview is gone.
    const Ref<Camera> previewCamera = preview->TextureCamera();
    EXPECT_FALSE(previewCamera->GetNode().IsDestroyed()) << "a preview keeps its camera";
    preview = nullptr;
    EXPECT_TRUE(previewCamera->GetNode().IsDestroyed()) << "until it is let go";

    const auto uploader = Make<IslandThumbnailUploader>(Vec2Int{64, 64}, Color::FromRgb(0xDDEEFA).WithAlpha(0));
    std::string sent;
    const std::string url = Await(uploader->UploadThumbnail(::image_upload_enum::PROFILE_ISLAND,
                                                            {this, [&](std::string png, ThumbnailCreator::UploadKind) {
                                                                 // The lambda writes to a local by reference, which
                                                                 // holds because Await finishes the upload inside
                                                                 // this scope.
                                                                 sent = std::move(png);
                                                                 return Answer();
                                                             }}));
    EXPECT_EQ(url, "https://pictures.example/new");
    // Decoding the bytes that were handed over checks the encoded picture itself, not a bitmap
    // still in memory.
    const Bitmap picture = Bitmap::Decode(sent);
    ASSERT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.At(1, 1).a, 255) << "the background is opaque";
    EXPECT_EQ(picture.At(1, 1).b, 0xFA);
    EXPECT_EQ(picture.At(32, 32).r, 0xC1) << "what stands in the middle is in the picture";
    // Unlike the preview, an upload gives its camera up when it is done, while the uploader itself
    // is still held.
    EXPECT_TRUE(uploader->TextureCamera()->GetNode().IsDestroyed());
}

TEST_F(CreatureThumbnailsTest, TheVisitEffectLoadsItsSparklesAndReportsAtOnce)
{
    IslandVisitEffect effect;
    Await(effect.InitAsync());
    EXPECT_TRUE(effect.EnterEffectTemplate() && effect.OutEffectTemplate());
    // The clock is not advanced after this, so the count reaches 1 only if the effect reports
    // within the call.
    int finished = 0;
    effect.PlayInEff(Vec3(0), island, {this, [&] { ++finished; }});
    // An empty callback has to be accepted here, and the count must not move.
    effect.PlayOutEff(Vec3(0), island, {});
    EXPECT_EQ(finished, 1);
}

// Three records take three ways through one pass: p1 changes while its picture is sent, p2 is
// refused, and p3 goes through undisturbed.
TEST_F(CreatureThumbnailsTest, AFailedUploadAndAChangeMadeMeanwhileStayRecordedForTheNextTime)
{
    CreateIslandWithUploads({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80),
                             Creature("p2", "004-m-000", {40, 40}, 80), Creature("p3", "001-m-000", {44, 36}, 80)});
    const Ref<PomletProperty> first = Property("p1", ::pomlet_enum::IN_STORAGE, 90);
    const Ref<PomletProperty> second = Property("p2", ::pomlet_enum::IN_STORAGE, 90);
    const Ref<PomletProperty> third = Property("p3", ::pomlet_enum::IN_STORAGE, 90);
    controller->UpdatePomletColor(*controller->PomletList()[0], first);
    controller->UpdatePomletColor(*controller->PomletList()[1], second);
    controller->UpdatePomletColor(*controller->PomletList()[2], third);
    failingUid = "p2";
    // The first creature eats again while its picture is on its way: the live record changes in place.
    duringUpload = [&] { first->SetColors(Property("p1", ::pomlet_enum::IN_STORAGE, 20)->Colors()); };

    // During p1's upload its record turns from red 90 to 20, so the picture sent is already out of
    // date and the record stays. The refusal keeps p2, and only p3 is dropped.
    Await(controller->UploadThumbnailIfNeeded(Share(BasicOutfit())));
    // The refusal of p2 does not end the pass, since p3 is still tried after it.
    EXPECT_EQ(pomletUploads, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(controller->UpdatedPomletProperties().Keys(), (std::vector<std::string>{"p1", "p2"}))
        << "only the picture that reached the server and is still true is forgotten";

    // The callback needs no reset because its first run emptied it. With the refusal lifted and
    // the list cleared, the next pass shows only its own uploads.
    failingUid.clear();
    pomletUploads.clear();
    Await(controller->UploadThumbnailIfNeeded(Share(BasicOutfit())));
    // p3 is missing because its record went in the first pass.
    EXPECT_EQ(pomletUploads, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(controller->UpdatedPomletProperties().empty());
}
