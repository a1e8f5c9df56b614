#include "support/game/GameJourney.h"
#include "support/game/IslandTouch.h"

#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/field/PotCellObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeOverhead.h"
#include "app/home/PotScene.h"
#include "app/ui/system/GestureLayer.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/HitTest.h"
#include "fashion/fashion.pb.h"
#include "island/visitor.client.h"
#include "master/setting_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/Steps.h"
#include "tree/tree.client.h"
#include "upload/imageupload/imageupload.client.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "common/common_pomlet.pb.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

class VisitJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartOnTheIsland();
        WaitForIslandTaps();
    }

    /// The player's own creature, which came along on the visit.
    Ref<IslandPomlet> Companion()
    {
        Ref<IslandPomlet> companion;
        for (const Ref<Node>& node : FindAll("Pomlet"))
            if (const auto pomlet = node->Get<IslandPomlet>(); pomlet && pomlet->Self())
                companion = pomlet;
        return companion;
    }

    /// Opens the footer's visit menu and picks one of its ways out.
    void ChooseVisit(std::string_view button)
    {
        Tap("visitToggle");
        WaitFor(button);
        Advance(0.5);
        Tap(button);
    }

    /// Waits until the visited island has gone, with its reload button and its way on if it had one, and the home
    /// island is open again.
    void WaitForHomeAgain()
    {
        RunUntil([] { return Scenes::FindAll<PotVisitScene>().empty(); }, "the visited island to go");
        WaitForHome();
    }

    static constexpr std::string_view Basket = "1001-1-033-F";

    static const AvatarItem& BasketOf(const IslandHom& hom)
    {
        for (const Ref<AvatarItem>& item : hom.Entity()->AttachItemList())
            if (item->ItemId() == Basket)
                return *item;
        throw std::runtime_error("The avatar wears no basket.");
    }

    /// Taps the tree's crown once the island takes taps, as a player's tap is taken.
    void TapTheTree()
    {
        WaitForIslandTaps();
        TapAt(TreeCrown());
    }

    /// The owner's name plate leaves the tree's balloon clear: no point of it is one that the balloon takes.
    void ExpectThePlateClearOfTheBalloon()
    {
        const Ref<Node> plate = Find("nameLabel")->Parent()->Parent();
        const Rect bounds = plate->Get<RectTransform>()->ScreenBounds();
        const Ref<TreeObject> tree = WaitFor<TreeObject>();
        ASSERT_TRUE(tree->Overhead()->IsIconActive());
        const auto covered =
            MiddleOf({0, 0}, bounds, 4, [&](Vec2 point) { return tree->IsHitOverhead(*Camera::Main(), point); });
        EXPECT_FALSE(covered) << "the plate covers the balloon about " << covered->x << ", " << covered->y;
    }

    /// Whether a touch there reaches the island, with no screen over it.
    static bool OnIsland(Vec2 point)
    {
        const Ref<Node> hit = HitTest(point);
        return hit && hit->GetInParents<GestureLayer>();
    }

    /// The points of a grid over `area` around `centre`, `step` apart, that `takes` accepts.
    static std::vector<Vec2> PointsOf(Vec2 centre, const Rect& area, float step, FunctionRef<bool(Vec2)> takes)
    {
        std::vector<Vec2> points;
        for (const float up : Steps(area.y, area.Max().y, step))
            for (const float side : Steps(area.x, area.Max().x, step))
                if (const Vec2 point = centre + Vec2(side, up); takes(point))
                    points.push_back(point);
        return points;
    }

    /// Of the points, the one nearest their middle (the middle itself may lie where none of them is); none of none.
    static std::optional<Vec2> NearestTheirMiddle(const std::vector<Vec2>& points)
    {
        if (points.empty())
            return std::nullopt;
        Vec2 sum{0};
        for (const Vec2 point : points)
            sum += point;
        const Vec2 middle = sum / static_cast<float>(points.size());
        return *std::ranges::min_element(
            points, [&](Vec2 a, Vec2 b) { return glm::distance(a, middle) < glm::distance(b, middle); });
    }

    /// Of the points of a grid over `area` around `centre`, `step` apart, that `takes` accepts, the one nearest their
    /// middle; none when it accepts none.
    static std::optional<Vec2> MiddleOf(Vec2 centre, const Rect& area, float step, FunctionRef<bool(Vec2)> takes)
    {
        return NearestTheirMiddle(PointsOf(centre, area, step, takes));
    }

    /// Where a placed item takes a touch on the screen, on a grid of points 10 apart.
    static std::vector<Vec2> TouchPoints(const PotObject& item)
    {
        const Camera& camera = *Camera::Main();
        return PointsOf(OnScreen(item.GetNode().WorldPosition()), Rect::FromCorners({-300, -300}, {300, 300}), 10,
                        [&](Vec2 point) { return item.IsHit(camera, point); });
    }

    /// The middle of where a placed item takes a touch; none when it takes none on the screen.
    static std::optional<Vec2> TouchMiddle(const PotObject& item)
    {
        const Camera& camera = *Camera::Main();
        return MiddleOf(OnScreen(item.GetNode().WorldPosition()), Rect::FromCorners({-300, -300}, {300, 300}), 10,
                        [&](Vec2 point) { return item.IsHit(camera, point); });
    }

    /// The main creature has run off to the meadow neighbour; the player goes to fetch it and taps it until it
    /// offers to come home.
    void FindTheRunaway()
    {
        // The main creature ran off to the meadow island of the next neighbour.
        StartOnTheIsland();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& pomlet = player.State<stored::Creatures>().mutable_pomlets()->at(0);
            pomlet.set_runaway(true);
            auto& runaway = player.State<stored::Runaway>();
            runaway.set_pomlet_uid(pomlet.pomlet_uid());
            runaway.set_host_mycode("SORA0002");
        });
        // The island loads again and learns where the creature stays.
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot);
        WaitForText("放浪中です");
        Advance(0.5);
        Screenshot("runaway-notice");
        TapText("むかえにいく");
        WaitForVisitedIsland();
        EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), "SORA0002");
        EXPECT_FALSE(IsShown("careFreeButton")); // A pickup visit has no way on.
        Screenshot("pickup-visit");

        // The runaway stands on the field by itself, under its own name plate; a tap on it offers the way home.
        Ref<IslandPomlet> runaway;
        for (const Ref<Node>& plate : FindAll("VizirivOverheadCanvas"))
            if (const auto name = plate->GetInChildren<Text>(); name && name->GetText() == "まる")
                for (Ref<Node> node = plate->Parent(); node && !runaway; node = node->Parent())
                    runaway = node->Get<IslandPomlet>();
        ASSERT_TRUE(runaway);
        EXPECT_TRUE(runaway->Self());
        // It wanders, and while it or an owner's creature plays out something of its own the island takes no tap.
        // Once the island takes taps again, the figures stand still and the runaway is tapped once where nothing in
        // front of it answers first, as the player would tap it once it came clear.
        WaitForIslandTaps();
        const auto point = ClearTouchPoint(*runaway, [&] { Step(); });
        ASSERT_TRUE(point) << "no place near its own where the runaway stands in the clear";
        TapAt(*point);
        WaitForText("いっしょにおうちへ帰りますか？");
        Advance(0.5);
    }

    std::string VisitedMycode() { return sandbox.Requests(::tree::Tree::WaterV2).back().mycode(); }

    /// Follows an in-app link from the home island, as news and web pages do.
    void FollowLink(const std::string& link)
    {
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", link}});
        RunUntil([&] { return !home->SceneHandler().IsLoading(); }, "the island again");
    }

    /// A second real player of the same sandbox, with an island and creatures of a new player; gives the code.
    std::string AnotherPlayer()
    {
        std::string mycode;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player other = context.CreatePlayer();
            other.SetUp();
            other.State<stored::Profile>().set_hom_name("{{ハナ|Hana|小花}}");
            mycode = other.Mycode();
        });
        return mycode;
    }

    int WateringsOf(const std::string& mycode)
    {
        int water = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            water = context.PlayerByMycode(mycode).State<stored::Island>().tree().current_water();
        });
        return water;
    }
};

} // namespace

