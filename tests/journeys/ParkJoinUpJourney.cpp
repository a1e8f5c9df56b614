#include "support/game/ParkGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/social/ParkJoinUpFriendLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/scene/Scenes.h"
#include "friend/join.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "support/game/ParkRoomGuest.h"
#include "support/game/SecondPlayer.h"
#include "user/user_setting.client.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <memory>
#include <vector>

namespace Verant::Pomlet {
namespace {

using Park::ParkJoinUpFriendLayer;
using Park::ParkScene;

constexpr const char* MimiCode = "MIMI0001";

/// Following a friend who is in the park, from the join trick's list of them.
class ParkJoinUpJourney : public ParkGameJourney {
protected:
    Ref<ParkScene> EnterThePark()
    {
        const Ref<ParkScene> park = ParkGameJourney::EnterThePark();
        Advance(1);
        return park;
    }

    /// Casts the join trick from the footer's spells and waits for the list of friends.
    Ref<ParkJoinUpFriendLayer> OpenTheJoinList()
    {
        Tap("spellSwitch");
        Advance(0.5);
        TapText("/join");
        return WaitFor<ParkJoinUpFriendLayer>();
    }

    /// Sits the guest down in another area, as a player who walks on.
    static void MoveGuest(ParkRoomGuest& guest, const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        guest.Player().Send(::roadmap::RoadMapClient(guest.Player().Invoker()).DirectJoinChatRoom(request));
    }
};

TEST_F(ParkJoinUpJourney, TheJoinTrickListsAFriendInTheParkAndJoiningLandsInTheFriendsOwnRoom)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string square = mimi.WalkOn();

    OpenTheJoinList();
    WaitForText("ミミ");
    EXPECT_TRUE(ShowsText("ひだまりひろば")) << "the room she is in";
    Screenshot("join-list");
    const auto asked = sandbox.Requests(::friend_::Join::GetJoinList);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().inclusion_list_size(), 1) << "no filter sends one FFT_NONE";
    EXPECT_EQ(asked.back().order(), ::friend_enum::FRIENDPOINT_DESC) << "the order a device starts with";

    Tap("joinUpButton");
    Ref<ParkScene> joined;
    RunUntil(
        [&] {
            for (const Ref<ParkScene>& scene : Scenes::FindAll<ParkScene>())
                if (scene->Handler() && scene->Handler()->CurrentRoomData().ChatRoomId == square &&
                    scene->Handler()->Players().IsSelfReady())
                    joined = scene;
            return static_cast<bool>(joined);
        },
        "the pair in mimi's room");
    const auto joins = sandbox.Requests(::roadmap::RoadMap::DirectJoinChatRoom);
    ASSERT_FALSE(joins.empty());
    EXPECT_EQ(joins.back().fr_myc(), MimiCode);
    EXPECT_EQ(joined->Handler()->CurrentRoomData().AreaId, "AREA_001_01");
    Screenshot("joined");
}

// A friend of the open list who comes into the player's own room can no longer be joined there, once she shows.
TEST_F(ParkJoinUpJourney, AFriendWhoComesIntoTheRoomWhileTheListIsOpenCanNoLongerBeJoined)
{
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_02");
    const Ref<ParkScene> park = WaitForRoom("the pair in the lane");
    Advance(1);
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.WalkOn();
    OpenTheJoinList();
    WaitForText("ミミ");
    RunUntil([&] { return Find<Q7Button>("joinUpButton")->IsInteractable(); }, "mimi to be joined in the square");

    mimi.EnterArea("AREA_001_02");
    mimi.Join();
    mimi.StandAt({30, 26, 0}, {34, 27, 0});
    RunUntil([&] { return park->Handler()->Players().IsAppeared(MimiCode); }, "mimi in the lane");
    RunUntil([&] { return !Find<Q7Button>("joinUpButton")->IsInteractable(); }, "mimi's row no longer joinable");
    Screenshot("mimi-here");
}

