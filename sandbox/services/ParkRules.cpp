#include "sandbox/services/ParkRules.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkCareTelling.h"
#include "sandbox/services/ParkTricks.h"
#include "sandbox/services/PlumpRules.h"
#include "sandbox/services/VisitRules.h"

#include "chatgen1/chatlog/chatlog.pb.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/core/Unicode.h"
#include "nlohmann/json.hpp"
#include "sandbox/Service.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

namespace Sandbox::Park {

namespace {

/// A kind of message that a player's game says in a room, as the game writes it: whether it carries a text, and how
/// many numbers at most. Whatever more a client puts in goes no further than the server.
struct SpokenKind {
    std::string_view act;
    bool text;
    int numbers;
};

/// The kinds that a player's game says in a room, besides its goodbye. Nobody hears a client that says another: one
/// that only the server says, such as a join or a system line, one that no game says, such as a ping, or one that
/// nobody knows.
constexpr std::array SpokenKinds = {
    SpokenKind{"/mov", true, 3},      SpokenKind{"/init", true, 0},     SpokenKind{"/lft", true, 0},
    SpokenKind{"/phr", false, 1},     SpokenKind{"/cht", true, 1},      SpokenKind{"/wrt", false, 1},
    SpokenKind{"/food", false, 18},   SpokenKind{"/shower", false, 3},  SpokenKind{"/poop", false, 5},
    SpokenKind{"/pp_food", false, 4}, SpokenKind{"/pp_poop", false, 1}, SpokenKind{"/ht", true, 0},
    SpokenKind{"/ht_react", true, 0}, SpokenKind{"/obj_pu", true, 1},   SpokenKind{"/dchat", true, 0}};

/// Keeps of the message only what its kind carries; false for a kind that no game says.
bool TakeShape(::chatstream::ReceiveMessageStream& message)
{
    const auto kind = std::ranges::find(SpokenKinds, std::string_view(message.act()), &SpokenKind::act);
    if (kind == SpokenKinds.end())
        return false;
    if (!kind->text)
        message.clear_act_m();
    if (message.act_p_size() > kind->numbers)
        message.mutable_act_p()->Truncate(kind->numbers);
    // Writing or not, as the game says it.
    if (message.act() == "/wrt" && message.act_p_size() == 1)
        message.set_act_p(0, message.act_p(0) > 0 ? 1 : -1);
    return true;
}
constexpr int NgWordErrorCode = 90001;
/// How the ids of the dolls in a room's state begin.
constexpr std::string_view DollEntryPrefix = "doll-";
constexpr int LineTooLongErrorCode = 90006;
/// A line of white space alone, which the game's input bar never sends.
constexpr int EmptyLineErrorCode = 90007;

const ::roadmap::GetLoadMapInfoRes& ParkMap(Context& context)
{
    return context.World<::roadmap::GetLoadMapInfoRes>("masters/park-map");
}

const ::stored::ParkStreet* StreetExtras(Context& context, const std::string& gateId)
{
    const auto& streets = context.World<::stored::ParkStreets>("park-streets").streets();
    const auto found = std::ranges::find(streets, gateId, &::stored::ParkStreet::gate_id);
    return found == streets.end() ? nullptr : &*found;
}

const ::stored::ParkStreetArea* AreaExtras(const ::stored::ParkStreet* street, const std::string& areaId)
{
    if (!street)
        return nullptr;
    const auto found = std::ranges::find(street->areas(), areaId, &::stored::ParkStreetArea::ar_id);
    return found == street->areas().end() ? nullptr : &*found;
}

/// The gate entries of the map, in map order.
std::vector<const ::roadmap::LoadMapInfo*> Gates(Context& context)
{
    std::vector<const ::roadmap::LoadMapInfo*> gates;
    for (const auto& group : ParkMap(context).load_map_group_list())
        for (const auto& entry : group.load_map_list())
            if (entry.road_map_type() == "GATE")
                gates.push_back(&entry);
    return gates;
}

struct Located {
    const ::roadmap::LoadMapInfo* gate = nullptr;
    int index = -1;
};

/// An area that stands alone on the map, reached only up or down from a street's area.
const ::roadmap::LoadMapInfo* SideArea(Context& context, const std::string& areaId)
{
    for (const auto& group : ParkMap(context).load_map_group_list())
        for (const auto& entry : group.load_map_list())
            if (entry.road_map_type() == "AREA" && entry.cr_ty_id() == areaId)
                return &entry;
    return nullptr;
}

/// Where an area stands: its gate, and its place along the gate's street (-1 for a side area).
Located LocateArea(Context& context, const std::string& areaId)
{
    if (areaId.empty())
        return {};
    for (const auto* gate : Gates(context)) {
        const auto& areas = gate->ar_list();
        const auto found = std::ranges::find(areas, areaId, &::roadmap::LoadMapAreaInfo::cr_ty_id);
        if (found != areas.end())
            return {gate, static_cast<int>(found - areas.begin())};
    }
    for (const auto* gate : Gates(context))
        if (const auto* street = StreetExtras(context, gate->cr_ty_id()))
            for (const auto& area : street->areas())
                if (area.up() == areaId || area.down() == areaId)
                    return {gate, -1};
    // An area of the directory that no street leads to, such as the club's rooms, lies behind the first gate.
    if (const auto gates = Gates(context); !gates.empty() && SideArea(context, areaId))
        return {gates.front(), -1};
    return {};
}

Place AreaAt(Context& context, const ::roadmap::LoadMapInfo& gate, int index, const std::string& areaId)
{
    const bool inStreet = index >= 0;
    const std::string id = inStreet ? gate.ar_list(index).cr_ty_id() : areaId;
    const auto* side = inStreet ? nullptr : SideArea(context, areaId);
    const auto* extras = AreaExtras(StreetExtras(context, gate.cr_ty_id()), id);
    return {
        .gateId = gate.cr_ty_id(),
        .areaId = id,
        .islandId = inStreet ? gate.ar_list(index).island_id()
                    : side   ? side->island_id()
                             : std::string(),
        .bbsId = extras ? extras->bbs_id() : std::string(),
        .backward = inStreet,
        .forward = inStreet,
        .up = extras && !extras->up().empty(),
        .down = extras && !extras->down().empty(),
    };
}

/// A player who sits down again needs no doll to keep a place anywhere.
void ForgetKeptPlace(ParkRooms& rooms, const Player& player)
{
    for (auto& [id, room] : rooms.rooms) {
        std::erase_if(room.state, [&](const auto& entry) { return IsDollOf(entry, player.Mycode()); });
        if (ParkSeat* seat = room.SeatOf(player.Mid()))
            seat->keptUntil.reset();
    }
}

/// Whether a key lies in the room for a caster who may yet come back.
bool KeyLingersIn(const ParkRooms& rooms, const std::string& roomId)
{
    return std::ranges::any_of(rooms.lingeringKeys,
                               [&](const auto& lingering) { return lingering.second.roomId == roomId; });
}

/// Takes the room out of the park once nobody sits in it and nothing waits there.
void GoIfEmpty(Call& call, ParkRoom& room)
{
    ParkRooms& rooms = Rooms(call);
    // A key's room waits, empty, only while its key lies, which may have gone with another room. Any other room waits
    // while droppings lie in it, which their caster paid for, for whoever comes in next to pick up, and while a key
    // lies there for a caster who may come back.
    const bool waits =
        room.keyed ? !room.keyGone && KeyLies(rooms, room.id) : HoldsPickUps(room) || KeyLingersIn(rooms, room.id);
    if (room.seats.empty() && !waits) {
        // A key's room goes for good, and nobody could pick up what lies in it.
        ReturnPickUps(call, room);
        const std::string id = room.id; // The room's own copy goes with it.
        rooms.rooms.erase(id);
    }
}

/// Takes the seat out of its room, and the room out of the park once nobody sits in it and nothing waits there.
void FreeSeat(Call& call, ParkRoom& room, std::uint64_t mid)
{
    ParkRooms& rooms = Rooms(call);
    std::erase_if(room.seats, [&](const ParkSeat& seat) { return seat.mid == mid; });
    if (const auto seat = rooms.seatOf.find(mid); seat != rooms.seatOf.end() && seat->second == room.id)
        rooms.seatOf.erase(seat);
    GoIfEmpty(call, room);
}

/// A seat kept for dressing up that the player has not come back to in time goes, and so do its dolls.
void ForgetLapsedSeats(Call& call)
{
    auto& rooms = Rooms(call);
    std::vector<std::pair<std::string, std::uint64_t>> lapsed;
    for (const auto& [id, room] : rooms.rooms)
        for (const ParkSeat& seat : room.seats)
            if (seat.keptUntil && *seat.keptUntil < call.Now())
                lapsed.emplace_back(id, seat.mid);
    for (const auto& [id, mid] : lapsed) {
        ParkRoom& room = rooms.rooms.at(id);
        const std::string mycode = Player(call, mid).Mycode();
        std::erase_if(room.state, [&](const auto& entry) { return IsDollOf(entry, mycode); });
        Unseat(call, mid);
    }
}

/// A kept place lapses on the server's clock: the room hears that its player went, and its dolls go, though nobody
/// sits down anywhere meanwhile; so does the key of a caster who has not come back.
SANDBOX_CHORE(ParkKeptPlaces)
{
    ForgetLapsedSeats(call);
    ForgetLingeringKeys(call);
}

} // namespace

bool IsRoomCell(std::int64_t x, std::int64_t y)
{
    return x >= 0 && y >= 0 && x < RoomGridCells && y < RoomGridCells;
}

int ChatLineLength(std::string_view text)
{
    int count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = Engine::NextCodePoint(text, offset);
        if (!Engine::IsWhiteSpace(codePoint))
            count += codePoint > 0xFFFF ? 2 : 1;
    }
    return count;
}