TEST_F(VisitJourney, ARandomVisitWatersTheNeighboursTreeAndComesHomeWithTheRewards)
{
    ArriveHome();
    const std::int64_t gp = sandbox.State<stored::Wallet>().free_gp();
    const std::int64_t shown = GameGp();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    ExpectThePlateClearOfTheBalloon();
    Screenshot("arrived");
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).size(), 1U);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).front().mycode(), "");

    TapTheTree();
    // The avatar puts its power into it with a burst of sparkles.
    WaitFor("HomSkillEFF");
    Advance(0.2);
    Screenshot("skill");
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    EXPECT_FALSE(VisitedMycode().empty());
    WaitFor("DropCoin");
    Advance(0.3);
    Screenshot("coins");
    EXPECT_GT(sandbox.State<stored::Wallet>().free_gp(), gp);
    WaitForGpCounted(shown);
    // The gains' figures show inside the header's band, on what they add to.
    WaitFor("zevozuzTab/gpNumber");
    const Rect band = Find("GlobalHeader/parent")->Children().front()->Get<RectTransform>()->WorldBounds();
    for (const char* gain : {"expTab/expNumber", "zevozuzTab/gpNumber"})
        if (IsShown(gain)) {
            const Rect figure = Find(gain)->Get<RectTransform>()->WorldBounds();
            EXPECT_EQ(band.Intersection(figure), figure) << gain << " stands outside the header";
        }
    Screenshot("watered");
    // The food that came with it lies on the grass at the tree's foot, about as low as the avatars stand by the
    // tree, not up in its crown.
    const auto foods = FindAll("Food");
    ASSERT_FALSE(foods.empty());
    const float ground = FindAll("Diz").front()->WorldPosition().y;
    for (const Ref<Node>& food : foods)
        EXPECT_NEAR(food->WorldPosition().y, ground, 2.0f);

    // A change ticket fell with the coins; a tap takes it, and it turns into its GP before it goes.
    const Ref<Node> ticket = Find("DropChangeTicket");
    WaitForGone("QuestToastLayer"); // the watering's quest toast may lie over it
    TapAt(OnScreen(ticket->WorldPosition()));
    Advance(0.7);
    Screenshot("ticket-changed");
    WaitForGone("DropChangeTicket");

    Tap("backButton");
    WaitForHomeAgain();
    WaitForIslandTaps();
    Screenshot("home-again");
}

