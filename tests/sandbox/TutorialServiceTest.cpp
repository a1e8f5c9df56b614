#include "care/care.client.h"
#include "island/visitor.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"
#include "tree/tree.client.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet {
namespace {

/// The lesson's food from the list, and the insect that the lesson's watering startles out of the tree.
constexpr const char* StarterFood = "8000-1-001-FO";
constexpr const char* TreeFood = "8000-1-010-FO";

/// A player of the sample world who has just registered in the tutorial (server step 10), with the world's creature.
class TutorialServiceTest : public SignedInTest {
protected:
    TutorialServiceTest()
    {
        sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(10); });
        uid = sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid();
    }

    int Step() { return sandbox.State<stored::Profile>().tutorial_step(); }
    int Stock(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    ::care::FeedRequestParam Feed() const
    {
        ::care::FeedRequestParam request;
        request.set_pomlet_uid(uid);
        request.add_feed_item_id_list(StarterFood);
        return request;
    }
    template<typename Request>
    Request Pomlet() const
    {
        Request request;
        request.set_pomlet_uid(uid);
        return request;
    }
    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    ::care::CareClient care{invoker};
    ::tree::TreeClient tree{invoker};
    ::tutorial::TutorialClient tutorial{invoker};
    std::string uid;
};

TEST_F(TutorialServiceTest, EachLessonRaisesTheServersStepAndTheTreeServesTheLessons)
{
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& item = *player.State<stored::Inventory>().add_items();
        item.set_id(StarterFood);
        item.set_stock(1);
    });
    Reply(care.Feed(Feed()));
    EXPECT_EQ(Step(), 20);
    Reply(care.Shower(Pomlet<::care::ShowerRequestParam>()));
    EXPECT_EQ(Step(), 30);
    // The lesson's potty has droppings to show even when the creature went by itself during a visit home before.
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Creatures>().mutable_pomlets(0)->mutable_toilet_info()->set_next_update_time(
            std::int64_t{1} << 50);
    });
    EXPECT_GE(Reply(care.Toilet(Pomlet<::care::ToiletRequestParam>()))->toilet_info().excreted_dd(), 1);
    EXPECT_EQ(Step(), 40);

    // The lesson's own watering shakes out one insect and ten coins, and the tree does not bear yet.
    const int foods = Stock(TreeFood);
    const auto watered = Reply(tree.WaterV2(Code({})));
    EXPECT_EQ(Step(), 50);
    ASSERT_EQ(watered->reward_info().feed_list_size(), 1);
    EXPECT_EQ(watered->reward_info().feed_list(0).item_id(), TreeFood);
    EXPECT_EQ(watered->reward_info().gp(), 10);
    EXPECT_FALSE(watered->tree_info().has_fruits_info());
    EXPECT_FALSE(watered->tree_info().exists_reward());
    EXPECT_EQ(Stock(TreeFood), foods + 1);

    // The visit goes to an island whose tree the newcomer can water; after it the home tree bears.
    ::tutorial::TutorialVisitorMycodeRequest phase;
    phase.set_phase(1);
    const std::string owner = Reply(tutorial.GetTutorialVisitorMycode(phase))->mycode();
    ASSERT_FALSE(owner.empty());
    ::island::VisitorHomeParam visit;
    visit.set_mycode(owner);
    Reply(::island::VisitorClient(invoker).GetVisitorHome(visit));
    Reply(tree.WaterV2(Code(owner)));
    EXPECT_EQ(Step(), 60);
    const auto home = Reply(tree.GetTreeInfo({}))->tree_info();
    ASSERT_TRUE(home.has_fruits_info());
    EXPECT_TRUE(home.fruits_info().harvestable());
    EXPECT_FALSE(home.is_harvested());

    const auto harvested = Reply(tree.HarvestV2(Code({})));
    EXPECT_TRUE(harvested->reward_info().has_fruits());
    EXPECT_EQ(Step(), 70);
    // Doing a lesson again never takes the server's step back.
    Reply(care.Shower(Pomlet<::care::ShowerRequestParam>()));
    EXPECT_EQ(Step(), 70);
}

TEST_F(TutorialServiceTest, APlayerPastTheTutorialMeetsTheOrdinaryRules)
{
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(90); });
    Reply(care.Shower(Pomlet<::care::ShowerRequestParam>()));
    const auto watered = Reply(tree.WaterV2(Code({})));
    EXPECT_EQ(watered->reward_info().feed_list_size(), 0);
    EXPECT_EQ(watered->reward_info().gp(), 12);
    EXPECT_EQ(Step(), 90);
}

// The owner waters the own tree once a game day, as the lesson says: the tree says so, and a second watering is
// refused without spending Diz Power or giving GP, until the next day.
TEST_F(TutorialServiceTest, TheOwnTreeTakesOneWateringOfItsOwnerAGameDay)
{
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(90); });
    // Clear of the day's end, so that the waterings below fall on one game day.
    const std::int64_t now = sandbox.Now();
    const std::int64_t dayEnds =
        (Sandbox::GameDay(now) + 1) * Sandbox::MillisecondsPerDay - Sandbox::JapanOffsetMilliseconds;
    if (dayEnds - now < 60'000)
        sandbox.AdvanceClock(std::chrono::minutes(2));
    ASSERT_TRUE(Reply(tree.GetTreeInfo({}))->tree_info().waterable());

    EXPECT_FALSE(Reply(tree.WaterV2(Code({})))->tree_info().waterable());
    EXPECT_FALSE(Reply(tree.GetTreeInfo({}))->tree_info().waterable());
    const auto hp = sandbox.State<stored::Profile>().hp();
    const auto gp = sandbox.State<stored::Wallet>().free_gp();
    EXPECT_EQ(RefusalOf(tree.WaterV2(Code({}))), "TreeWatered");
    EXPECT_EQ(sandbox.State<stored::Profile>().hp(), hp);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gp);
    EXPECT_EQ(sandbox.State<stored::Island>().tree().current_water(), 1);

    // The next game day, as the watering's day reads from then.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& island = player.State<stored::Island>();
        island.set_watered_day(island.watered_day() - 1);
    });
    EXPECT_TRUE(Reply(tree.GetTreeInfo({}))->tree_info().waterable());
    EXPECT_EQ(Reply(tree.WaterV2(Code({})))->reward_info().gp(), 12);
    EXPECT_EQ(sandbox.State<stored::Island>().tree().current_water(), 2);
}

} // namespace
} // namespace Verant::Pomlet
