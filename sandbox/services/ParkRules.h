#pragma once

// The park's rooms, as the chat server keeps them: which player sits in which room, what a room's users look like,
// and how a message said in a room reaches the others. The road map seats players, the chat streams carry what they
// say, and the residents act through the same rules.

#include "chatgen1/chatarea/chatarea.pb.h"
#include "chatgen1/chatstream/chatstream.pb.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "sandbox/frame/Call.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox::Park {

/// How many players one chat room of a place seats; the next one opens another room of the same place.
inline constexpr std::size_t SeatsPerRoom = 20;
/// The mass field seats a crowd. Its first fourteen get the slots of its panels, in which their avatars are shown;
/// everybody else is given a number past them, whose avatar no slot shows.
inline constexpr std::size_t SeatsPerMassField = 100;
inline constexpr int MassFieldSlots = 14;
/// How much a walk tires the creature that comes along; it is tired from 100 and rests on its island.
inline constexpr int StrainPerWalk = 10;
inline constexpr int TiredStrain = 100;

inline constexpr const char* RoomTypeGate = "gt";
inline constexpr const char* RoomTypeArea = "ar";

/// A player's place in one room, from sitting down until it leaves. Sitting down in another room, or in the same one
/// again after leaving it, gives a new seat; a player has one seat at most.
struct ParkSeat {
    std::uint64_t mid = 0;
    /// The room's stream that hears the room for this seat, by a number never given before; 0 until the player joins,
    /// and again once that stream has ended. A newer join's stream takes over from an older one.
    std::uint64_t stream = 0;
    /// Whether the room heard the player come in, and so is to hear once that it went.
    bool announced = false;
    /// While the player dresses up the seat is kept, and dolls stand in for it, until the player comes back.
    std::optional<std::int64_t> keptUntil;
    /// In a mass field: the lowest number that no other seat of the room holds, the slot of the panels below 14.
    int massFieldIndex = -1;
    /// How many goodbyes the room had told when the player was last given the list of who sits there: those told
    /// after, before the player's join listened, reach its join's stream.
    std::uint64_t listedAfter = 0;
};

/// A goodbye that a room told, by its number among the room's goodbyes.
struct ParkDeparture {
    std::uint64_t number = 0;
    ::chatstream::ReceiveMessageStream goodbye;
};

/// One chat room: one of the rooms of a gate or an area.
struct ParkRoom {
    std::string id;
    std::string type;
    std::string gateId;
    /// Empty for a gate.
    std::string areaId;
    /// In the order they sat down.
    std::vector<ParkSeat> seats;
    std::vector<::chatarea::AreaStateEntry> state;
    /// The latest goodbyes told, oldest first, and how many were told in all.
    std::vector<ParkDeparture> departures;
    std::uint64_t departuresTold = 0;
    /// A room of the secret area that a player's key opened: only a join through the key sits in it, and it stays,
    /// empty or not, while the key lies. Once the key has gone nobody more comes in, and the room goes when empty.
    bool keyed = false;
    bool keyGone = false;
    /// Who came in through the key, from the room where it lies: they may sit down in it again while the key lies.
    std::set<std::uint64_t> cameThroughKey;
    /// When a mystery food may next lie in the room, on the server's clock: one picked up is followed by the next a
    /// while later.
    std::int64_t nextFeedAt = 0;

    ParkSeat* SeatOf(std::uint64_t mid);
    const ParkSeat* SeatOf(std::uint64_t mid) const;
};

/// How long a secret room's key stays for a caster whose stream broke without a goodbye: one who sits down again in the
/// room within it, as a game that finds its room again does, keeps the key, whichever of the two the server hears
/// first.
inline constexpr std::int64_t LostCasterGraceMs = 30 * 1000;

/// The key of a caster whose stream broke, lying where the caster sat, until the grace is up.
struct LingeringKey {
    std::string roomId;
    std::int64_t until = 0;
};

/// Every room of the park, in memory while the server runs.
struct ParkRooms {
    std::map<std::string, ParkRoom> rooms;
    std::map<std::uint64_t, std::string> seatOf;
    /// The rooms each player has sat in while the server runs, by mid: a player reads what was said in a room and what
    /// lies there only where it has been, as a game does that still reads the room it has just left.
    std::map<std::uint64_t, std::set<std::string>> satIn;
    /// By the caster's mid.
    std::map<std::uint64_t, LingeringKey> lingeringKeys;
    std::uint64_t nextStream = 1;
    int nextDollId = 1;
};