// A creature whose kind can be held sets out in its avatar's arms now and then; the pair lands so, the basket in the
// avatar's hand is set down meanwhile, and the held one goes home with its avatar.
TEST_F(VisitJourney, TheAvatarSometimesSetsOutWithItsCreatureInItsArms)
{
    Random::Shared() = Random(3);
    ArriveHome();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& basket = *player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->add_accessories();
        basket.set_id(std::string(Basket));
        basket.set_order(13);
    });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    WaitForIslandTaps();
    // The pair joins in one landing of three, by a draw from the game's shared source, and how many numbers the
    // island's creatures draw before it depends on how many frames the loading takes. So the seed does not fix which
    // landing it is: the pair sets out until it comes joined, in few landings but for one run in millions.
    constexpr int Landings = 40;
    Ref<IslandHom> hom;
    for (int visit = 0; visit < Landings && !hom; ++visit) {
        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto diz = node->Get<IslandHom>();
                diz && diz->Self() && diz->AttachType() == ExternalPomletAttachType::HomHug1)
                hom = diz;
        if (hom)
            break;
        // They stood apart this time: home, and out again.
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    ASSERT_TRUE(hom) << "the pair never set out joined";
    const Ref<IslandPomlet> held = hom->GetChildPomlet();
    ASSERT_TRUE(held && held->Self());
    EXPECT_EQ(held->AttachType(), ExternalPomletAttachType::HomHug1);
    EXPECT_EQ(held->GetNode().Parent()->Name(), "l_2");
    EXPECT_TRUE(held->SafeActiveSelf());
    EXPECT_TRUE(BasketOf(*hom).Pushed());
    Advance(3);
    Screenshot("held");

    // The avatar's face above the creature opens the avatar's menu; the creature's body opens its record. The pair
    // may stroll off, and the island's rambling little creatures wander in front of it and take a touch there for
    // themselves; so each tap waits until the island takes taps, stands its figures still and aims where the pair
    // stands, the pair set a few steps aside if what is in front of it covers the place.
    const auto face = [&]() -> std::optional<Vec2> {
        const auto [homLow, homHigh] = hom->Entity()->BoundingBox();
        const auto [heldLow, heldHigh] = held->Entity()->BoundingBox();
        const Vec2 heldBottom = OnScreen(heldLow);
        const Vec2 heldTop = OnScreen(heldHigh);
        const Vec2 point((heldBottom.x + heldTop.x) / 2, heldTop.y + (OnScreen(homHigh).y - heldTop.y) * 0.35f);
        return TouchReaches(*hom, point) ? std::optional(point) : std::nullopt;
    };
    WaitForIslandTaps();
    const auto onFace = ClearTouchPoint(*hom, [&] { Step(); }, face);
    ASSERT_TRUE(onFace) << "the avatar's face above the creature is never in the clear";
    TapAt(*onFace);
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5); // A tap on the island holds every button for a moment.
    Screenshot("face-tapped");
    EXPECT_FALSE(ShowsText("ポムレットのきろく"));
    Tap("bgButton");
    WaitForGone("connectOffButton");

    WaitForIslandTaps();
    const auto onBody = ClearTouchPoint(*held, [&] { Step(); });
    ASSERT_TRUE(onBody) << "no part of the held creature in the clear";
    TapAt(*onBody);
    WaitForText("ポムレットのきろく");
    Advance(0.5);
    Screenshot("body-tapped");
    PressBack();
    RunUntil([&] { return !ShowsText("ポムレットのきろく"); }, "the record to close");
    Advance(1);

    Tap("backButton");
    WaitForHomeAgain();
    WaitForIslandTaps();
    Screenshot("home-again");
    for (const Ref<Node>& node : FindAll("Diz"))
        if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
            EXPECT_FALSE(BasketOf(*diz).Pushed());
}

TEST_F(VisitJourney, AFriendsRipeTreeIsHarvestedAndTheFruitIsShown)
{
    ArriveHome();
    ChooseVisit("friendButton");
    WaitForVisitedIsland();
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).size(), 1U);
    // No friend order is stored yet: the friend points decide, and no filter is sent.
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).front().order(),
              ::friend_enum::FRIENDPOINT_DESC);
    EXPECT_TRUE(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).front().inclusion_list().empty());
    ExpectThePlateClearOfTheBalloon();
    Screenshot("friend-island");

    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::HarvestV2) == 1; }, "the harvest");
    EXPECT_EQ(sandbox.Requests(::tree::Tree::HarvestV2).front().mycode(), "MIMI0001");
    WaitForText("収穫成功！");
    Advance(1);
    Screenshot("harvested");
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0);
}

