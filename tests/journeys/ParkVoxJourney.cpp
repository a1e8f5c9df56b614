#include "support/game/ParkGameJourney.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/street/ParkStreetHandler.h"
#include "app/park/vox/ParkVoxDescriptionPopupLayer.h"
#include "app/park/vox/ParkVoxMapPopupLayer.h"
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "engine/core/Time.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "street/streetdropitem.client.h"
#include "support/SoundCheck.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

using Park::ParkScene;
using Park::ParkVoxRoomHandler;

constexpr const char* Forecourt = "PARK_003";
constexpr const char* CastleGate = "3005-1-001-P";

/// The members' club as its members and the others meet it: the castle's gate, its entry, its rooms and map, and
/// another member met inside.
class ParkVoxJourney : public ParkGameJourney {
protected:
    /// Straight into an area from the island, as a link leads there, until the pair stands in it.
    Ref<ParkScene> EnterArea(const std::string& areaId)
    {
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=" + areaId);
        const Ref<ParkScene> park = WaitForRoom("the pair in the area");
        Advance(1);
        return park;
    }

    /// Waits for the club's room of that area to have loaded after a move, and gives its handler.
    ParkVoxRoomHandler& ClubRoom(const std::string& areaId)
    {
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil(
            [&] {
                const auto* room = dynamic_cast<ParkVoxRoomHandler*>(park->Handler().Get());
                return !SceneLoads() && room && room->CurrentRoomData().AreaId == areaId &&
                       room->Players().IsSelfReady();
            },
            "the club's room", 30);
        return dynamic_cast<ParkVoxRoomHandler&>(*park->Handler());
    }

    /// The forecourt of the castle, where the hotel introduces itself the first time.
    Ref<ParkScene> EnterTheForecourt()
    {
        const Ref<ParkScene> forecourt = EnterArea(Forecourt);
        WaitForText("V.O.X.クラブ会員さまのホテルがオープンしました！");
        Tap("applyButton");
        Advance(0.5);
        return forecourt;
    }

    /// A member in the garden, past the word on what grows there that its first visit shows.
    ParkVoxRoomHandler& EnterTheGarden()
    {
        sandbox.OpenClubMembers(true);
        EnterArea("VOX_002");
        ParkVoxRoomHandler& garden = ClubRoom("VOX_002");
        WaitFor<Park::ParkVoxGardenPopupLayer>();
        Advance(0.5);
        TapText("OK");
        WaitForGone("ParkVoxGardenPopupLayer");
        return garden;
    }

    std::string VisitedIds()
    {
        return WaitFor<ParkScene>()->Handler()->GetLocalData().GetValue<std::string>(LocalSaveKey::ParkVoxVisitedIds,
                                                                                     "");
    }
};

TEST_F(ParkVoxJourney, AMemberGoesThroughTheCastleGateAndMeetsAnotherMemberInTheHall)
{
    sandbox.OpenClubMembers(true);
    // Kumo, a member, waits in the castle's hall.
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    kumo.EnterArea("VOX_001");
    kumo.Join();

    const Ref<ParkScene> forecourt = EnterTheForecourt();
    EXPECT_TRUE(dynamic_cast<Park::ParkStreetHandler*>(forecourt->Handler().Get())) << "the forecourt is no club room";
    Screenshot("forecourt");
    TapObject(*forecourt->Handler(), CastleGate);

    ParkVoxRoomHandler& hall = ClubRoom("VOX_001");
    // From outside the club, the first time: the castle, its movie and the hall's name, then what the hall is.
    EXPECT_TRUE(hall.LastEntryPlan().showEntry);
    EXPECT_TRUE(hall.LastEntryPlan().showMovie);
    EXPECT_TRUE(hall.LastEntryPlan().showAreaName);
    EXPECT_TRUE(hall.LastEntryPlan().showDescription);
    Advance(2.5);
    Screenshot("castle-movie");
    RunUntil([&] { return hall.EntryAnimationFinished(); }, "the entry played", 30);
    WaitForText("V.O.X.キャッスルへようこそ！ここはクラブ会員さまだけが入れるお城です。");
    Screenshot("hall-description");
    Tap("okButton");
    EXPECT_EQ(VisitedIds(), ",VOX_001");
    EXPECT_EQ(TextOf("roomName"), "1F キャッスルホール");
    EXPECT_EQ(TextOf("roomSubName"), "〜ようこそV.O.X.へ〜");

    // The other member is there, and what Kumo says shows over Kumo.
    StandInTheGate(kumo, hall);
    kumo.Say("ようこそ、キャッスルへ！");
    WaitForText("ようこそ、キャッスルへ！");
    Screenshot("hall-with-kumo");
}

