#include "support/game/GameJourney.h"

#include "app/ui/widgets/Q7Image.h"

#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/storage/StorageLayer.h"
#include "app/visit/PotVisitScene.h"
#include "care/care.client.h"
#include "island/visitor.client.h"
#include "pairwork/pairwork.client.h"
#include "pomlet/pomlet.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/game/IslandTouch.h"
#include "upload/imageupload/imageupload.client.h"
#include "wishlist/wishlist.client.h"
// After the scene, whose services name the game's namespace.
#include "app/care/checkers/PomletSizeLayer.h"
#include "app/care/feedshop/FeedShopLayer.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/CareHom.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Verant::Pomlet {

namespace {

/// How many pixels of a picture differ from its corner's, where nothing is drawn.
int DrawnPixels(Texture& picture)
{
    const Bitmap pixels = picture.Read();
    const Rgba8 empty = pixels.At(0, 0);
    int count = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            const Rgba8 pixel = pixels.At(x, y);
            count += std::max({std::abs(pixel.r - empty.r), std::abs(pixel.g - empty.g), std::abs(pixel.b - empty.b),
                               std::abs(pixel.a - empty.a)}) > 16
                         ? 1
                         : 0;
        }
    return count;
}

/// A creature's bio record, opened by a tap on it, on the player's own island and on a visited one.
class BioRecordJourney : public GameJourney {
protected:
    /// From an open record: the feed button leads on to the foods, whose colour and size checkers open and close
    /// back to them.
    void VisitTheFoodsAndTheirCheckers()
    {
        // The feed button leads on to the foods.
        Tap("feedButton");
        WaitForText("あげる");
        Advance(0.5);
        Screenshot("foods");

        // The checkers show the creature alive in a view of its own and close back to the foods.
        Tap("colorCheckerButton");
        WaitFor("copyButton");
        // The pair work hears that a colour view was opened.
        RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::NotifyClientActivity) == 1; }, "the notice");
        EXPECT_EQ(sandbox.Requests(::pairwork::Pairwork::NotifyClientActivity).front().activity_id(),
                  ::pairwork_enum::COLORING_OPENED);
        Advance(1);
        Screenshot("colour-checker");
        const int whole = DrawnPixels(*Find<RawImage>("pomletImage")->GetTexture());
        // However far the player drags it, the creature stays whole in its view, where long drags left it empty.
        for (const Vec2 way : {Vec2(600, 0), Vec2(600, 0), Vec2(0, -900), Vec2(0, -900), Vec2(-900, 900)}) {
            Drag("view", way);
            Advance(0.4);
        }
        EXPECT_GE(DrawnPixels(*Find<RawImage>("pomletImage")->GetTexture()), whole * 9 / 10)
            << "the creature left its view";
        Screenshot("colour-checker-dragged");
        PressBack();
        RunUntil([&] { return !IsShown("copyButton"); }, "the colour checker to close");
        Advance(1);
        Tap("sizeCheckerButton");
        WaitFor("tileBg");
        Advance(1.5);
        Screenshot("size-checker");
        PressBack();
        RunUntil([&] { return !IsShown("tileBg"); }, "the size checker to close");
        Advance(1);
        // The list itself: the island's ticker behind says "あげる" too now and then.
        EXPECT_TRUE(IsShown("foodItem/feedButtonLabel")) << "back on the foods";
    }

    void ArriveHome()
    {
        StartOnTheIsland();
        Advance(1);
    }

    /// Opens the detail of the first food in the own creature's food list.
    void OpenFirstOwnFoodsDetail()
    {
        OpenRecordOf([](const IslandPomlet& pomlet) { return pomlet.Self(); });
        Tap("feedButton");
        WaitForText("あげる");
        Advance(0.5);
        Tap("detailButton");
        WaitFor<ItemDetailLayer>();
    }

    Ref<CareHom> Researcher()
    {
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto hom = node->Get<CareHom>(); hom && hom->SafeActiveSelf())
                return hom;
        return nullptr;
    }

    int ClientSatiation(const std::string& uid)
    {
        const auto property = WaitFor<PotScene>()->UserModel().Account().GetPomletProperty(uid);
        return property ? property->FeedInfo().satiation() : -1;
    }

    /// Taps the island's creature that the test means and waits for its record. The island's figures stand still
    /// first, and the creature is set a few steps aside if another stands all over it, where the player would tap it
    /// once it walked on.
    void OpenRecordOf(const std::function<bool(const IslandPomlet&)>& meant, std::string_view title = "バイオレコード")
    {
        Ref<IslandPomlet> pomlet;
        RunUntil(
            [&] {
                for (const Ref<IslandPomlet>& each : Pomlets())
                    if (meant(*each) && each->GetNode().IsActiveInHierarchy())
                        pomlet = each;
                return !!pomlet;
            },
            "the creature meant on the island");
        WaitForIslandTaps();
        const auto point = ClearTouchPoint(*pomlet, [&] { Step(); });
        ASSERT_TRUE(point) << "no place near its own where the creature stands in the clear";
        TapAt(*point);
        WaitForText(title);
        ASSERT_TRUE(IsShownBioRecordOf(*pomlet)) << "the record of another creature";
        Advance(0.5);
    }

    std::string GaugeText(std::string_view gauge)
    {
        return Find(gauge)->FindDescendant("gaugeText")->Get<Text>()->GetText();
    }

    bool Shown(std::string_view target)
    {
        const auto found = FindAll(target);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }

    /// A neighbour's second creature has run away to the player's island; the island loads again and finds it there.
    /// Gives its uid.
    std::string HostNeighboursRunaway()
    {
        ArriveHome();
        const std::string host = sandbox.State<stored::Account>().mycode();
        std::string uid;
        // It ran away two days ago.
        const std::int64_t since = sandbox.Now() - 2 * 24 * 60 * 60 * 1000LL;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player owner = Owner(context);
            auto& pomlet = owner.State<stored::Creatures>().mutable_pomlets()->at(1);
            pomlet.set_runaway(true);
            uid = pomlet.pomlet_uid();
            auto& runaway = owner.State<stored::Runaway>();
            runaway.set_pomlet_uid(uid);
            runaway.set_host_mycode(host);
            runaway.set_since(since);
        });
        WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
        WaitForHome();
        Advance(2);
        OpenRecordOf([&](const IslandPomlet& pomlet) { return pomlet.PomletUid() == uid; }, "まいごのポムレット");
        return uid;
    }

    /// The player's own creatures on the island.
    std::vector<Ref<IslandPomlet>> OwnPomlets()
    {
        std::vector<Ref<IslandPomlet>> own;
        for (const Ref<IslandPomlet>& pomlet : Pomlets())
            if (pomlet->Self())
                own.push_back(pomlet);
        return own;
    }

    static bool IsShownBioRecordOf(const IslandPomlet& pomlet)
    {
        return pomlet.Agent() && pomlet.Agent()->IsShownOnItsRecord();
    }

    Sandbox::Player Owner(Sandbox::Context& context) { return context.PlayerByMycode(OwnersMycode); }

    static constexpr const char* OwnersMycode = "KUMO0003";
};

} // namespace

