#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "app/network/Q7Interceptor.h"
#include "app/network/RequestKey.h"
#include "block/block.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/net/RpcError.h"
#include "island/coordination.client.h"
#include "island/visitor.client.h"
#include "myisland/myisland.client.h"
#include "pomlet/pomlet.client.h"
#include "present/coin_present.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "tree/tree.client.h"
#include "user/user.client.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Verant::Pomlet {
namespace {

/// One signed-in player on the shared sandbox.
struct Session {
    explicit Session(Sandbox::Server& sandbox)
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    }

    Q7Interceptor invoker{RpcLogging::Off};
    ::island::VisitorClient visitor{invoker};
    ::tree::TreeClient tree{invoker};
    std::string uid;
    std::string mycode;
};

class VisitServiceTest : public EngineTest {
protected:
    auto Reply(const auto& call) { return Await(call.Response()); }

    std::string ErrorOf(const auto& call)
    {
        try {
            Reply(call);
            return "none";
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
    }

    std::unique_ptr<Session> SignUp()
    {
        auto session = std::make_unique<Session>(sandbox);
        session->uid = Reply(::account::AccountClient(session->invoker).NoAuthSignUp({}))->uid();
        SignIn(*session);
        return session;
    }

    void SignIn(Session& session)
    {
        ::account::AccountClient accounts(session.invoker);
        ::account::SignInRequest request;
        request.set_uid(session.uid);
        const auto signedIn = Reply(accounts.NoAuthSignIn(request));
        session.invoker.SetAccessToken(signedIn->access_token());
        session.mycode = signedIn->mycode();
    }

    /// Waters the player's own tree until it bears, one watering a game day: each is dated back a day after it, as
    /// though the next day had come.
    void WaterUntilItBears(Session& player)
    {
        for (int watering = 0; watering < 5; ++watering) {
            Reply(player.tree.WaterV2({}));
            sandbox.Edit([&](Sandbox::Context& context) {
                auto& island = context.PlayerByMycode(player.mycode).State<stored::Island>();
                island.set_watered_day(island.watered_day() - 1);
            });
        }
    }

    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    static ::island::VisitorHomeParam Home(const std::string& mycode)
    {
        ::island::VisitorHomeParam request;
        request.set_mycode(mycode);
        return request;
    }

    Sandbox::Server sandbox;
};

TEST_F(VisitServiceTest, RandomVisitsGoRoundTheOtherIslandsWithTheirOwnersAndCreatures)
{
    // An account opened before this one is met only after the sample neighbours, furnished islands first and
    // strangers before friends.
    const auto earlier = SignUp();
    const auto player = SignUp();
    std::vector<std::string> seen;
    for (int visit = 0; visit < 14; ++visit) {
        const auto home = Reply(player->visitor.GetVisitorHome({}));
        EXPECT_FALSE(home->user_info().pomlet_list().empty());
        EXPECT_FALSE(home->island_items().empty());
        EXPECT_TRUE(home->has_hom_coord());
        EXPECT_TRUE(home->has_own_pomlet_info());
        seen.push_back(home->user_info().mycode());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SORA0002", "MIMI0001", "HANA0101", "KEEP0500", "KOUM0107", "KUMO0003",
                                              "MOMO0105", "NAGI0104", "REN00108", "RIKU0102", "SUI00106", "YUZU0103",
                                              earlier->mycode, "SORA0002"}));

    EXPECT_EQ(ErrorOf(player->visitor.GetVisitorHome(Home("NOBODY99"))), "UserNotFound");
    EXPECT_EQ(ErrorOf(player->visitor.GetVisitorHome(Home(player->mycode))), "VisitSelf");
}