TEST_F(ParkVoxJourney, AMoviePictureThatDoesNotComeLetsTheHallOpenAtOnceWithoutTheMovie)
{
    sandbox.OpenClubMembers(true);
    // The day's or the night's first picture, whichever the device's clock asks for.
    for (const char* picture : {"/images/club-castle-day-1.png", "/images/club-castle-night-1.png"})
        sandbox.Inject(picture, Sandbox::Fault::HttpStatus(404));
    const Ref<ParkScene> forecourt = EnterTheForecourt();
    TapObject(*forecourt->Handler(), CastleGate);
    const std::int64_t tapped = sandbox.Now();
    ParkVoxRoomHandler& hall = ClubRoom("VOX_001");
    EXPECT_LT(sandbox.Now() - tapped, static_cast<std::int64_t>(ParkVoxRoomHandler::MovieImageWaitSeconds * 1000))
        << "the hall waited out the picture that had failed";
    EXPECT_TRUE(hall.LastEntryPlan().showMovie) << "a first visit asks for the movie";
    RunUntil([&] { return hall.EntryAnimationFinished(); }, "the entry played", 30);
    WaitForText("V.O.X.キャッスルへようこそ！ここはクラブ会員さまだけが入れるお城です。");
}

TEST_F(ParkVoxJourney, TheMapMarksWhereThePlayerIsAndAsksBeforeAMove)
{
    sandbox.OpenClubMembers(true);
    const Ref<ParkScene> forecourt = EnterTheForecourt();
    TapObject(*forecourt->Handler(), CastleGate);
    ParkVoxRoomHandler& hall = ClubRoom("VOX_001");
    RunUntil([&] { return hall.EntryAnimationFinished(); }, "the entry played", 30);
    Tap("okButton");
    Advance(0.5);

    Tap("mapButton");
    const auto map = WaitFor<Park::ParkVoxMapPopupLayer>();
    Advance(0.5);
    EXPECT_TRUE(map->ShowsVox());
    for (const Ref<Park::ParkVoxMapItem>& item : map->MapItems()) {
        SCOPED_TRACE(item->RoomId());
        EXPECT_EQ(item->HasMarker(), item->RoomId() == "101") << "the player stands in the hall";
        EXPECT_EQ(item->IsCovered(), item->RoomId() != "101") << "only the hall has been visited";
    }
    EXPECT_FALSE(map->HotelMapItem()->HasMarker());
    Screenshot("map");

    TapText("ひみつの庭");
    WaitForText("移動する");
    EXPECT_TRUE(ShowsText("この場所に移動しますか？"));
    Screenshot("move-question");
    TapText("移動する");
    ParkVoxRoomHandler& garden = ClubRoom("VOX_002");
    // Moved inside the club by its map: no castle, the garden's name and, the first time, its foods.
    EXPECT_FALSE(garden.LastEntryPlan().showEntry);
    EXPECT_TRUE(garden.LastEntryPlan().showAreaName);
    WaitFor<Park::ParkVoxGardenPopupLayer>();
    Advance(1);
    Screenshot("garden-foods");
    EXPECT_EQ(VisitedIds(), ",VOX_001,VOX_002");
}

