#include "support/game/FaultLoopPark.h"

#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/model/IUserModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "engine/device/Input.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "support/Steps.h"
#include "support/UiSearch.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"
#include "engine/render/Camera.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The park's gate with Mimi in it: the player walks in from the island and takes a seat, says a line that Mimi's
/// client hears, is shown the line that she says, walks the pair over the ground, leaves droppings, which cost the
/// player and which Mimi picks up and is paid for, and plants a words bomb on her. Her client hears the line and each
/// trick once.
class FaultLoopParkJourney : public FaultLoopPark {
protected:
    static constexpr const char* OwnLine = "こんにちは";
    static constexpr const char* HerLine = "やっほー";
    static constexpr const char* Droppings = "9100-0-002-CU";
    static constexpr std::int64_t DroppingsDd = 50;
    static constexpr const char* BombWord = "りんご";

    void Begin() override { SignUpBesideMimi(); }

    void ResetRun() override
    {
        heard = false;
        saidAt = 0;
        pickedUp.clear();
        mimiHeard.clear();
        bombPlanted = false;
        movesBefore = Moves();
        start = Dd();
    }

    /// The dd of the player, of Mimi and of the droppings lying in the room, which a pick-up pays out.
    struct Holdings {
        std::int64_t own = 0;
        std::int64_t hers = 0;
        std::int64_t lying = 0;
    };

    Holdings Dd()
    {
        Holdings holdings;
        const auto dd = [](const stored::Wallet& wallet) { return wallet.free_dd() + wallet.paid_dd(); };
        holdings.own = dd(sandbox.State<stored::Wallet>());
        holdings.hers = dd(mimi->Player().State<stored::Wallet>());
        holdings.lying = static_cast<std::int64_t>(Piles().size()) * DroppingsDd;
        return holdings;
    }