namespace {

/// Whether a move or a lift names one of a player's two figures, its avatar or its creature.
bool IsFigure(const std::string& code)
{
    return code == "hom" || code == "pmt";
}

/// A move names one of the speaker's two figures, a cell of the room's ground and one of the two ways a figure faces;
/// anything else is no move, and nobody is shown it. In a mass field the avatar keeps to the slot of its own seat.
bool TakeMove(Context& context, const Player& speaker, const ParkRoom& room, ::chatstream::ReceiveMessageStream& move)
{
    constexpr int RightDown = 0;
    constexpr int LeftDown = 1;
    const std::string& figure = move.act_m();
    if (!IsFigure(figure) || move.act_p_size() < 3 || !IsRoomCell(move.act_p(0), move.act_p(1)) ||
        (move.act_p(2) != RightDown && move.act_p(2) != LeftDown))
        return false;
    if (figure == "hom" && IsMassField(context, room.areaId)) {
        move.set_act_p(0, MassFieldIndexOf(room, speaker.Mid()));
        move.set_act_p(1, 0);
    }
    return true;
}

std::string NewRoomId(const ParkRooms& rooms, const std::string& place)
{
    // The first room of a place keeps its id from one run of the server to the next, and so does its log.
    for (int number = 1;; ++number) {
        std::string id = place + "-" + std::to_string(number);
        if (!rooms.rooms.contains(id))
            return id;
    }
}

std::string Lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasForbiddenWord(Context& context, const std::string& text)
{
    const std::string lowered = Lowered(text);
    const auto& words = context.World<::stored::ParkForbiddenWords>("park-words").words();
    return std::ranges::any_of(words, [&](const std::string& word) {
        return !word.empty() && lowered.find(Lowered(word)) != std::string::npos;
    });
}

const ::system_::MessageTemplate* Phrase(Context& context, int id)
{
    const auto& phrases = context.World<::system_::ChatMessageMasterRes>("masters/chat-phrases").tmp_list();
    const auto found = std::ranges::find(phrases, id, &::system_::MessageTemplate::msg_id);
    return found == phrases.end() ? nullptr : &*found;
}

/// Keeps what was said in the room's log: the text, its author, and whom it answers.
void Log(Call& call, Player speaker, const ParkRoom& room, std::string text, ::chat_gen1_enum::ChatLogCommentType type,
         const std::string& mentionedMycode)
{
    ::chatlog::CommentInfo comment;
    comment.set_comment_id(std::to_string(call.NextNumber("park-comment")));
    comment.set_message(std::move(text));
    comment.set_create_time(call.Now());
    comment.set_comment_type(type);
    auto& author = *comment.mutable_user_info();
    author.set_mycode(speaker.Mycode());
    author.mutable_hom()->set_name(speaker.State<::stored::Profile>().hom_name());
    author.mutable_hom()->set_thumb_url(speaker.State<::stored::Thumbnails>().avatar_url());
    for (const auto& pomlet : speaker.State<::stored::Creatures>().pomlets())
        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET) {
            author.mutable_pomlet()->set_name(pomlet.name());
            author.mutable_pomlet()->set_pomlet_id(pomlet.pomlet_id());
        }
    if (!mentionedMycode.empty()) {
        const auto mentioned =
            call.FindPlayer([&](const ::stored::Account& account) { return account.mycode() == mentionedMycode; });
        if (mentioned) {
            comment.set_mentioned_mycode(mentionedMycode);
            comment.set_mentioned_name(mentioned->State<::stored::Profile>().hom_name());
        }
    }
    ChatRoomLog(call, room.id).Append(std::move(comment));
}