TEST_F(ParkJoinUpJourney, AFriendWhoHasJustLeftIsNotJoinedAndThePlayerStaysWhereTheyWere)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string gateRoom = park->Handler()->RoomId();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.WalkOn();
    const Weak<ParkJoinUpFriendLayer> list = OpenTheJoinList();
    WaitForText("ミミ");

    // She walks on while the list still shows her in the square.
    MoveGuest(mimi, "AREA_001_02");
    Tap("joinUpButton");
    WaitForText("フレンドはもうそこにいません");
    Screenshot("friend-gone");
    EXPECT_TRUE(list.Lock()) << "the list stays open";
    EXPECT_EQ(park->Handler()->RoomId(), gateRoom);
}

TEST_F(ParkJoinUpJourney, AFriendWhoseRoomIsFullIsNotJoinedAndThePlayerStaysWhereTheyWere)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string gateRoom = park->Handler()->RoomId();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string square = mimi.WalkOn();
    const Weak<ParkJoinUpFriendLayer> list = OpenTheJoinList();
    WaitForText("ミミ");

    // Newcomers take every seat left beside her while the list still shows her.
    std::vector<std::unique_ptr<SecondPlayer>> crowd;
    while (crowd.size() + 1 < Sandbox::Park::SeatsPerRoom) {
        SecondPlayer& newcomer =
            *crowd.emplace_back(std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount));
        ::roadmap::ChangeChatRoomReq into;
        into.set_ar_id("AREA_001_01");
        ASSERT_EQ(newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).DirectJoinChatRoom(into))->cr_id(),
                  square);
    }
    Tap("joinUpButton");
    WaitForText("フレンドのいるへやがいっぱいです");
    EXPECT_TRUE(list.Lock()) << "the list stays open";
    EXPECT_EQ(park->Handler()->RoomId(), gateRoom);
    Advance(3);
    EXPECT_EQ(park->Handler()->RoomId(), gateRoom) << "the player is not moved later either";
    EXPECT_TRUE(park->Handler()->Players().IsSelfReady());
}

// A player who is no member of the club cannot follow a friend into it: a notice says why, and no join is asked for.
TEST_F(ParkJoinUpJourney, AFriendInsideTheClubIsNotJoinedByAPlayerWhoIsNoMember)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string gateRoom = park->Handler()->RoomId();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::int64_t aYear = 365LL * 24 * 60 * 60 * 1000;
    mimi.Player().Edit(
        [&](Sandbox::Player self) { self.State<stored::Profile>().set_club_expires_at(sandbox.Now() + aYear); });
    mimi.EnterArea("VOX_001");
    OpenTheJoinList();
    WaitForText("ミミ");
    const int joins = sandbox.CallCount(::roadmap::RoadMap::DirectJoinChatRoom);
    Tap("joinUpButton");
    WaitForText("/join先のフレンドがV.O.X.内にいるため/joinできません");
    Screenshot("club");
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::DirectJoinChatRoom), joins);
    EXPECT_EQ(park->Handler()->RoomId(), gateRoom);
}

TEST_F(ParkJoinUpJourney, TheSwitchHidesThePlayersPlaceAndAFailedWritePutsItBack)
{
    EnterThePark();
    OpenTheJoinList();
    Tap("toggle");
    RunUntil([&] { return sandbox.CallCount(::user::UserSetting::SetUserSettingsBool) == 1; }, "the write");
    const auto written = sandbox.Requests(::user::UserSetting::SetUserSettingsBool).back();
    ASSERT_EQ(written.settings_size(), 1);
    EXPECT_EQ(written.settings(0).key(), ::user_setting_enum::FRIEND_JOIN_HIDDEN);
    EXPECT_TRUE(written.settings(0).value()) << "switched off, the place is hidden";
    // The player waits for the write's answer: a tap goes nowhere while the connecting mark shows.
    WaitForRest();

    // A write that the server refuses leaves the switch as the server keeps it. The player looks at the switch a
    // moment before tapping it again.
    Advance(1);
    sandbox.Inject(::user::UserSetting::SetUserSettingsBool, Sandbox::Fault::Refuse("Busy", "混みあっています"));
    Tap("toggle");
    WaitForText("混みあっています");
    Tap("okButton");
    RunUntil([&] { return !Find<ToggleSwitch>("toggle")->IsOn(); }, "the switch back off");
}

} // namespace
} // namespace Verant::Pomlet