// The player asks for a friend's island and goes back to the title before it answers: the answer takes nobody from
// the title to the island.
TEST_F(VisitJourney, AVisitThatTheTitleCutShortLeadsNowhere)
{
    ArriveHome();
    sandbox.Inject(::island::Visitor::GetFriendVisitorHome, Sandbox::Fault::Hold());
    ChooseVisit("friendButton");
    RunUntil([&] { return sandbox.CallCount(::island::Visitor::GetFriendVisitorHome) == 1; }, "the friend's island");
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Title);
    WaitFor("startButton");
    sandbox.Release();
    WaitForRest();
    EXPECT_TRUE(Scenes::FindAll<PotVisitScene>().empty());
    EXPECT_TRUE(IsShown("startButton"));
    Tap("startButton");
    WaitForHome();
}

TEST_F(VisitJourney, TheFooterGoesOnToTheNextIslandOfTheKindInTheStoredOrderAndFilters)
{
    ArriveHome();
    // What the friend list's sort screen keeps on the device: the name order, the second tag and the trees.
    UserPrefs& prefs = WaitFor<PotScene>()->LocalData();
    prefs.SetString(LocalSaveKey::FriendOrderType, "NameAsc");
    prefs.SetBool(LocalSaveKey::FriendFilterTypeTag1, true);
    prefs.SetBool(LocalSaveKey::FriendFilterTypeTree, true);
    prefs.SetValue(LocalSaveKey::FriendFilterTreeIds, std::vector<std::string>{"3000-1-001-P"});

    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const std::string first = sandbox.Requests(::island::Visitor::GetVisitorHome).size() == 1 ? "random" : "";
    EXPECT_EQ(first, "random");
    Tap("friendButton");
    WaitForGone("careFreeButton");
    WaitForVisitedIsland();
    Screenshot("next-friend");
    const auto friends = sandbox.Requests(::island::Visitor::GetFriendVisitorHome);
    ASSERT_EQ(friends.size(), 1U);
    EXPECT_EQ(friends.front().mycode(), "");
    EXPECT_EQ(friends.front().order(), ::friend_enum::NAME_ASC);
    EXPECT_THAT(friends.front().inclusion_list(), testing::ElementsAre(::friend_enum::TAG_1, ::friend_enum::TREE));
    EXPECT_THAT(friends.front().inclusion_tree_id_list(), testing::ElementsAre("3000-1-001-P"));
    WaitForText("ミミさん");
}

TEST_F(VisitJourney, AWateringThatRaisesTheLevelAnnouncesTheLevelsReward)
{
    ArriveHome();
    // Both the player and the companion are one watering short of their next level.
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Profile>().mutable_level()->set_exp(98);
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                pomlet.mutable_exp()->set_lifetime_total(90);
    });
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    // The companion's new level bursts over it in digits.
    const Ref<IslandPomlet> companion = Companion();
    ASSERT_TRUE(companion);
    RunUntil([&] { return static_cast<bool>(companion->GetNode().GetInChildren<PomletLevelUpAnimation>()); },
             "the companion's level-up");
    // The account keeps the watering's changes as the latest, the companion's among them.
    const PomletExpChangeList kept = WaitFor<PotVisitScene>()->UserModel().Account().PomletExpChanges();
    EXPECT_TRUE(std::ranges::any_of(kept, [&](const auto& change) {
        return change && change->pomlet_uid() == companion->PomletUid() &&
               change->new_exp().level() > change->old_exp().level();
    }));
    Advance(0.4);
    Screenshot("companion-level-up");
    const auto burst = companion->GetNode().GetInChildren<PomletLevelUpAnimation>();
    EXPECT_TRUE(burst->GetNode().FindDescendant("ones")->IsActiveSelf());
    EXPECT_FALSE(burst->GetNode().FindDescendant("tens")->IsActiveSelf());
    WaitForText("プレゼントボックスに届きました");
    Screenshot("level-up");
    EXPECT_EQ(sandbox.State<stored::Profile>().level().level(), 2);
    RunUntil([&] { return !companion->GetNode().GetInChildren<PomletLevelUpAnimation>(); }, "the burst to go");
}

TEST_F(VisitJourney, ARunawayIsFetchedFromTheIslandItWanderedTo)
{
    FindTheRunaway();
    const int pictures = sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL);
    const int avatars = sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL);
    TapText("つれてかえる");
    WaitForHomeAgain();
    EXPECT_EQ(sandbox.CallCount(::pomlet::Pomlet::PickUpRunawayPomlet), 1);
    EXPECT_TRUE(sandbox.State<stored::Runaway>().pomlet_uid().empty());
    // It comes home with new pictures, and the avatar's with it, since it is the main one.
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL), pictures + 1);
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL), avatars + 1);
}