::chatstream::ReceiveMessageStream Message(const ParkRoom& room, const std::string& mycode, const std::string& act,
                                           const std::string& actM, const std::vector<int>& actP)
{
    ::chatstream::ReceiveMessageStream message;
    message.set_act(act);
    message.set_cr_id(room.id);
    message.set_cr_ty(room.type);
    message.set_my_cd(mycode);
    message.set_act_m(actM);
    for (const int value : actP)
        message.add_act_p(value);
    return message;
}

/// The ids of the dolls that a goodbye leaves, the avatar's and the creature's; -1 for none.
using DollIds = std::pair<int, int>;
constexpr DollIds NoDolls{-1, -1};

/// The dolls that the server laid for the player's kept place, as the room's state holds them.
DollIds DollsOf(const ParkRoom& room, const std::string& mycode)
{
    DollIds dolls = NoDolls;
    for (const auto& entry : room.state) {
        if (!IsDollOf(entry, mycode))
            continue;
        const auto doll = nlohmann::json::parse(entry.additinal_json(), nullptr, false);
        if (!doll.is_object() || !doll.contains("did") || !doll["did"].is_number_integer())
            continue;
        (doll.value("hol", "") == "hom" ? dolls.first : dolls.second) = doll["did"].get<int>();
    }
    return dolls;
}

/// How many of a room's latest goodbyes it keeps for joins that were given its list before them.
constexpr std::size_t KeptDepartures = 100;

/// Tells the room that a player went, and keeps the goodbye for those whose join is yet to listen.
void TellGoodbye(Call& call, ParkRoom& room, ::chatstream::ReceiveMessageStream goodbye)
{
    call.Broadcast(RoomTopic(room.id), goodbye);
    room.departures.push_back({++room.departuresTold, std::move(goodbye)});
    if (room.departures.size() > KeptDepartures)
        room.departures.erase(room.departures.begin());
}

