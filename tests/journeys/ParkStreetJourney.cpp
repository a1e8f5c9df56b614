#include "support/game/ParkGameJourney.h"

#include "app/care/LotoBioRecordLayer.h"
#include "app/core/TimeUtility.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/home/PotMainOperationScene.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/luckyjumbo/LuckyJumboScene.h"
#include "app/model/IUserModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/profile/LotoMiniProfileLayer.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "gacha/luckybag.client.h"
#include "gacha/luckybag.pb.h"
#include "master/quest_master.pb.h"
#include "quest/quest.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "sandbox/state/upload.pb.h"
#include "street/streetdropitem.client.h"
#include "streetstore/streetstore.client.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/SecondPlayer.h"
#include "treasurehunt/treasurehunt.client.h"
#include "trick/zodovodi.pb.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "app/field/CellMap.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The park's streets as a player meets them: their boards, stalls and signs, and the pair carried about.
class ParkStreetJourney : public ParkGameJourney {
protected:
    /// A tap on that object of the pond's street while the schedule is refused shows the refusal alone; the next tap
    /// asks again and tells when the pond's store, which gets ready, opens.
    void ExpectARefusedScheduleToldAlone(ParkHandlerBase& room, std::string_view tapped)
    {
        sandbox.Inject(::streetstore::StreetStore::GetStreetStoreSchedule,
                       Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
        TapObject(room, tapped);
        WaitForText("ただいま混み合っています");
        Advance(1);
        EXPECT_FALSE(ShowsText("店じまいしました"));
        Screenshot("refused");
        TapText("OK");
        Advance(1);
        EXPECT_FALSE(ShowsText("店じまいしました")) << "no notice waits behind the error";

        TapObject(room, tapped);
        WaitForText(TimeUtility::ServerTimeToUtcDateTime(sandbox.Now() + 8 * 3'600'000LL)
                        .ToLocal()
                        .Format("M月d日(ddd) HH:mm", DateLanguage::Japanese) +
                    "にOPEN予定です");
    }

    /// Straight into an area of the gate's street, as a link of the island leads there.
    Ref<ParkScene> EnterArea(std::string_view areaId) { return EnterArea(areaId, nullptr, {}); }

    /// The same, with the clocks at that moment when the room asks for one of the street's schedules: the room
    /// times the schedule's next change from then, however long the way into the area took.
    Ref<ParkScene> EnterArea(std::string_view areaId, const Engine::RpcMethod* schedule, DateTime moment)
    {
        if (schedule)
            sandbox.Inject(*schedule, Sandbox::Fault::Hold());
        StartOnTheIsland();
        Advance(1);
        // An empty area is the gate itself.
        const std::string area = areaId.empty() ? std::string() : ",areaid=" + std::string(areaId);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001" + area);
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        if (schedule) {
            RunUntil([&] { return sandbox.CallCount(*schedule) > 0; }, "the room asking for the street's schedule");
            SetDateWhilePlaying(moment);
            sandbox.ClearFaults();
            sandbox.Release();
        }
        WaitForRoom("the pair in the area");
        Advance(1);
        return park;
    }

    /// Seats another player in the journey's player's room of the street, listening from its own arrival on, once the
    /// journey's pair stands still.
    AreaSeat SeatBeside(SecondPlayer& guest, ParkHandlerBase& room)
    {
        AreaSeat seat = SeatInArea(guest, "AREA_001_02");
        EXPECT_EQ(seat.roomId, room.RoomId());
        const auto arrival = guest.Next(seat.heard);
        EXPECT_TRUE(arrival && arrival->act() == "/jin") << "the other player listens from its own arrival on";
        StandStill(room);
        return seat;
    }

    /// A point of the creature's own touch area, above its feet, where a finger takes it up.
    static Vec2 GripOn(const ParkHandlerBase& room, const IslandPomlet& pomlet)
    {
        Vec2 point{};
        for (float up = 0; up < 4 && !pomlet.IsHit(*room.MainCamera(), point); up += 0.25f)
            point = Vec2(room.MainCamera()->WorldToScreen(pomlet.GetNode().WorldPosition() + Vec3(0, up, 0)));
        return point;
    }

    /// The cell that the other player is next told the player's pair moved to, past what else the room says.
    static std::pair<int, int> NextMoveHeard(SecondPlayer& guest,
                                             const ServerStreamingCall<::chatstream::ReceiveMessageStream>& heard,
                                             const std::string& mine)
    {
        for (auto message = guest.Next(heard);; message = guest.Next(heard)) {
            if (!message) {
                ADD_FAILURE() << "the stream ended before the pair moved";
                return {-1, -1};
            }
            if (message->my_cd() == mine && message->act() == "/mov") {
                EXPECT_GE(message->act_p_size(), 2);
                return message->act_p_size() >= 2 ? std::pair(message->act_p(0), message->act_p(1)) : std::pair(-1, -1);
            }
        }
    }

    /// Taps a button once no call or earlier tap holds the buttons, as a player waits for a card to settle.
    void TapWhenFree(std::string_view target)
    {
        RunUntil([] { return !Q7Button::AnyProcess(); }, "the buttons free");
        Tap(target);
    }

    /// Taps where the touch areas of two of the room's objects overlap and the picture of the one in front lies,
    /// clear of the figures; `behind` is drawn behind it there.
    void TapWhereOverlapping(const ParkHandlerBase& room, std::string_view front, std::string_view behind)
    {
        const Camera& camera = *room.MainCamera();
        const std::vector<Ref<PotObject>> objects = room.GetIslandObjects();
        const auto find = [&](std::string_view id) {
            const auto found = std::ranges::find(objects, id, &PotObject::ItemId);
            return found == objects.end() ? nullptr : *found;
        };
        const Ref<PotObject> shown = find(front);
        const Ref<PotObject> hidden = find(behind);
        ASSERT_TRUE(shown && hidden);
        const std::optional<Rect> art = shown->GetNode().GetInChildren<SpriteRenderer>()->WorldBounds();
        ASSERT_TRUE(art);
        const Rect overlap = shown->GetNode().Get<RectHolder>()->GetHitAreaRect().Intersection(
            hidden->GetNode().Get<RectHolder>()->GetHitAreaRect().Intersection(*art));
        ASSERT_FALSE(overlap.IsEmpty()) << front << " lies nowhere over " << behind;
        StepAsideFrom(room, front);
        const Vec2 at(camera.WorldToScreen(Vec3(overlap.Center(), 0)));
        ASSERT_TRUE(shown->IsHit(camera, at) && hidden->IsHit(camera, at));
        ASSERT_FALSE(FigureNear(room, at));
        TapTheRoom(at);
    }

    /// A mission of picking something up in the park's streets, open to the player, so that a drop's pick-up moves it
    /// and its reply says that the quests moved.
    void OpenAStreetDropMission()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            auto& mission = *context.EditWorld<::master::QuestMstReply>("masters/quests").add_items();
            mission.set_id("mission-street-drop");
            mission.set_category(::quest_enum::MISSION);
            mission.set_task(::quest_enum::PICK_UP_STREET_DROP_ITEM);
            mission.set_task_count(1);
            mission.set_order(20);
            mission.set_medal_type(::quest_enum::BRONZE);
            mission.set_level(1);
            mission.set_title("まちのおとしもの");
            mission.set_description("こうえんのまちでおとしものをひろおう。");
            auto& reward = *mission.add_rewards();
            reward.set_item_id("9100-0-001-CU");
            reward.set_qty(10);
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
    }

