#include "support/game/GameJourney.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareHandler.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/IslandFeedingController.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/home/PotScene.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IFreeFeedItemModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "care/care.client.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";   // +30 satiation, 5 held.
constexpr const char* PomFood = "8000-1-000-FO"; // The lab's free food, none held.

class CareJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        care = Make<CareHandler>(scene->AppHandlers());
    }

    ::pomlet::PomletInfo ServerPomlet(const std::string& uid)
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.pomlet_uid() == uid)
                return pomlet;
        return {};
    }

    Ref<PotScene> scene;
    Ref<CareHandler> care;
};

} // namespace

TEST_F(CareJourney, FeedingUsesUpFoodAndFillsTheBellyForGood)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    const int before = ServerPomlet(uid).feed_info().satiation();

    const auto reply = Await(care->CareFeed(uid, {Apple, Apple}, CareTarget::Self));
    ASSERT_TRUE(reply);
    EXPECT_EQ(ServerStock(Apple), 3);
    EXPECT_EQ(ServerPomlet(uid).feed_info().satiation(), std::min(100, before + 60));

    // The local model takes the server's counts, not a count of its own.
    IUserModel& model = scene->UserModel();
    EXPECT_EQ(model.Own().HavingCount(Apple), 3);
    const auto property = model.Account().GetPomletProperty(uid);
    EXPECT_EQ(property->FeedInfo().satiation(), ServerPomlet(uid).feed_info().satiation());
    EXPECT_EQ(property->ExpInfo().lifetime_total(), ServerPomlet(uid).exp().lifetime_total());

    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    EXPECT_EQ(WaitFor<PotScene>()->UserModel().Own().HavingCount(Apple), 3);
}

TEST_F(CareJourney, TwoCreaturesEatingAtOnceEachHaveTheirFeed)
{
    ArriveHome();
    std::vector<std::string> uids;
    const auto creatures = sandbox.State<stored::Creatures>();
    for (const auto& pomlet : creatures.pomlets())
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            uids.push_back(pomlet.pomlet_uid());
    ASSERT_GE(uids.size(), 2u);
    const int first = ServerPomlet(uids[0]).feed_info().satiation();
    const int second = ServerPomlet(uids[1]).feed_info().satiation();

    // Both start in the same frame, from the same place in the code.
    auto a = care->CareFeed(uids[0], {Apple}, CareTarget::Self);
    auto b = care->CareFeed(uids[1], {Apple}, CareTarget::Self);
    EXPECT_TRUE(Await(a));
    EXPECT_TRUE(Await(b));
    EXPECT_EQ(sandbox.CallCount(::care::Care::Feed), 2);
    EXPECT_EQ(ServerStock(Apple), 3);
    EXPECT_EQ(ServerPomlet(uids[0]).feed_info().satiation(), std::min(100, first + 30));
    EXPECT_EQ(ServerPomlet(uids[1]).feed_info().satiation(), std::min(100, second + 30));
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 3);
}

TEST_F(CareJourney, TheLastFoodCanBeGivenAndThenNoMore)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    ASSERT_TRUE(Await(care->CareFeed(uid, {"8000-1-003-FO", "8000-1-003-FO"}, CareTarget::Self)));
    EXPECT_EQ(scene->UserModel().Own().HavingCount("8000-1-003-FO"), 0);

    // A refused call changes nothing, here or there.
    const int satiation = ServerPomlet(uid).feed_info().satiation();
    EXPECT_FALSE(Await(care->CareFeed(uid, {"8000-1-003-FO"}, CareTarget::Self)));
    EXPECT_EQ(ServerPomlet(uid).feed_info().satiation(), satiation);
    EXPECT_EQ(scene->UserModel().Own().HavingCount("8000-1-003-FO"), 0);
}

TEST_F(CareJourney, ThePottyPaysAndTheShowerCleans)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    IUserModel& model = scene->UserModel();
    // Its droppings fell on the way home; the potty has nothing for it until a quarter of a day has passed.
    const auto early = Await(care->CarePotty(uid, CareTarget::Self));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->toilet_info().excreted_dd(), 0);
    sandbox.AdvanceClock(std::chrono::hours(6));
    Advance(1); // the arrival's droppings have been counted by now
    const auto ddBefore = model.Wallet().TotalVerera().Value();
    const auto serverDdBefore = sandbox.State<stored::Wallet>().free_dd();

    const auto toilet = Await(care->CarePotty(uid, CareTarget::Self));
    ASSERT_TRUE(toilet);
    EXPECT_GT(toilet->toilet_info().excreted_dd(), 0);
    EXPECT_EQ(model.Wallet().TotalVerera().Value(), ddBefore + toilet->toilet_info().excreted_dd());
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), serverDdBefore + toilet->toilet_info().excreted_dd());

    const auto shower = Await(care->CareShower(uid, CareTarget::Self));
    ASSERT_TRUE(shower);
    EXPECT_EQ(model.Account().GetPomletProperty(uid)->SmellInfo().smell(), ServerPomlet(uid).smell_info().smell());
}