TEST_F(BioRecordJourney, AnOwnCreaturesRecordWashesAndTakesItToThePottyAsTheServerCountsIt)
{
    ArriveHome();
    Advance(2);
    // Pick the arrival's droppings up first, so that the header counts freely.
    for (const Ref<Node>& dropping : FindAll("Verera"))
        if (dropping)
            TapAt(OnScreen(dropping->WorldPosition()));
    Advance(1);

    // The record is the main creature's, whose counts the server is asked for below; its partner is the player's too.
    const auto serverPomlet = [&] {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                return pomlet;
        return ::pomlet::PomletInfo();
    };
    const std::string mainUid = serverPomlet().pomlet_uid();
    ASSERT_FALSE(mainUid.empty());
    // A wash away from its next level, and no picture of it taken yet.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            if (pomlet.pomlet_uid() == mainUid) {
                pomlet.mutable_exp()->set_lifetime_total(95);
                pomlet.clear_thumb_url();
                pomlet.clear_image_url();
            }
    });
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    OpenRecordOf([&](const IslandPomlet& pomlet) { return pomlet.PomletUid() == mainUid; });
    Screenshot("record");
    // Its picture in the record is made anew on request.
    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL);
    Tap("pomletButton");
    WaitForText("最新の状態に更新しますか？");
    // Its first picture takes the species' place in the open record, which may come in the frame that uploads it.
    ASSERT_TRUE(Shown("defaultPomletImage"));
    Tap("yesButton");
    RunUntil([&] { return sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL) > uploads; },
             "the picture's upload");
    RunUntil([&] { return Shown("pomletImage") && !Shown("defaultPomletImage"); }, "the new picture");
    Screenshot("new-picture");
    IUserModel& model = WaitFor<PotScene>()->UserModel();
    EXPECT_EQ(GaugeText("satiationGauge"), std::to_string(serverPomlet().feed_info().satiation()) + "%");
    EXPECT_TRUE(ShowsText(std::to_string(serverPomlet().exp().lifetime_total()) + " EXP"));
    EXPECT_TRUE(Shown("careButtonsHeader"));

    // The wash cleans it here and there.
    ASSERT_GT(serverPomlet().smell_info().smell(), 0);
    Tap("washButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Shower) == 1; }, "the shower");
    RunUntil([&] { return GaugeText("smellGauge") == "0%"; }, "the smell gauge");
    EXPECT_EQ(serverPomlet().smell_info().smell(), 0);
    WaitFor("PotShowerEffect");
    Advance(0.5);
    Screenshot("shower");
    // It is washed where the record leaves it in view, and shows its new level when the shower ends.
    const auto washed = [&] {
        for (const Ref<IslandPomlet>& pomlet : Pomlets())
            if (pomlet->PomletUid() == mainUid)
                return pomlet;
        return Ref<IslandPomlet>();
    };
    ASSERT_TRUE(washed());
    EXPECT_GT(OnScreen(washed()->GetNode().WorldPosition()).y, 0.5f * 1334); // the record covers the lower half
    EXPECT_EQ(serverPomlet().exp().level(), 2);
    WaitForText("気になる匂いがとれました");
    RunUntil(
        [&] {
            return std::ranges::any_of(std::array{"ss", "s", "m", "l", "xl"}, [&](std::string_view size) {
                return static_cast<bool>(
                    washed()->GetNode().FindDescendant(std::string("eff_pomlet_levelup_") + std::string(size)));
            });
        },
        "the level-up");
    Advance(0.5);
    Screenshot("level-up");

    // The potty pays: the wallet ends where the server's is, and the droppings fall.
    Advance(4);
    sandbox.AdvanceClock(std::chrono::hours(6)); // the potty time comes round again
    const std::int64_t before = sandbox.State<stored::Wallet>().free_dd();
    Tap("pottyButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Toilet) == 1; }, "the potty");
    WaitFor("Verera");
    // Once the creature is done, a toast tells what its droppings are worth.
    WaitForText(std::to_string(sandbox.State<stored::Wallet>().free_dd() - before) + "dd、出ました");
    Advance(1);
    Screenshot("potty");
    EXPECT_GT(sandbox.State<stored::Wallet>().free_dd(), before);
    EXPECT_EQ(model.Wallet().TotalVerera().Value(), sandbox.State<stored::Wallet>().free_dd());

    VisitTheFoodsAndTheirCheckers();

    // Back on the record, the cage button leads to the storage.
    Tap("backButton");
    Advance(1);
    Tap("cageButton");
    WaitFor<StorageLayer>();
}

TEST_F(BioRecordJourney, AFoodGivenFromTheRecordIsEatenWhereTheListLeavesTheCreatureInView)
{
    // Where the creature happens to stand; at the island's front edge below the middle, the lowest ground there is,
    // from where the view cannot simply slide down; and at the back, where it would stand under the ticker.
    Vec3 frontEdge(0, 100, 0);
    Vec3 backEdge(0, -100, 0);
    for (int x = 0; x < CellMap::MapWidth; ++x)
        for (int y = 0; y < CellMap::MapHeight; ++y)
            if (const Vec3 spot = Cell::ToScreenSpace(x, y, 0); CellMap().IsOnGround(x, y) && std::abs(spot.x) < 2) {
                frontEdge = spot.y < frontEdge.y ? spot : frontEdge;
                backEdge = spot.y > backEdge.y ? spot : backEdge;
            }
    ArriveHome();
    Advance(2);
    // Each of the player's two creatures eats twice at most before it is full.
    const std::vector<Ref<IslandPomlet>> own = OwnPomlets();
    ASSERT_EQ(own.size(), 2u);
    struct Place {
        std::string name;
        std::optional<Vec3> spot;
        std::optional<Vec3> walkedTo; // while the record is open
    };
    for (const Place& place :
         {Place{"where-it-stands", std::nullopt, std::nullopt}, Place{"at-the-front-edge", frontEdge, std::nullopt},
          Place{"gone-to-the-back", frontEdge, backEdge}}) {
        SCOPED_TRACE(place.name);
        const Ref<IslandPomlet>& fed = place.walkedTo ? own.front() : own.back();
        const Camera& camera = *Camera::Main();
        const Vec3 view = camera.GetNode().WorldPosition();
        const float size = camera.Size();
        if (place.spot) {
            fed->Agent()->Stop();
            fed->GetNode().SetWorldPosition(*place.spot);
        }
        // The list covers the lower half of the screen and its care buttons a little more, the header and the ticker
        // its top: the record opens with the creature between them, and the creature eats there.
        const auto expectInView = [&] {
            const float feet = OnScreen(fed->GetNode().WorldPosition()).y;
            EXPECT_GT(feet, 0.55f * 1334);
            EXPECT_LT(feet, 0.78f * 1334);
        };
        OpenRecordOf([&](const IslandPomlet& pomlet) { return &pomlet == fed.Get(); });
        Advance(0.5);
        expectInView();
        Screenshot("record-" + place.name);
        Tap("feedButton");
        WaitForText("あげる");
        Advance(0.5);
        EXPECT_FALSE(ShowsText("ごはんをうえにドラッグすると、アイランドにおいてあげられます"))
            << "the list tells nothing more";
        if (place.walkedTo)
            fed->GetNode().SetWorldPosition(*place.walkedTo);
        const int feeds = sandbox.CallCount(::care::Care::Feed);
        Tap("foodItem[0]/feedButton");
        RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == feeds + 1; }, "the feed");
        Advance(1);
        Screenshot("eating-" + place.name);
        expectInView();
        // Once the care screens are closed, the view is back where the player left it.
        PressBack();
        Advance(1);
        PressBack();
        Advance(2);
        EXPECT_NEAR(glm::distance(camera.GetNode().WorldPosition(), view), 0, 0.01f);
        EXPECT_NEAR(camera.Size(), size, 0.01f);
    }
}