/// The park's rooms.
ParkRooms& Rooms(Context& context);

/// Whether the entry of a room's state is one of the dolls that keep the player's place while they dress up. The rest
/// of what a player leaves in a room, droppings and keys, is not the place's and stays when the place goes.
bool IsDollOf(const ::chatarea::AreaStateEntry& entry, const std::string& mycode);

/// The topic on which a room's messages go out.
std::string RoomTopic(const std::string& roomId);

/// The kind of event room that the park's map makes of an area: a mass field, a secret room...
::chat_gen1_enum::RoomEventType EventTypeOf(Context& context, const std::string& areaId);
/// Whether the area is a mass field, which seats a crowd and gives each its slot.
bool IsMassField(Context& context, const std::string& areaId);
/// Whether the area is one of the members' club's, which seat members only and whose drops are theirs.
bool IsClubArea(Context& context, const std::string& areaId);
/// Whether the player's membership of the club runs now.
bool IsClubMember(Context& context, const Player& player);
/// Refuses a player outside the club anything of a club's area: a seat there, or what lies there.
void RequireOpenTo(Context& context, const Player& player, const std::string& areaId);
/// Refuses a player who sits in no room of that gate and area whatever lies there: a drop to pick up, a treasure to
/// find. The game offers them only in their own room.
void RequireSeatedAt(Context& context, const Player& player, const std::string& gateId, const std::string& areaId);
/// The same for what a kind of event room keeps, such as the shared pet of the plump room.
void RequireSeatedIn(Context& context, const Player& player, ::chat_gen1_enum::RoomEventType type);
/// Whether anybody else who sits in the room stands on either side of a block with the player: no room seats two such
/// players, however it is asked for.
bool SeatsAnyApartFrom(Context& context, const ParkRoom& room, const Player& player);
/// Whether a key's room takes the player back into it when asked by name, as a game that finds the room again asks: one
/// who sits there already, or may come through its key and finds a seat beside nobody on the other side of a block.
bool KeyRoomTakes(Context& context, const ParkRoom& keyRoom, const Player& player);
/// The player's number in the mass field it sits in; 0 outside one.
int MassFieldIndexOf(const ParkRoom& room, std::uint64_t mid);

/// Refuses what is said in a room and what lies there to a player who has not sat in it; a key's room is read only by
/// those who came in through its key, while it is there. A block ends the blocked player's reading of the room where
/// the blocker sat (`Part`).
void RequireRoomReader(Context& context, const Player& reader, const std::string& roomId);
/// Whether what the player of that code left in a room (a line of its log, a doll, a pile, a trick's effect) is kept
/// from the reader: nothing of a blocker's reaches the player it blocks.
bool IsKeptFrom(Context& context, const std::string& mycode, const Player& reader);
/// What lies in the room as the reader is shown it: all but what a player who blocks the reader left there.
void FillAreaState(Context& context, const ParkRoom& room, const Player& reader, ::chatarea::AreaState& state);

/// The room the player sits in, or null.
ParkRoom* RoomOf(Context& context, std::uint64_t mid);
ParkRoom* FindRoom(Context& context, const std::string& roomId);

/// Seats the player in a room of that place: in `preferredRoomId` when that is a room of the place with a free seat,
/// else in the first with one, else in a new room. A player who sits in that room already keeps its seat; any other
/// seat it had is left as `Unseat` leaves it.
ParkRoom& Seat(Call& call, Player player, const std::string& gateId, const std::string& areaId,
               const std::string& preferredRoomId = {});
/// Parts the two once one has blocked the other, when they sit in one room: the blocked player is seated at once in
/// another room of the same place, the room they leave hears them go as it hears anyone, and their streams end, so
/// that their game finds its room again. Wherever they sit, the blocked player reads the blocker's room no more. Call
/// it once the block is saved.
void Part(Call& call, const Player& blocker, const Player& blocked);
/// What becomes of a secret room's key that the player left lying in the room it leaves: it stays, it waits for the
/// player for `LostCasterGraceMs` and then goes, or it goes at once.
enum class TheKey { Stays, Lingers, Goes };