TEST_F(CareJourney, AMissingCreatureChangesNothing)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    ::care::FeedResultData missing;
    missing.set_pomlet_missing(true);
    missing.add_feed_item_list()->set_item_id(Apple);
    sandbox.Inject(::care::Care::Feed, Sandbox::Fault::Reply(missing));
    ASSERT_TRUE(Await(care->CareFeed(uid, {Apple}, CareTarget::Self)));
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 5);
}

// The lab's daily free food is for other players' creatures; the player's own eat only what the player holds, so a
// food the player has none of is not dropped for them, however much of it the lab gives away today.
TEST_F(CareJourney, AnOwnCreatureIsNotFedTheLabsFreeFoodThatThePlayerDoesNotHold)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    const Ref<IslandFeedingController> feeding = scene->IslandFeeding();
    ASSERT_TRUE(feeding);
    const IUserModel& model = scene->UserModel();
    ASSERT_GT(model.FreeFeed().HavingCount(PomFood), 0);
    ASSERT_LE(model.Own().HavingCount(PomFood), 0);
    EXPECT_FALSE(feeding->CanDrop(uid, PomFood));
    EXPECT_TRUE(feeding->CanDrop(uid, Apple));
}

TEST_F(CareJourney, AFoodDraggedOntoTheIslandIsWalkedToEatenAndFedOnce)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    const int before = ServerPomlet(uid).feed_info().satiation();
    ASSERT_LT(before, 70);
    const Ref<IslandFeedingController> feeding = scene->IslandFeeding();
    ASSERT_TRUE(feeding);

    // The list as the creature's record opens it.
    const auto list =
        Await(scene->LayerHandler().AddLayerAsync<FoodListMenuLayer>(LayerType::Middle, SubLayerType::FoodListMenu));
    const auto property = scene->UserModel().Account().GetPomletProperty(uid);
    const BioRecordPomletData data(*property, nullptr, Make<BioRecordPomletOwnerData>(scene->UserModel().Account()),
                                   scene->Master().PomletLevel(), nullptr);
    FoodList foods;
    foods.emplace_back(Apple, ClientFoodData{.itemMst = scene->Master().Item().GetOrDefault(Apple), .stock = 5});
    foods.emplace_back("0", std::nullopt);
    Await(list->SetUp(data, foods, {}, FoodTabType::Normal,
                      {.layerHandler = &scene->LayerHandler(), .islandFeedingController = feeding}, nullptr));
    Advance(0.5);

    // Up over the island, and let go.
    const Vec2 start = Reach("foodItem[0]/iconButton");
    PressPointer(start);
    MovePointer(start + Vec2(0, 120), 6);
    MovePointer(start + Vec2(0, 520), 10);
    Screenshot("dragging");
    ReleasePointer();
    RunUntil([&] { return !feeding->FeedList().empty(); }, "the drop");
    Screenshot("dropped");
    // One food at a time lies for a creature; another creature may have one of its own.
    EXPECT_FALSE(feeding->CanDrop(uid, Apple));
    for (const auto& other : scene->UserModel().Account().IslandPomletPropertyList())
        if (other->PomletUid() != uid && other->FeedInfo().satiation() < 100)
            EXPECT_TRUE(feeding->CanDrop(other->PomletUid(), Apple));
    RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == 1; }, "the creature eating", 60);
    // The server counts the call as it arrives: its answer is what the game and the checks below wait for.
    WaitForRest();
    EXPECT_EQ(sandbox.CallCount(::care::Care::Feed), 1);
    EXPECT_EQ(sandbox.Requests(::care::Care::Feed).front().pomlet_uid(), uid);
    EXPECT_EQ(ServerStock(Apple), 4);
    EXPECT_EQ(ServerPomlet(uid).feed_info().satiation(), std::min(100, before + 30));
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 4);
    EXPECT_TRUE(feeding->FeedList().empty());
    // No record was open for it, and still the creature on the island knows how full it is now.
    Ref<IslandPomlet> eater;
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const auto pomlet = node->Get<IslandPomlet>(); pomlet && pomlet->PomletUid() == uid)
            eater = pomlet;
    ASSERT_TRUE(eater && eater->Agent());
    EXPECT_EQ(eater->Agent()->Satiation(), std::min(100, before + 30));
}

} // namespace Verant::Pomlet