// A food given while the creature's last feed still waits for its answer goes out once that answer has come: a second
// call for the creature while the first was out was taken for its repeat and dropped.
TEST_F(BioRecordJourney, AFoodGivenWhileTheLastFeedIsOutGoesOnceItsAnswerComes)
{
    ArriveHome();
    Advance(2);
    const Ref<IslandPomlet> fed = OwnPomlets().back();
    OpenRecordOf([&](const IslandPomlet& pomlet) { return &pomlet == fed.Get(); });
    Tap("feedButton");
    WaitForText("あげる");
    Advance(0.5);
    const int feeds = sandbox.CallCount(::care::Care::Feed);
    sandbox.Inject(::care::Care::Feed, Sandbox::Fault::Hold());
    Tap("foodItem[0]/feedButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == feeds + 1; }, "the first feed out");
    Tap("foodItem[0]/feedButton");
    Advance(3);
    EXPECT_EQ(sandbox.CallCount(::care::Care::Feed), feeds + 1) << "one feed call at a time";
    sandbox.Release();
    RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == feeds + 2; }, "the second feed");
    Advance(1);
    Screenshot("fed-twice");
}

TEST_F(BioRecordJourney, ACreatureWhoseRecordOpensIsBroughtIntoViewAboveItAndGoesOnWithItsLife)
{
    ArriveHome();
    // Fed, the creatures wander at their turns: a hungry one idles where it is.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.mutable_feed_info()->set_satiation(80);
    });
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    const std::vector<Ref<IslandPomlet>> own = OwnPomlets();
    ASSERT_EQ(own.size(), 2u);
    const Ref<IslandPomlet>& pomlet = own.back();
    OpenRecordOf([&](const IslandPomlet& one) { return &one == pomlet.Get(); });
    // The view comes to show it above the care buttons and below the ticker.
    RunUntil(
        [&] {
            const float feet = OnScreen(pomlet->GetNode().WorldPosition()).y;
            return feet > BoundsOf("feedButton").Max().y && feet < 0.78f * 1334;
        },
        "the creature above the record", 5);
    Screenshot("in-view");
    // Its record does not hold it: stood still for the tap, it goes on with its life, and a wander comes at its turn
    // while the record stays open, after idles that may last most of a minute.
    pomlet->Agent()->Start();
    const Vec3 stood = pomlet->GetNode().WorldPosition();
    RunUntil([&] { return glm::distance(pomlet->GetNode().WorldPosition(), stood) > 1; }, "a wander", 180);
    EXPECT_TRUE(IsShownBioRecordOf(*pomlet)) << "the record stays open";
}