/// The key that waits for its caster goes, and the room where it lies hears which, as from the caster's goodbye.
void TakeLingeringKey(Call& call, std::uint64_t mid)
{
    ParkRooms& rooms = Rooms(call);
    const auto lingering = rooms.lingeringKeys.find(mid);
    if (lingering == rooms.lingeringKeys.end())
        return;
    const std::string roomId = lingering->second.roomId;
    rooms.lingeringKeys.erase(lingering);
    ParkRoom* room = FindRoom(call, roomId);
    if (!room)
        return;
    auto goodbye = Message(*room, Player(call, mid).Mycode(), "/exit", R"({"key_delete":true})", {-1, -1});
    const std::string told = goodbye.act_m();
    LeaveWithKey(call, Player(call, mid), *room, goodbye);
    if (goodbye.act_m() != told)
        TellGoodbye(call, *room, std::move(goodbye));
    GoIfEmpty(call, *room);
}

} // namespace

ParkRooms& Rooms(Context& context)
{
    return context.Memory<ParkRooms>();
}

bool IsDollOf(const ::chatarea::AreaStateEntry& entry, const std::string& mycode)
{
    return entry.initiator_myc() == mycode && entry.entry_id().starts_with(DollEntryPrefix);
}

std::string RoomTopic(const std::string& roomId)
{
    return "park/" + roomId;
}

ParkRoom* FindRoom(Context& context, const std::string& roomId)
{
    auto& rooms = Rooms(context).rooms;
    const auto found = rooms.find(roomId);
    return found == rooms.end() ? nullptr : &found->second;
}

ParkRoom* RoomOf(Context& context, std::uint64_t mid)
{
    auto& rooms = Rooms(context);
    const auto seat = rooms.seatOf.find(mid);
    return seat == rooms.seatOf.end() ? nullptr : FindRoom(context, seat->second);
}

ParkSeat* ParkRoom::SeatOf(std::uint64_t mid)
{
    const auto found = std::ranges::find(seats, mid, &ParkSeat::mid);
    return found == seats.end() ? nullptr : &*found;
}

const ParkSeat* ParkRoom::SeatOf(std::uint64_t mid) const
{
    const auto found = std::ranges::find(seats, mid, &ParkSeat::mid);
    return found == seats.end() ? nullptr : &*found;
}

::chat_gen1_enum::RoomEventType EventTypeOf(Context& context, const std::string& areaId)
{
    for (const auto& group : ParkMap(context).load_map_group_list())
        for (const auto& map : group.load_map_list()) {
            if (map.cr_ty_id() == areaId)
                return map.re_type();
            for (const auto& area : map.ar_list())
                if (area.cr_ty_id() == areaId)
                    return area.re_type();
        }
    return ::chat_gen1_enum::ROOM_EVENT_TYPE_NONE;
}

bool IsMassField(Context& context, const std::string& areaId)
{
    if (areaId.empty())
        return false;
    for (const auto& group : ParkMap(context).load_map_group_list())
        for (const auto& entry : group.load_map_list())
            if (entry.cr_ty_id() == areaId)
                return entry.re_type() == ::chat_gen1_enum::MASS_FIELD;
    return false;
}

bool IsClubArea(Context& context, const std::string& areaId)
{
    const auto& club = context.World<::roadmap::GetVoxMapInfoRes>("masters/club-map");
    return std::ranges::any_of(club.vox_map_list(), [&](const auto& map) { return map.ar_id() == areaId; }) ||
           std::ranges::any_of(club.vox_area_info_list(), [&](const auto& area) { return area.ar_id() == areaId; });
}

bool IsClubMember(Context& context, const Player& player)
{
    return player.State<stored::Profile>().club_expires_at() > context.Now();
}

void RequireOpenTo(Context& context, const Player& player, const std::string& areaId)
{
    if (IsClubArea(context, areaId) && !IsClubMember(context, player))
        throw Refusal("VoxMembershipExpired", "{{V.O.X.クラブ会員さま限定のエリアです|This area is for V.O.X. club "
                                              "members only.|這是V.O.X.俱樂部會員限定的區域}}");
}

namespace {

[[noreturn]] void NotInPlace()
{
    throw Refusal("NotInPlace", "{{その場所にいません|You are not in that place of the park.|你不在公園的那個地方}}");
}

} // namespace

void RequireRoomReader(Context& context, const Player& reader, const std::string& roomId)
{
    const ParkRooms& rooms = Rooms(context);
    const ParkRoom* room = FindRoom(context, roomId);
    const auto satIn = rooms.satIn.find(reader.Mid());
    // A key's room and its words go with its key: a room of the same name opened later by another key is not theirs.
    const bool reads = IsKeyRoomId(roomId)
                           ? room && (room->SeatOf(reader.Mid()) || room->cameThroughKey.contains(reader.Mid()))
                           : satIn != rooms.satIn.end() && satIn->second.contains(roomId);
    if (!reads)
        throw Refusal("NotInRoom", "{{このへやには入っていません|You have not been in this room.|你沒有進過這個房間}}");
}

bool IsKeptFrom(Context& context, const std::string& mycode, const Player& reader)
{
    if (mycode.empty() || mycode == reader.Mycode())
        return false;
    const auto owner = FriendRules::AnyByMycode(context, mycode);
    return owner && BlockRules::Blocks(*owner, reader.Mycode());
}

