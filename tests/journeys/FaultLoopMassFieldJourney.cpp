#include "support/game/FaultLoopPark.h"

#include "app/model/IUserModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "app/park/massfield/ParkMassFieldHomOperator.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "engine/core/Strings.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet {

namespace {

using Park::MassFieldParkPlayer;
using Park::ParkHandlerBase;
using Park::ParkMassFieldHandler;
using Park::ParkScene;

constexpr const char* MassField = "AREA_001_M";
/// The area below the field, by the pond.
constexpr const char* Pond = "AREA_001_03";

/// The wide meadow, reached on foot: from the island into the park's gate, along the street to the pond and up the
/// path to the field, where the own avatar stands in the panels' slot that the server gives, Mimi comes in and shows
/// in hers, and the player's line is said.
class FaultLoopMassFieldJourney : public FaultLoopPark {
protected:
    static constexpr const char* OwnLine = "ひろいね";

    void Begin() override { SignUpBesideMimi(); }

    void ResetRun() override
    {
        mimiSlot = -1;
        fieldRoom.clear();
    }

    /// The field's room, and the slot that the server gives the player there: none while it seats the player elsewhere.
    std::pair<std::string, int> ServerSlot()
    {
        std::pair<std::string, int> slot{"", -1};
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Park::ParkRoom* room = Sandbox::Park::RoomOf(context, mid);
            const Sandbox::Park::ParkSeat* seat = room ? room->SeatOf(mid) : nullptr;
            if (room && seat && room->areaId == MassField && seat->stream != 0)
                slot = {room->id, seat->massFieldIndex};
        });
        if (!slot.first.empty())
            fieldRoom = slot.first;
        return slot;
    }

    /// How often the log of the field's room keeps the player's line.
    int OwnLines()
    {
        ServerSlot();
        if (fieldRoom.empty())
            return 0;
        int lines = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& comment : Sandbox::ChatRoomLog(context, fieldRoom).Comments())
                lines += comment.user_info().mycode() == mycode && comment.message() == OwnLine;
        });
        return lines;
    }

    /// The game's room, once the player stands in it and it hears the room.
    static Ref<ParkHandlerBase> Room()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        const Ref<ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room && !SceneLoads() && room->Players().IsSelfReady() && room->GetChatRoomHandler()->IsJoined()
                   ? room
                   : nullptr;
    }

    static Ref<ParkMassFieldHandler> Field()
    {
        const Ref<ParkHandlerBase> room = Room();
        return room ? room.As<ParkMassFieldHandler>() : nullptr;
    }

    static bool Pictured(const Park::ParkMassFieldThumbnail& slot)
    {
        return slot.HomImage()->HasPicture() && slot.HomImage()->Figure().IsActiveInHierarchy();
    }

    /// Whether the field shows that code's avatar in that slot of its panels.
    static bool ShowsIn(const ParkMassFieldHandler& field, int slot, const std::string& code)
    {
        const auto& slots = field.Panels()->UserThumbnails();
        return slot >= 0 && slot < static_cast<int>(slots.size()) && slots[slot]->MyCode() == code &&
               Pictured(*slots[slot]);
    }

    bool InPlace()
    {
        const Ref<ParkMassFieldHandler> field = Field();
        const auto [roomId, slot] = ServerSlot();
        if (!field || field->RoomId() != roomId)
            return false;
        const Ref<MassFieldParkPlayer> self = field->Players().Self().As<MassFieldParkPlayer>();
        return self && self->PlayerIndex() == slot && ShowsIn(*field, slot, mycode);
    }

    bool MimiShown()
    {
        const Ref<ParkMassFieldHandler> field = Field();
        return field && mimiSlot >= 0 && ShowsIn(*field, mimiSlot, mimi->Player().Mycode());
    }

    bool AtTheGoal() override { return InPlace() && MimiShown() && OwnLines() > 0; }

    int SampleShares() const override { return 6; }

    const char* NextGoal() const override { return "the own slot in the field, Mimi's and the line"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        // The streams' calls are the gate's way's key calls.
        return {"/ChangeChatRoom"};
    }

    void StepOn() override
    {
        const Ref<ParkHandlerBase> room = Room();
        if (!room) {
            if (Scenes::FindAll<ParkScene>().empty() && IsShown("reloadButton") && !IsLoading())
                IntoThePark([] { return static_cast<bool>(Room()); });
            else
                Wander();
            return;
        }
        if (room->CurrentRoomData().AreaId != MassField) {
            OnTheWay(*room);
            return;
        }
        // Mimi comes into the field once the player stands there. Until the field shows her she answers whoever comes
        // in with her slot, as her game does: the player's game too, back in the field after a break, which has not
        // heard her say it.
        if (mimiSlot < 0 && !ServerSlot().first.empty()) {
            AsAnother([&] {
                mimiSlot = mimi->EnterArea(MassField);
                mimi->Join();
                mimi->StandAt({mimiSlot, 0, 0}, {30, 30, 0});
            });
        } else if (mimiSlot >= 0 && !MimiShown()) {
            AsAnother([&] { mimi->AnswerNewcomers(); });
        }
        if (OwnLines() == 0)
            Say();
        else
            Advance(0.5);
    }

    /// Along the street to the pond and up: the way back from a side street where a failure left the pair.
    void OnTheWay(ParkHandlerBase& room)
    {
        const std::string area = room.CurrentRoomData().AreaId;
        const char* button = area == Pond                                   ? "moveUpButton"
                             : area == "AREA_001_04"                        ? "moveDownButton"
                             : area == "AREA_001_S" || area == "AREA_001_P" ? "moveUpButton"
                                                                            : "moveNextButton";
        const Ref<ParkHandlerBase> left = room;
        if (TapWhenStill(button) && !StepUntil(
                                        [&] {
                                            const Ref<ParkHandlerBase> now = Room();
                                            return (now && now != left) || PopupShown();
                                        },
                                        20))
            lastTrouble = Format("{0} was tapped in {1}, but no next room came", button, area);
    }

    void Say()
    {
        SayALine("openChatButton", OwnLine, [&] { return OwnLines() > 0; });
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        EXPECT_EQ(OwnLines(), 1) << run << ": the player's line, once in the field's log";
    }

    int mimiSlot = -1;
    /// The field's room, once the server seated the player there.
    std::string fieldRoom;
};

TEST_P(FaultLoopMassFieldJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopMassFieldJourney, ::testing::Range(0, 6));

} // namespace

} // namespace Verant::Pomlet