TEST_F(VisitServiceTest, EachVisitorWatersATreeOnceADayAndTheOwnerSeesEveryWatering)
{
    const auto owner = SignUp();
    const auto first = SignUp();
    const auto second = SignUp();

    EXPECT_TRUE(Reply(first->visitor.GetVisitorHome(Home(owner->mycode)))->tree_info().waterable());
    const auto watered = Reply(first->tree.WaterV2(Code(owner->mycode)));
    EXPECT_EQ(watered->reward_info().gp(), 12 + 5) << "the watering's own GP and what its change ticket turns into";
    EXPECT_EQ(watered->reward_info().feed_list_size(), 1);
    EXPECT_FALSE(watered->tree_info().waterable());
    ASSERT_EQ(watered->pomlet_exp_change_list_size(), 1);
    EXPECT_GT(watered->pomlet_exp_change_list(0).new_exp().lifetime_total(),
              watered->pomlet_exp_change_list(0).old_exp().lifetime_total());
    EXPECT_EQ(ErrorOf(first->tree.WaterV2(Code(owner->mycode))), "TreeWatered");
    EXPECT_FALSE(Reply(first->visitor.GetVisitorHome(Home(owner->mycode)))->tree_info().waterable());

    // Another visitor still may, and the owner finds both waterings on the tree.
    EXPECT_TRUE(Reply(second->visitor.GetVisitorHome(Home(owner->mycode)))->tree_info().waterable());
    Reply(second->tree.WaterV2(Code(owner->mycode)));
    EXPECT_EQ(Reply(owner->tree.GetTreeInfo({}))->tree_info().current_water(), 2);

    // The next game day the first visitor may water again; the visit was remembered for a return visit.
    sandbox.AdvanceClock(std::chrono::hours(24));
    SignIn(*first);
    SignIn(*owner);
    EXPECT_TRUE(Reply(first->visitor.GetVisitorHome(Home(owner->mycode)))->tree_info().waterable());
    EXPECT_EQ(Reply(owner->visitor.GetReturnVisitorHome({}))->user_info().mycode(), first->mycode);

    // Once other visitors have filled the tree, one who came meanwhile is told that it is full, not that it was
    // watered already.
    const auto late = SignUp();
    EXPECT_TRUE(Reply(late->visitor.GetVisitorHome(Home(owner->mycode)))->tree_info().waterable());
    while (Reply(owner->tree.GetTreeInfo({}))->tree_info().waterable()) {
        const auto another = SignUp();
        Reply(another->visitor.GetVisitorHome(Home(owner->mycode)));
        Reply(another->tree.WaterV2(Code(owner->mycode)));
    }
    EXPECT_EQ(ErrorOf(late->tree.WaterV2(Code(owner->mycode))), "TreeFull");
}

// An owner who blocked a visitor is out of the visitor's reach: no visit, and no watering or harvest by the code. The
// blocker keeps out of the blocked player's island too, which would leave a footprint that leads nowhere, until the
// block is lifted.
TEST_F(VisitServiceTest, AnIslandWhoseOwnerBlockedTheVisitorCannotBeVisitedOrWatered)
{
    const auto owner = SignUp();
    const auto visitor = SignUp();
    const auto other = SignUp();
    Reply(other->visitor.GetVisitorHome(Home(owner->mycode)));
    Reply(visitor->visitor.GetVisitorHome(Home(owner->mycode)));
    // The owner stands on the visitor's island as the block is made: the visit ends, and its tree is not watered.
    Reply(owner->visitor.GetVisitorHome(Home(visitor->mycode)));
    Reply(::block::BlockClient(owner->invoker).Block(Code(visitor->mycode)));
    // The blocked player's footprint leads nowhere now, so the owner's visitors leave it out, and the next return visit
    // goes to the one who can be visited back.
    const auto footprints = Reply(owner->visitor.ReturnList({}));
    ASSERT_EQ(footprints->visitors_size(), 1);
    EXPECT_EQ(footprints->visitors(0).user_info().mycode(), other->mycode);
    EXPECT_EQ(Reply(owner->visitor.GetReturnVisitorHome({}))->user_info().mycode(), other->mycode);
    EXPECT_EQ(Reply(owner->visitor.GetReturnVisitorHome({}))->user_info().mycode(), other->mycode);
    EXPECT_EQ(ErrorOf(visitor->visitor.GetVisitorHome(Home(owner->mycode))), "VisitorNotFound");
    EXPECT_EQ(ErrorOf(visitor->tree.WaterV2(Code(owner->mycode))), "UserNotFound");
    EXPECT_EQ(ErrorOf(visitor->tree.HarvestV2(Code(owner->mycode))), "UserNotFound");
    EXPECT_EQ(ErrorOf(owner->visitor.GetVisitorHome(Home(visitor->mycode))), "BlockingUser");
    EXPECT_EQ(ErrorOf(owner->tree.WaterV2(Code(visitor->mycode))), "BlockingUser");
    for (int turn = 0; turn < 8; ++turn)
        EXPECT_NE(Reply(owner->visitor.GetVisitorHome({}))->user_info().mycode(), visitor->mycode);

    Reply(::block::BlockClient(owner->invoker).Unblock(Code(visitor->mycode)));
    Reply(owner->visitor.GetVisitorHome(Home(visitor->mycode)));
    Reply(owner->tree.WaterV2(Code(visitor->mycode)));
}