TEST_F(VisitJourney, AFetchedRunawayWhosePicturesCannotBeRenewedStillComesHome)
{
    FindTheRunaway();
    sandbox.Inject(::imageupload::ImageUpload::GetPomletPresignedURL,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    TapText("つれてかえる");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForHomeAgain();
    EXPECT_TRUE(sandbox.State<stored::Runaway>().pomlet_uid().empty());
}

TEST_F(VisitJourney, NoNextIslandKeepsThePlayerHereAndTheBackKeyStillLeads)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    sandbox.Inject(::island::Visitor::GetReturnVisitorHome,
                   Sandbox::Fault::Refuse("VisitorNotFound", "おでかけできる島が見つかりませんでした"));
    Tap("returnGiftButton");
    WaitForText("おでかけできる島が見つかりませんでした");
    Screenshot("no-next-island");
    TapText("OK");
    Advance(1);
    EXPECT_TRUE(IsShown("careFreeButton"));

    // The way home is open again, and the filters of the friend list start afresh there.
    PressBack();
    WaitForHomeAgain();
    EXPECT_TRUE(WaitFor<PotScene>()->LocalData().GetBool(LocalSaveKey::FriendFilterTypeResetOffFlag));
}

// The way home tapped while the pair still lands is taken once it has landed, as the footer offers it from the start.
TEST_F(VisitJourney, TheWayHomeTappedWhileThePairLandsLeadsHomeOnceItHasLanded)
{
    ArriveHome();
    ChooseVisit("randomButton");
    const Ref<PotVisitScene> visit = WaitFor<PotVisitScene>();
    std::optional<Vec2> back;
    RunUntil([&] { return (back = TouchPointOf("backButton")).has_value(); }, "the way home to take a touch");
    ASSERT_TRUE(visit->IsArriving());
    TapAt(*back);
    EXPECT_TRUE(visit->IsArriving());
    WaitForHomeAgain();
}

TEST_F(VisitJourney, ACreatureSetDownOnTheSwingPlaysOnIt)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    // The swing of the meadow island, and the middle of where it takes a touch.
    const Ref<PotObject> swing = FindActionItem("3001-1-004-P");
    ASSERT_TRUE(swing);
    const auto onSwing = TouchMiddle(*swing);
    ASSERT_TRUE(onSwing);

    // A creature that stands by itself is taken up by its body once the island takes taps and the swing is free, and
    // its feet are carried onto the swing, once: the figures stand still first, so that none walks into the finger.
    // One that carries its Diz, or is held, plays on no toy.
    const auto free = [&](const IslandPomlet& pomlet) {
        return pomlet.IsPotCellObjectChild() && pomlet.AttachType() == ExternalPomletAttachType::None &&
               pomlet.Agent() && !pomlet.Agent()->InputBlock();
    };
    RunUntil(
        [&] {
            return IslandTakesTaps() && swing->ActionItem()->IsReady() &&
                   std::ranges::any_of(IslandPomlets(), [&](const auto& pomlet) { return free(*pomlet); });
        },
        "the island to take taps, with the swing and a creature free");
    Ref<IslandPomlet> carried;
    std::optional<Vec2> point;
    for (const Ref<IslandPomlet>& pomlet : IslandPomlets())
        if (!carried && free(*pomlet))
            if (point = ClearTouchPoint(*pomlet, [&] { Step(); }); point)
                carried = pomlet;
    ASSERT_TRUE(carried) << "no free creature stands in the clear";
    ASSERT_TRUE(swing->ActionItem()->IsReady());
    const Vec2 feet = OnScreen(carried->GetNode().WorldPosition());
    PressPointer(*point);
    MovePointer(*point + *onSwing - feet, 10);
    Advance(0.3);
    EXPECT_LT(glm::distance(OnScreen(carried->GetNode().WorldPosition()), *onSwing), 20)
        << "the creature was not taken up, or did not follow the finger";
    ReleasePointer();
    RunUntil([&] { return carried->Agent()->IsPomletActionPlaying(); }, "the creature to play on the swing");
    EXPECT_FALSE(swing->ActionItem()->IsReady());
    Screenshot("on-the-swing");
}

TEST_F(VisitJourney, ATapOnTheSwingLeavesItStillAndTheTapGoesToTheField)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Camera& camera = *Camera::Main();
    const Ref<PotObject> swing = FindActionItem("3001-1-004-P");
    ASSERT_TRUE(swing);
    const std::vector<Vec2> seat = TouchPoints(*swing);
    ASSERT_FALSE(seat.empty());
    // Whether a creature or a Diz stands over the point, and would take a tap there first.
    const auto covered = [&](Vec2 point) {
        return std::ranges::any_of(FindAll("Pomlet"),
                                   [&](const Ref<Node>& node) {
                                       const auto pomlet = node->Get<IslandPomlet>();
                                       return pomlet && pomlet->IsHit(camera, point);
                                   }) ||
               std::ranges::any_of(FindAll("Diz"), [&](const Ref<Node>& node) {
                   const auto hom = node->Get<IslandHom>();
                   return hom && hom->IsHit(camera, point);
               });
    };
    // A toy is for creatures to play on: a finger on it walks the companion there and never swings it empty. The
    // finger keeps tapping, whenever the swing is free, for longer than any creature's rest, on a part of the seat
    // that no figure stands over and no screen covers: the companion it calls stands in front of the swing's middle.
    int taps = 0;
    // What held the finger back, for a run that never taps.
    int busy = 0, behind = 0, underScreen = 0;
    std::string lastOver;
    for (double waited = 0; waited < 60 && taps < 20; waited += 0.5) {
        std::vector<Vec2> open;
        std::ranges::copy_if(seat, std::back_inserter(open), [&](Vec2 point) { return !covered(point); });
        std::vector<Vec2> clear;
        std::ranges::copy_if(open, std::back_inserter(clear), [](Vec2 point) { return OnIsland(point); });
        busy += !swing->ActionItem()->IsReady();
        behind += open.empty();
        if (!open.empty() && clear.empty()) {
            ++underScreen;
            const Ref<Node> over = HitTest(open.front());
            lastOver = over ? over->Name() : "nothing";
        }
        if (const auto point = NearestTheirMiddle(clear); point && swing->ActionItem()->IsReady()) {
            TapAt(*point);
            ++taps;
            Advance(0.1);
            ASSERT_FALSE(swing->IsPlayingAnimation()) << "after tap " << taps;
        }
        Advance(0.5);
    }
    EXPECT_GE(taps, 5) << "of the looks at the seat, the swing was busy in " << busy
                       << ", figures stood over all of it "
                       << "in " << behind << " and a screen lay over what they left in " << underScreen << " (last "
                       << lastOver << ")";
}

