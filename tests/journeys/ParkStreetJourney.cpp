#include "support/game/GameJourney.h"

#include "app/core/TimeUtility.h"
#include "app/field/PotObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/rigs/RectHolder.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "street/streetdropitem.client.h"
#include "streetstore/streetstore.client.h"
#include "support/game/SecondPlayer.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "app/park/player/ParkPlayer.h"
#include "engine/render/Camera.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The park's streets as a player meets them: their boards, stalls and signs, and the pair carried about.
class ParkStreetJourney : public GameJourney {
protected:
    /// Straight into an area of the gate's street, as a link of the island leads there.
    Ref<ParkScene> EnterArea(std::string_view areaId)
    {
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme(std::string("park/gateid=GATE_001,areaid=") + std::string(areaId));
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil([&] { return park->Handler() && park->Handler()->IsReadySelfPlayer(); }, "the pair in the area");
        Advance(1);
        return park;
    }

    /// The middle of an object's touch area on the screen.
    static Vec2 ScreenOf(const ParkHandlerBase& room, std::string_view itemId)
    {
        for (const Ref<PotObject>& object : room.GetIslandObjects())
            if (object->ItemId() == itemId) {
                const Rect area = object->GetNode().Get<RectHolder>()->GetHitAreaRect();
                return Vec2(room.MainCamera()->WorldToScreen({area.x + area.width / 2, area.y + area.height / 2, 0}));
            }
        ADD_FAILURE() << "no " << itemId << " in the room";
        return {};
    }

    /// The time of day in Japan, on the first of May.
    void SetJapanTime(int hour)
    {
        sandbox.SetTime(DateTime(2026, 5, 1, 0, 0, 0).UnixMilliseconds() + (hour - 9) * 3'600'000LL);
        TimeUtility::UpdateServerTime(sandbox.Now());
    }
};

TEST_F(ParkStreetJourney, TheSignOfAStoreThatGetsReadyTellsWhenItOpensAndThatItHasClosedOnceItHas)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    ParkHandlerBase& room = *park->Handler();
    const int schedules = sandbox.CallCount(::streetstore::StreetStore::GetStreetStoreSchedule);
    EXPECT_EQ(schedules, 1) << "the room asked once, for its timers";
    Screenshot("pond");

    TapAt(ScreenOf(room, "3003-1-002-P"));
    const std::string opening = TimeUtility::ServerTimeToUtcDateTime(sandbox.Now() + 8 * 3'600'000LL)
                                    .ToLocal()
                                    .Format("M月d日(ddd) HH:mm", DateLanguage::Japanese);
    WaitForText(opening + "にOPEN予定です");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::GetStreetStoreSchedule), schedules + 1)
        << "the sign asks for a fresh schedule";
    Screenshot("opening");
    Tap("okButton");
    Advance(1);

    // The store has come and gone by the night: the same sign says that it has closed.
    SetJapanTime(23);
    TapAt(ScreenOf(room, "3003-1-002-P"));
    WaitForText("店じまいしました");
    Screenshot("closed");
}

TEST_F(ParkStreetJourney, TheAreaOfAStoreChangesBeforeThePlayersEyesWhenTheStoreOpens)
{
    // Moments before the stand by the pond opens: the room times its opening, and then loads the park's data
    // anew.
    sandbox.SetTime(DateTime(2026, 5, 1, 0, 0, 0).UnixMilliseconds() + 9 * 3'600'000LL - 15'000);
    TimeUtility::UpdateServerTime(sandbox.Now());
    EnterArea("AREA_001_03");
    const int loads = sandbox.CallCount(::roadmap::RoadMap::GetChatIslandMasterInfo);
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::GetChatIslandMasterInfo), loads) << "not before the opening";
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GetChatIslandMasterInfo) > loads; },
             "the island's data loaded anew at the opening");
}