// Another player's tree is tended by a visitor on its island: not by its code from home or from another island, and
// not on the island of a player who has left the game. A harvest repeated under its key gives its fruit once.
TEST_F(VisitServiceTest, OnlyAVisitorOnTheIslandWatersOrHarvestsItsTree)
{
    const auto player = SignUp();
    const auto stranger = SignUp();
    EXPECT_EQ(ErrorOf(player->tree.WaterV2(Code(stranger->mycode))), "NotOnIsland");
    EXPECT_EQ(ErrorOf(player->tree.HarvestV2(Code("MIMI0001"))), "NotOnIsland");

    Reply(player->visitor.GetVisitorHome(Home(stranger->mycode)));
    Reply(player->visitor.GetVisitorHome(Home("MIMI0001")));
    EXPECT_EQ(ErrorOf(player->tree.WaterV2(Code(stranger->mycode))), "NotOnIsland");
    Reply(::myisland::MyIslandClient(player->invoker).GetMyIsland({}));
    EXPECT_EQ(ErrorOf(player->tree.HarvestV2(Code("MIMI0001"))), "NotOnIsland");
    Reply(player->tree.WaterV2({})); // The own tree needs no visit.

    Reply(player->visitor.GetVisitorHome(Home("MIMI0001")));
    const auto fruits = [&] {
        int stock = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& item : context.PlayerByMycode(player->mycode).State<stored::Inventory>().items())
                if (item.id() == "6000-1-001-FR")
                    stock = item.stock();
        });
        return stock;
    };
    const int before = fruits();
    const std::string key = NewRequestKey();
    RequestKeyStamp stamped(player->invoker, key);
    const auto harvest = Reply(::tree::TreeClient(stamped).HarvestV2(Code("MIMI0001")));
    const auto repeat = Reply(::tree::TreeClient(stamped).HarvestV2(Code("MIMI0001")));
    EXPECT_EQ(repeat->SerializeAsString(), harvest->SerializeAsString());
    EXPECT_EQ(fruits(), before + 1);

    Reply(player->visitor.GetVisitorHome(Home(stranger->mycode)));
    sandbox.Edit(
        [&](Sandbox::Context& context) { context.PlayerByMycode(stranger->mycode).Account().set_closed(true); });
    EXPECT_EQ(ErrorOf(player->tree.WaterV2(Code(stranger->mycode))), "UserNotFound");
}

// A player who goes from the island to the park, by its gate or straight into one of its areas, stands on the island
// no longer, and tends its tree only after visiting it again.
TEST_F(VisitServiceTest, GoingToTheParkLeavesTheIsland)
{
    const std::vector<std::pair<std::string, std::function<void(::roadmap::RoadMapClient&)>>> ways{
        {"the gate", [&](::roadmap::RoadMapClient& park) { Reply(park.GetJoinGateInfo({})); }},
        {"an area",
         [&](::roadmap::RoadMapClient& park) {
             ::roadmap::ChangeChatRoomReq area;
             area.set_ar_id("AREA_001_M");
             Reply(park.DirectJoinChatRoom(area));
         }},
    };
    for (const auto& [way, enter] : ways) {
        const auto player = SignUp();
        const auto owner = SignUp();
        ::roadmap::RoadMapClient park(player->invoker);
        Reply(player->visitor.GetVisitorHome(Home(owner->mycode)));
        enter(park);
        EXPECT_EQ(ErrorOf(player->tree.WaterV2(Code(owner->mycode))), "NotOnIsland") << way;
        Reply(park.ExitChat({}));
        Reply(player->visitor.GetVisitorHome(Home(owner->mycode)));
        EXPECT_EQ(ErrorOf(player->tree.WaterV2(Code(owner->mycode))), "none") << way;
    }
}