// The garden's crop is picked where it grows: it lifts off the ground and goes into the belongings with a word of what
// was gathered, and it grows there no more for the player.
TEST_F(ParkVoxJourney, AGardenCropIsPickedIntoTheBelongingsWithAWordOfWhatWasGathered)
{
    ParkVoxRoomHandler& garden = EnterTheGarden();
    const int held = ServerStock("8000-1-002-FO");
    StandStill(garden);
    Advance(1);
    Screenshot("crop");

    TapObject(garden, "3003-1-016-P");
    WaitForText("採取しました");
    EXPECT_TRUE(ShowsText("いちご×2を"));
    EXPECT_EQ(ServerStock("8000-1-002-FO"), held + 2);
    Screenshot("gathered");
    RunUntil(
        [&] {
            return std::ranges::none_of(garden.GetIslandObjects(), [](const Ref<PotObject>& object) {
                return object && object->ItemId() == "3003-1-016-P" && object->GetNode().Child(0);
            });
        },
        "the crop lifted off");
}

// The crop's word is the only one of what was gathered: picked while another call holds the connecting mark, it is
// told once the mark goes down, where before it was lost.
TEST_F(ParkVoxJourney, ACropPickedWhileACallHoldsTheConnectingMarkIsToldOnceTheMarkGoesDown)
{
    ParkVoxRoomHandler& garden = EnterTheGarden();
    const int held = ServerStock("8000-1-002-FO");
    sandbox.Inject(::street::StreetDropItem::PickUpStreetDropItem, Sandbox::Fault::Hold());
    TapObject(garden, "3003-1-016-P");
    RunUntil([&] { return sandbox.CallCount(::street::StreetDropItem::PickUpStreetDropItem) == 1; }, "the pick");
    Hold connecting = Await(garden.LayerHandler().HoldLoading());
    sandbox.Release();
    const auto kept = [&] { return garden.GetUserModel().Own().HavingCount("8000-1-002-FO") == held + 2; };
    EXPECT_EQ(ToastsTellingUntil("採取しました", kept, "the crop kept"), 0);
    connecting.Release();
    const auto settled = [&, until = Time::Now() + 5] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("採取しました", settled, "the toasts after the mark"), 1);
    EXPECT_EQ(ServerStock("8000-1-002-FO"), held + 2);
}

// The tuft of the garden holds strawberries and, deeper in, an apple: each shown in its own popup, both kept.
TEST_F(ParkVoxJourney, TheGardensTuftGivesItsStrawberriesAndTheAppleDeeperIn)
{
    ParkVoxRoomHandler& garden = EnterTheGarden();
    const int strawberries = ServerStock("8000-1-002-FO");
    const int apples = ServerStock("8000-1-001-FO");

    TapObject(garden, "3003-1-009-P");
    WaitForText("くさむらにいちごがみのっていました。");
    Screenshot("tuft-strawberries");
    Advance(0.5); // The popup slides in before it takes a tap.
    Tap("receiveButton");
    WaitForText("おくのほうにりんごがかくれていました。");
    Advance(0.5);
    Tap("receiveButton");
    RunUntil([&] { return ServerStock("8000-1-001-FO") == apples + 1; }, "the apple kept");
    EXPECT_EQ(ServerStock("8000-1-002-FO"), strawberries + 2);
}

TEST_F(ParkVoxJourney, AMoveChosenOnTheMapOnceTheMembershipHasEndedSaysSoAndLeadsOutToTheForecourt)
{
    sandbox.OpenClubMembers(true);
    EnterArea("VOX_001");
    ParkVoxRoomHandler& hall = ClubRoom("VOX_001");
    RunUntil([&] { return hall.EntryAnimationFinished(); }, "the entry played", 30);
    WaitForText("V.O.X.キャッスルへようこそ！ここはクラブ会員さまだけが入れるお城です。");
    Tap("okButton");
    Advance(0.5);

    // The membership ends while the player stands in the hall, as the game's own clock of it tells.
    sandbox.EditPlayer(
        [&](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(sandbox.Now() - 1); });
    hall.GetUserModel().Operator().UpdateVoxMemberInfo(nullptr);
    Tap("mapButton");
    WaitFor<Park::ParkVoxMapPopupLayer>();
    Advance(0.5);
    TapText("ひみつの庭");
    WaitForText("V.O.X.クラブ会員の期間が終了しました");
    EXPECT_FALSE(ShowsText("この場所に移動しますか？")) << "no move is offered";
    Screenshot("membership-ended");
    Tap("okButton");
    const Ref<ParkScene> park = WaitFor<ParkScene>();
    RunUntil([&] { return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == Forecourt; },
             "the castle's forecourt", 30);
}