TEST_F(BioRecordJourney, TheBackKeyEndsTheRecordSoThatTheNextTapReachesTheFooter)
{
    ArriveHome();
    OpenRecordOf([](const IslandPomlet& pomlet) { return pomlet.Self(); });
    PressBack();
    Advance(1);
    EXPECT_FALSE(ShowsText("バイオレコード"));
    // Nothing of the record stays over the island's buttons to swallow this tap.
    Tap("shopToggle");
    Tap("foodShopButton");
}

TEST_F(BioRecordJourney, OnAVisitTheHostsCreatureShowsItsOwnerAndNoCare)
{
    ArriveHome();
    Tap("visitToggle");
    WaitFor("randomButton");
    Advance(0.5);
    Tap("randomButton");
    WaitForVisitedIsland();

    OpenRecordOf([](const IslandPomlet& pomlet) { return !pomlet.Self(); });
    Screenshot("host-record");
    EXPECT_FALSE(Shown("careButtonsHeader"));
    EXPECT_FALSE(Shown("fashionButton"));
    EXPECT_TRUE(Shown("ownerNameParent"));
    EXPECT_FALSE(Shown("satiationObject"));
    // Its experience row keeps its place, with the total where the own creature's gauge stands.
    EXPECT_FALSE(Shown("expGauge"));
    EXPECT_EQ(TextOf("expParentObject"), "けいけん 30 EXP");

    // A tap on empty ground closes it.
    TapAt({40, 1000});
    RunUntil([&] { return !ShowsText("バイオレコード"); }, "the record to close");
}