// A neighbour's creatures come with pictures of their own colours, which the visitor's records show; an uploaded
// picture takes their place.
TEST_F(VisitServiceTest, AVisitedCreatureNamesItsOwnPicture)
{
    const auto player = SignUp();
    const auto home = Reply(player->visitor.GetVisitorHome(Home("MIMI0001")));
    ASSERT_EQ(home->user_info().pomlet_list_size(), 2);
    EXPECT_TRUE(home->user_info().pomlet_list(0).thumb_url().ends_with("/images/neighbour-mimi-shizuku.png"))
        << home->user_info().pomlet_list(0).thumb_url();
    EXPECT_TRUE(home->user_info().pomlet_list(1).thumb_url().ends_with("/images/neighbour-mimi-potpourri.png"));
    // The keeper's island creatures and a furnished new player's have theirs too.
    const auto keeper = Reply(player->visitor.GetVisitorHome(Home("KEEP0500")));
    ASSERT_EQ(keeper->user_info().pomlet_list_size(), 3);
    for (const auto& pomlet : keeper->user_info().pomlet_list())
        EXPECT_TRUE(pomlet.thumb_url().ends_with(".png")) << pomlet.name();
    const auto other = SignUp();
    const auto furnished = Reply(player->visitor.GetVisitorHome(Home(other->mycode)));
    ASSERT_EQ(furnished->user_info().pomlet_list_size(), 2);
    EXPECT_TRUE(furnished->user_info().pomlet_list(0).thumb_url().ends_with("/images/new-player-maru.png"));
    EXPECT_TRUE(furnished->user_info().pomlet_list(1).thumb_url().ends_with("/images/new-player-fuwari.png"));
}

// A runaway is fetched by its owner on the island where it stays, not from home or from another island.
TEST_F(VisitServiceTest, ARunawayIsFetchedOnlyOnTheIslandWhereItStays)
{
    const auto player = SignUp();
    std::string uid;
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player owner = context.PlayerByMycode(player->mycode);
        auto& pomlet = *owner.State<stored::Creatures>().mutable_pomlets(0);
        pomlet.set_runaway(true);
        uid = pomlet.pomlet_uid();
        auto& runaway = owner.State<stored::Runaway>();
        runaway.set_pomlet_uid(uid);
        runaway.set_host_mycode("MIMI0001");
    });
    ::pomlet::PomletClient pomlets(player->invoker);
    EXPECT_EQ(ErrorOf(pomlets.PickUpRunawayPomlet({})), "NotOnIsland");
    Reply(player->visitor.GetVisitorHome(Home("SORA0002")));
    EXPECT_EQ(ErrorOf(pomlets.PickUpRunawayPomlet({})), "NotOnIsland");

    Reply(player->visitor.GetVisitorHome(Home("MIMI0001")));
    const auto fetched = Reply(pomlets.PickUpRunawayPomlet({}));
    EXPECT_FALSE(fetched->has_runaway_my_pomlet());
    const auto home = std::ranges::find(fetched->pomlet_list(), uid, &::pomlet::PomletInfo::pomlet_uid);
    ASSERT_NE(home, fetched->pomlet_list().end());
    EXPECT_FALSE(home->runaway());
}

TEST_F(VisitServiceTest, TheCompanionGrowsOnOtherIslandsByTheLevelTable)
{
    // Level 2 takes 100 experience; a watering on another island gives the companion 10.
    const auto visitor = SignUp();
    std::int64_t lifetime = 0;
    for (int owner = 0; owner < 4; ++owner) {
        const std::string mycode = SignUp()->mycode;
        Reply(visitor->visitor.GetVisitorHome(Home(mycode)));
        const auto watered = Reply(visitor->tree.WaterV2(Code(mycode)));
        ASSERT_EQ(watered->pomlet_exp_change_list_size(), 1);
        const auto& grown = watered->pomlet_exp_change_list(0).new_exp();
        EXPECT_GT(grown.lifetime_total(), lifetime);
        lifetime = grown.lifetime_total();
        EXPECT_EQ(grown.level(), 1) << "at " << lifetime;
    }
}

