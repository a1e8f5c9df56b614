#include "support/game/ParkGameJourney.h"

#include "app/field/PotObject.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "engine/render/Camera.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet {
namespace {

using Park::AreaStateObjectType;
using Park::ParkHandlerBase;
using Park::ParkScene;

/// The mystery foods that lie in the park's streets for whoever comes upon them.
class ParkMysteryFeedJourney : public ParkGameJourney {};

TEST_F(ParkMysteryFeedJourney, AFoodLyingInAStreetIsCaughtAndKeptByThePlayerWhoTapsIt)
{
    const Ref<ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> gate = park->Handler();
    gate->ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    const Ref<ParkHandlerBase> square = WaitForNextRoom(gate, "the street's first area")->Handler();
    const auto objects = square->GetAreaStateObjectHandler();
    RunUntil([&] { return !objects->Objects().empty(); }, "the food lying there", 15);
    const Park::AreaStateObjectInfo feed = objects->Objects().front();
    ASSERT_EQ(feed.type, AreaStateObjectType::Feed);
    const int held = ServerStock(feed.itemId);
    StandStill(*square);
    Advance(1);
    Screenshot("food-lies");

    const Ref<PotObject> food = feed.potObject.Lock();
    ASSERT_TRUE(food);
    const auto [center, size] = food->GetRectBounds();
    TapAt(Vec2(square->MainCamera()->WorldToScreen(center)));
    // A food caught for the first time is shown first; one known already is taken at once.
    Advance(1);
    if (IsShown("getButton")) {
        Screenshot("food-caught");
        Tap("getButton");
    }
    WaitForText("採取しました");
    Screenshot("food-kept");
    RunUntil([&] { return objects->Objects().empty(); }, "the food gone from the street", 10);
    EXPECT_EQ(ServerStock(feed.itemId), held + 1);
}

} // namespace
} // namespace Verant::Pomlet
