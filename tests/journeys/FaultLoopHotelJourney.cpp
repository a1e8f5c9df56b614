#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/FaultLoop.h"
#include "support/game/ParkGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"
#include "app/park/hotel/ParkVoxHotelSelectPopupLayer.h"
#include "app/park/hotel/room/ParkVoxHotelRoomHandler.h"
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/state/hotel.pb.h"
#include "sandbox/state/player.pb.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;
using Park::ParkVoxHotelRoomHandler;
using Park::ParkVoxRoomHandler;

constexpr const char* Lobby = "VOX_006";
constexpr const char* FrontDesk = "3005-1-004-P";
constexpr const char* Sleeper = "sleeper-1";

/// The club's hotel: a member follows the link into its lobby, checks in the pomlet asleep in storage at the front
/// desk, which costs the stay's fee once, and looks in on it in the guest room.
class FaultLoopHotelJourney : public FaultLoop {
protected:
    static constexpr std::int64_t FeeDd = 100;

    void Begin() override
    {
        sandbox.OpenClubMembers(true);
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& creatures = player.State<stored::Creatures>();
            ::pomlet::PomletInfo sleeper = creatures.pomlets(1);
            sleeper.set_member_status(::pomlet_enum::IN_STORAGE);
            sleeper.clear_wearing_items();
            sleeper.set_pomlet_uid(Sleeper);
            sleeper.set_name("しずく");
            *creatures.add_pomlets() = sleeper;
        });
        // The game reads its creatures afresh.
        RestartGame();
        Tap("startButton");
        WaitForHome();
    }

    void ResetRun() override { start = Dd(); }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd() + sandbox.State<stored::Wallet>().paid_dd(); }

    bool CheckedIn()
    {
        const auto stay = sandbox.State<stored::HotelStay>();
        return std::ranges::count(stay.pomlet_uids(), Sleeper) > 0;
    }

    /// The game's room, once the player stands in it.
    static Ref<ParkHandlerBase> Room()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        const Ref<ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room && !SceneLoads() && room->Players().IsSelfReady() ? room : nullptr;
    }

    /// The guest room, as the park's scene holds it, loading or not.
    static Ref<ParkVoxHotelRoomHandler> AnyGuestRoom()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        const Ref<ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room ? room.As<ParkVoxHotelRoomHandler>() : nullptr;
    }

    /// The guest room once its load is over and its guests walk in it.
    static Ref<ParkVoxHotelRoomHandler> GuestRoom()
    {
        const Ref<ParkVoxHotelRoomHandler> guestRoom = AnyGuestRoom();
        return guestRoom && !SceneLoads() && guestRoom->LoadingCompleted() && !guestRoom->HotelPomlets().empty()
                   ? guestRoom
                   : nullptr;
    }

    bool AtTheGoal() override
    {
        const Ref<ParkVoxHotelRoomHandler> room = GuestRoom();
        return CheckedIn() && room && !ShowsOwnDialog();
    }

    int SampleShares() const override { return 3; }

    const char* NextGoal() const override { return "the pomlet checked in and seen in its guest room"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/CheckInAndUpdateRoom", "/DirectJoinChatRoom"}; }

    bool ShowsOwnDialog() override
    {
        // The hotel's questions are popups as a failure's are, and a failure's may stand over the hotel's own screens.
        if (Open<PopupLayer>())
            return ShowsText("様子をのぞきますか") || ShowsText("選び直す");
        return Open<Park::ParkVoxHotelPopupLayer>() || Open<Park::ParkVoxHotelSelectPopupLayer>() ||
               Open<Park::ParkVoxHotelPomletSelectPopupLayer>();
    }

    void StepOn() override
    {
        if (Open<PopupLayer>() && ShowsOwnDialog()) {
            // Yes to the choice, and to a look in on the guest room once the stay is the server's.
            if (TapWhenStill("yesButton", Popups::Wait))
                StepUntil([&] { return !Open<PopupLayer>() || PopupShown(); }, 10);
        } else if (const auto pomlets = Open<Park::ParkVoxHotelPomletSelectPopupLayer>()) {
            if (pomlets->ApplyShown())
                TapButtonOf(pomlets->GetNode());
            else if (!TapTextWhenStill("しずく"))
                Advance(0.5);
        } else if (const auto rooms = Open<Park::ParkVoxHotelSelectPopupLayer>()) {
            TapButtonOf(rooms->GetNode());
        } else if (const auto popup = Open<Park::ParkVoxHotelPopupLayer>()) {
            AnswerHotelPopup();
        } else if (AnyGuestRoom()) {
            // The guest room, loading or shown, is waited for.
            Advance(0.5);
        } else if (const Ref<ParkHandlerBase> room = Room()) {
            InTheHotel(*room);
        } else if (Scenes::FindAll<ParkScene>().empty() && IsShown("reloadButton") && !IsLoading()) {
            // The link of the hotel's banner.
            WaitFor<PotMainOperationScene>()->OnScheme(std::string("park/gateid=GATE_001,areaid=") + Lobby);
            StepUntil([&] { return Room() || PopupShown(); }, 15);
        } else {
            Wander();
        }
    }

    /// Taps a list's apply button and waits for what it leads to: the list gone, or a popup in front of it, the
    /// hotel's question (the creatures' list stays open under it) or a failure's.
    void TapButtonOf(Node& layer)
    {
        const Ref<Node> apply = layer.FindDescendant("applyButton");
        if (apply && TapWhenStill(*apply))
            StepUntil([&] { return !apply->IsActiveInHierarchy() || Open<PopupLayer>() || PopupShown(); }, 5);
    }

    /// The terms, the contract with its check-in or the stay with its way to the room, the word that the pomlet is
    /// taken in, or another of the hotel's.
    void AnswerHotelPopup()
    {
        if (ShowsText("同意する")) {
            TapTextWhenStill("同意する");
        } else if (TouchPointOf("roomInButton")) {
            // The stay as the server has it, which leads into the guest room.
            TapWhenStill("roomInButton", Popups::Wait);
        } else if (!CheckedIn() && TouchPointOf("checkInButton")) {
            if (TapWhenStill("checkInButton", Popups::Wait) &&
                !StepUntil([&] { return CheckedIn() || PopupShown(); }, 15))
                lastTrouble = "the check-in was tapped, but the server never took the pomlet in";
        } else if (TouchPointOf("applyButton")) {
            TapWhenStill("applyButton", Popups::Wait);
        } else if (TouchPointOf("okButton")) {
            TapWhenStill("okButton", Popups::Wait);
        } else if (TouchPointOf("closeButton")) {
            TapWhenStill("closeButton", Popups::Wait);
        } else {
            Advance(0.5);
        }
    }

    /// In the lobby, at the front desk; from another room of the park, by the link to the lobby again.
    void InTheHotel(ParkHandlerBase& room)
    {
        const auto lobby =
            room.CurrentRoomData().AreaId == Lobby ? Ref<ParkHandlerBase>(room).As<ParkVoxRoomHandler>() : nullptr;
        if (!lobby) {
            Wander();
            return;
        }
        if (!lobby->EntryAnimationFinished()) {
            Advance(0.5);
            return;
        }
        TapTheFrontDesk(*lobby);
    }

    void TapTheFrontDesk(ParkVoxRoomHandler& lobby)
    {
        const std::optional<Vec2> desk = ObjectPoint(lobby, FrontDesk);
        if (!desk || !ReachesTheRoom(*desk)) {
            lastTrouble = "the front desk shows nowhere clear";
            Advance(0.5);
            return;
        }
        TapAt(*desk);
        if (!StepUntil([&] { return ShowsOwnDialog() || PopupShown(); }, 10))
            lastTrouble = "the front desk was tapped, but it said nothing";
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        const auto stay = sandbox.State<stored::HotelStay>();
        EXPECT_EQ(std::ranges::count(stay.pomlet_uids(), Sleeper), 1) << run;
        EXPECT_EQ(Dd(), start - FeeDd) << run << ": the stay's fee once";
    }

    std::int64_t start = 0;
};

TEST_P(FaultLoopHotelJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopHotelJourney, ::testing::Range(0, 3));

} // namespace

} // namespace Verant::Pomlet