TEST_F(VisitJourney, AnIslandThatTellsNothingOfTheCompanionsStrainLetsItsWarningComeAgain)
{
    ArriveHome();
    // The companion was tired on the last island and said so.
    WaitFor<PotScene>()->LocalData().SetBool(LocalSaveKey::StrainNotification, false);
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    EXPECT_TRUE(WaitFor<PotVisitScene>()->LocalData().GetBool(LocalSaveKey::StrainNotification, false));
}

TEST_F(VisitJourney, TheCompanionPutsOnWhatThePlayerDressesItIn)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<IslandPomlet> companion = Companion();
    ASSERT_TRUE(companion && companion->Entity());

    // The model learns of a crown, as a dressing does, and the creature on the island wears it.
    const Ref<PotVisitScene> visit = WaitFor<PotVisitScene>();
    const auto property = visit->UserModel().Account().GetPomletProperty(companion->PomletUid());
    ASSERT_TRUE(property);
    ::common::PomletWearingItem crown;
    crown.set_id("2001-1-002-PF");
    property->SetWearingItems({crown});
    const auto wears = [&](const std::string& id) {
        return std::ranges::count(companion->Entity()->AttachItemIdList(), id) == 1;
    };
    RunUntil([&] { return wears("2001-1-002-PF"); }, "the crown on the companion");
    // Once the name plates have faded, the crown shows.
    Advance(5);
    Screenshot("crowned");

    property->SetWearingItems({});
    RunUntil([&] { return companion->Entity()->AttachItemIdList().empty(); }, "the crown to come off");
}

TEST_F(VisitJourney, TheCompanionDressedOnAVisitGoesBackToTheVisitedIsland)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<IslandPomlet> companion = Companion();
    ASSERT_TRUE(companion);
    WaitForIslandTaps();
    const auto point = ClearTouchPoint(*companion, [&] { Step(); });
    ASSERT_TRUE(point) << "no place where the companion stands in the clear";
    TapAt(*point);
    Tap("fashionButton");
    WaitFor<DressupPomletScene>();

    // The dress-up hands back the visited island it was given, and the visit goes on there.
    PressBack();
    WaitForVisitedIsland();
    EXPECT_EQ(Scenes::Active().Name(), "PotVisitScene");
}

TEST_F(VisitJourney, TheOwnersRamblingCreatureWandersAndCanBeCarried)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    // The meadow island's ladybird pom.
    const Ref<IslandRambleMiniPomlet> ramble = WaitFor<IslandRambleMiniPomlet>();
    EXPECT_EQ(ramble->RambleItemId(), "3001-1-140-P");
    Screenshot("rambling");

    // It is taken up once, when the island takes taps and it is free, with the figures standing still so that none
    // walks into the finger.
    RunUntil([&] { return IslandTakesTaps() && ramble->Agent() && ramble->Agent()->Operable(); },
             "the island to take taps, with the rambling creature free");
    const auto point = ClearTouchPoint(*ramble, [&] { Step(); });
    ASSERT_TRUE(point) << "no place near its own where the rambling creature stands in the clear";
    const Vec3 before = ramble->GetNode().WorldPosition();
    PressPointer(*point);
    MovePointer(*point + Vec2(-120, 0), 10);
    Advance(0.3);
    ASSERT_EQ(ramble->CurrentAnimation(), IslandRambleMiniPomlet::AnimationType::PinchLoop) << "it was not taken up";
    EXPECT_LT(ramble->GetNode().WorldPosition().x, before.x - 0.5f);
    ReleasePointer();
    Advance(1);
    EXPECT_NE(ramble->CurrentAnimation(), IslandRambleMiniPomlet::AnimationType::PinchLoop);
}

