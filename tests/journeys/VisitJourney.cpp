#include "support/game/VisitGameJourney.h"

#include "app/field/drops/PotDropObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7InputField.h"
#include "bbs/bbs.client.h"
#include "block/block.client.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "quest/quest.client.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Ticker.h"

#include <algorithm>
#include <set>

namespace Verant::Pomlet {

namespace {

using VisitJourney = VisitGameJourney;

} // namespace

TEST_F(VisitJourney, ARandomVisitWatersTheNeighboursTreeAndComesHomeWithTheRewards)
{
    // From the level at which the quests count, so that the watering moves one.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(3);
    });
    ArriveHome();
    const std::int64_t gp = sandbox.State<stored::Wallet>().free_gp();
    const std::int64_t shown = GameGp();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    // The visited island opens in its view, the camera a little above the island's middle.
    EXPECT_NEAR(Camera::Main()->GetNode().LocalPosition().y, 1.5f, 0.01f);
    ExpectThePlateClearOfTheBalloon();
    Screenshot("arrived");
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).size(), 1U);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).front().mycode(), "");

    const int checks = sandbox.CallCount(::quest::Quest::Progress);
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
    // The quests that the watering moved are announced once its rewards have been shown, not while they fall.
    EXPECT_EQ(sandbox.CallCount(::quest::Quest::Progress), checks);
    RunUntil([&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; }, "the check after the rewards");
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
    // The food that came with it lies on the grass at the tree's foot.
    ExpectFoodsOnTheGrass();

    // A change ticket fell with the coins; a tap takes it, and it turns into its GP before it goes. It lies above the
    // crown, where the ticker may lie over it: the player drags the island down until it lies in the open.
    const Ref<PotDropChangeTicketObject> ticket = WaitFor<PotDropChangeTicketObject>();
    WaitForGone("QuestToastLayer"); // the watering's quest toast may lie over it
    std::optional<Vec2> point = TicketTouchPoint(*ticket);
    for (int drag = 0; drag < 3 && !point; ++drag) {
        const auto start = AStartForDraggingTheIsland();
        ASSERT_TRUE(start) << "no free point to drag the island from";
        Drag(*start, *start - Vec2(0, 150));
        point = TicketTouchPoint(*ticket);
    }
    ASSERT_TRUE(point) << "the ticket lies where no tap reaches it";
    TapAt(*point);
    Advance(0.7);
    Screenshot("ticket-changed");
    WaitForGone("DropChangeTicket");

    Tap("backButton");
    WaitForHomeAgain();
    WaitForIslandTaps();
    Screenshot("home-again");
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

// A visit that names no island goes straight back the way home goes, with no notice of its own.
TEST_F(VisitJourney, AVisitWithNoIslandGoesHomeTheWayHomeGoes)
{
    ArriveHome();
    const Ref<PotScene> home = WaitFor<PotScene>();
    home->LocalData().SetBool(LocalSaveKey::FriendFilterTypeResetOffFlag, false);
    home->SceneHandler().LoadScene(SceneType::PotVisit);
    RunUntil([] { return !Scenes::FindAll<PotVisitScene>().empty(); }, "the visit to start");
    WaitForHomeAgain();
    EXPECT_TRUE(WaitFor<PotScene>()->LocalData().GetBool(LocalSaveKey::FriendFilterTypeResetOffFlag));
    Advance(1);
    EXPECT_FALSE(IsShown("PopupLayer"));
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

// The journeys' wait for the home island, taken at once after the way home is tapped, ends with the home island open
// and the visited one gone, although the visited island shows a reload button of its own until then.
TEST_F(VisitJourney, TheWaitForHomeAfterTheWayHomeEndsWithTheHomeIslandOpen)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    Tap("backButton");
    WaitForHome();
    EXPECT_TRUE(Scenes::FindAll<PotVisitScene>().empty());
    EXPECT_FALSE(SceneLoads());
    EXPECT_EQ(WaitFor<PotScene>()->SceneHandler().CurrentScene(), SceneType::Pot);
    EXPECT_EQ(FindAll("reloadButton").size(), 1U);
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

/// The pictures that the balloons of the tree show now, those that have not gone: of one balloon, or of all.
std::set<const Sprite*> ShownPictures(Node& balloons)
{
    std::set<const Sprite*> shown;
    for (const Ref<Animator>& balloon : balloons.GetAllInChildren<Animator>())
        if (!balloon->CurrentState().Is("Hide"))
            for (const Ref<Image>& picture : balloon->GetNode().GetAllInChildren<Image>())
                if (picture->GetSprite())
                    shown.insert(picture->GetSprite().Get());
    return shown;
}

// A tap on a tree that the visitor has watered today shows its balloon for a moment in a look that says it is
// done, where the look of the balloon that asks for water came again.
TEST_F(VisitJourney, ATapOnATreeWateredTodayShowsItDoneRatherThanAskingForWater)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<TreeObject> tree = WaitFor<TreeObject>();
    const std::set<const Sprite*> asking = ShownPictures(tree->Overhead()->GetNode());
    ASSERT_FALSE(asking.empty());
    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    RunUntil([&] { return ShownPictures(tree->Overhead()->GetNode()).empty(); }, "the balloon to go");
    Advance(3);
    ASSERT_EQ(tree->Overhead()->Status(), TreeOverhead::TreeUIStatus::WaterErrorOther);
    TapTheTree();
    RunUntil([&] { return tree->Overhead()->IsPeeping(); }, "the balloon to peep");
    Advance(0.5);
    Screenshot("watered today");
    const std::set<const Sprite*> shown = ShownPictures(tree->Overhead()->GetNode());
    EXPECT_TRUE(std::ranges::any_of(shown, [&](const Sprite* picture) { return !asking.contains(picture); }))
        << "the watered tree's balloon looks as it did when it asked for water";
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 1);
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