TEST_F(BioRecordJourney, ARunawaysRecordTellsItsOwnerAndVisitsTheIslandItCameFrom)
{
    HostNeighboursRunaway();
    Screenshot("runaway-record");
    EXPECT_TRUE(Shown("islandButton"));
    EXPECT_TRUE(ShowsText("3日目")) << "the third day away";

    // The owner hears of it once; the button is greyed at once and keeps its words.
    EXPECT_FALSE(Shown("reportButtonDisableImage"));
    Tap("reportButton");
    WaitFor("okButton");
    Tap("okButton");
    RunUntil([&] { return sandbox.CallCount(::pomlet::Pomlet::ReportRunawayPomlet) == 1; }, "the report");
    WaitForText("飼い主さんにお知らせしました");
    RunUntil([&] { return Shown("reportButtonDisableImage"); }, "the report button to be greyed");
    EXPECT_FALSE(Find<Q7Button>("reportButton")->IsInteractable()) << "the report button is spent";
    EXPECT_EQ(TextOf("reportButton"), "飼い主に知らせる");
    Screenshot("reported");
    bool reported = false;
    sandbox.Edit([&](Sandbox::Context& context) { reported = Owner(context).State<stored::Runaway>().reported(); });
    EXPECT_TRUE(reported);
    Advance(3);

    // Its island is one tap and a yes away.
    Tap("islandButton");
    WaitForText("アイランドを覗いてみますか？");
    Screenshot("visit-question");
    Tap("okButton");
    // The owner's island is asked for before it loads, and the runaway's island answers as landed meanwhile.
    RunUntil([] { return SceneLoads(); }, "the owner's island to load");
    WaitForVisitedIsland();
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).size(), 1U);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), OwnersMycode);
    Screenshot("runaways-island");
}

// The runaway's picture made anew from its record shows there at once, and again when the island loads.
TEST_F(BioRecordJourney, ARunawaysPictureMadeFromItsRecordShowsThereAndStaysWithIt)
{
    // A creature that came without a picture.
    sandbox.Edit([&](Sandbox::Context& context) {
        Owner(context).State<stored::Creatures>().mutable_pomlets()->at(1).clear_thumb_url();
    });
    HostNeighboursRunaway();
    ASSERT_TRUE(Shown("defaultPomletImage"));
    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::UploadComplete);
    Tap("pomletButton");
    WaitForText("最新の状態に更新しますか？");
    Tap("yesButton");
    RunUntil([&] { return sandbox.CallCount(::imageupload::ImageUpload::UploadComplete) > uploads; },
             "the picture's upload");
    RunUntil([&] { return Shown("pomletImage") && !Shown("defaultPomletImage"); }, "the new picture");
    Screenshot("runaway-new-picture");

    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    const auto runaway = WaitFor<PotScene>()->UserModel().Account().RunawayOtherPomletInfo();
    ASSERT_TRUE(runaway);
    EXPECT_FALSE(runaway->thumb_url().empty()) << "the island's answer names the picture";
}