    /// Runs until the game asks what the quests did, and then until the mission's toast shows.
    void ExpectTheMissionToldAfter(int checksBefore)
    {
        RunUntil([&] { return ShowsText("まちのおとしもの"); }, "the mission's toast");
        EXPECT_EQ(sandbox.CallCount(::quest::Quest::Progress), checksBefore + 1) << "asked once";
    }

    /// The time of day in Japan, on the first of May.
    void SetJapanTime(int hour) { SetDateWhilePlaying(DateTime(2026, 5, 1, 0, 0, 0).AddHours(hour - 9)); }
};

TEST_F(ParkStreetJourney, EveryStandingObjectOfTheStreetHidesWhoeverStandsBehindItsFootAndNotWhoeverStandsBeforeIt)
{
    Ref<ParkScene> park = EnterArea("");
    ExpectStandingObjectsDrawnFromTheirFoot(*park->Handler());
    Screenshot("gate");
    for (const char* area : {"AREA_001_01", "AREA_001_02", "AREA_001_03", "AREA_001_04", "AREA_001_M", "AREA_001_P"}) {
        const Ref<ParkHandlerBase> left = park->Handler();
        ASSERT_TRUE(left->MoveStreet("GATE_001", area, false)) << area;
        park = WaitForNextRoom(left, area);
        SCOPED_TRACE(area);
        // The pond's sign stands before the parasol whose foot lies nearer, so that it reads and answers a tap.
        ExpectStandingObjectsDrawnFromTheirFoot(*park->Handler(), {"3003-1-002-P"});
        Screenshot(area);
    }
}

TEST_F(ParkStreetJourney, TheSignOfAStoreThatGetsReadyTellsWhenItOpensAndThatItHasClosedOnceItHas)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    ParkHandlerBase& room = *park->Handler();
    const int schedules = sandbox.CallCount(::streetstore::StreetStore::GetStreetStoreSchedule);
    EXPECT_EQ(schedules, 1) << "the room asked once, for its timers";
    Screenshot("pond");

    TapObject(room, "3003-1-002-P");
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
    TapObject(room, "3003-1-002-P");
    WaitForText("店じまいしました");
    Screenshot("closed");
}

// A schedule that does not come tells the player why and nothing more: the store, which may well be open, is not said
// to have closed, and the next tap asks again.
TEST_F(ParkStreetJourney, TheSignOfAStoreWhoseScheduleFailsToComeDoesNotSayThatItHasClosed)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    ExpectARefusedScheduleToldAlone(*park->Handler(), "3003-1-002-P");
}

// A stall of a street store asks for the schedule as its sign does, and tells a refusal alike. The parasol by the pond
// stands in for a stall: the room knows a stall by the part of it that it holds.
TEST_F(ParkStreetJourney, TheStallOfAStoreWhoseScheduleFailsToComeDoesNotSayThatItHasClosed)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    const std::vector<Ref<PotObject>> objects = park->Handler()->GetIslandObjects();
    const auto parasol = std::ranges::find(objects, "3002-1-002-P", &PotObject::ItemId);
    ASSERT_NE(parasol, objects.end());
    Node::Create("4003-1-009-P", Ref<Node>(&(*parasol)->GetNode()));
    ExpectARefusedScheduleToldAlone(*park->Handler(), "3002-1-002-P");
}

