#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "sandbox/residents/Acts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

// What a resident does in the park, through the same calls and messages as the game's room: it takes a seat, opens the
// room's stream, tells newcomers where it stands, greets them, walks and talks now and then, and goes home after a
// while, to come back later.
namespace Sandbox {

namespace {

namespace ChatStream = ::chatstream::ChatStream;

/// The avatar's facings, as the room's messages number them.
constexpr int FacingRightDown = 0;
constexpr int FacingLeftDown = 1;

/// How long it types a line before it says it.
constexpr std::pair TypingSeconds{1.5F, 3.5F};

struct Cell {
    int x = 0;
    int y = 0;
};

/// Where the resident's creature stands beside its avatar.
Cell CreatureBeside(Cell avatar)
{
    return {avatar.x + 2, avatar.y - 1};
}

/// The resident's visit to the park, which it remembers between two beats.
struct ParkStay {
    /// Empty while it is away.
    std::string roomId;
    std::string roomType;
    /// In a mass field, the slot of the field's panels in which its avatar sits, which the seat gave; only its
    /// creature walks there. -1 elsewhere.
    int slot = -1;
    std::size_t cell = 0;
    int facing = FacingRightDown;
    /// The others in the room as it last heard, and those of them it has greeted.
    std::set<std::string> company;
    std::set<std::string> greeted;
    std::int64_t leaveAt = 0;
    std::int64_t walkAt = 0;
    std::int64_t talkAt = 0;
    /// The line it is typing, which it says at sayAt; empty while it types nothing.
    std::string typing;
    std::int64_t sayAt = 0;
    /// When it comes back; at once the first time.
    std::int64_t returnAt = 0;
    /// When it next shows a trick, and its own creature, which the trick names.
    std::int64_t trickAt = 0;
    std::string pomletUid;
};

std::string Option(const stored::Habit& habit, const std::string& key)
{
    const auto found = habit.options().find(key);
    return found == habit.options().end() ? std::string() : found->second;
}

/// A time drawn around the option's mean, in seconds, from now; never, when the option is missing or not positive.
std::int64_t DrawFromNow(Resident& resident, const stored::Habit& habit, const std::string& key)
{
    std::int64_t seconds = 0;
    try {
        seconds = std::stoll(Option(habit, key));
    } catch (const std::exception&) {
        seconds = 0;
    }
    if (seconds <= 0)
        return std::numeric_limits<std::int64_t>::max();
    const double gap = static_cast<double>(seconds) * 1000 * resident.Random().Range(0.5F, 1.5F);
    return resident.Now() + std::max<std::int64_t>(1, static_cast<std::int64_t>(gap));
}

/// The option's cells, written "x,y x,y": where the avatar may stand.
std::vector<Cell> Cells(const stored::Habit& habit)
{
    std::vector<Cell> cells;
    std::istringstream words(Option(habit, "cells"));
    for (std::string word; words >> word;) {
        Cell cell;
        char comma = 0;
        std::istringstream parts(word);
        if (parts >> cell.x >> comma >> cell.y && comma == ',')
            cells.push_back(cell);
    }
    if (cells.empty())
        throw std::runtime_error("a resident in the park needs cells to stand on");
    return cells;
}

std::vector<int> Phrases(const stored::Habit& habit, const std::string& key = "phrases")
{
    std::vector<int> phrases;
    std::istringstream words(Option(habit, key));
    for (int id = 0; words >> id;)
        phrases.push_back(id);
    return phrases;
}

void Say(Resident& resident, const ParkStay& stay, const std::string& act, const std::string& actM = {},
         const std::vector<int>& actP = {})
{
    ::chatstream::SendMessageStream message;
    message.set_act(act);
    message.set_cr_id(stay.roomId);
    message.set_cr_ty(stay.roomType);
    message.set_my_cd(resident.Mycode());
    message.set_act_m(actM);
    for (const int value : actP)
        message.add_act_p(value);
    resident.Write(ChatStream::SendMessage, message);
}

/// Where its avatar and creature stand and face, in the room's own words, as the game tells a room it has come into.
void TellWhereItStands(Resident& resident, const ParkStay& stay, const std::vector<Cell>& cells)
{
    const auto json = [](Cell cell) { return nlohmann::ordered_json{{"x", cell.x}, {"y", cell.y}, {"z", 0}}; };
    const Cell avatar = cells[stay.cell % cells.size()];
    const bool facingLeft = stay.facing == FacingLeftDown;
    const bool inField = stay.slot >= 0;
    nlohmann::ordered_json properties;
    properties["homPosition"] = json(inField ? Cell{stay.slot, 0} : avatar);
    properties["homDirection"] = facingLeft ? "LEFT_DOWN" : "RIGHT_DOWN";
    properties["homScale"] = "Default";
    properties["pomletPosition"] = json(inField ? avatar : CreatureBeside(avatar));
    properties["pomletDirection"] = facingLeft ? "RIGHT_DOWN" : "LEFT_DOWN";
    properties["pomletScale"] = "Default";
    properties["attachType"] = "None";
    properties["zodOvodi"] = nlohmann::ordered_json::array();
    Say(resident, stay, "/init", properties.dump(-1, ' ', true));
}

/// Takes a seat at the habit's place, the gate unless it names an area, and opens the room's stream.
void Arrive(Resident& resident, const stored::Habit& habit, ParkStay& stay, const std::vector<Cell>& cells)
{
    const std::string area = Option(habit, "area");
    std::string roomId;
    stay.slot = -1;
    const auto keepCompany = [&](const auto& users) {
        stay.company.clear();
        for (const auto& user : users) {
            if (user.my_cd() != resident.Mycode())
                stay.company.insert(user.my_cd());
            else
                stay.pomletUid = user.pom_sts().pomlet_uid();
        }
    };
    if (area.empty()) {
        const auto gate = resident.Send(::roadmap::RoadMap::GetJoinGateInfo, ::roadmap::GateInfoReq());
        roomId = gate.cr_id();
        stay.roomType = "gt";
        keepCompany(gate.usr_list());
    } else {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(area);
        const auto walk = resident.Send(::roadmap::RoadMap::DirectJoinChatRoom, request);
        roomId = walk.cr_id();
        stay.roomType = "ar";
        if (Option(habit, "field") == "true")
            stay.slot = walk.mass_field_hom_index();
        keepCompany(walk.usr_list());
    }
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(roomId);
    join.set_cr_ty(stay.roomType);
    join.set_my_cd(resident.Mycode());
    resident.Listen(ChatStream::JoinChatRoom, join);
    stay.roomId = roomId;
    stay.greeted.clear();
    stay.cell = resident.Random().Index(cells.size());
    stay.facing = resident.Random().Index(2) == 0 ? FacingRightDown : FacingLeftDown;
    TellWhereItStands(resident, stay, cells);
    stay.leaveAt = DrawFromNow(resident, habit, "stay_seconds");
    stay.walkAt = DrawFromNow(resident, habit, "walk_seconds");
    stay.talkAt = DrawFromNow(resident, habit, "talk_seconds");
    stay.trickAt = DrawFromNow(resident, habit, "trick_seconds");
}

/// Shows one of the habit's tricks to the room, cast as the game casts it: the trick's id, its creature, and values
/// that make every client draw it alike.
void CastTrick(Resident& resident, const stored::Habit& habit, const ParkStay& stay)
{
    std::vector<std::string> tricks;
    std::istringstream words(Option(habit, "tricks"));
    for (std::string word; words >> word;)
        tricks.push_back(word);
    if (tricks.empty())
        return;
    nlohmann::ordered_json bag = nlohmann::ordered_json::object();
    bag["randomSeed"] = static_cast<std::int64_t>(resident.Random().Index(2147483647));
    nlohmann::ordered_json trick{{"htid", tricks[resident.Random().Index(tricks.size())]}};
    if (!stay.pomletUid.empty())
        trick["sll"] = nlohmann::ordered_json::array({{{"myc", resident.Mycode()}, {"uid", stay.pomletUid}}});
    trick["adt"] = bag.dump();
    Say(resident, stay, "/ht", trick.dump(-1, ' ', true));
}

/// Says goodbye, leaves the park and hangs up, as the game does when the player goes home.
void Leave(Resident& resident, const stored::Habit& habit, ParkStay& stay)
{
    if (!stay.typing.empty())
        Say(resident, stay, "/wrt", {}, {-1});
    stay.typing.clear();
    Say(resident, stay, "/out", R"({"key_delete":true})", {-1, -1});
    // The stream's one reply comes once the server has taken every line of it, the goodbye too. The exit is a call of
    // its own that could overtake them, and the room would then hear the resident vanish instead of saying goodbye.
    resident.Finish(ChatStream::SendMessage);
    resident.Send(::roadmap::RoadMap::ExitChat, ::roadmap::ExitChatReq());
    resident.HangUp(ChatStream::JoinChatRoom);
    stay.roomId.clear();
    stay.company.clear();
    stay.returnAt = DrawFromNow(resident, habit, "away_seconds");
}

/// A newcomer hears where the resident stands; the first time this visit, one of its phrases too.
void Welcome(Resident& resident, const stored::Habit& habit, ParkStay& stay, const std::vector<Cell>& cells,
             const std::string& newcomer)
{
    stay.company.insert(newcomer);
    TellWhereItStands(resident, stay, cells);
    const std::vector<int> phrases = Phrases(habit);
    if (phrases.empty() || !stay.greeted.insert(newcomer).second)
        return;
    Say(resident, stay, "/phr", {}, {phrases[resident.Random().Index(phrases.size())]});
}

void Walk(Resident& resident, ParkStay& stay, const std::vector<Cell>& cells)
{
    if (cells.size() < 2)
        return;
    const Cell from = cells[stay.cell % cells.size()];
    stay.cell = (stay.cell + 1 + resident.Random().Index(cells.size() - 1)) % cells.size();
    const Cell to = cells[stay.cell];
    stay.facing = to.x < from.x ? FacingLeftDown : FacingRightDown;
    if (stay.slot >= 0) {
        // In a mass field the avatar keeps to its panel and the creature goes alone.
        Say(resident, stay, "/mov", "pmt", {to.x, to.y, stay.facing});
        return;
    }
    const Cell creature = CreatureBeside(to);
    Say(resident, stay, "/mov", "hom", {to.x, to.y, stay.facing});
    Say(resident, stay, "/mov", "pmt",
        {creature.x, creature.y, stay.facing == FacingLeftDown ? FacingRightDown : FacingLeftDown});
}

} // namespace

/// Lives in the park, one beat at a time: the habit's every_seconds is how often it looks up. Its options say where it
/// sits ("area", or the gate; "field" "true" for a mass field, where its avatar sits in its seat's panel and the
/// cells are its creature's), where it may stand ("cells"), the phrases it greets newcomers with ("phrases"), and the
/// mean seconds it stays, is away, walks and talks ("stay_seconds", "away_seconds", "walk_seconds",
/// "talk_seconds"); what it says is one of the habit's lines, typed, or without lines one of its "talk_phrases", which
/// every listener reads in their own language. With company it shows one of its "tricks" (trick ids) every
/// "trick_seconds" or so.
SANDBOX_RESIDENT_ACT("live-in-park")
{
    auto& stay = resident.Memory<ParkStay>();
    const std::vector<Cell> cells = Cells(habit);
    const std::int64_t now = resident.Now();
    if (!stay.roomId.empty() && !resident.IsListening(ChatStream::JoinChatRoom)) {
        // The room's stream broke under it, as when the server restarts: it takes its seat again.
        resident.HangUp(ChatStream::SendMessage);
        stay.roomId.clear();
    }
    if (stay.roomId.empty()) {
        if (now >= stay.returnAt)
            Arrive(resident, habit, stay, cells);
        return;
    }

    for (const auto& message : resident.Heard(ChatStream::JoinChatRoom)) {
        const std::string& act = message.act();
        if (message.my_cd() == resident.Mycode())
            continue;
        if (act == "/jin") {
            Welcome(resident, habit, stay, cells, message.my_cd());
        } else if (act == "/init") {
            stay.company.insert(message.my_cd());
        } else if (act == "/out" || act == "/exit") {
            stay.company.erase(message.my_cd());
            stay.greeted.erase(message.my_cd());
        }
    }

    if (now >= stay.leaveAt) {
        Leave(resident, habit, stay);
        return;
    }
    if (now >= stay.walkAt) {
        Walk(resident, stay, cells);
        stay.walkAt = DrawFromNow(resident, habit, "walk_seconds");
    }
    if (!stay.typing.empty() && now >= stay.sayAt) {
        // Done typing: the input closes, as the game's does, before the words go out.
        Say(resident, stay, "/wrt", {}, {-1});
        Say(resident, stay, "/cht", std::exchange(stay.typing, {}), {0});
    }
    if (now >= stay.trickAt) {
        if (!stay.company.empty())
            CastTrick(resident, habit, stay);
        stay.trickAt = DrawFromNow(resident, habit, "trick_seconds");
    }
    if (now >= stay.talkAt) {
        const bool listened = !stay.company.empty() && stay.typing.empty();
        if (std::string line = resident.Line(habit); !line.empty() && listened) {
            Say(resident, stay, "/wrt", {}, {1});
            stay.typing = std::move(line);
            stay.sayAt = now + static_cast<std::int64_t>(
                                   resident.Random().Range(TypingSeconds.first, TypingSeconds.second) * 1000);
        } else if (const std::vector<int> phrases = Phrases(habit, "talk_phrases");
                   line.empty() && listened && !phrases.empty()) {
            Say(resident, stay, "/phr", {}, {phrases[resident.Random().Index(phrases.size())]});
        }
        stay.talkAt = DrawFromNow(resident, habit, "talk_seconds");
    }
}

} // namespace Sandbox