TEST_F(VisitJourney, TheOwnAvatarSwitchesTheHeartLinkAndTheOwnersOpensTheirProfile)
{
    ArriveHome();
    // The avatar's face is tapped below, which the creature would cover in its arms. The pair joins so in one landing
    // of three, by a draw that the seed does not fix (see above): it sets out until it lands apart.
    const auto landsApart = [this] {
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
                return diz->AttachType() != ExternalPomletAttachType::HomHug1;
        return false;
    };
    constexpr int Landings = 40;
    for (int visit = 0; visit < Landings; ++visit) {
        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        if (landsApart())
            break;
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    ASSERT_TRUE(landsApart()) << "the pair never set out apart";
    const Ref<PotVisitScene> scene = WaitFor<PotVisitScene>();
    const auto avatars = FindAll("Diz");
    // The visitor's own avatar stands to the front left, the owner's to the right.
    Ref<Node> mine;
    Ref<Node> owners;
    for (const Ref<Node>& avatar : avatars) {
        if (!mine || avatar->WorldPosition().x < mine->WorldPosition().x)
            mine = avatar;
        if (!owners || avatar->WorldPosition().x > owners->WorldPosition().x)
            owners = avatar;
    }
    // The owner's avatar opens the owner's profile, without a way to visit the island the player is on.
    TapAt(OnScreen(owners->WorldPosition() + Vec3(0, 4.8f, 0)));
    WaitFor("ProfileLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("buttonVisit"));
    Tap("ProfileLayer/backButton");
    WaitForGone("ProfileLayer");
    Advance(1);

    TapAt(OnScreen(mine->WorldPosition() + Vec3(0, 5, 0))); // Its face, above the bench.
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5); // A tap on the island holds every button for a moment.
    Screenshot("hom-action");
    Tap("connectOffButton");
    Advance(1);
    Screenshot("link-off");

    TapAt(OnScreen(mine->WorldPosition() + Vec3(0, 5, 0))); // Its face, above the bench.
    WaitForText("通心を始めますか？");
    Advance(0.5);
    Tap("okButton");
    // The hearts join before the link is on again.
    WaitForGone("okButton");
    Screenshot("link-on");
    Tap("backButton");
    WaitForHomeAgain();
}

TEST_F(VisitJourney, AFriendIsSentGpOnceAndTheReloadedIslandRemembersIt)
{
    ArriveHome();
    ChooseVisit("friendButton");
    WaitForVisitedIsland();
    Tap("gpButton");
    RunUntil([&] { return sandbox.CallCount(::present::CoinPresent::SendCoinPresent) == 1; }, "the present");
    EXPECT_EQ(sandbox.Requests(::present::CoinPresent::SendCoinPresent).front().mycode(), "MIMI0001");
    Advance(1);
    Screenshot("gp-sent");
    // Greyed at once: a second tap sends nothing.
    Tap("gpButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::present::CoinPresent::SendCoinPresent), 1);

    // The reload keeps the visit, and the island remembers the present.
    Tap("reloadButton");
    WaitForGone("careFreeButton");
    WaitForVisitedIsland();
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetFriendVisitorHome).size(), 1U);
    Tap("gpButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::present::CoinPresent::SendCoinPresent), 1);
}

TEST_F(VisitJourney, APresentTheServerRefusesShowsWhyAndIsNotOfferedAgain)
{
    ArriveHome();
    ChooseVisit("friendButton");
    WaitForVisitedIsland();
    sandbox.Inject(::present::CoinPresent::SendCoinPresent,
                   Sandbox::Fault::Refuse("SendLimit", "今日はもう送れません"));
    Tap("gpButton");
    WaitForText("今日はもう送れません");
    Screenshot("gp-refused");
    TapText("OK");
    Advance(1);
    // The same refusal would only come again.
    Tap("gpButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::present::CoinPresent::SendCoinPresent), 1);
}

TEST_F(VisitJourney, AnotherPlayersTreeTakesTheVisitorsWaterAndItsOwnerFindsIt)
{
    const std::string other = AnotherPlayer();
    ArriveHome();
    FollowLink("visit/mycode=" + other);
    WaitForVisitedIsland();
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), other);
    WaitForText("ハナさん");

    const std::int64_t gp = GameGp();
    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    EXPECT_EQ(VisitedMycode(), other);
    RunUntil([&] { return WateringsOf(other) == 1; }, "the owner's tree to count the watering");
    WaitForGpCounted(gp);
    // Once a day: the tree now asks nothing of this visitor, and a second tap, which the island takes, sends nothing.
    TapTheTree();
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 1);
}