// Where two objects' touch areas overlap, a tap opens the one drawn in front there, whatever their places in the
// island's list or their own orders: the pond's parasol, listed after the sign, lies behind it.
TEST_F(ParkStreetJourney, ATapOnTheSignBeforeTheParasolReadsTheSign)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    TapWhereOverlapping(*park->Handler(), "3003-1-002-P", "3002-1-002-P");
    WaitForText(TimeUtility::ServerTimeToUtcDateTime(sandbox.Now() + 8 * 3'600'000LL)
                    .ToLocal()
                    .Format("M月d日(ddd) HH:mm", DateLanguage::Japanese) +
                "にOPEN予定です");
}

TEST_F(ParkStreetJourney, TheAreaOfAStoreChangesBeforeThePlayersEyesWhenTheStoreOpens)
{
    // Moments before the stand by the pond opens: the room times its opening, and then loads the park's data
    // anew.
    const DateTime opening = DateTime(2026, 5, 1, 0, 0, 0).AddHours(9);
    SetDate(opening.AddMinutes(-1));
    EnterArea("AREA_001_03", &::streetstore::StreetStore::GetStreetStoreSchedule, opening.AddSeconds(-15));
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
    const AreaSeat seat = SeatBeside(guest, room);
    const auto& heard = seat.heard;
    const Ref<IslandPomlet> pomlet = room.Players().Self()->Pomlet();
    ASSERT_TRUE(pomlet);
    const Vec3 before = pomlet->GetNode().WorldPosition();
    const Vec2 from = GripOn(room, *pomlet);
    ASSERT_TRUE(pomlet->IsHit(*room.MainCamera(), from));
    RunUntil([&] { return ReachesTheRoom(from); }, "no screen over the creature");
    Drag(from, from + Vec2(-120, -40));
    // Once it has landed it may go on walking, each walk told as a move of its own.
    const CellPosition setDown = pomlet->GetCellPosition();
    Advance(2);
    EXPECT_LT(pomlet->GetNode().WorldPosition().x, before.x) << "the pair went where the finger took it";
    Screenshot("carried");

    // The other player sees the creature lifted, then set down where it stands now.
    const std::string& mine = room.Players().Self()->MyCode();
    std::vector<std::string> acts;
    while (std::ranges::find(acts, "/mov") == acts.end()) {
        const auto message = guest.Next(heard);
        ASSERT_TRUE(message) << "the stream ended before the landing";
        if (message->my_cd() == mine && (message->act() == "/lft" || message->act() == "/mov")) {
            acts.push_back(message->act());
            if (message->act() == "/mov") {
                ASSERT_GE(message->act_p_size(), 2);
                EXPECT_EQ(std::pair(message->act_p(0), message->act_p(1)), std::pair(setDown.x, setDown.y));
            }
        }
    }
    EXPECT_EQ(acts, (std::vector<std::string>{"/lft", "/mov"}));

    // Let go below the island's rim, it lands on the nearest ground, the cell that the others are told.
    Drag(GripOn(room, *pomlet), Vec2(room.MainCamera()->WorldToScreen(Vec3(0, -16, 0))));
    const CellPosition landed = pomlet->GetCellPosition();
    Advance(2);
    EXPECT_TRUE(room.PotMap().IsOnGround(landed.x, landed.y)) << landed.x << ", " << landed.y;
    EXPECT_EQ(NextMoveHeard(guest, heard, mine), std::pair(landed.x, landed.y));
    heard.call->Cancel();
}

// A drag of the view that starts on open ground while the creature just let go is still landing moves the view alone:
// the creature stays on the cell where it was set down, the one the other player was told.
TEST_F(ParkStreetJourney, AViewDraggedWhileTheCreatureLandsLeavesItWhereItWasSetDownAndTold)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    ParkHandlerBase& room = *park->Handler();
    SecondPlayer guest(*this, sandbox, SecondPlayer::NewAccount);
    const AreaSeat seat = SeatBeside(guest, room);
    const auto& heard = seat.heard;
    const Ref<IslandPomlet> pomlet = room.Players().Self()->Pomlet();
    ASSERT_TRUE(pomlet);
    const Vec2 grip = GripOn(room, *pomlet);
    ASSERT_TRUE(pomlet->IsHit(*room.MainCamera(), grip));
    RunUntil([&] { return ReachesTheRoom(grip); }, "no screen over the creature");
    PressPointer(grip);
    MovePointer(grip + Vec2(-120, -40), 8);
    ReleasePointer();
    Step();
    ASSERT_EQ(pomlet->CurrentAnimation(), IslandPomlet::AnimationType::PinchOut) << "it is still landing";
    EXPECT_TRUE(room.Carry().IsCarrying()) << "the tricks wait for the landing";
    const Vec3 setDown = pomlet->GetNode().WorldPosition();
    const CellPosition cell = pomlet->GetCellPosition();

    // The drag outlasts the landing; the creature is kept from walking off once it has landed.
    const std::optional<Vec2> open = OpenGround(room);
    ASSERT_TRUE(open) << "no open ground to drag the view from";
    PressPointer(*open);
    Vec2 at = *open;
    for (int frame = 0, after = 0; after < 10 && frame < 300; ++frame) {
        at += Vec2(frame % 40 < 20 ? 6 : -6, -3);
        MovePointer(at);
        Step();
        if (pomlet->CurrentAnimation() != IslandPomlet::AnimationType::PinchOut) {
            StandStill(room);
            ++after;
        }
    }
    ReleasePointer();
    Step();
    StandStill(room);
    EXPECT_FALSE(room.Carry().IsCarrying()) << "it has landed";
    const Vec3 now = pomlet->GetNode().WorldPosition();
    EXPECT_LT(glm::distance(Vec2(now), Vec2(setDown)), 0.01f)
        << "it went with the finger to " << now.x << ", " << now.y;
    EXPECT_EQ(pomlet->GetCellPosition(), cell);
    EXPECT_TRUE(room.PotMap().IsOnGround(pomlet->GetCellPosition().x, pomlet->GetCellPosition().y));
    Screenshot("landed");

    // The other player was told the cell it stands on.
    EXPECT_EQ(NextMoveHeard(guest, heard, room.Players().Self()->MyCode()),
              std::pair(pomlet->GetCellPosition().x, pomlet->GetCellPosition().y));
    heard.call->Cancel();
}

