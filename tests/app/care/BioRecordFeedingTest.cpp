#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/care/BioRecordHandler.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "care/care.client.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "item/item.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO"; // +30 satiation, 5 held.

/// The record's feeding against the sandbox: taps queue foods while the creature eats, and the queue goes out as
/// one call when the eating ends.
class BioRecordFeedingTest : public GameJourney {
protected:
    void SetUp() override
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        care = Make<CareHandler>(scene->AppHandlers());
        handler = Make<BioRecordHandler>(
            scene->AppHandlers(), Scenes::FindAll<ApplicationManager>().front()->Operator()->Sound(),
            BioRecordHandler::GetHitPomlet{}, BioRecordHandler::CameraHooks{},
            BioRecordHandler::GetOwnerDataFunction(
                [](const IslandPomlet&) { return Ref<const BioRecordPomletOwnerData>(); }),
            BioRecordHandler::Setting{
                .playFeedAction = {scene,
                                   [this](Ref<IslandPomlet>, Ref<const ::item::FeedEffectData>,
                                          Callback<Task<>(bool)> onFinish, bool) {
                                       ++eatings;
                                       finishEating = std::move(onFinish);
                                   }},
                .careHandler = care,
            });
        main = MakePomlet(scene->UserModel().Account().GetMainPomletProperty()->PomletUid(), "main");
    }

    Ref<IslandPomlet> MakePomlet(const std::string& uid, const std::string& name)
    {
        IslandPomlet::CreateParameter param;
        param.pomletUid = uid;
        param.pomletId = "001-m-000";
        param.self = true;
        const auto made = Await(IslandPomlet::CreateAsync(param, 1, Node::Create(name)));
        EXPECT_TRUE(made);
        return made;
    }

    int Satiation() { return handler->SelectedPomletData()->Satiation(); }

    /// The main creature's record, with the creature hungry here and on the server.
    void OpenHungryRecord()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            player.State<stored::Creatures>().mutable_pomlets(0)->mutable_feed_info()->set_satiation(10);
        });
        Await(handler->OpenBioRecord(main));
        handler->SelectedPomletData()->SetSatiation(10);
    }

    void Feed() { handler->OnFeed(Apple, MakeShared<::item::FeedEffectData>()); }

    /// The eating ends as the island tells it.
    void EndEating(bool forceQuit = false)
    {
        Await(finishEating(forceQuit));
        Step(2);
    }

    std::vector<int> SentBatches()
    {
        std::vector<int> sizes;
        for (const auto& request : sandbox.Requests(::care::Care::Feed))
            sizes.push_back(request.feed_item_id_list_size());
        return sizes;
    }

    Ref<PotScene> scene;
    Ref<CareHandler> care;
    Ref<BioRecordHandler> handler;
    Ref<IslandPomlet> main;
    Callback<Task<>(bool)> finishEating;
    int eatings = 0;
};

} // namespace

TEST_F(BioRecordFeedingTest, TapsDuringOneEatingGoOutTogetherAndALateOneWaitsForTheNext)
{
    OpenHungryRecord();
    const int before = Satiation();

    // Two taps a moment apart: the first goes out alone, the second waits for the next batch.
    Feed();
    Advance(1.2);
    Feed();
    Advance(0.4);
    EXPECT_EQ(eatings, 1);
    EXPECT_EQ(handler->QueuedFoodCount(), 2U);
    EndEating();
    EXPECT_EQ(SentBatches(), std::vector<int>{1});
    EXPECT_EQ(Satiation(), before + 30);
    // The one held back starts a second eating one frame after the reply.
    EXPECT_EQ(eatings, 2);
    EXPECT_EQ(handler->QueuedFoodCount(), 1U);

    // Leaving the list sends whatever is queued at once.
    Feed();
    Advance(0.5);
    EndEating(true);
    EXPECT_EQ(SentBatches(), (std::vector<int>{1, 2}));
    EXPECT_EQ(handler->QueuedFoodCount(), 0U);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).feed_info().satiation(), Satiation());
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 2);
}

TEST_F(BioRecordFeedingTest, NothingGoesOutAfterTheFoodThatFillsTheCreature)
{
    Await(handler->OpenBioRecord(main));
    const int taps = (100 - Satiation() + 29) / 30 + 1;
    for (int tap = 0; tap < taps; ++tap)
        Feed();
    Advance(1.5);
    EndEating();
    ASSERT_EQ(SentBatches().size(), 1U);
    EXPECT_EQ(SentBatches().front(), taps - 1);
    EXPECT_EQ(Satiation(), 100);
    // A full creature takes no more.
    Feed();
    EXPECT_EQ(handler->QueuedFoodCount(), 0U);
}

TEST_F(BioRecordFeedingTest, AFailedOrExperiencelessReplyKeepsTheRecordsFigures)
{
    Await(handler->OpenBioRecord(main));
    const int level = handler->SelectedPomletData()->Level();
    const auto exp = handler->SelectedPomletData()->Exp();
    const int satiation = Satiation();

    sandbox.Inject(::care::Care::Feed, Sandbox::Fault::Refuse("FeedShortage", "ごはんが足りません"));
    Feed();
    Advance(1.5);
    EndEating();
    EXPECT_EQ(Satiation(), satiation);
    EXPECT_EQ(handler->QueuedFoodCount(), 0U);
    TapText("OK");
    sandbox.ClearFaults();

    // A reply without experience leaves the level and the total as they were, not at -1.
    ::care::FeedResultData reply;
    reply.mutable_feed_info()->set_satiation(satiation + 30);
    sandbox.Inject(::care::Care::Feed, Sandbox::Fault::Reply(reply));
    Feed();
    Advance(1.5);
    EndEating();
    EXPECT_EQ(Satiation(), satiation + 30);
    EXPECT_EQ(handler->SelectedPomletData()->Level(), level);
    EXPECT_EQ(handler->SelectedPomletData()->Exp(), exp);
}

TEST_F(BioRecordFeedingTest, AFoodHeldBackIsNotGivenToTheCreatureChosenMeanwhile)
{
    const auto others = scene->UserModel().Account().IslandPomletPropertyList();
    ASSERT_GE(others.size(), 2U);
    const Ref<IslandPomlet> second = MakePomlet(others[1]->PomletUid(), "second");
    OpenHungryRecord();
    Feed();
    Advance(1.2);
    Feed();
    handler->SetPomlet(second);
    EXPECT_EQ(handler->QueuedFoodCount(), 2U);
    EndEating();
    // The batch went out for the creature it was tapped for; the late one was dropped with the switch.
    const auto requests = sandbox.Requests(::care::Care::Feed);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().pomlet_uid(), main->PomletUid());
    EXPECT_EQ(requests.front().feed_item_id_list_size(), 1);
    EXPECT_EQ(handler->QueuedFoodCount(), 0U);
    EXPECT_EQ(eatings, 1);
}

} // namespace Verant::Pomlet