// Ben blocks the player while the player stands on his island: the island, still shown, is gone to the server, which
// refuses the tree's water in the words of a block; the game follows it home at once, as from a gone player's island,
// and his tree counts no water of the player's.
TEST_F(VisitJourney, AWateringRefusedForABlockEndsTheVisitAtHome)
{
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ArriveHome();
    FollowLink("visit/mycode=" + ben.Mycode());
    WaitForVisitedIsland();
    ::common::MycodeRequest block;
    block.set_mycode(sandbox.State<stored::Account>().mycode());
    ben.Send(::block::BlockClient(ben.Invoker()).Block(block));

    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    WaitForText("このユーザーは見つかりません");
    Screenshot("told");
    WaitForHomeAgain();
    Screenshot("home");
    TapText("OK");
    WaitForGone("このユーザーは見つかりません");
    EXPECT_EQ(WateringsOf(ben.Mycode()), 0);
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

TEST_F(VisitJourney, AnEventInForceGivesTheOwnAndTheVisitedTreeItsWateringEffect)
{
    PutEventInForce({.wateringEffect = "Effect/wataringvozovoEFF"});
    // The event's effect stands where the everyday drops would, beside the sparkle that every tree has.
    const auto effects = [this] {
        std::pair<int, int> counted;
        WaitFor<TreeObject>()->GetNode().Visit([&](Node& node) {
            counted.first += node.Name() == "wataringEFF";
            counted.second += node.Name() == "wataringvozovoEFF";
        });
        return counted;
    };
    ArriveHome();
    EXPECT_EQ(effects(), std::pair(0, 2)) << "at home";
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    EXPECT_EQ(effects(), std::pair(0, 2)) << "on the visited island";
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

// An owner who wrote no comment is still introduced on the ticker, by the heading alone.
TEST_F(VisitJourney, AnOwnerWithoutACommentIsIntroducedOnTheTickerByTheHeadingAlone)
{
    const std::string other = AnotherPlayer();
    sandbox.Edit(
        [&](Sandbox::Context& context) { context.PlayerByMycode(other).State<stored::Profile>().clear_hom_comment(); });
    ArriveHome();
    FollowLink("visit/mycode=" + other);
    WaitForVisitedIsland();
    RunUntil([] { return TickerShows("【自己紹介】"); }, "the blank introduction on the ticker");
    Screenshot("blank-introduction");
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

// Owners with the longest names that the game allows have them read whole on the plate in every language, and the
// tree's balloon, over which the plate now reaches, floats clear of it.
TEST_F(VisitJourney, TheLongestNamesReadWholeAndTheTreesBalloonFloatsClearOfThem)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (Sandbox::Player& player : context.Players()) {
            if (!player.IsNeighbour())
                continue;
            auto& profile = player.State<stored::Profile>();
            profile.set_hom_name("{{ながいながいなまえのひと|WWWWWWWWWWWW|鬱鬱蔥蔥森林裡的小精靈們}}");
            profile.set_island_name("{{とってもにぎやかなおしま|Windmill Bay|雲朵上面的彩虹糖果王國島}}");
        }
    });
    ArriveHome();
    for (const std::string language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        if (language != "ja") {
            ChangeLanguage(language);
            WaitForIslandTaps();
        }
        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        Advance(1);
        const Ref<Text> label = Find<Text>("nameLabel");
        EXPECT_EQ(label->LineCount(), 2);
        EXPECT_FALSE(label->Overflows()) << label->GetText() << " is cut short";
        ExpectThePlateClearOfTheBalloon();
        Screenshot("longest-names-" + language);
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// A link followed on a visited island runs its action there when it names the visit, or opens the scene it names with
// its action handed on; what does not fit does nothing.
TEST_F(VisitJourney, ALinkOnAVisitedIslandRunsItsActionThereOrOpensItsScene)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<PotVisitScene> first = WaitFor<PotVisitScene>();
    for (const char* unfit : {"", "visit", "visit/mycode", "jump", "jump/Nowhere/visit/mycode=MIMI0001"})
        first->OnScheme(unfit);
    Advance(1);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).size(), 1U);
    EXPECT_EQ(Scenes::FindAll<PotVisitScene>().front(), first);

    // A fifth part is dropped.
    first->OnScheme("jump/PotVisit/visit/mycode=MIMI0001/more");
    RunUntil([&] { return sandbox.Requests(::island::Visitor::GetVisitorHome).size() == 2; }, "the visit by code");
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), "MIMI0001");
    RunUntil([&] { return ShowsText("ミミさん") && !SceneLoads(); }, "Mimi's island");
    WaitForVisitedIsland();

    WaitFor<PotVisitScene>()->OnScheme("jump/island/storage");
    WaitForHomeAgain();
    WaitFor("StorageLayer");
}