TEST_F(ParkStreetJourney, TheBasketInTheSquareIsPickedUpOnceAndItsRewardsAreShownOneAfterTheOther)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    ParkHandlerBase& room = *park->Handler();
    const auto gpBefore = sandbox.State<stored::Wallet>().free_gp();
    Screenshot("basket");
    TapObject(room, "3003-1-003-P");
    Advance(1);
    Screenshot("rewards-rise");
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
    TapObject(room, "3003-1-003-P");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem), pickUps);
    EXPECT_FALSE(ShowsText("かごのなかにりんごがはいっていました。"));
}

// The square's basket stands before Kurumi's atelier, which the island lists first.
TEST_F(ParkStreetJourney, ATapOnTheBasketBeforeTheAtelierPicksUpTheBasket)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    TapWhereOverlapping(*park->Handler(), "3003-1-003-P", "3003-1-012-P");
    WaitForText("かごのなかにりんごがはいっていました。");
    EXPECT_EQ(sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem), 1);
}

TEST_F(ParkStreetJourney, ADropOfFourRewardsShowsTheFirstThreeCountedOutOfAllFour)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& drop : *context.EditWorld<::street::GetStreetDropItemInfoResponse>("street-drops")
                               .mutable_street_drop_item_list())
            if (drop.object_item_id() == "3003-1-003-P")
                while (drop.reward_list_size() < 4)
                    *drop.add_reward_list() = drop.reward_list(0);
    });
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    TapObject(*park->Handler(), "3003-1-003-P");
    for (const char* page : {"1/4", "2/4", "3/4"}) {
        WaitForText("page", page);
        Advance(0.5); // The popup slides in before it takes a tap.
        Tap("receiveButton");
    }
    Advance(3);
    EXPECT_FALSE(ShowsText("4/4"));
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
    TapObject(*park->Handler(), "3003-1-003-P");
    WaitForText("かごのなかにりんごがはいっていました。");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("かごのそこにGPがかくれていました。");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("プレゼントボックスに格納しました。");
    Screenshot("present-box");
    const auto box = sandbox.State<stored::Giftbox>();
    EXPECT_TRUE(std::ranges::any_of(box.gifts(), [](const auto& gift) { return gift.item_id() == "8000-1-001-FO"; }))
        << "the apples wait where the game says they went";
}

TEST_F(ParkStreetJourney, EachRiddleOfTheHuntIsAnsweredWhereItPointsAndTheLastFindClearsItAndPaysOnce)
{
    NameNewPlayersWithMarks();
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    ParkHandlerBase& square = *park->Handler();
    const auto gpBefore = sandbox.State<stored::Wallet>().free_gp();
    Tap("treasureHuntButton");
    WaitForText("ひだまりのナゾ");
    EXPECT_EQ(sandbox.CallCount(::treasurehunt::TreasureHunt::StartTreasureHunt), 1);
    EXPECT_TRUE(ShowsText("期間：2100.01.01")) << "the card tells until when the hunt runs";
    EXPECT_FALSE(IsShown("tabParentObject")) << "no tabs before a riddle is solved";
    RunUntil([&] { return !!Find<Q7RawImage>("ribbonImage")->GetTexture(); }, "the hunt's ribbon");
    TapWhenFree("balloonButton");
    Advance(0.5);
    EXPECT_TRUE(IsShown("hintBalloon"));
    Screenshot("riddle");
    TapWhenFree("closeButton");
    Advance(1);

    // Opened again, the card shows the riddle the player is on without setting out a second time.
    Tap("treasureHuntButton");
    WaitForText("ひだまりのナゾ");
    TapWhenFree("closeButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::treasurehunt::TreasureHunt::StartTreasureHunt), 1);

    TapObject(square, "3003-1-004-P");
    Advance(0.5);
    Screenshot("found");
    WaitForText("それでは次のナゾを出題しよう。");
    EXPECT_FALSE(ShowsText("ひだまりのナゾ")) << "the riddle just reached is announced, not titled";
    EXPECT_FALSE(ShowsText("期間：")) << "nor does it tell the term";
    Screenshot("next-riddle");
    TapWhenFree("tab1");
    WaitForText("ひだまりのナゾ");
    EXPECT_TRUE(IsShown("clearObject")) << "the first riddle is marked as solved";
    TapWhenFree("closeButton");
    Advance(1);
    // The first riddle's treasure is found; its place now answers nothing.
    TapObject(square, "3003-1-004-P");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::treasurehunt::TreasureHunt::ReportDiscoveringTreasure), 1);

    const Ref<ParkHandlerBase> left = park->Handler();
    square.ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    const Ref<ParkScene> next = WaitForNextRoom(left, "the pair in the lane");
    Advance(1);
    TapObject(*next->Handler(), "3003-1-005-P");
    WaitForText("それでは次のナゾを出題しよう。");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gpBefore) << "nothing is paid before the last find";
    TapWhenFree("closeButton");
    Advance(1);

    const Ref<ParkHandlerBase> lane = next->Handler();
    lane->ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    const Ref<ParkScene> pond = WaitForNextRoom(lane, "the pair by the pond");
    Advance(1);
    Screenshot("pond");
    TapObject(*pond->Handler(), "3003-1-010-P");
    WaitForText("ナゾをすべて解きました！");
    WaitForText(std::string(MarkedHomName) + "＆" + std::string(MarkedPomletName));
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gpBefore) << "the reward waits in the present box";
    const auto box = sandbox.State<stored::Giftbox>();
    EXPECT_EQ(std::ranges::count_if(box.gifts(), [](const auto& gift) { return gift.qty() == 2000; }), 1);
    // A player never photographed before has the pictures made now: the card shows the Diz and the creature.
    RunUntil(
        [&] { return Find<Q7RawImage>("homImage")->GetTexture() && Find<Q7RawImage>("pomletImage")->GetTexture(); },
        "the own pictures on the card");
    EXPECT_FALSE(sandbox.State<stored::Thumbnails>().avatar_url().empty());
    Advance(0.5);
    Screenshot("cleared");
    TapWhenFree("receiveButton");
    WaitForText("報酬の2,000GPをプレゼントボックスに格納しました。");
    Screenshot("reward");
    EXPECT_EQ(sandbox.CallCount(::treasurehunt::TreasureHunt::ReportDiscoveringTreasure), 3);
}