void FillAreaState(Context& context, const ParkRoom& room, const Player& reader, ::chatarea::AreaState& state)
{
    for (const auto& entry : room.state)
        if (!IsKeptFrom(context, entry.initiator_myc(), reader))
            *state.add_entrylist() = entry;
}

void RequireSeatedAt(Context& context, const Player& player, const std::string& gateId, const std::string& areaId)
{
    const ParkRoom* room = RoomOf(context, player.Mid());
    if (!room || room->gateId != gateId || room->areaId != areaId)
        NotInPlace();
}

void RequireSeatedIn(Context& context, const Player& player, ::chat_gen1_enum::RoomEventType type)
{
    const ParkRoom* room = RoomOf(context, player.Mid());
    if (!room || room->areaId.empty() || EventTypeOf(context, room->areaId) != type)
        NotInPlace();
}

bool SeatsAnyApartFrom(Context& context, const ParkRoom& room, const Player& player)
{
    return std::ranges::any_of(room.seats, [&](const ParkSeat& seat) {
        return seat.mid != player.Mid() && BlockRules::Apart(player, Player(context, seat.mid));
    });
}

int MassFieldIndexOf(const ParkRoom& room, std::uint64_t mid)
{
    const ParkSeat* seat = room.SeatOf(mid);
    return seat && seat->massFieldIndex >= 0 ? seat->massFieldIndex : 0;
}

namespace {

/// Whether a key's room takes the player, who sits in `here` now: one who sits in it already, and while its key lies
/// one who comes through the key from the room where it lies, or came through it before. Naming the room is not enough:
/// a key's room takes nobody who never stood by its key, and nobody new once the key has gone.
bool MayComeThroughKey(const ParkRooms& rooms, const ParkRoom& keyRoom, const ParkRoom* here, const Player& player)
{
    if (keyRoom.SeatOf(player.Mid()))
        return true;
    return !keyRoom.keyGone && KeyLies(rooms, keyRoom.id) &&
           (keyRoom.cameThroughKey.contains(player.Mid()) || (here && HoldsKeyTo(*here, keyRoom.id)));
}

/// The lowest number that no seat of the room holds: the first fourteen are the panels' slots.
int LowestFreeIndex(const ParkRoom& room)
{
    for (int index = 0;; ++index)
        if (std::ranges::none_of(room.seats, [index](const ParkSeat& seat) { return seat.massFieldIndex == index; }))
            return index;
}

} // namespace

bool KeyRoomTakes(Context& context, const ParkRoom& keyRoom, const Player& player)
{
    if (keyRoom.SeatOf(player.Mid()))
        return true;
    return keyRoom.seats.size() < SeatsPerRoom && !SeatsAnyApartFrom(context, keyRoom, player) &&
           MayComeThroughKey(Rooms(context), keyRoom, RoomOf(context, player.Mid()), player);
}

ParkRoom& Seat(Call& call, Player player, const std::string& gateId, const std::string& areaId,
               const std::string& preferredRoomId)
{
    ForgetLapsedSeats(call);
    ForgetLingeringKeys(call);
    // Whoever sits in the park stands on no island, whose tree they could tend from there.
    VisitRules::LeaveIsland(player);
    auto& rooms = Rooms(call);
    const std::string place = areaId.empty() ? gateId : areaId;
    const bool massField = IsMassField(call, areaId);
    const std::size_t seats = massField ? SeatsPerMassField : SeatsPerRoom;
    const auto fits = [&](const ParkRoom& room) {
        return room.gateId == gateId && room.areaId == areaId &&
               (room.seats.size() < seats || room.SeatOf(player.Mid())) && !SeatsAnyApartFrom(call, room, player);
    };
    ParkRoom* chosen = nullptr;
    ParkRoom* here = RoomOf(call, player.Mid());
    if (const auto preferred = rooms.rooms.find(preferredRoomId);
        !preferredRoomId.empty() && preferred != rooms.rooms.end() && fits(preferred->second) &&
        (!preferred->second.keyed || MayComeThroughKey(rooms, preferred->second, here, player)))
        chosen = &preferred->second;
    // A room of the place where the player sits already keeps them, as one that a block moved them into does.
    if (!chosen && here && !here->keyed && fits(*here))
        chosen = here;
    // Any other room of the place may take the player; a key's room only those who come through its key.
    for (auto& [id, room] : rooms.rooms)
        if (!chosen && !room.keyed && fits(room))
            chosen = &room;
    if (ParkSeat* kept = chosen ? chosen->SeatOf(player.Mid()) : nullptr) {
        // Sitting down again where the player sits already, as a client does whose streams broke or that started
        // anew: the older stream, whose end may come only now, no longer speaks for the player; the next join's does.
        kept->stream = 0;
        ForgetKeptPlace(rooms, player);
        return *chosen;
    }
    const std::string chosenId = chosen ? chosen->id : NewRoomId(rooms, place);
    // A caster whose stream broke and who sits down again where its key waits keeps the key.
    if (const auto lingering = rooms.lingeringKeys.find(player.Mid());
        lingering != rooms.lingeringKeys.end() && lingering->second.roomId == chosenId)
        rooms.lingeringKeys.erase(lingering);
    Unseat(call, player.Mid());
    auto& room = rooms.rooms[chosenId];
    if (room.id.empty()) {
        room.id = chosenId;
        room.type = areaId.empty() ? RoomTypeGate : RoomTypeArea;
        room.gateId = gateId;
        room.areaId = areaId;
    }
    OfferMysteryFeed(call, room);
    if (room.keyed)
        room.cameThroughKey.insert(player.Mid());
    room.seats.push_back({.mid = player.Mid(),
                          .massFieldIndex = massField ? LowestFreeIndex(room) : -1,
                          .listedAfter = room.departuresTold});
    rooms.seatOf[player.Mid()] = chosenId;
    rooms.satIn[player.Mid()].insert(chosenId);
    ForgetKeptPlace(rooms, player);
    return room;
}