// A stranger's fruit is for the owner's friends: the tree offers nothing, shows its fruit faintly when tapped, and a
// tap while it shows leads to its owner.
TEST_F(VisitJourney, AStrangersRipeTreeOffersNoHarvestButShowsItsFruitWhenTapped)
{
    const std::string other = AnotherPlayer();
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player owner = context.PlayerByMycode(other);
        auto& tree = *owner.State<stored::Island>().mutable_tree();
        tree.set_item_id(owner.State<stored::Profile>().tree_item_id());
        tree.set_current_water(tree.max_water());
        tree.set_waterable(false);
        tree.mutable_fruits_info()->set_item_id("6000-1-001-FR");
        tree.mutable_fruits_info()->set_harvestable(true);
        tree.mutable_fruits_info()->set_expire_time(context.Now() + 86'400'000);
    });
    ArriveHome();
    FollowLink("visit/mycode=" + other);
    WaitForVisitedIsland();
    const Ref<TreeOverhead> overhead = WaitFor<TreeObject>()->Overhead();
    ASSERT_TRUE(overhead);
    EXPECT_EQ(overhead->Status(), TreeOverhead::TreeUIStatus::HarvestErrorOther);
    // The tree shows its fruit faintly once on arrival, and the balloon goes again.
    const Ref<Node> balloon = overhead->GetNode().FindDescendant("bHarvestErrorOther");
    ASSERT_TRUE(balloon);
    const auto hidden = [&] { return balloon->Get<Animator>()->CurrentState().Is("Hide"); };
    RunUntil(hidden, "the balloon to go after the arrival");

    TapTheTree();
    Advance(0.5);
    Screenshot("peeping");
    EXPECT_TRUE(overhead->IsPeepingHarvestError());
    EXPECT_FALSE(balloon->Get<Animator>()->CurrentState().Is("Hide"));
    // The second tap opens the owner's profile.
    TapTheTree();
    WaitFor("ProfileLayer");
    Advance(1);
    Tap("ProfileLayer/backButton");
    WaitForGone("ProfileLayer");
    RunUntil(hidden, "the balloon to go again");
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::HarvestV2), 0);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0);
}

TEST_F(VisitJourney, WithTooLittleDizPowerTheTreeSaysSoAndNothingIsSent)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
            .mutable_hp_setting()
            ->mutable_consume_setting()
            ->set_water(11);
    });
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    TapTheTree();
    WaitForText("Diz Powerが足りません");
    Screenshot("tired");
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0);
}

TEST_F(VisitJourney, AnUnknownCodeOrAFailedCallLeavesThePlayerAtHomeWithTheReason)
{
    ArriveHome();
    FollowLink("visit/mycode=NOBODY99");
    WaitForText("ユーザーが見つかりません");
    Screenshot("unknown-code");
    TapText("OK");
    Advance(2);
    EXPECT_EQ(WaitFor<PotScene>()->SceneHandler().CurrentScene(), SceneType::Pot);

    sandbox.Inject(::island::Visitor::GetVisitorHome, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    ChooseVisit("randomButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(2);
    EXPECT_EQ(WaitFor<PotScene>()->SceneHandler().CurrentScene(), SceneType::Pot);
    EXPECT_TRUE(IsShown("reloadButton"));
}

// The owner's creatures have all wandered off to other islands: the island opens without them, and its tree still
// takes the visitor's water.
TEST_F(VisitJourney, AnIslandWhoseCreaturesHaveAllWanderedOffStillTakesWater)
{
    const std::string other = AnotherPlayer();
    sandbox.Edit([&](Sandbox::Context& context) {
        for (auto& pomlet : *context.PlayerByMycode(other).State<stored::Creatures>().mutable_pomlets())
            pomlet.set_runaway(true);
    });
    ArriveHome();
    FollowLink("visit/mycode=" + other);
    WaitForVisitedIsland();
    Screenshot("no-creatures");
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const auto pomlet = node->Get<IslandPomlet>())
            EXPECT_TRUE(pomlet->Self()) << "an owner's creature that ran away stands on its island";
    const std::int64_t gp = GameGp();
    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    EXPECT_EQ(VisitedMycode(), other);
    WaitForGpCounted(gp);
    Tap("backButton");
    WaitForHomeAgain();
}

TEST_F(VisitJourney, TheTreesBalloonKeepsClearOfTheOwnersPlateWhereverTheIslandIsMoved)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<TreeObject> tree = WaitFor<TreeObject>();
    struct Move {
        float zoom;
        Vec2 drag;
    };
    // In close, the tree's crown is drawn towards the plate and then under the header; out again, to the right.
    const Move moves[] = {{1.6f, {250, -60}}, {1.0f, {120, -220}}, {1.3f, {-400, 0}}, {0.5f, {0, 0}}};
    const Vec2 ground = OnScreen(tree->GetNode().WorldPosition() + Vec3(0, -6, 0));
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << "zoom " << move.zoom << ", drag " << move.drag.x << " " << move.drag.y);
        if (move.zoom != 1.0f)
            Pinch(ground, move.zoom);
        Advance(0.5);
        if (move.drag != Vec2(0))
            Drag(ground, ground + move.drag);
        Advance(1);
        ASSERT_TRUE(tree->Overhead()->IsIconActive());
        for (const char* part : {"namePlate", "ownerButtons"}) {
            const auto covered = MiddleOf({0, 0}, BoundsOf(part), 4,
                                          [&](Vec2 point) { return tree->IsHitOverhead(*Camera::Main(), point); });
            EXPECT_FALSE(covered) << part << " covers the balloon about " << covered->x << ", " << covered->y;
        }
    }
    Screenshot("moved");
}

} // namespace Verant::Pomlet