TEST_F(BioRecordJourney, TheSizeCheckerOfAnOwnCreatureComparesWithTheRunawayStayingOnTheIsland)
{
    const std::string runaway = HostNeighboursRunaway();
    Tap("closeButton");
    RunUntil([&] { return !ShowsText("まいごのポムレット"); }, "the runaway's record to close");
    Advance(1);
    OpenRecordOf([](const IslandPomlet& pomlet) { return pomlet.Self(); });
    Tap("feedButton");
    WaitForText("あげる");
    Advance(0.5);
    Tap("sizeCheckerButton");
    WaitFor("tileBg");
    Advance(1.5);
    std::vector<Ref<DressupPomletChangeButton>> compared;
    for (const auto& button :
         WaitFor<PomletSizeLayer>()->GetNode().GetAllInChildren<DressupPomletChangeButton>(Search::IncludeInactive))
        if (button->Pomlet())
            compared.push_back(button);
    // The partner first, then the guest.
    ASSERT_EQ(compared.size(), 2U);
    EXPECT_EQ(compared.back()->Pomlet()->PomletUid(), runaway);
    Tap("openButton");
    Advance(0.5);
    Tap(*compared.back());
    Advance(1.5);
    Screenshot("beside-the-guest");
}

TEST_F(BioRecordJourney, ARunawaySentToTheLabLeavesTheIslandAndGoesHomeOnTheServer)
{
    const std::string uid = HostNeighboursRunaway();
    Tap("ejectButton");
    WaitFor("okButton");
    Tap("okButton");
    RunUntil([&] { return sandbox.CallCount(::pomlet::Pomlet::EjectRunawayPomlet) == 1; }, "the eject");
    WaitForText("所長の研究室に送り届けました");
    RunUntil([&] { return !ShowsText("まいごのポムレット"); }, "the record to close");
    RunUntil(
        [&] {
            return std::ranges::none_of(Pomlets(), [&](const Ref<IslandPomlet>& pomlet) {
                return pomlet->PomletUid() == uid && pomlet->SafeActiveSelf();
            });
        },
        "the runaway to leave");
    // The island takes the player's commands again as soon as the guest has gone.
    PressBack();
    WaitForText("タイトルに戻りますか？");
    std::string staying = "?";
    sandbox.Edit([&](Sandbox::Context& context) { staying = Owner(context).State<stored::Runaway>().host_mycode(); });
    EXPECT_EQ(staying, "");
}

TEST_F(BioRecordJourney, ASmellyCreatureTintsTheIslandUntilItsWashTakesTheSmellAway)
{
    // The wash also counts for a quest, whose check must not silence the wash's own toast.
    ArriveHome();
    EXPECT_FALSE(IsShown("SmellColorLayer")); // the sample creatures smell too little for a tint
    std::string mainUid;
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& pomlet = player.State<stored::Creatures>().mutable_pomlets()->at(0);
        pomlet.mutable_smell_info()->set_smell(95);
        pomlet.mutable_smell_info()->set_next_update_time(0);
        mainUid = pomlet.pomlet_uid();
    });
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    const Ref<SmellColorLayer> tint = WaitFor<SmellColorLayer>();
    const auto alpha = [&] { return tint->GetNode().FindDescendant("tint")->Get<CanvasGroup>()->Alpha(); };
    // A smell of 95 counts 2, which tints the island at 0.30 once the slow fade has run.
    Advance(6);
    EXPECT_NEAR(alpha(), 0.30f, 0.01f);
    Screenshot("tinted");

    OpenRecordOf([&](const IslandPomlet& pomlet) { return pomlet.PomletUid() == mainUid; });
    Tap("washButton");
    WaitForText("気になる匂いがとれました");
    RunUntil([&] { return tint->HasBegunClosing() || tint->GetNode().IsDestroyed(); }, "the tint to go");
}

