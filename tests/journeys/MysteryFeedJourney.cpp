#include "support/game/GameJourney.h"

#include "app/care/CareHandler.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "care/care.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Cookie = "8000-1-006-FO";      // Lets off a puff; two held.
constexpr const char* Dumplings = "8000-1-008-FO";   // Marks the next droppings; one held.
constexpr const char* Marshmallow = "8000-1-009-FO"; // Only to be caught; none held.

/// The mystery foods: caught and shown, and fed to a creature.
class MysteryFeedJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        handler = scene->MysteryFeed();
        ASSERT_TRUE(handler);
    }

    Ref<PotScene> scene;
    Ref<MysteryFeedHandler> handler;
    int taken = 0;
};

} // namespace

TEST_F(MysteryFeedJourney, AFoodCaughtForTheFirstTimeIsShownAndTakenAndAKnownOneIsTakenAtOnce)
{
    ArriveHome();
    EXPECT_FALSE(handler->IsFirstTime(Cookie));
    handler->OpenCaughtLayer(Cookie, {this, [this] { ++taken; }});
    EXPECT_EQ(taken, 1) << "the player has that one already";

    ASSERT_TRUE(handler->IsFirstTime(Marshmallow));
    handler->OpenCaughtLayer(Marshmallow, {this, [this] { ++taken; }});
    WaitForText("itemName", "ふしぎなマシュマロ");
    WaitForText("たべると");
    Advance(1); // Its picture comes in.
    Screenshot("caught");
    EXPECT_EQ(taken, 1);
    Tap("getButton");
    WaitForGone("getButton");
    EXPECT_EQ(taken, 2);
}

TEST_F(MysteryFeedJourney, AMysteryFoodTakesEffectAndMarksTheDroppingsItChanges)
{
    ArriveHome();
    const std::string uid = MainPomletUid();
    const auto care = Make<CareHandler>(scene->AppHandlers());
    const auto cookie = Await(care->CareFeed(uid, {Cookie}, CareTarget::Self));
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->mystery_feed_item_id(), Cookie);
    Advance(0.5); // The same call again right after a reply is taken for a double tap.
    const auto dumplings = Await(care->CareFeed(uid, {Dumplings}, CareTarget::Self));
    ASSERT_TRUE(dumplings);
    EXPECT_EQ(dumplings->mystery_feed_item_id(), Dumplings);
    EXPECT_EQ(handler->GetPoopEffectPath(Dumplings), "Effect/MysteryVereraAnim");
    EXPECT_FALSE(handler->GetPoopEffectPath(Cookie));
    const auto creatures = sandbox.State<stored::Creatures>();
    for (const auto& pomlet : creatures.pomlets())
        if (pomlet.pomlet_uid() == uid)
            EXPECT_EQ(pomlet.toilet_info().mystery_feed_item_id(), Dumplings);
}

} // namespace Verant::Pomlet