TEST_F(ParkStreetJourney, TheHuntsBoardOfHintsWarnsOfSpoilersBeforeItOpens)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    TapObject(*park->Handler(), "8503-1-002-P");
    WaitForText("ネタバレあり掲示板");
    WaitForText("ボロドウからのナゾカードに関する");
    Screenshot("hints");
    TapWhenFree("closeButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("ネタバレあり掲示板"));

    // Agreeing opens the hunt's thread over the room.
    TapObject(*park->Handler(), "8503-1-002-P");
    WaitForText("ネタバレあり掲示板");
    TapText("掲示板をのぞく");
    WaitFor("BbsPageLayer");
    WaitForText("headerSocialSubject", "ナゾカードのヒント");
    EXPECT_EQ(sandbox.Requests(::bbs::Bbs::GetThreadComments).back().thread_id(), "bbs-riddle-hints");
    Screenshot("hints-thread");
}

TEST_F(ParkStreetJourney, OutsideTheHuntsTermTheHeaderHasNoIconAndTheSignSaysThatNoHuntRuns)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& hunt : *context.EditWorld<stored::TreasureHuntWorld>("treasure-hunts").mutable_hunts())
            hunt.mutable_setting()->set_end_time(1);
    });
    const Ref<ParkScene> park = EnterArea("");
    EXPECT_FALSE(IsShown("treasureHuntButton"));
    TapObject(*park->Handler(), "8568-1-001-P");
    WaitForText("ボロドウのナゾカード実施期間外です");
    Screenshot("out-of-term");
    EXPECT_EQ(sandbox.CallCount(::treasurehunt::TreasureHunt::StartTreasureHunt), 0);
}

TEST_F(ParkStreetJourney, TheWisdomPotByThePondTeachesItsTrickOnceAndTheAvatarTakesItsWisdomIn)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    ParkHandlerBase& pond = *park->Handler();
    TapObject(pond, "3003-1-006-P");
    Advance(0.5);
    Screenshot("pot-opens");
    RunUntil(
        [&] {
            const auto learnt = pond.GetUserModel().ZodOvodi().UserZodovodis();
            return std::ranges::any_of(learnt,
                                       [](const auto& entry) { return entry->mst_zodovodi_spell_id() == "spell-002"; });
        },
        "the trick learnt");
    Advance(1);
    Screenshot("wisdom");
    const auto learnt = sandbox.State<::zodovodi::GetUserZodovodiListReply>();
    EXPECT_EQ(
        std::ranges::count(learnt.zodovodi_list(), "spell-002", &::zodovodi::UserZodovodiEntry::mst_zodovodi_spell_id),
        1);
    EXPECT_EQ(ServerStock("1600-1-001-ZO"), 0) << "a trick is learnt, not held";
    // Once the avatar has taken the wisdom in, the trick's card tells which trick it was.
    WaitFor("ZodOvodiGetPopupLayer");
    WaitForText("キラキラ");
    Screenshot("trick-learnt");
    Advance(0.5); // The card pops up before it takes a tap.
    Tap("ZodOvodiGetPopupLayer/closeButton");
    WaitForGone("ZodOvodiGetPopupLayer");

    // Taken, the pot teaches nothing more.
    Advance(3);
    TapObject(pond, "3003-1-006-P");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem), 1);
}