TEST_F(BioRecordJourney, TheResearcherArrivesFeedsTheHungryCreatureComesBackAtOnceAndLeavesAtTheEnd)
{
    ArriveHome();
    std::string mainUid;
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& pomlet = player.State<stored::Creatures>().mutable_pomlets()->at(0);
        pomlet.mutable_feed_info()->set_satiation(30);
        mainUid = pomlet.pomlet_uid();
        auto& visit = player.State<stored::ResearcherVisit>();
        visit.set_start_time(sandbox.Now() - 60'000);
        visit.set_end_time(sandbox.Now() + 120'000);
    });
    const auto researcher = [&] { return Researcher(); };
    const auto clientSatiation = [&] { return ClientSatiation(mainUid); };

    // A new call: the researcher jumps in with the lab's creatures, and the hungry creature is fed.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    RunUntil([&] { return static_cast<bool>(researcher()); }, "the researcher to arrive");
    RunUntil([&] { return clientSatiation() == 100; }, "the researcher's feeding");
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).feed_info().satiation(), 100);
    Advance(2);
    Screenshot("researcher");
    // A tap on the researcher is no tap on the player's own Diz: it opens the researcher's small profile.
    TapAt(OnScreen(researcher()->GetNode().WorldPosition() + Vec3(0, 4.8f, 0)));
    WaitFor("SimpleNpcMiniProfileLayer");
    EXPECT_FALSE(ShowsText("ホムのどの能力を使いますか？"));
    // The director's card shows the director's own face, not the empty place of one.
    RunUntil([&] { return static_cast<bool>(Find<Q7RawImage>("SimpleNpcMiniProfileLayer/homImage")->GetTexture()); },
             "the researcher's picture");
    Advance(1);
    Screenshot("researcher-profile");
    Tap("SimpleNpcMiniProfileLayer/closeButton");
    WaitForGone("SimpleNpcMiniProfileLayer");
    Advance(1);
    // The lab's creatures have their own short record, with the days they were born and came to the lab.
    const Camera& camera = *Camera::Main();
    const Vec3 view = camera.GetNode().WorldPosition();
    OpenRecordOf([](const IslandPomlet& pomlet) { return !pomlet.Self(); });
    EXPECT_TRUE(ShowsText("2024.04.01") || ShowsText("2024.07.10"));
    EXPECT_FALSE(ShowsText("1970"));
    // Its picture is of the creature in its own colours, not the species' in theirs.
    RunUntil([&] { return Shown("pomletImage") && !Shown("defaultPomletImage"); }, "the lab creature's picture");
    Screenshot("lab-creature");
    Tap("closeButton");
    Advance(1);
    // Closed, it leaves nothing over the island to swallow the next tap, and the view is back where it was.
    const Ref<PotScene> scene = WaitFor<PotScene>();
    EXPECT_FALSE(scene->LayerHandler().Exists(LayerType::Middle, SubLayerType::Gesture));
    EXPECT_NEAR(glm::distance(camera.GetNode().WorldPosition(), view), 0, 0.01f);
    const std::int64_t start = sandbox.State<stored::ResearcherVisit>().start_time();
    EXPECT_EQ(scene->LocalData().GetLong(LocalSaveKey::CareCreaturesVisitTime), start);

    // Seen once, it is simply there when the island opens again.
    scene->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    EXPECT_TRUE(researcher());

    // At the end of the call it leaves and the island has word of the visitor.
    Advance(130);
    RunUntil([&] { return !researcher(); }, "the researcher to leave");
    EXPECT_TRUE(FindAll("Diz").size() == 1);
}

TEST_F(BioRecordJourney, ANewPlayerMeetsTheResearcherAFewMinutesAfterComingHomeAndBothCreaturesAreFilled)
{
    ScheduleTheResearchersSampleCalls();
    ArriveHome();
    // Nobody calls yet, but the island knows when the researcher comes and whom it will fill.
    const auto visit = sandbox.State<stored::ResearcherVisit>();
    ASSERT_GT(visit.start_time(), sandbox.Now());
    ASSERT_EQ(visit.fed_pomlets_size(), 2);
    EXPECT_FALSE(Researcher());
    const auto creatures = sandbox.State<stored::Creatures>();
    const std::string first = creatures.pomlets(0).pomlet_uid(), second = creatures.pomlets(1).pomlet_uid();
    ASSERT_LT(ClientSatiation(first), 100);

    // Staying on the island, the player sees the researcher jump in and feed them.
    Advance(static_cast<double>(visit.start_time() - sandbox.Now()) / 1000 + 1);
    RunUntil([&] { return static_cast<bool>(Researcher()); }, "the researcher to arrive");
    RunUntil([&] { return ClientSatiation(first) == 100 && ClientSatiation(second) == 100; }, "the feeding");
    Advance(3);
    Screenshot("researcher-first-call");

    // The server's clock reaches the arrival too: the next call finds them full, and the researcher still there.
    sandbox.AdvanceClock(std::chrono::milliseconds(visit.start_time() - sandbox.Now() + 1000));
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).feed_info().satiation(), 100);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(1).feed_info().satiation(), 100);
    EXPECT_EQ(ClientSatiation(first), 100);
    EXPECT_TRUE(Researcher());

    // After the call the next one is set for the following day.
    sandbox.AdvanceClock(std::chrono::minutes(30));
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    EXPECT_FALSE(Researcher());
    EXPECT_GT(sandbox.State<stored::ResearcherVisit>().start_time(), visit.end_time() + 23 * 3'600'000LL);
}