void Part(Call& call, const Player& blocker, const Player& blocked)
{
    ParkRoom* room = RoomOf(call, blocker.Mid());
    if (!room)
        return;
    // Copies: the room may go once the blocked player has left it.
    const std::string roomId = room->id;
    if (room->SeatOf(blocked.Mid())) {
        std::string gateId = room->gateId;
        std::string areaId = room->areaId;
        std::string entrance;
        // A key's room is entered through its key alone, so no other room of the secret area takes the blocked player:
        // they go back out to the room where the key lies, as the room's way out leads, or to the gate once it has
        // gone.
        if (room->keyed) {
            areaId.clear();
            for (const auto& [id, other] : Rooms(call).rooms)
                if (!other.keyed && HoldsKeyTo(other, roomId)) {
                    gateId = other.gateId;
                    areaId = other.areaId;
                    entrance = id;
                    break;
                }
        }
        Seat(call, blocked, gateId, areaId, entrance);
    }
    // Not a room the blocked player left of their own will: what is said there after the block is not theirs to read.
    auto& rooms = Rooms(call);
    if (const auto satIn = rooms.satIn.find(blocked.Mid()); satIn != rooms.satIn.end())
        satIn->second.erase(roomId);
    if (ParkRoom* left = FindRoom(call, roomId))
        left->cameThroughKey.erase(blocked.Mid());
}

void TellMissedGoodbyes(Call& call, ParkRoom& room, ParkSeat& seat)
{
    const std::string own = call.Caller().Mycode();
    for (const ParkDeparture& departure : room.departures)
        if (departure.number > seat.listedAfter && departure.goodbye.my_cd() != own)
            call.Send(departure.goodbye);
    seat.listedAfter = room.departuresTold;
}

void EndStreams(Call& call, const ParkRoom& room, ParkSeat& seat)
{
    call.EndStreams(RoomTopic(room.id), seat.mid);
    seat.stream = 0;
}

void Unseat(Call& call, std::uint64_t mid, TheKey key)
{
    ParkRoom* room = RoomOf(call, mid);
    ParkSeat* seat = room ? room->SeatOf(mid) : nullptr;
    // One who goes for good takes the key that waits for it, where it sat before its stream broke.
    if (key == TheKey::Goes)
        TakeLingeringKey(call, mid);
    if (!seat) {
        Rooms(call).seatOf.erase(mid);
        return;
    }
    EndStreams(call, *room, *seat);
    const Player player(call, mid);
    auto goodbye = Message(*room, player.Mycode(), "/exit",
                           key == TheKey::Goes ? R"({"key_delete":true})" : R"({"key_delete":false})", {-1, -1});
    // The key is the room's to take from every screen, as a goodbye that the player said would name it.
    const std::string told = goodbye.act_m();
    if (key == TheKey::Goes)
        LeaveWithKey(call, player, *room, goodbye);
    if (key == TheKey::Lingers && HoldsKeyOf(*room, player.Mycode()))
        Rooms(call).lingeringKeys[mid] = {room->id, call.Now() + LostCasterGraceMs};
    // A place kept for dressing up showed the room its dolls: the room hears that they go with it.
    if (seat->announced || seat->keptUntil || goodbye.act_m() != told)
        TellGoodbye(call, *room, std::move(goodbye));
    FreeSeat(call, *room, mid);
}

void SayGoodbye(Call& call, ParkRoom& room, std::uint64_t mid, ::chatstream::ReceiveMessageStream goodbye)
{
    ParkSeat* seat = room.SeatOf(mid);
    if (!seat)
        return;
    EndStreams(call, room, *seat);
    if (std::exchange(seat->announced, false)) {
        goodbye.set_cr_id(room.id);
        goodbye.set_cr_ty(room.type);
        // Dolls stand only where the server keeps a place, and they are the dolls it gave for it.
        const auto [homDoll, pomletDoll] = seat->keptUntil ? DollsOf(room, Player(call, mid).Mycode()) : NoDolls;
        goodbye.clear_act_p();
        goodbye.add_act_p(homDoll);
        goodbye.add_act_p(pomletDoll);
        TellGoodbye(call, room, std::move(goodbye));
    }
    if (!seat->keptUntil)
        FreeSeat(call, room, mid);
}

void StreamEnded(Call& call, const std::string& roomId, std::uint64_t stream)
{
    ParkRoom* room = FindRoom(call, roomId);
    ParkSeat* seat = room ? room->SeatOf(call.Caller().Mid()) : nullptr;
    if (!seat || seat->stream != stream)
        return;
    seat->stream = 0;
    // Whoever dresses up says goodbye with the dolls that keep the place, which the room is to hear rather than this.
    if (!seat->keptUntil)
        Unseat(call, seat->mid, TheKey::Lingers);
}

