#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/GameJourney.h"
#include "support/game/ParkGameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/resident.pb.h"
#include "support/Environment.h"
#include "support/game/SecondPlayer.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The residents who sit in the gate for the session, and the lines each may say there: each line different, so that
/// what the room shows can be matched with what was said.
const std::vector<std::string> GateResidents = {"kumo", "mimi", "sora"};

/// A park session of some minutes in the gate with the residents, whose streams are cut at random moments: the game's
/// own, one resident's, or every stream of the room. Between two cuts the room must come to list everybody whom the
/// server seats there and nobody else; no line may show twice, and none that was said while the game's stream was
/// open may be lost. POMLET_PARK_CUT_SEEDS asks for other seeds ("1-20"), POMLET_PARK_CUT_MINUTES for another length
/// of the game's time.
class ParkStreamCutJourney : public ParkGameJourney, public ::testing::WithParamInterface<std::int64_t> {
protected:
    /// A line that the server took, as its log keeps it.
    struct SaidLine {
        std::string mycode;
        std::string text;
        std::int64_t at = 0;
    };

    /// A moment of the session: the server's time and the game's seat's stream then.
    struct Sample {
        std::int64_t at = 0;
        std::uint64_t stream = 0;
    };

    void SetUpResidents()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            std::string gateCells;
            for (const auto& habit : context.World<stored::Resident>("neighbours/kumo").habits())
                if (habit.act() == "live-in-park")
                    gateCells = habit.options().at("cells");
            for (const std::string& name : GateResidents) {
                auto& resident = context.EditWorld<stored::Resident>("neighbours/" + name);
                for (auto& habit : *resident.mutable_habits()) {
                    if (habit.act() != "live-in-park")
                        continue;
                    habit.clear_lines();
                    for (int number = 1; number <= 300; ++number)
                        habit.add_lines(Format("{0} line {1}", name, number));
                    auto& options = *habit.mutable_options();
                    options.erase("area");
                    options.erase("field");
                    options["cells"] = gateCells;
                    options["stay_seconds"] = "90";
                    options["away_seconds"] = "15";
                    options["walk_seconds"] = "8";
                    options["talk_seconds"] = "5";
                }
            }
        });
    }

    /// The game's room now, once the park's scene has one.
    static Ref<ParkHandlerBase> CurrentRoom()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        return parks.empty() ? nullptr : parks.front()->Handler();
    }

    /// Counts the lines that reach the room's receivers, following the room's chat handler as it changes.
    void ListenToTheRoom()
    {
        const Ref<ParkHandlerBase> room = CurrentRoom();
        const Ref<Park::ChatRoomHandler> chat = room ? room->GetChatRoomHandler() : nullptr;
        if (!chat || chat == listenedChat)
            return;
        listenedChat = chat;
        listening = chat->OnMessageReceived().Subscribe(this, [this](const Park::ChatRoomHandler::Message& message) {
            if (const auto* text = dynamic_cast<const Park::ParkChatRoomTextMessage*>(message.Get()))
                shown.push_back({text->Mycode, text->Text, sandbox.Now()});
        });
    }

    /// The stream that the server keeps open for the game's seat, 0 while there is none, and the seat's room.
    std::pair<std::uint64_t, std::string> ServerSeat()
    {
        std::pair<std::uint64_t, std::string> seat;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (Sandbox::Park::ParkRoom* room = Sandbox::Park::RoomOf(context, mid)) {
                seat.second = room->id;
                if (const auto* own = room->SeatOf(mid))
                    seat.first = own->stream;
            }
        });
        return seat;
    }

    /// The others whom the server lists in the game's room, and those whom the game shows.
    std::set<std::string> ServerListed(const std::string& roomId)
    {
        std::set<std::string> codes;
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::Park::ParkRoom* room = Sandbox::Park::FindRoom(context, roomId);
            if (!room)
                return;
            for (const auto& seat : room->seats) {
                if (seat.mid != mid && !seat.keptUntil)
                    codes.insert(Sandbox::Player(context, seat.mid).Mycode());
            }
        });
        return codes;
    }

    static std::set<std::string> GameListed(const ParkHandlerBase& room)
    {
        std::set<std::string> codes;
        for (const Ref<Park::ParkPlayer>& player : room.Players())
            if (!player->Self())
                codes.insert(player->MyCode());
        return codes;
    }

    /// One step of the session: the frames of a tenth of a second, the residents' acts that fell due, and what the
    /// game's seat looked like.
    void Live()
    {
        Advance(0.1);
        AfterAStep();
    }

    /// The residents' acts that fell due, and what the game's seat looked like.
    void AfterAStep()
    {
        sandbox.StepResidents();
        ListenToTheRoom();
        samples.push_back({sandbox.Now(), ServerSeat().first});
        if (ShowsText("システムエラー") || IsShown("okButton") || IsShown("yesButton"))
            FAIL() << "a popup at " << sandbox.Now() << ": " << Join(ShownTexts(), " | ");
    }

    /// Lives on until the game's room lists whom the server seats there, as it must once the streams are up again.
    void ExpectTheListsToAgree(std::string_view when)
    {
        std::string difference;
        const auto agree = [&] {
            const Ref<ParkHandlerBase> room = CurrentRoom();
            if (!room || !room->Players().IsSelfReady() || !room->GetChatRoomHandler()->IsJoined()) {
                difference = "the room not joined";
                return false;
            }
            const auto [stream, roomId] = ServerSeat();
            if (stream == 0 || roomId != room->RoomId()) {
                difference = Format("the server seats the player in {0} with stream {1}, the game is in {2}", roomId,
                                    stream, room->RoomId());
                return false;
            }
            const std::set<std::string> server = ServerListed(roomId);
            const std::set<std::string> game = GameListed(*room);
            difference = Format("the server lists {0}, the game {1}", Join({server.begin(), server.end()}, " "),
                                Join({game.begin(), game.end()}, " "));
            return server == game;
        };
        // The server learns of a cut in its own time, on its own threads, so the lists agree once they have for a
        // second of the game's time, while the session lives on a step each tenth of a second. Like every wait on the
        // room's streams, the wait keeps to the real clock once its frames run ahead.
        double steppedAt = Time::Real();
        const bool agreed = StepUntilHeldFor(
            [&] {
                if (Time::Real() - steppedAt >= 0.1 - 1e-6) {
                    steppedAt = Time::Real();
                    AfterAStep();
                }
                return HasFailure() || agree();
            },
            1, 30);
        EXPECT_TRUE(agreed) << when << ": " << difference;
    }

    /// Cuts some streams of the room off, as the seed's draw says, and tells what it cut.
    std::string CutSomething(Random& random)
    {
        cuts.push_back(sandbox.Now());
        const std::size_t kind = random.Index(3);
        if (kind == 0) {
            sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
            return "the game's streams";
        }
        if (kind == 1) {
            const std::string& name = GateResidents[random.Index(GateResidents.size())];
            std::uint64_t resident = 0;
            sandbox.Edit([&](Sandbox::Context& context) {
                for (const Sandbox::Player& player : context.Players())
                    if (player.IsNeighbour() && player.Account().neighbour() == name)
                        resident = player.Mid();
            });
            sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, resident);
            return name + "'s streams";
        }
        sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path);
        return "every stream";
    }

    /// The lines that the server took in the room, oldest first.
    std::vector<SaidLine> ServerLines(const std::set<std::string>& rooms)
    {
        std::vector<SaidLine> lines;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const std::string& roomId : rooms)
                for (const auto& comment : Sandbox::ChatRoomLog(context, roomId).Comments())
                    if (IsTyped(comment.message()))
                        lines.push_back({comment.user_info().mycode(), comment.message(), comment.create_time()});
        });
        std::ranges::stable_sort(lines, {}, &SaidLine::at);
        return lines;
    }

    /// Whether a text of the log is one of the lines that the residents type, rather than a phrase of the chat's own.
    static bool IsTyped(const std::string& text)
    {
        return std::ranges::any_of(GateResidents,
                                   [&](const std::string& name) { return text.starts_with(name + " line "); });
    }

    /// Whether the game's stream stood open, the same one, from a second before that moment to a second after, with
    /// no cut in between.
    bool WasUpAround(std::int64_t at) const
    {
        constexpr std::int64_t Margin = 1000;
        // A line said in the last second may still be on its way.
        if (samples.empty() || samples.back().at < at + Margin ||
            std::ranges::any_of(cuts, [&](std::int64_t cut) { return cut > at - Margin && cut < at + Margin; }))
            return false;
        std::uint64_t stream = 0;
        bool seen = false;
        for (const Sample& sample : samples) {
            if (sample.at < at - Margin || sample.at > at + Margin)
                continue;
            if (sample.stream == 0 || (seen && sample.stream != stream))
                return false;
            stream = sample.stream;
            seen = true;
        }
        return seen;
    }

    std::uint64_t mid = 0;
    Ref<Park::ChatRoomHandler> listenedChat;
    ScopedSubscription listening;
    std::vector<SaidLine> shown;
    std::vector<Sample> samples;
    std::vector<std::int64_t> cuts;
};