// A drop that moves a quest has the quest told once the drop has shown what it gave: once the GP has flown into the
// header and the header has gone again, once the present box has taken every reward in, and once the wisdom pot has
// taught its trick; where before the pick-up's reply asked at once, and the quest's toast came over the popups, the
// flight and the pot.
TEST_F(ParkStreetJourney, AQuestThatADropMovesIsToldOnceTheRewardsHaveFlown)
{
    OpenAStreetDropMission();
    ParkHandlerBase& square = *EnterArea("AREA_001_01")->Handler();
    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    const auto asked = [&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; };
    TapObject(square, "3003-1-003-P");
    WaitForText("かごのなかにりんごがはいっていました。");
    Advance(1);
    EXPECT_FALSE(asked()) << "asked over the first reward";
    Tap("receiveButton");
    WaitForText("かごのそこにGPがかくれていました。");
    Advance(1);
    EXPECT_FALSE(asked()) << "asked over the second reward";
    Tap("receiveButton");
    RunUntil(asked, "the quests asked after");
    EXPECT_FALSE(IsShown("ParkDropItemGetPopup"));
    EXPECT_FALSE(WaitFor<GlobalHeader>()->IsShowHeader()) << "asked before the GP landed and the header went";
    ExpectTheMissionToldAfter(checks);
    Screenshot("told-after-the-flight");
}

TEST_F(ParkStreetJourney, AQuestThatADropMovesIsToldOnceThePresentBoxHasTakenTheRewardsIn)
{
    OpenAStreetDropMission();
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& drop : *context.EditWorld<::street::GetStreetDropItemInfoResponse>("street-drops")
                               .mutable_street_drop_item_list())
            drop.set_receive_type(::streetdropitem_enum::PRESENT_BOX);
    });
    ParkHandlerBase& square = *EnterArea("AREA_001_01")->Handler();
    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    const auto asked = [&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; };
    TapObject(square, "3003-1-003-P");
    for (const char* words : {"かごのなかにりんごがはいっていました。", "かごのそこにGPがかくれていました。"}) {
        WaitForText(words);
        Advance(1);
        EXPECT_FALSE(asked()) << "asked over " << words;
        Tap("receiveButton");
    }
    RunUntil(asked, "the quests asked after");
    EXPECT_TRUE(IsShown("flyFinish")) << "asked before every reward landed in the box";
    ExpectTheMissionToldAfter(checks);
    Screenshot("told-after-the-box");
}

TEST_F(ParkStreetJourney, AQuestThatADropMovesIsToldOnceTheWisdomPotHasTaughtItsTrick)
{
    OpenAStreetDropMission();
    ParkHandlerBase& pond = *EnterArea("AREA_001_03")->Handler();
    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    const auto asked = [&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; };
    TapObject(pond, "3003-1-006-P");
    const double tapped = Time::Now();
    RunUntil(asked, "the quests asked after");
    // The pot shows for a second, and the avatar takes its wisdom in for three, before the trick's card opens.
    EXPECT_GE(Time::Now() - tapped, 4) << "asked as the pot opened";
    WaitFor("ZodOvodiGetPopupLayer");
    ExpectTheMissionToldAfter(checks);
    Screenshot("told-after-the-pot");
}

TEST_F(ParkStreetJourney, AnEveningThatFallsWhileTheStallsDataLoadsWaitsForItBeforeTheSquareTurnsToNight)
{
    // The lucky-bag stall of the square gets ready a second before six in the evening, a quarter of a minute after
    // the room learns of it, so that the night falls while the stall's data loads. Were both due at six, the room's
    // look at the time of day might come first, and rightly turn the square to night before the stall's change began.
    const DateTime evening(2026, 5, 1, 18, 0, 0);
    const std::int64_t ready = evening.AddSeconds(-1).UnixMilliseconds();
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& stall = context.EditWorld<::luckybag::StreetInfoReply>("street-events");
        stall.set_area_id("AREA_001_01");
        stall.set_pre_start_at(ready);
        stall.set_start_at(ready + 3'600'000);
        stall.set_end_at(ready + 7'200'000);
        stall.set_complete_end_at(ready + 10'800'000);
    });
    SetDate(evening.AddMinutes(-1));
    const Ref<ParkScene> park =
        EnterArea("AREA_001_01", &::luckybag::LuckyBag::GetStreetInfoRequest, evening.AddSeconds(-15));
    const ParkHandlerBase& room = *park->Handler();
    const auto stands = [&](std::string_view itemId) {
        return std::ranges::any_of(room.GetIslandObjects(),
                                   [&](const Ref<PotObject>& object) { return object->ItemId() == itemId; });
    };
    ASSERT_TRUE(stands("3001-1-100-P"));
    // The park's data is slow to come when the stall gets ready.
    sandbox.Inject(::roadmap::RoadMap::GetChatIslandMasterInfo, Sandbox::Fault::Hold());
    const int loads = sandbox.CallCount(::roadmap::RoadMap::GetChatIslandMasterInfo);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GetChatIslandMasterInfo) > loads; },
             "the island's data asked for when the stall gets ready");
    // Six comes a second later, and the room looks at the time of day every 40 s, first after a while of its own: in
    // 42 s it has looked since six, whenever its first look came.
    Advance(42);
    EXPECT_TRUE(stands("3001-1-100-P")) << "the square stays as it was until the data it waits for has come";

    sandbox.ClearFaults();
    sandbox.Release();
    // The night's equipment stands once all of it has come: the sky, and the stall's sign that gets ready.
    RunUntil([&] { return stands("3001-1-160-P") && stands("8511-1-001-P"); }, "the night's sky and the stall's sign");
    EXPECT_FALSE(stands("3001-1-100-P"));
    Screenshot("night-after-the-stalls-data");
}