void ForgetLingeringKeys(Call& call)
{
    std::vector<std::uint64_t> lapsed;
    for (const auto& [mid, lingering] : Rooms(call).lingeringKeys)
        if (lingering.until <= call.Now())
            lapsed.push_back(mid);
    for (const std::uint64_t mid : lapsed)
        TakeLingeringKey(call, mid);
}

::chatuser::ChatUser ChatUserOf(Player player)
{
    ::chatuser::ChatUser user;
    user.set_my_cd(player.Mycode());
    const auto& profile = player.State<::stored::Profile>();
    // The chat server keeps its own copies of the game's outfit and colours, field for field the same.
    user.mutable_hm_eq()->ParseFromString(player.State<::fashion::CoordinateBundle>().hom().SerializeAsString());
    user.mutable_hm_eq()->set_hom_name(profile.hom_name());
    *user.mutable_user_level() = profile.level();
    user.set_time_zone(player.Account().time_zone().empty() ? "09:00:00" : player.Account().time_zone());
    user.set_thumb_url(player.State<::stored::Thumbnails>().avatar_url());
    for (const auto& pomlet : player.State<::stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::MAIN_POMLET)
            continue;
        auto& status = *user.mutable_pom_sts();
        status.set_pomlet_id(pomlet.pomlet_id());
        status.set_pomlet_uid(pomlet.pomlet_uid());
        status.set_pomlet_name(pomlet.name());
        status.set_comment(pomlet.comment());
        status.set_thumb_url(pomlet.thumb_url());
        status.set_birth_time(pomlet.birth_time());
        status.set_receive_time(pomlet.receive_time());
        status.set_satiation(pomlet.feed_info().satiation());
        *status.mutable_exp() = pomlet.exp();
        *status.mutable_size() = pomlet.size();
        status.mutable_color()->ParseFromString(pomlet.color().SerializeAsString());
        for (const auto& item : pomlet.wearing_items()) {
            auto& worn = *status.add_wearing_items();
            worn.set_id(item.id());
            worn.set_order(item.order());
        }
    }
    return user;
}

void ListUsers(Context& context, ParkRoom& room, Player caller,
               google::protobuf::RepeatedPtrField<::chatuser::ChatUser>& users)
{
    if (ParkSeat* seat = room.SeatOf(caller.Mid()))
        seat->listedAfter = room.departuresTold;
    *users.Add() = ChatUserOf(caller);
    const std::vector<Player> players = context.Players();
    for (const ParkSeat& seat : room.seats)
        if (seat.mid != caller.Mid() && !seat.keptUntil)
            for (const Player& player : players)
                if (player.Mid() == seat.mid)
                    *users.Add() = ChatUserOf(player);
}

std::optional<Place> GatePlace(Context& context, const std::string& gateId)
{
    for (const auto* gate : Gates(context)) {
        if (!gateId.empty() && gate->cr_ty_id() != gateId)
            continue;
        const auto* extras = StreetExtras(context, gate->cr_ty_id());
        return Place{
            .gateId = gate->cr_ty_id(),
            .islandId = gate->island_id(),
            .hideKey = extras && extras->hide_key(),
            .forward = gate->ar_list_size() > 0,
        };
    }
    return std::nullopt;
}

std::optional<Place> AreaPlace(Context& context, const std::string& areaId)
{
    const Located located = LocateArea(context, areaId);
    if (!located.gate)
        return std::nullopt;
    return AreaAt(context, *located.gate, located.index, areaId);
}

std::optional<Place> MoveFrom(Context& context, const std::string& areaId, const std::string& move)
{
    Located located = LocateArea(context, areaId);
    // A random walk from a gate, which has no area, goes into the first gate's street.
    if (areaId.empty() && move == "rand")
        if (const auto gates = Gates(context); !gates.empty())
            located = {gates.front(), -1};
    if (!located.gate)
        return std::nullopt;
    const auto& gate = *located.gate;
    const int count = gate.ar_list_size();
    const auto outOfStreet = [&] { return GatePlace(context, gate.cr_ty_id()); };
    const auto at = [&](int index) { return AreaAt(context, gate, index, {}); };
    if (move == "fwd" && located.index >= 0)
        return located.index + 1 < count ? at(located.index + 1) : outOfStreet();
    if (move == "bwd" && located.index >= 0)
        return located.index > 0 ? at(located.index - 1) : outOfStreet();
    if (move == "up" || move == "down") {
        const auto* extras = AreaExtras(StreetExtras(context, gate.cr_ty_id()), areaId);
        const std::string target = !extras ? std::string() : move == "up" ? extras->up() : extras->down();
        return target.empty() ? std::nullopt : AreaPlace(context, target);
    }
    if (move == "rand") {
        if (count < 2)
            return std::nullopt;
        const auto step =
            1 + static_cast<int>(context.NextNumber("park-random") % static_cast<std::uint64_t>(count - 1));
        return at((std::max(located.index, 0) + step) % count);
    }
    return std::nullopt;
}