TEST_P(ParkStreamCutJourney, StreamsCutAtRandomLeaveNoGhostAndNoLineTwiceOrLost)
{
    Random random(static_cast<std::uint64_t>(GetParam()));
    const double minutes = static_cast<double>(NumberFromEnvironment("POMLET_PARK_CUT_MINUTES", 10));
    StartOnTheIsland();
    SetUpResidents();
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    sandbox.AdvanceClock(std::chrono::seconds(2));
    sandbox.StepResidents();
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    WaitForRoom("the player's pair in the park");

    const std::int64_t start = sandbox.Now();
    const auto end = start + static_cast<std::int64_t>(minutes * 60 * 1000);
    std::set<std::string> rooms;
    int cutsMade = 0;
    while (sandbox.Now() < end && !HasFailure()) {
        ExpectTheListsToAgree(Format("before cut {0}", cutsMade + 1));
        rooms.insert(CurrentRoom()->RoomId());
        // The next cut comes after a few seconds to half a minute; now and then two come close together.
        const double gap = random.Index(5) == 0 ? random.Range(0.2F, 1.5F) : random.Range(3.0F, 30.0F);
        const std::int64_t cutAt = sandbox.Now() + static_cast<std::int64_t>(gap * 1000);
        while (sandbox.Now() < cutAt && sandbox.Now() < end && !HasFailure())
            Live();
        if (sandbox.Now() >= end)
            break;
        const std::string what = CutSomething(random);
        ++cutsMade;
        std::cout << Format("Cut {0} at {1} s.\n", what, (sandbox.Now() - start) / 1000.0);
    }
    ExpectTheListsToAgree("at the end");
    rooms.insert(CurrentRoom()->RoomId());
    Screenshot(Format("seed-{0}", GetParam()));

    // Each line that the room showed was said once, and shown once; each said while the game's stream stood open
    // was shown.
    const std::vector<SaidLine> said = ServerLines(rooms);
    std::map<std::pair<std::string, std::string>, int> saidCount;
    std::map<std::pair<std::string, std::string>, int> shownCount;
    for (const SaidLine& line : said)
        ++saidCount[{line.mycode, line.text}];
    for (const SaidLine& line : shown)
        ++shownCount[{line.mycode, line.text}];
    for (const auto& [line, count] : shownCount)
        EXPECT_LE(count, saidCount[line]) << line.first << " said \"" << line.second << "\" " << saidCount[line]
                                          << " times, and the room showed it " << count << " times";
    int mustShow = 0;
    for (const SaidLine& line : said) {
        if (line.at <= start || !WasUpAround(line.at))
            continue;
        ++mustShow;
        EXPECT_GT(shownCount[std::pair(line.mycode, line.text)], 0)
            << line.mycode << " said \"" << line.text << "\" at " << (line.at - start) / 1000.0
            << " s while the stream stood open, and the room never showed it";
    }
    std::cout << Format("{0} cuts in {1} minutes; {2} lines said, {3} shown, {4} of them said while the game's "
                        "stream stood open.\n",
                        cutsMade, minutes, said.size(), shown.size(), mustShow);
    EXPECT_GT(cutsMade, 3);
    EXPECT_GT(mustShow, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ParkStreamCutJourney,
                         ::testing::ValuesIn(NumbersFromEnvironment("POMLET_PARK_CUT_SEEDS", {1})));

} // namespace

} // namespace Verant::Pomlet