TEST_F(ParkStreetJourney, AfterSixInTheEveningTheSquareStandsUnderItsStarrySky)
{
    SetDate(DateTime(2026, 5, 1, 21, 0, 0).ToUtc());
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    const auto objects = park->Handler()->GetIslandObjects();
    const auto placed = [&](std::string_view itemId) {
        return std::ranges::any_of(objects, [&](const Ref<PotObject>& object) { return object->ItemId() == itemId; });
    };
    EXPECT_TRUE(placed("3001-1-160-P"));
    EXPECT_FALSE(placed("3001-1-100-P")) << "the day's sky waits for the morning";
    Screenshot("night");
}

TEST_F(ParkStreetJourney, TheStepsInTheLaneLeadUpToTheHill)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_02");
    Screenshot("lane");
    const Ref<ParkHandlerBase> lane = park->Handler();
    TapObject(*lane, "3003-1-007-P");
    RunUntil(
        [&] {
            return sandbox.CallCount(::roadmap::RoadMap::ChangeChatRoom) +
                       sandbox.CallCount(::roadmap::RoadMap::DirectJoinChatRoom) >
                   0;
        },
        "the move up");
    const Ref<ParkScene> hill = WaitForNextRoom(lane, "the pair on the hill");
    EXPECT_EQ(hill->Handler()->CurrentRoomData().AreaId, "AREA_001_04");
    Screenshot("hill");
}

TEST_F(ParkStreetJourney, AHuntThatCannotBeStartedOrAFindThatIsRefusedOpensNoCardAndTheRiddleStays)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_01");
    sandbox.Inject(::treasurehunt::TreasureHunt::StartTreasureHunt,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    Tap("treasureHuntButton");
    WaitForText("ただいま混み合っています");
    Advance(1);
    EXPECT_FALSE(ShowsText("ひだまりのナゾ")) << "no card for a hunt the server did not start";
    TapWhenFree("okButton");
    Advance(1);

    TapWhenFree("treasureHuntButton");
    WaitForText("ひだまりのナゾ");
    TapWhenFree("closeButton");
    WaitForGone("ribbonImage");
    Advance(0.5);
    sandbox.Inject(::treasurehunt::TreasureHunt::ReportDiscoveringTreasure,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    TapObject(*park->Handler(), "3003-1-004-P");
    WaitForText("ただいま混み合っています");
    Advance(1);
    EXPECT_FALSE(ShowsText("それでは次のナゾを出題しよう。"));
    TapWhenFree("okButton");
    Advance(1);
    // The riddle is still to be answered, and its place still answers it.
    TapObject(*park->Handler(), "3003-1-004-P");
    WaitForText("それでは次のナゾを出題しよう。");
}

TEST_F(ParkStreetJourney, TheBenchOnTheHillShowsItsViewAndTheInterfaceStepsAsideForIt)
{
    const Ref<ParkScene> park = EnterArea("AREA_001_04");
    TapObject(*park->Handler(), "3001-1-001-P");
    WaitForText("みはらしの丘からのながめ");
    RunUntil([&] { return !!Find<Q7RawImage>("image")->GetTexture(); }, "the view");
    Screenshot("view");
    TapWhenFree("closeButton");
    WaitForGone("image");

    // The hill has a switch that slides the interface away and brings it back.
    ASSERT_TRUE(TouchPointOf("selectStreetButton"));
    TapWhenFree("toggle");
    RunUntil([&] { return !TouchPointOf("selectStreetButton"); }, "the interface hidden");
    Screenshot("hidden");
    TapWhenFree("toggle");
    RunUntil([&] { return !!TouchPointOf("selectStreetButton"); }, "the interface back");
}

// The hill's lucky-bag stall sells while its schedule says so: a tap opens the bags, and closing them brings the
// player back to the hill.
TEST_F(ParkStreetJourney, TheLuckyBagStallOnTheHillOpensItsBagsAndClosingThemComesBackToTheHill)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_04");
    Screenshot("lucky-bag-stall");
    TapObject(*park->Handler(), "8511-1-003-P");
    WaitFor<LuckyBagScene>();
    WaitFor("LuckyBagLayer/luckyBagProductItem[0]");
    Advance(1);
    Screenshot("lucky-bags");
    Tap("LuckyBagLayer/closeButton");
    const Ref<ParkScene> hill = WaitForRoom("the pair back on the hill");
    EXPECT_EQ(hill->Handler()->CurrentRoomData().AreaId, "AREA_001_04");
}