TEST_F(ParkStreetJourney, ThePairIsCarriedAndSetDownWhereTheOthersSeeItLand)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    ParkHandlerBase& room = *park->Handler();
    SecondPlayer guest(*this, sandbox, SecondPlayer::NewAccount);
    ::roadmap::ChangeChatRoomReq enter;
    enter.set_ar_id("AREA_001_02");
    const auto seat = guest.Send(::roadmap::RoadMapClient(guest.Invoker()).DirectJoinChatRoom(enter));
    ASSERT_EQ(seat->cr_id(), room.RoomId());
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(seat->cr_id());
    join.set_cr_ty("ar");
    join.set_my_cd(guest.Mycode());
    const auto heard = ::chatstream::ChatStreamClient(guest.Invoker()).JoinChatRoom(join);
    ASSERT_EQ(guest.Next(heard)->act(), "/jin") << "the other player listens from its own arrival on";

    const Ref<IslandPomlet> pomlet = room.SelfPlayer()->Pomlet();
    ASSERT_TRUE(pomlet);
    const Vec3 before = pomlet->GetNode().WorldPosition();
    // A point on the creature's own touch area, above its feet.
    Vec2 from{};
    for (float up = 0; up < 4 && !pomlet->IsHit(*room.MainCamera(), from); up += 0.25f)
        from = Vec2(room.MainCamera()->WorldToScreen(before + Vec3(0, up, 0)));
    ASSERT_TRUE(pomlet->IsHit(*room.MainCamera(), from));
    Drag(from, from + Vec2(-120, -40));
    Advance(2);
    EXPECT_LT(pomlet->GetNode().WorldPosition().x, before.x) << "the pair went where the finger took it";
    Screenshot("carried");

    // The other player sees the creature lifted, then set down where it stands now.
    const std::string& mine = room.SelfPlayer()->MyCode();
    std::vector<std::string> acts;
    while (std::ranges::find(acts, "/mov") == acts.end()) {
        const auto message = guest.Next(heard);
        ASSERT_TRUE(message) << "the stream ended before the landing";
        if (message->my_cd() == mine && (message->act() == "/lft" || message->act() == "/mov")) {
            acts.push_back(message->act());
            if (message->act() == "/mov") {
                ASSERT_GE(message->act_p_size(), 2);
                EXPECT_EQ(message->act_p(0), pomlet->GetCellPosition().x);
                EXPECT_EQ(message->act_p(1), pomlet->GetCellPosition().y);
            }
        }
    }
    EXPECT_EQ(acts, (std::vector<std::string>{"/lft", "/mov"}));
    heard.call->Cancel();
}

TEST_F(ParkStreetJourney, TheBasketInTheSquareIsPickedUpOnceAndItsRewardsAreShownOneAfterTheOther)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    ParkHandlerBase& room = *park->Handler();
    const auto gpBefore = sandbox.State<stored::Wallet>().free_gp();
    Screenshot("basket");
    TapAt(ScreenOf(room, "3003-1-003-P"));
    WaitForText("かごのなかにりんごがはいっていました。");
    WaitForText("page", "1/2");
    Screenshot("apples");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("かごのそこにGPがかくれていました。");
    WaitForText("page", "2/2");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    Advance(3);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gpBefore + 30);
    const int pickUps = sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem);
    EXPECT_EQ(pickUps, 1);

    // Picked up, the basket is scenery like any other: a second tap walks the pair there instead.
    TapAt(ScreenOf(room, "3003-1-003-P"));
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem), pickUps);
    EXPECT_FALSE(ShowsText("かごのなかにりんごがはいっていました。"));
}

TEST_F(ParkStreetJourney, RewardsKeptInThePresentBoxFlyIntoTheParksHeaderAndSayWhereTheyWent)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& drop : *context.EditWorld<::street::GetStreetDropItemInfoResponse>("street-drops")
                               .mutable_street_drop_item_list())
            drop.set_receive_type(::streetdropitem_enum::PRESENT_BOX);
    });
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    TapAt(ScreenOf(*park->Handler(), "3003-1-003-P"));
    WaitForText("かごのなかにりんごがはいっていました。");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("かごのそこにGPがかくれていました。");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("プレゼントボックスに格納しました。");
    Screenshot("present-box");
}

} // namespace
} // namespace Verant::Pomlet
