#include "support/game/ParkGameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet {
namespace {

using Park::AreaStateObjectType;
using Park::ParkHandlerBase;
using Park::ParkScene;

/// The mystery foods that lie in the park's streets for whoever comes upon them.
class ParkMysteryFeedJourney : public ParkGameJourney {
protected:
    /// Walks from the gate into the street's first area, where a food lies, and stands its figures still.
    Ref<ParkHandlerBase> IntoTheStreetWithItsFood()
    {
        const Ref<ParkScene> park = EnterThePark();
        const Ref<ParkHandlerBase> gate = park->Handler();
        gate->ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
        const Ref<ParkHandlerBase> square = WaitForNextRoom(gate, "the street's first area")->Handler();
        const auto objects = square->GetAreaStateObjectHandler();
        RunUntil([&] { return !objects->Objects().empty(); }, "the food lying there", 15);
        StandStill(*square);
        Advance(1);
        return square;
    }

    /// Taps the food, and takes it where it is shown first, being caught for the first time.
    void TakeTheFood(ParkHandlerBase& square, const Park::AreaStateObjectInfo& feed)
    {
        const Ref<PotObject> food = feed.potObject.Lock();
        ASSERT_TRUE(food);
        const auto [center, size] = food->GetRectBounds();
        TapAt(Vec2(square.MainCamera()->WorldToScreen(center)));
        Advance(1);
        if (IsShown("getButton")) {
            Screenshot("food-caught");
            Tap("getButton");
        }
    }
};

TEST_F(ParkMysteryFeedJourney, AFoodLyingInAStreetIsCaughtAndKeptByThePlayerWhoTapsIt)
{
    const Ref<ParkHandlerBase> square = IntoTheStreetWithItsFood();
    const auto objects = square->GetAreaStateObjectHandler();
    const Park::AreaStateObjectInfo feed = objects->Objects().front();
    ASSERT_EQ(feed.type, AreaStateObjectType::Feed);
    const int held = ServerStock(feed.itemId);
    Screenshot("food-lies");

    // A food caught for the first time is shown first; one known already is taken at once.
    TakeTheFood(*square, feed);
    WaitForText("採取しました");
    Screenshot("food-kept");
    RunUntil([&] { return objects->Objects().empty(); }, "the food gone from the street", 10);
    EXPECT_EQ(ServerStock(feed.itemId), held + 1);
}

// What was gathered is told once: where another call holds the connecting mark, set aside so that the player's taps
// pass, as the room answers, the toast waits for the mark to go down, where before its only word was dropped.
TEST_F(ParkMysteryFeedJourney, AFoodTakenWhileACallHoldsTheConnectingMarkIsToldOnceTheMarkGoesDown)
{
    const Ref<ParkHandlerBase> square = IntoTheStreetWithItsFood();
    const auto objects = square->GetAreaStateObjectHandler();
    const Park::AreaStateObjectInfo feed = objects->Objects().front();
    ASSERT_EQ(feed.type, AreaStateObjectType::Feed);
    const int held = ServerStock(feed.itemId);
    Hold connecting = Await(square->LayerHandler().HoldLoading());
    Hold aside = square->LayerHandler().SetAsideLoading();
    TakeTheFood(*square, feed);
    const auto kept = [&] { return objects->Objects().empty() && ServerStock(feed.itemId) == held + 1; };
    EXPECT_EQ(ToastsTellingUntil("採取しました", kept, "the food kept"), 0);
    aside.Release();
    connecting.Release();
    const auto settled = [&, until = Time::Now() + 5] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("採取しました", settled, "the toasts after the mark"), 1);
}

} // namespace
} // namespace Verant::Pomlet