// Before it sells, and once it has sold, the stall stands shut under its cloth: a tap reads what the stall says while
// it gets ready, and then that it has closed.
TEST_F(ParkStreetJourney, TheShutLuckyBagStallTellsThatItGetsReadyAndLaterThatItHasClosed)
{
    const DateTime morning(2026, 5, 1, 1, 0, 0);
    const std::int64_t ready = morning.UnixMilliseconds();
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& stall = context.EditWorld<::luckybag::StreetInfoReply>("street-events");
        stall.set_pre_start_at(ready - 3'600'000);
        stall.set_start_at(ready + 3'600'000);
        stall.set_end_at(ready + 7'200'000);
        stall.set_complete_end_at(ready + 10'800'000);
    });
    SetDate(morning);
    const Ref<ParkScene> park = EnterArea("AREA_001_04");
    ParkHandlerBase& room = *park->Handler();
    EXPECT_FALSE(std::ranges::any_of(room.GetIslandObjects(), [](const Ref<PotObject>& object) {
        return object->ItemId() == "8511-1-003-P";
    })) << "the stall sells only from its opening";
    TapObject(room, "8511-1-001-P");
    WaitForText("ふくぶくろやさんは じゅんびちゅう。");
    Screenshot("getting-ready");
    Tap("okButton");
    Advance(1);

    // Past its end and before it is taken away the stall is shut again, and says so.
    SetDateWhilePlaying(morning.AddHours(2).AddMinutes(30));
    TapObject(room, "8511-1-001-P");
    WaitForText("店じまいしました。");
    Screenshot("closed");
}
// The number lottery's booth stands on the hill while the lottery runs, with its host and its creature beside it:
// their names show over them for a while as the player comes in, a tap on either opens its card, and one on the booth
// opens the lottery.
TEST_F(ParkStreetJourney, TheNumberLotterysBoothOnTheHillIntroducesItsHostAndCreatureAndOpensTheLottery)
{
    SetJapanTime(10);
    const Ref<ParkScene> park = EnterArea("AREA_001_04");
    const Ref<ParkHandlerBase> hill = park->Handler();
    WaitForText("シャンカラ");
    WaitForText("ミザーラ");
    // The plates hang over the host and the creature, drawn over the island as the players' plates are.
    for (const char* keeper : {"8548-1-010-P", "8548-1-009-P"}) {
        const auto plates = Scenes::FindAll<VizirivOverhead>();
        const auto plate = std::ranges::find_if(plates, [&](const Ref<VizirivOverhead>& overhead) {
            return overhead->GetNode().Parent() && overhead->GetNode().Parent()->Name() == keeper;
        });
        ASSERT_NE(plate, plates.end()) << keeper;
        EXPECT_EQ((*plate)->GetNode().Get<Canvas>()->SortingOrder(), VizirivOverhead::SortingOrder)
            << "the plate of " << keeper << " lies under the island";
    }
    // Once they have found their places, neither lies over the booth behind them, but for a graze of its box. The
    // player's own plates come in after its jump and may send them gliding aside: they are read where they stand.
    const auto keepersPlates = [] {
        std::vector<Ref<VizirivOverhead>> found;
        for (const Ref<VizirivOverhead>& plate : Scenes::FindAll<VizirivOverhead>())
            if (const Ref<Node> parent = plate->GetNode().Parent();
                parent && (parent->Name() == "8548-1-010-P" || parent->Name() == "8548-1-009-P"))
                found.push_back(plate);
        return found;
    };
    RunUntil([&] { return std::ranges::all_of(keepersPlates(), &VizirivOverhead::Settled); },
             "the keepers' plates standing where they go");
    const std::vector<Ref<PotObject>> objects = hill->GetIslandObjects();
    const auto stand = std::ranges::find(objects, std::string_view("8548-1-001-P"), &PotObject::ItemId);
    ASSERT_NE(stand, objects.end());
    const auto [centre, size] = (*stand)->GetRectBounds();
    const Rect booth{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    for (const Ref<VizirivOverhead>& plate : keepersPlates()) {
        const Ref<Node> parent = plate->GetNode().Parent();
        const Rect name = plate->GetNode().FindDescendant("plate")->Get<RectTransform>()->WorldBounds();
        const Rect over = name.Intersection(booth);
        EXPECT_LT(over.width * over.height, name.width * name.height / 10)
            << "the plate of " << parent->Name() << " lies over the booth";
    }
    Screenshot("lottery-booth");
    Advance(6);
    EXPECT_FALSE(ShowsText("シャンカラ") || ShowsText("ミザーラ")) << "the names fade after a few seconds";

    TapObject(*hill, "8548-1-010-P");
    WaitFor<LotoMiniProfileLayer>();
    Advance(1);
    Screenshot("host");
    PressBack();
    WaitForGone("LotoMiniProfileLayer");
    TapObject(*hill, "8548-1-009-P");
    WaitFor<LotoBioRecordLayer>();
    Advance(1);
    Screenshot("creature");
    PressBack();
    WaitForGone("LotoBioRecordLayer");

    TapObject(*hill, "8548-1-001-P");
    WaitFor<LuckyJumboScene>();
    Advance(2);
    Screenshot("lottery");
}
// The keeper of the pond's stand, who has no mark of where a name goes, has its name shown over its head while the
// stand sells.
TEST_F(ParkStreetJourney, TheNameOfThePondStandsKeeperShowsOverItsHead)
{
    SetJapanTime(19);
    const Ref<ParkScene> park = EnterArea("AREA_001_03");
    WaitForText("販売員タナカ");
    const std::vector<Ref<PotObject>> objects = park->Handler()->GetIslandObjects();
    const auto keeper = std::ranges::find(objects, std::string_view("4003-1-001-P"), &PotObject::ItemId);
    ASSERT_NE(keeper, objects.end());
    const auto plates = Scenes::FindAll<VizirivOverhead>();
    const auto plate = std::ranges::find_if(plates, [&](const Ref<VizirivOverhead>& overhead) {
        return overhead->GetNode().Parent().Get() == &(*keeper)->GetNode();
    });
    ASSERT_NE(plate, plates.end());
    const auto [centre, size] = (*keeper)->GetRectBounds();
    const Vec3 at = (*plate)->GetNode().WorldPosition();
    EXPECT_GT(at.y, centre.y + size.y / 2) << "over the keeper's head";
    EXPECT_NEAR(at.x, centre.x, size.x / 2) << "over the keeper, not the island's middle";
    Screenshot("keeper");
}
} // namespace
} // namespace Verant::Pomlet