    /// The ids of the piles of droppings that lie in Mimi's room, as the server keeps them.
    std::vector<std::string> Piles()
    {
        std::vector<std::string> ids;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& entry : Sandbox::Park::Rooms(context).rooms[mimi->RoomId()].state)
                if (entry.has_object_entry() && entry.object_entry().item_id() == Droppings)
                    ids.push_back(entry.entry_id());
        });
        return ids;
    }

    /// How often the room's log keeps the player's line.
    int OwnLines()
    {
        int lines = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& comment : Sandbox::ChatRoomLog(context, mimi->RoomId()).Comments())
                lines += comment.user_info().mycode() == mycode && comment.message() == OwnLine;
        });
        return lines;
    }

    /// The walks that the player's client told the room of.
    int Moves()
    {
        const auto said = sandbox.Requests(::chatstream::ChatStream::SendMessage);
        return static_cast<int>(std::ranges::count_if(
            said, [&](const auto& message) { return message.my_cd() == mycode && message.act() == "/mov"; }));
    }

    /// Whether the server seats the player in Mimi's room with a stream that hears it.
    bool Seated()
    {
        bool seated = false;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Park::ParkRoom* room = Sandbox::Park::RoomOf(context, mid);
            const Sandbox::Park::ParkSeat* seat = room ? room->SeatOf(mid) : nullptr;
            seated = room && room->id == mimi->RoomId() && seat && seat->stream != 0;
        });
        return seated;
    }

    static Ref<ParkHandlerBase> Room()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        const Ref<ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room && room->Players().IsSelfReady() && room->GetChatRoomHandler()->IsJoined() ? room : nullptr;
    }

    bool Cast() { return Dd().own < start.own; }

    /// What Mimi's client heard of the player until now: how often the room told it of that act of the player's.
    int HeardByMimi(std::string_view act)
    {
        AsAnother([&] {
            for (std::string& message : mimi->HeardUntilNow())
                mimiHeard.push_back(std::move(message));
        });
        const std::string said = Format("{0} {1}", act, mycode);
        return static_cast<int>(std::ranges::count(mimiHeard, said));
    }

    /// Both tricks heard by the room: the droppings and the bomb.
    bool BombHeard() { return bombPlanted && HeardByMimi("/ht") >= 2; }

    bool AtTheGoal() override
    {
        if (!(OwnLines() > 0 && heard && Moves() > movesBefore && Cast() && Piles().empty() && BombHeard()))
            return false;
        // Her client is read here: the game's next start takes the streams of this one's with it.
        linesHeard = HeardByMimi("/cht");
        tricksHeard = HeardByMimi("/ht");
        return true;
    }

    const char* NextGoal() const override { return "the seat, the lines both ways, the walk and the droppings"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/GetJoinGateInfo", "/JoinChatRoom", "/SendMessage"};
    }

    void StepOn() override
    {
        // Mimi picks up the droppings once they lie in the room.
        for (const std::string& pile : Piles()) {
            if (pickedUp.insert(pile).second)
                AsAnother([&] { mimi->Send(Park::ParkChatRoomObjectPickupMessage("", pile, 1000)); });
        }
        const Ref<ParkHandlerBase> room = Room();
        if (!room) {
            if (Scenes::FindAll<ParkScene>().empty() && IsShown("reloadButton") && !IsLoading())
                IntoThePark([] { return static_cast<bool>(Room()); });
            else
                Wander();
            return;
        }
        InTheRoom(*room);
    }

    void InTheRoom(ParkHandlerBase& room)
    {
        // Mimi says her line once the server seats the player beside her, and again a while later if it never showed.
        if (!heard && Seated() && (saidAt == 0 || sandbox.Now() - saidAt > 8'000)) {
            AsAnother([&] { mimi->Say(HerLine); });
            saidAt = sandbox.Now();
        }
        if (!heard && Says(room, "MIMI0001", HerLine))
            heard = true;

        if (OwnLines() == 0) {
            Say();
        } else if (Moves() == movesBefore) {
            Walk(room);
        } else if (!Cast()) {
            DropDroppings();
        } else if (!bombPlanted) {
            PlantABomb();
        } else if (!BombHeard() && sandbox.Now() - plantedAt > 15'000) {
            // The bomb went nowhere, as a failure cut it off: the player plants it again.
            bombPlanted = false;
        } else {
            Advance(0.5);
        }
    }

    void Say()
    {
        SayALine("chatButton", OwnLine, [&] { return OwnLines() > 0; });
    }

    /// A point of the screen over a cell of the room's ground that the creature can walk to, where a tap reaches the
    /// ground itself: no screen, figure or object stands at it or a step from it.
    static std::optional<Vec2> WalkableGround(const ParkHandlerBase& room)
    {
        const Camera& camera = *room.MainCamera();
        for (const float y : Steps(700, 350, -50, StepEnd::Through))
            for (const float x : Steps(150, 600, 50, StepEnd::Through)) {
                const Vec2 point(x, y);
                const Cell cell = Cell::ToIsometricSpace(camera.ScreenToWorld({x, y, 0}));
                if (room.PotMap().IsOnGround(cell.x, cell.y) && ReachesTheRoom(point) && !FigureNear(room, point) &&
                    !room.Taps().GetHitIslandObject(point))
                    return point;
            }
        return std::nullopt;
    }

    /// The bomb's word typed into the bar, and the word that sets it off asked for and typed after it.
    void PlantABomb()
    {
        if (!IsShown("chatInputField")) {
            if (TapWhenStill("chatButton"))
                StepUntil([&] { return IsShown("chatInputField") || PopupShown(); }, 5);
            return;
        }
        const bool asked = ShowsText("爆発させたい言葉を入力してください");
        if (!asked && !FreeToCast()) {
            // The game turns a trick down without a word while the creature's last one still plays.
            if (!StepUntil([&] { return FreeToCast() || !Room() || PopupShown(); }, 15))
                lastTrouble = "the droppings' trick never ended";
            return;
        }
        if (!TypeWhenStill("chatInputField", asked ? BombWord : "ドカン"))
            return;
        Input::Send(KeyInput{Key::Enter});
        if (!asked) {
            StepUntil([&] { return ShowsText("爆発させたい言葉を入力してください") || PopupShown(); }, 5);
            return;
        }
        bombPlanted = true;
        plantedAt = sandbox.Now();
        if (!StepUntil([&] { return !IsShown("chatInputField") || PopupShown(); }, 5))
            lastTrouble = "the bomb's word was typed, but the bar stayed";
    }

    /// Whether the player's creature is free for the next trick: none of its own runs that holds the next back.
    static bool FreeToCast()
    {
        const Ref<ParkHandlerBase> room = Room();
        const Ref<Park::ParkPlayer> self = room ? room->Players().Self() : nullptr;
        if (!self || !self->Ready() || self->RunningTaskExists())
            return false;
        return std::ranges::none_of(room->GetZodOvodiActionHandler()->GetRunningZodOvodiActions(self->MyCode()),
                                    [](const auto& running) { return running->BlockNextAction(); });
    }

    void Walk(ParkHandlerBase& room)
    {
        StandStill(room, false);
        const std::optional<Vec2> ground = WalkableGround(room);
        if (!ground) {
            lastTrouble = "no open ground to walk to";
            Advance(0.5);
            return;
        }
        TapAt(*ground);
        if (!StepUntil([&] { return Moves() > movesBefore || PopupShown(); }, 10))
            lastTrouble = "the ground was tapped, but the room never heard of a walk";
    }

    void DropDroppings()
    {
        if (const Ref<Node> price = TextNode("50dd"); price && UiSearch::AccessTo(*price).point) {
            if (TapWhenStill(*price) && !StepUntil([&] { return Cast() || PopupShown(); }, 10))
                lastTrouble = "the droppings were asked for, but the server never took their dd";
            return;
        }
        const auto spellShown = [] {
            const Ref<Node> spell = TextNode("ポロリ");
            return spell && UiSearch::AccessTo(*spell).point;
        };
        if (!spellShown()) {
            if (TapWhenStill("spellSwitch"))
                StepUntil([&] { return spellShown() || PopupShown(); }, 0.6);
            return;
        }
        const Ref<Node> spell = TextNode("ポロリ");
        if (TapWhenStill(*spell))
            StepUntil([&] { return TextNode("50dd") || PopupShown(); }, 3);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        const Holdings end = Dd();
        EXPECT_EQ(OwnLines(), 1) << run << ": the player's line, once in the room's log";
        EXPECT_EQ(end.own, start.own - DroppingsDd) << run << ": the droppings paid for once";
        EXPECT_EQ(end.hers + end.lying, start.hers + start.lying + DroppingsDd) << run << ": what Mimi picks up";
        EXPECT_EQ(linesHeard, 1) << run << ": the line, heard by the other client once";
        EXPECT_EQ(tricksHeard, 2) << run << ": the droppings and the bomb, heard once each";
    }

    bool heard = false;
    std::int64_t saidAt = 0;
    /// The piles that Mimi asked to pick up.
    std::set<std::string> pickedUp;
    /// What the room told Mimi's client, as each act and its speaker's code: "/ht MIMI0001".
    std::vector<std::string> mimiHeard;
    bool bombPlanted = false;
    std::int64_t plantedAt = 0;
    /// How often Mimi's client heard the player's line and the player's tricks, by the goal.
    int linesHeard = 0;
    int tricksHeard = 0;
    int movesBefore = 0;
    Holdings start;
};

TEST_P(FaultLoopParkJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopParkJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