TEST_F(BioRecordJourney, AFoodsDetailBuysMoreOfItStraightAwayWhereTheShopSellsIt)
{
    ArriveHome();
    OpenFirstOwnFoodsDetail();
    ASSERT_EQ(sandbox.Requests(::wishlist::WishList::DetailInfo).size(), 1U);
    WaitFor("ItemDetailLayer/purchaseButton");
    Advance(1);
    Screenshot("food-detail");
    const std::string held = TextOf("ItemDetailLayer/itemStockText");
    EXPECT_NE(held.find('5'), std::string::npos) << held;

    Tap("ItemDetailLayer/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    EXPECT_FALSE(IsShown("FeedShopLayer")) << "the purchase of that food, not the whole shop";
    // The dd of the droppings that the creatures left while the player was away are the server's already, though
    // nobody has picked them up: the header over the dialog tells the balance that the dialog spends from.
    const auto wallet = sandbox.State<stored::Wallet>();
    const std::string balance = std::to_string(wallet.paid_dd() + wallet.free_dd());
    EXPECT_NE(TextOf("FeedShopPurchaseDialogLayer").find(balance), std::string::npos) << balance;
    EXPECT_EQ(TextOf("vereraTab/label"), balance);
    EXPECT_EQ(TextOf("zevozuzTab/label"), std::to_string(ServerGp()));
    EXPECT_TRUE(IsShown("ItemDetailLayer"));
    Screenshot("food-detail-purchase");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    WaitForText("りんご×1を購入しました");
    WaitForGone("FeedShopPurchaseDialogLayer");
    EXPECT_EQ(ServerStock("8000-1-001-FO"), 6);
    RunUntil([&] { return TextOf("ItemDetailLayer/itemStockText").find('6') != std::string::npos; },
             "the detail to count the food bought");

    // The shop has no mystery cookie: its detail offers none.
    Tap("ItemDetailLayer/backButton");
    WaitForGone("ItemDetailLayer");
    Tap("specialFoodTab");
    Advance(1);
    Tap("foodItem[1]/detailButton");
    WaitForText("ItemDetailLayer/nameText", "ふしぎなクッキー");
    Advance(1);
    EXPECT_FALSE(IsShown("ItemDetailLayer/purchaseButton"));
    Screenshot("food-detail-not-sold");

    // Back on the island, the droppings picked up after the purchase add nothing that the header has not told.
    for (int back = 0; back < 4 && (IsShown("foodItem") || IsShown("feedButton")); ++back) {
        PressBack();
        Advance(1);
    }
    RunUntil([] { return IslandTakesTaps(); }, "the island to take taps");
    const std::vector<Ref<Node>> droppings = FindAll("Verera");
    ASSERT_FALSE(droppings.empty()) << "the droppings lie where they fell";
    TapAt(OnScreen(droppings.front()->WorldPosition()));
    WaitForGone("Verera");
    Advance(3);
    const auto spent = sandbox.State<stored::Wallet>();
    EXPECT_EQ(TextOf("vereraTab/label"), std::to_string(spent.paid_dd() + spent.free_dd()));
}

// The player's own creature eats the copies of the lab's food that the player holds, so its detail counts those, not
// the day's free ones that other players' creatures eat.
TEST_F(BioRecordJourney, TheLabFoodsDetailForTheOwnCreatureCountsTheCopiesHeld)
{
    ArriveHome();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& held = *player.State<stored::Inventory>().add_items();
        held.set_id("8000-1-000-FO");
        held.set_stock(2);
    });
    // As a login bonus's copies come in.
    Await(WaitFor<PotScene>()->UserModel().Operator().ForceLoadUserItemAsync());
    OpenFirstOwnFoodsDetail();
    RunUntil([&] { return TextOf("itemStockText").find('2') != std::string::npos; }, "the held count");
    EXPECT_EQ(TextOf("itemStockText").find('3'), std::string::npos) << TextOf("itemStockText");
    Screenshot("lab-food-detail");
}

} // namespace Verant::Pomlet