/// Frees the player's seat, if it has one: its streams end, and the room, if it heard the player come in or saw the
/// dolls of a place kept for dressing up, hears once that it went. A room that nobody sits in any more goes, unless a
/// key waits there for its caster. A player who goes for good takes its key along (`TheKey::Goes`), the one that waits
/// for it too, and the room hears which.
void Unseat(Call& call, std::uint64_t mid, TheKey key = TheKey::Stays);
/// The player's goodbye from the room it sits in: its streams end and the room hears the goodbye, once. The seat is
/// freed unless it is kept for dressing up, where the dolls of the goodbye stand in for the player.
void SayGoodbye(Call& call, ParkRoom& room, std::uint64_t mid, ::chatstream::ReceiveMessageStream goodbye);
/// Ends the seat's streams, which hear the room no more, without a word to the room.
void EndStreams(Call& call, const ParkRoom& room, ParkSeat& seat);
/// What the end of a room's stream means: nothing once the player moved on, said goodbye or joined anew; otherwise
/// the player went without a word, unless its seat is kept for dressing up, and its key waits for it to come back.
void StreamEnded(Call& call, const std::string& roomId, std::uint64_t stream);
/// The keys whose casters have not come back within the grace go, each room hearing which.
void ForgetLingeringKeys(Call& call);

/// The player as the users of a room see it: outfit and name, main creature, level and time zone.
::chatuser::ChatUser ChatUserOf(Player player);
/// The caller first, then everybody else who sits in the room and has not stepped out to dress up. The room notes
/// when the caller was told, for `TellMissedGoodbyes`.
void ListUsers(Context& context, ParkRoom& room, Player caller,
               google::protobuf::RepeatedPtrField<::chatuser::ChatUser>& users);
/// Tells the caller's join's stream the goodbyes that the room told after the caller was last given its list and
/// before the stream listened, which the list still names: a player who went meanwhile is gone on every screen.
void TellMissedGoodbyes(Call& call, ParkRoom& room, ParkSeat& seat);

/// A gate or area of the park's map.
struct Place {
    std::string gateId;
    std::string areaId;
    std::string islandId;
    std::string bbsId;
    bool hideKey = false;
    bool backward = false;
    bool forward = false;
    bool up = false;
    bool down = false;
};

/// The gate of the park's map with that id, or the first gate when the id is empty; none for an unknown id.
std::optional<Place> GatePlace(Context& context, const std::string& gateId);
/// An area with its moves along its street; none for an area that no gate's street holds.
std::optional<Place> AreaPlace(Context& context, const std::string& areaId);
/// Where a move from an area leads: another area, or its gate (an area id that is empty) when it leads out of the
/// street. "rand" picks another area of the street. None when the move does not exist.
std::optional<Place> MoveFrom(Context& context, const std::string& areaId, const std::string& move);

/// Tires the player's main creature by one walk, and tells how it stands now.
std::vector<::pomlet::PomletExpChangeDesc> Walk(Player player);
/// Lets the creatures that came along rest.
void Rest(Player player);

/// How many cells a side every room's ground has, counted from 0: a figure, a pile or a doll stands on one of them.
inline constexpr int RoomGridCells = 60;
/// Whether the cell lies on a room's ground.
bool IsRoomCell(std::int64_t x, std::int64_t y);

/// How many characters a chat line may have, counted as the game's input bar counts them: the UTF-16 units of all
/// but white space, without the code of the player that a reply answers.
inline constexpr int ChatLineLimit = 20;
/// However it is counted, a chat line is never longer than this, white space and all.
inline constexpr std::size_t LongestChatLineBytes = 1024;
/// The count of a line that the game's input bar shows: the UTF-16 units of all but white space.
int ChatLineLength(std::string_view text);

/// The chat server's answer to one message that a player who joined the room sends: it stamps the sender, keeps the
/// server's own kinds out, refuses a chat line that is too long, refuses forbidden words to the sender alone, logs
/// what was said and relays the rest to the room.
void Speak(Call& call, Player speaker, ParkRoom& room, ::chatstream::ReceiveMessageStream message);
/// Relays a message that the server itself says, as the given player, to everybody in the room.
void Relay(Call& call, const ParkRoom& room, const std::string& mycode, const std::string& act,
           const std::string& actM = {}, const std::vector<int>& actP = {});

} // namespace Sandbox::Park