TEST_F(ParkVoxJourney, TheHotelLobbyOpensItsDoorWithoutTheCastlesEntryAndItsMapOnTheHotel)
{
    sandbox.OpenClubMembers(true);
    SoundCheck sound(*this);
    sound.Listen("into-the-lobby", [&] {
        EnterArea("VOX_006");
        RunUntil([] { return SoundCheck::HasBegun("se_hotel_door"); }, "the hotel's door");
    });
    ParkVoxRoomHandler& lobby = ClubRoom("VOX_006");
    EXPECT_FALSE(lobby.LastEntryPlan().showEntry) << "the hotel is entered without the castle's entry";
    RunUntil([&] { return lobby.EntryAnimationFinished(); }, "the entry played", 30);
    EXPECT_FALSE(IsShown("okButton")) << "the lobby has no description of its own";
    Tap("mapButton");
    const auto map = WaitFor<Park::ParkVoxMapPopupLayer>();
    Advance(0.5);
    EXPECT_FALSE(map->ShowsVox()) << "the lobby's map opens on the hotel";
    Screenshot("lobby-map");
}

// Kumo, a member beside the player in the castle's hall, blocks the player: the server seats the player in another room
// of the hall, where the game follows it as after any break, without the castle's entry played again and without Kumo.
TEST_F(ParkVoxJourney, AMemberBlockedInTheHallIsLedIntoAnotherRoomOfTheHallWithoutTheBlocker)
{
    sandbox.OpenClubMembers(true);
    EnterArea("VOX_001");
    ParkVoxRoomHandler& hall = ClubRoom("VOX_001");
    const Ref<Park::ParkHandlerBase> lost = WaitFor<ParkScene>()->Handler();
    RunUntil([&] { return hall.EntryAnimationFinished(); }, "the entry played", 30);
    if (IsShown("okButton"))
        Tap("okButton");
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    kumo.EnterArea("VOX_001");
    kumo.Join();
    ASSERT_EQ(kumo.RoomId(), hall.RoomId());
    StandInTheGate(kumo, hall);
    EXPECT_EQ(BlockedBy(kumo), "/exit") << "Kumo's room hears the player go";

    WaitForNextRoom(lost, "the pair in another room");
    ParkVoxRoomHandler& other = ClubRoom("VOX_001");
    EXPECT_NE(other.RoomId(), kumo.RoomId());
    EXPECT_FALSE(other.LastEntryPlan().showEntry) << "no castle's entry within the hall";
    EXPECT_FALSE(other.LastEntryPlan().showMovie);
    EXPECT_FALSE(other.Players().Get(kumo.Player().Mycode()));
    EXPECT_EQ(SeatedOnTheServer(), other.RoomId());
    EXPECT_FALSE(ShowsText("通信エラー"));
    Advance(1);
    Screenshot("blocked-elsewhere");
}

TEST_F(ParkVoxJourney, APlayerWhoIsNoMemberIsToldHowToJoinAndStaysOutside)
{
    const Ref<ParkScene> forecourt = EnterTheForecourt();
    TapObject(*forecourt->Handler(), CastleGate);
    WaitForText("会員申し込み");
    Screenshot("members-only");
    TapText("会員申し込み");
    // The application leads to the club's plans, over the forecourt.
    WaitFor("VoxShopLayer/closeButton");
    Advance(2);
    EXPECT_EQ(WaitFor<ParkScene>(), forecourt) << "still in the forecourt";
    EXPECT_EQ(forecourt->Handler()->CurrentRoomData().AreaId, Forecourt);
}

} // namespace
} // namespace Verant::Pomlet