TEST_F(VisitServiceTest, OnlyAFriendHarvestsTheRipeTreeAndOnlyFriendsTakePresents)
{
    const auto player = SignUp();
    ::island::FriendVisitorHomeParam harvestable;
    harvestable.add_inclusion_list(::friend_enum::HARVESTABLE);
    const auto friendHome = Reply(player->visitor.GetFriendVisitorHome(harvestable));
    ASSERT_EQ(friendHome->user_info().mycode(), "MIMI0001");
    EXPECT_TRUE(friendHome->user_info().is_friend());
    EXPECT_TRUE(friendHome->can_coin_present());
    ASSERT_TRUE(friendHome->tree_info().has_fruits_info());
    EXPECT_TRUE(friendHome->tree_info().fruits_info().harvestable());

    const auto harvest = Reply(player->tree.HarvestV2(Code("MIMI0001")));
    EXPECT_EQ(harvest->reward_info().fruits().item_id(), "6000-1-001-FR");
    EXPECT_FALSE(harvest->tree_info().fruits_info().harvestable());
    EXPECT_EQ(ErrorOf(player->tree.HarvestV2(Code("MIMI0001"))), "NoFruit");

    const auto other = SignUp();
    Reply(player->visitor.GetVisitorHome(Home(other->mycode)));
    Reply(player->tree.WaterV2(Code(other->mycode))); // Any visitor may water; its tree bears nothing yet.
    EXPECT_EQ(ErrorOf(player->tree.HarvestV2(Code(other->mycode))), "NoFruit");

    // A present is the game's gift to the friend: it costs the sender nothing.
    const auto freeGp = [&](const std::string& mycode) {
        std::int64_t gp = 0;
        sandbox.Edit(
            [&](Sandbox::Context& context) { gp = context.PlayerByMycode(mycode).State<stored::Wallet>().free_gp(); });
        return gp;
    };
    const std::int64_t sendersGp = freeGp(player->mycode);
    const std::int64_t friendsGp = freeGp("MIMI0001");
    ::present::CoinPresentClient presents(player->invoker);
    EXPECT_EQ(Reply(presents.SendCoinPresent(Code("MIMI0001")))->send_total(), 1);
    EXPECT_EQ(freeGp(player->mycode), sendersGp);
    // It waits for the friend to receive it.
    EXPECT_EQ(freeGp("MIMI0001"), friendsGp);
    std::int64_t waiting = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        waiting = context.PlayerByMycode("MIMI0001").State<stored::CoinPresents>().presents_size();
    });
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(ErrorOf(presents.SendCoinPresent(Code("MIMI0001"))), "AlreadySent");
    EXPECT_EQ(ErrorOf(presents.SendCoinPresent(Code("SORA0002"))), "NotFriend");
    EXPECT_TRUE(Reply(player->visitor.GetVisitorHome(Home("MIMI0001")))->coin_present_sent());
}

TEST_F(VisitServiceTest, PresentsStopAtTheDaysLimitAndTheIslandsSaySoBeforehand)
{
    const auto player = SignUp();
    ::present::CoinPresentClient presents(player->invoker);
    for (int i = 0; i < Sandbox::VisitRules::PresentsSent.most; ++i) {
        const auto friendly = SignUp();
        sandbox.Edit([&](Sandbox::Context& context) {
            context.PlayerByMycode(friendly->mycode).State<stored::Friends>().add_mycodes(player->mycode);
        });
        EXPECT_EQ(Reply(presents.SendCoinPresent(Code(friendly->mycode)))->send_total(), i + 1);
    }
    const auto mimi = Reply(player->visitor.GetVisitorHome(Home("MIMI0001")));
    EXPECT_FALSE(mimi->coin_present_sent());
    EXPECT_FALSE(mimi->can_coin_present());
    EXPECT_EQ(ErrorOf(presents.SendCoinPresent(Code("MIMI0001"))), "SendLimit");
}

} // namespace