std::vector<::pomlet::PomletExpChangeDesc> Walk(Player player)
{
    std::vector<::pomlet::PomletExpChangeDesc> changes;
    for (auto& pomlet : *player.State<::stored::Creatures>().mutable_pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::MAIN_POMLET)
            continue;
        pomlet.set_strain_value(std::min(pomlet.strain_value() + StrainPerWalk, TiredStrain));
        auto& change = changes.emplace_back();
        change.set_owner_mycode(player.Mycode());
        change.set_pomlet_uid(pomlet.pomlet_uid());
        *change.mutable_old_exp() = pomlet.exp();
        *change.mutable_new_exp() = pomlet.exp();
        change.set_strain_value(pomlet.strain_value());
    }
    return changes;
}

void Rest(Player player)
{
    for (auto& pomlet : *player.State<::stored::Creatures>().mutable_pomlets())
        pomlet.set_strain_value(0);
}

void Relay(Call& call, const ParkRoom& room, const std::string& mycode, const std::string& act, const std::string& actM,
           const std::vector<int>& actP)
{
    call.Broadcast(RoomTopic(room.id), Message(room, mycode, act, actM, actP));
}

void Speak(Call& call, Player speaker, ParkRoom& room, ::chatstream::ReceiveMessageStream message)
{
    const std::string& act = message.act();
    // Only a chat line is refused out loud: any other message that holds a text which is no UTF-8 is dropped.
    if (!TakeShape(message) || (call.HeldMalformedText() && act != "/cht"))
        return;
    // Whatever the client wrote, the message is the caller's.
    message.set_my_cd(speaker.Mycode());
    message.set_cr_id(room.id);
    message.set_cr_ty(room.type);
    const std::string topic = RoomTopic(room.id);
    if (act == "/cht") {
        const bool isReply = message.act_p_size() > 0 && message.act_p(0) > 0;
        std::string_view line = message.act_m();
        if (const auto comma = line.rfind(','); isReply && comma != std::string_view::npos)
            line = line.substr(0, comma);
        // A line that the room does not take is refused to its speaker alone, at once, on the room's stream: the
        // stream that carried it stays open for the whole stay, and its end would tell too late.
        // A line that is no UTF-8, which no reader could read, is refused as words the room does not take.
        const int refusal = call.HeldMalformedText() ? NgWordErrorCode
                            : message.act_m().size() > LongestChatLineBytes || ChatLineLength(line) > ChatLineLimit
                                ? LineTooLongErrorCode
                            : ChatLineLength(line) == 0               ? EmptyLineErrorCode
                            : HasForbiddenWord(call, message.act_m()) ? NgWordErrorCode
                                                                      : 0;
        if (refusal != 0) {
            call.SendTo(topic, speaker.Mid(), Message(room, speaker.Mycode(), "/sys", {}, {refusal}));
            return;
        }
        std::string text = message.act_m();
        std::string mentioned;
        if (const auto comma = text.rfind(','); isReply && comma != std::string::npos) {
            mentioned = text.substr(comma + 1);
            text.resize(comma);
        }
        Log(call, speaker, room, std::move(text), ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_NORMAL, mentioned);
    } else if (act == "/phr") {
        const auto* phrase = message.act_p_size() > 0 ? Phrase(call, message.act_p(0)) : nullptr;
        if (!phrase)
            return;
        // The log keeps the phrase in every language, and each reader reads it in their own.
        Log(call, speaker, room, phrase->msg_nm(), ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_NORMAL, {});
    } else if (act == "/dchat") {
        // Only the author's own comment that the log has already deleted.
        const auto* found = ChatRoomLog(call, room.id).Find(message.act_m());
        if (!found || !found->is_delete() || found->user_info().mycode() != speaker.Mycode())
            return;
    } else if ((act == "/ht" && !CastTrick(call, speaker, room, message)) ||
               (act == "/pp_poop" && !TellPetDroppings(call, speaker, message)) ||
               (act == "/poop" && !TellCreatureDroppings(speaker, message)) ||
               (act == "/food" && !TellMeal(speaker, message)) || (act == "/shower" && !TellShower(speaker, message)) ||
               (act == "/mov" && !TakeMove(call, speaker, room, message)) ||
               (act == "/lft" && !IsFigure(message.act_m())) ||
               (act == "/ht_react" && !TakeReaction(call, room, message)) ||
               (act == "/init" && !CheckArrival(call, speaker, room, message))) {
        // Refused, nothing the room is to hear, no figure of the speaker's, or one said to stand off the ground.
        return;
    } else if (act == "/ht") {
        // The log keeps a record of the trick, in the words of its spell.
        if (std::string spell = SpellSaid(call, message); !spell.empty())
            Log(call, speaker, room, std::move(spell), ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_HOM_TRICK, {});
    } else if (act == "/pp_food") {
        TellPetColour(call, message);
    } else if (act == "/obj_pu") {
        // A pick-up is relayed by the trick rules themselves, with what the room's state held.
        PickUp(call, speaker, room, message);
        return;
    }
    // The room hears what was said only once what it changed is saved: a line the log holds, droppings counted as told.
    call.AfterSaving([&call, topic, message] { call.Broadcast(topic, message); });
}

} // namespace Sandbox::Park