// The one who took the runaway in is thanked on their board: the comment waits there, its words written for the player.
TEST_F(VisitJourney, TheRunawaysHostIsThankedOnTheirBoard)
{
    FindTheRunaway();
    Tap("RunawayFoundPopup/commentButton");
    WaitFor("BbsPageLayer");
    WaitFor("BbsCreateCommentLayer");
    Advance(1.5);
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetBbs).back().mycode_request().mycode(), "SORA0002");
    EXPECT_EQ(Find<Q7InputField>("inputDescription")->GetText(), "うちの子を保護してくれて\nありがとうございます。");
    Screenshot("thanks");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    const auto written = sandbox.Requests(::bbs::Bbs::WriteComment).back();
    EXPECT_EQ(written.thread_id(), "board-SORA0002");
    EXPECT_EQ(written.comment(), "うちの子を保護してくれて\nありがとうございます。");
}

// The reload button tapped while the visitor takes leave for the next island, where the server has them now, leads
// there rather than open this island again, whose tree would refuse their care.
TEST_F(VisitJourney, AReloadTappedAsTheVisitorLeavesForTheNextIslandLeadsThere)
{
    ArriveHome();
    ChooseVisit("friendButton");
    WaitForVisitedIsland();
    Tap("careFreeButton");
    RunUntil(
        [&] { return sandbox.CallCount(::island::Visitor::GetVisitorHome) == 1 && !IsShown("Connecting/TouchArea"); },
        "the next island's answer");
    Tap("reloadButton");
    WaitForGone("careFreeButton");
    WaitForVisitedIsland();
    std::string standsOn;
    sandbox.EditPlayer([&](Sandbox::Player player) { standsOn = player.State<stored::Visits>().on_island(); });
    EXPECT_NE(standsOn, "MIMI0001") << "the server has the player on the next island";
    TapTheTree();
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) + sandbox.CallCount(::tree::Tree::HarvestV2) == 1; },
             "the tree's care");
    WaitForRest();
    const auto waterings = sandbox.Requests(::tree::Tree::WaterV2);
    const auto harvests = sandbox.Requests(::tree::Tree::HarvestV2);
    EXPECT_EQ(waterings.empty() ? harvests.front().mycode() : waterings.front().mycode(), standsOn)
        << "the island shown is the one the server has the player on";
    EXPECT_FALSE(ShowsText("この島におでかけしていないため、木のお世話はできません"));
    Screenshot("tended");
}

} // namespace Verant::Pomlet