// The tree placed on the island is the one that is watered, bears its own fruit and is what visitors see.
TEST_F(VisitServiceTest, APalmPlacedOnTheIslandIsWateredBearsCoconutsAndIsSeenByVisitors)
{
    const auto player = SignUp();
    ::island::CoordinationClient coordination(player->invoker);
    auto layout = *Reply(coordination.GetIslandEquipItemList({}));
    for (::island::IslandEquipItem& placed : *layout.mutable_equip_items()) {
        if (placed.position() == "TREE")
            placed.set_item_id("3002-1-108-P");
    }
    Reply(coordination.SaveIslandEquipItem(layout));

    WaterUntilItBears(*player);
    const auto harvest = Reply(player->tree.HarvestV2({}));
    EXPECT_EQ(harvest->reward_info().fruits().item_id(), "6000-1-002-FR");

    const auto visitor = SignUp();
    EXPECT_EQ(Reply(visitor->visitor.GetVisitorHome(Home(player->mycode)))->tree_info().item_id(), "3002-1-108-P");
}

// A visitor always finds the island's one tree: a layout keeps it and stands nothing else in its place.
TEST_F(VisitServiceTest, ALayoutKeepsTheIslandsOneTree)
{
    const auto player = SignUp();
    ::island::CoordinationClient coordination(player->invoker);
    const auto layout = *Reply(coordination.GetIslandEquipItemList({}));
    const auto tree =
        std::ranges::find(layout.equip_items(), std::string("TREE"), &::island::IslandEquipItem::position);
    ASSERT_NE(tree, layout.equip_items().end());
    const auto withTree = [&](const std::function<void(::island::IslandEquipItemInfo&)>& change) {
        auto changed = layout;
        change(changed);
        return ErrorOf(coordination.SaveIslandEquipItem(changed));
    };
    EXPECT_EQ(withTree([&](auto& changed) {
                  changed.mutable_equip_items()->erase(changed.mutable_equip_items()->begin() +
                                                       (tree - layout.equip_items().begin()));
              }),
              "IslandTreeRequired");
    EXPECT_EQ(withTree([](auto& changed) {
                  auto& palm = *changed.add_equip_items();
                  palm.set_position("TREE");
                  palm.set_item_id("3002-1-108-P");
              }),
              "IslandTreeRequired");
    EXPECT_EQ(withTree([&](auto& changed) {
                  for (auto& placed : *changed.mutable_equip_items())
                      if (placed.position() != "TREE") {
                          placed.set_position("TREE");
                          break;
                      }
                  changed.mutable_equip_items()->erase(changed.mutable_equip_items()->begin() +
                                                       (tree - layout.equip_items().begin()));
              }),
              "IslandTreeRequired");
    EXPECT_EQ(withTree([](auto&) {}), "none");
}

TEST_F(VisitServiceTest, ALayoutPlacesNoMoreCopiesOfAnItemThanThePlayerHolds)
{
    const auto player = SignUp();
    ::island::CoordinationClient coordination(player->invoker);
    // The new island stands both of the player's two flower planters.
    auto layout = *Reply(coordination.GetIslandEquipItemList({}));
    auto& third = *layout.add_equip_items();
    third.set_position("ORNAMENT");
    third.set_item_id("3001-1-003-P");
    EXPECT_EQ(ErrorOf(coordination.SaveIslandEquipItem(layout)), "IslandItemNotOwned");

    sandbox.EditPlayer([](Sandbox::Player edited) {
        auto& items = *edited.State<stored::Inventory>().mutable_items();
        std::ranges::find(items, "3001-1-003-P", &::item::UserItem::id)->set_stock(3);
    });
    Reply(coordination.SaveIslandEquipItem(layout));
    EXPECT_EQ(Reply(coordination.GetIslandEquipItemList({}))->equip_items_size(), layout.equip_items_size());
}

TEST_F(VisitServiceTest, AFruitThatAnOlderSaveMarkedAsHarvestedIsOffered)
{
    const auto player = SignUp();
    WaterUntilItBears(*player);
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode(player->mycode).State<stored::Island>().mutable_tree()->set_is_harvested(true);
    });
    const auto island = Reply(::myisland::MyIslandClient(player->invoker).GetMyIsland({}));
    EXPECT_TRUE(island->tree_info().tree_info().fruits_info().harvestable());
    EXPECT_FALSE(island->tree_info().tree_info().is_harvested());
}

} // namespace Verant::Pomlet
