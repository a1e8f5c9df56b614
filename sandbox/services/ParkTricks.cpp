#include "sandbox/services/ParkTricks.h"

#include "master/item_master.pb.h"
#include "master/mysteryfeed_master.pb.h"
#include "master/trick_master.pb.h"
#include "nlohmann/json.hpp"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sandbox::Park {

namespace {

using Json = nlohmann::ordered_json;

constexpr int PickupGoneCode = 90002;
constexpr int TooManyDdCode = 90003;
constexpr int MembersFirstCode = 90004;
constexpr int RefusedCode = -1;
constexpr int MaxDdPiles = 100;
/// The largest amount the droppings panel offers.
constexpr int MaxDdAmount = 1000;
/// How long piles and keys lie when nobody picks them up.
constexpr std::int64_t ObjectLifetime = 24LL * 60 * 60 * 1000;
constexpr const char* VereraItemId = "9100-0-002-CU";
constexpr const char* KeyItemId = "secret-room-key";
/// How the ids of the rooms that keys open begin.
constexpr std::string_view KeyRoomPrefix = "secret-";
/// The time trick's countdown, in whole seconds, as its number input offers it.
constexpr const char* TimeSpell = "spell-time";
constexpr int MinTrickTime = 5;
constexpr int MaxTrickTime = 60;
/// The longest words that the teach board and the words bomb take, counted as the game's input bar counts them.
constexpr std::array TextLimits = {std::pair{"spell-teach", 20}, std::pair{"spell-bomb", 10}};
/// The spells that a mass field does not take: its avatars stand in panels, where none can carry a creature, and it
/// keeps no key.
constexpr std::array MassFieldForbiddenSpells = {"spell-key", "spell-pair"};
/// The spells whose tricks play over the whole room and stay in its state for those who come later.
constexpr std::array SpotSpells = {"spell-002",     "spell-rain", "spell-time",
                                   "spell-balloon", "spell-fire", "spell-flower"};

/// The gift, the only trick that another player's reaction reaches: anyone in the room may open it.
constexpr const char* GiftSpell = "spell-gift";
constexpr const char* GiftOpened = "Open";

/// How long a street area goes without a mystery food once its last one was picked up.
constexpr std::int64_t FeedPause = 10LL * 60 * 1000;
/// Where a mystery food may lie in a street area: cells of its open ground, two cells or more from any cell that the
/// sample neighbours stand on, so that none of them hides it.
constexpr std::array<std::array<int, 2>, 4> FeedCells{{{28, 27}, {32, 30}, {30, 33}, {27, 26}}};
/// The entry ids of the mystery foods, which begin as what a pick-up pays for does.
constexpr std::string_view FeedEntryPrefix = "trick-feed-";

/// The room-wide tricks of each room, by room id.
struct TrickRooms {
    std::map<std::string, std::vector<::chatspot::SpotStateEntry>> spots;
};

/// How many mystery foods the park has laid since the server started.
struct FeedsLaid {
    std::size_t count = 0;
};

/// Whether the droppings that the store keeps have been looked over since the server started.
struct PilesLookedOver {
    bool done = false;
};

stored::ParkPiles& Piles(Context& context)
{
    return context.Shared<stored::ParkPiles>("park-piles");
}

/// The droppings no longer lie anywhere: they were picked up or given back.
void ForgetPile(Context& context, const std::string& entryId)
{
    auto& piles = *Piles(context).mutable_piles();
    const auto gone = std::ranges::remove(piles, entryId, &stored::ParkPile::entry_id);
    piles.erase(gone.begin(), gone.end());
}

void Refuse(Call& call, const ParkRoom& room, Player player, int code)
{
    ::chatstream::ReceiveMessageStream message;
    message.set_act("/sys");
    message.set_cr_id(room.id);
    message.set_cr_ty(room.type);
    message.set_my_cd(player.Mycode());
    message.add_act_p(code);
    call.SendTo(RoomTopic(room.id), player.Mid(), message);
}

const ::master::MstZodovodi* TrickRow(Context& context, const std::string& zodOvodiId)
{
    const auto& rows = context.World<::master::GetMstZodovodiListReply>("masters/tricks").mst_zodovodi_list();
    const auto found = std::ranges::find(rows, zodOvodiId, &::master::MstZodovodi::mst_zodovodi_id);
    return found == rows.end() ? nullptr : &*found;
}

const ::master::MstZodovodiSpell* SpellRow(Context& context, const std::string& spellId)
{
    const auto& rows =
        context.World<::master::GetMstZodovodiSpellListReply>("masters/trick-spells").mst_zodovodi_spell_list();
    const auto found = std::ranges::find(rows, spellId, &::master::MstZodovodiSpell::mst_zodovodi_spell_id);
    return found == rows.end() ? nullptr : &*found;
}

/// Whether the caster has learnt the spell, or has reached the level that teaches it.
bool Knows(Call& call, Player caster, const std::string& spellId)
{
    const auto& learnt = caster.State<::zodovodi::GetUserZodovodiListReply>().zodovodi_list();
    if (std::ranges::find(learnt, spellId, &::zodovodi::UserZodovodiEntry::mst_zodovodi_spell_id) != learnt.end())
        return true;
    const int level = caster.State<stored::Profile>().level().level();
    for (const auto& row :
         call.World<::master::GetMstZodovodiLevelListReply>("masters/trick-levels").mst_zodovodi_level_list())
        if (row.mst_zodovodi_level_id() == spellId)
            return level >= row.hom_level();
    return false;
}

std::optional<int> Int32(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

bool IsCell(const Json& object)
{
    return object.is_object() && Int32(object, "x") && Int32(object, "y") && Int32(object, "z");
}

/// Whether a cast lays what it leaves on a cell of the room's ground, where anyone may reach it.
bool IsGroundCell(const Json& object)
{
    return IsCell(object) && IsRoomCell(*Int32(object, "x"), *Int32(object, "y"));
}

std::string Text(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string Dump(const Json& json)
{
    return json.dump(-1, ' ', true, Json::error_handler_t::replace);
}

bool IsVerera(Context& context, const ::chatarea::AreaStateEntry& entry)
{
    const auto* row = entry.has_object_entry() ? ItemRow(context, entry.object_entry().item_id()) : nullptr;
    return row && row->type() == ::item_type_enum::VERERA;
}

bool IsKeyOf(const ::chatarea::AreaStateEntry& entry, const std::string& mycode)
{
    return entry.has_object_entry() && entry.object_entry().item_id() == KeyItemId && entry.initiator_myc() == mycode;
}

/// A new id for what a trick leaves in a room, never given before.
std::string NewEntryId(Call& call)
{
    return "trick-" + std::to_string(call.NextNumber("park-entry"));
}

::chatarea::AreaStateEntry& AddEntry(Call& call, ParkRoom& room, Player caster, const std::string& itemId,
                                     std::string entryId)
{
    auto& entry = *room.state.emplace(room.state.end());
    entry.set_entry_id(std::move(entryId));
    entry.mutable_object_entry()->set_item_id(itemId);
    entry.set_started_at(call.Now());
    entry.set_affects_at(call.Now());
    entry.set_effective_dur(ObjectLifetime);
    entry.set_initiator_myc(caster.Mycode());
    return entry;
}

/// Droppings: the caster's own, up to the balance and the room's piles; the pile is the server's from then on.
bool DropVerera(Call& call, Player caster, ParkRoom& room, Json& bag)
{
    const auto amount = Int32(bag, "qty");
    const auto position = bag.find("position");
    if (!amount || *amount <= 0 || *amount > MaxDdAmount || position == bag.end() || !IsGroundCell(*position)) {
        Refuse(call, room, caster, RefusedCode);
        return false;
    }
    const auto piles = std::ranges::count_if(room.state, [&](const auto& entry) { return IsVerera(call, entry); });
    if (piles >= MaxDdPiles || !SpendDd(caster.State<stored::Wallet>(), *amount)) {
        Refuse(call, room, caster, TooManyDdCode);
        return false;
    }
    // The rooms are kept in memory, which no failure undoes: the pile lies once the dd it cost, and its id, are saved.
    const std::string entryId = NewEntryId(call);
    // Before the bag grows, which moves what `position` points at.
    const Json stored{{"qty", *amount}, {"position", *position}, {"abt", "verera"}, {"entry_id", entryId}};
    bag["entry_id"] = entryId;
    auto& pile = *Piles(call).add_piles();
    pile.set_entry_id(entryId);
    pile.set_caster_mid(caster.Mid());
    pile.set_item_id(VereraItemId);
    pile.set_qty(*amount);
    call.AfterSaving([&call, &room, caster, entryId, stored = Dump(stored)] {
        AddEntry(call, room, caster, VereraItemId, entryId).set_additinal_json(stored);
    });
    return true;
}

/// A secret room's key: one of the caster's in the area, to a room of the secret area that the server opens for it.
bool PutKey(Call& call, Player caster, ParkRoom& room, Json& bag)
{
    const std::string areaId = Text(bag, "ar_id");
    const auto place = AreaPlace(call, areaId);
    const auto position = bag.find("position");
    const bool keyLies =
        std::ranges::any_of(room.state, [&](const auto& entry) { return IsKeyOf(entry, caster.Mycode()); });
    const bool secretArea = place && EventTypeOf(call, place->areaId) == ::chat_gen1_enum::SECRET_ROOM;
    if (!secretArea || position == bag.end() || !IsGroundCell(*position) || keyLies) {
        Refuse(call, room, caster, RefusedCode);
        return false;
    }
    const std::string secretRoomId = std::string(KeyRoomPrefix) + std::to_string(call.NextNumber("park-secret-room"));
    const std::string entryId = NewEntryId(call);
    const std::string nickname = caster.State<stored::Profile>().hom_name();
    // Before the bag grows, which moves what `position` points at.
    const Json stored{{"cr_id", secretRoomId}, {"ar_id", place->areaId}, {"entry_id", entryId},
                      {"ncknm", nickname},     {"position", *position},  {"abt", "key"}};
    bag["entry_id"] = entryId;
    bag["cr_id"] = secretRoomId;
    bag["ncknm"] = nickname;
    // The key and its room are laid once their ids are saved, so that a failed save leaves neither, nor an id to give
    // again.
    call.AfterSaving([&call, &room, caster, secretRoomId, entryId, gateId = place->gateId, areaId = place->areaId,
                      stored = Dump(stored)] {
        Rooms(call).rooms[secretRoomId] =
            ParkRoom{.id = secretRoomId, .type = RoomTypeArea, .gateId = gateId, .areaId = areaId, .keyed = true};
        AddEntry(call, room, caster, KeyItemId, entryId).set_additinal_json(stored);
    });
    return true;
}

/// A room-wide trick, kept for the players who come in while it lasts.
void KeepSpotEffect(Call& call, Player caster, const ParkRoom& room, const ::master::MstZodovodi& row, Json bag)
{
    bag.erase("command");
    // The countdown's seconds were checked as its caster's choice; every other trick lasts what the master says.
    const std::int64_t seconds =
        row.spell_id() == TimeSpell ? Int32(bag, "time").value_or(row.ttl_seconds()) : row.ttl_seconds();
    ::chatspot::SpotStateEntry entry;
    entry.set_id_spot_local(static_cast<int>(call.NextNumber("park-spot")));
    entry.mutable_zodovodi_entry()->set_zodovodi_id(row.mst_zodovodi_id());
    entry.set_additinal_json(Dump(bag));
    entry.set_started_at(call.Now());
    entry.set_affects_at(call.Now());
    entry.set_effective_dur(std::max<std::int64_t>(0, seconds) * 1000);
    entry.set_initiator_myc(caster.Mycode());
    // It runs once its number is saved, so that a failed save leaves no trick running and no number to give again.
    call.AfterSaving([&call, roomId = room.id, entry] {
        auto& spots = call.Memory<TrickRooms>().spots[roomId];
        std::erase_if(spots, [&](const auto& kept) { return kept.started_at() + kept.effective_dur() <= call.Now(); });
        spots.push_back(entry);
    });
}

/// Whether the spell is still the club members' own and the player is none.
bool WaitsForMembers(Call& call, Player player, const std::string& spellId)
{
    const auto* spell = SpellRow(call, spellId);
    const bool member = player.State<stored::Profile>().club_expires_at() > call.Now();
    return spell && spell->spell_type() == ::trick_enum::VOX && call.Now() < spell->vox_precede_end_at() && !member;
}

/// Why the caster may not cast the trick of the text now, or 0 when it may; the trick's row with it.
std::pair<const ::master::MstZodovodi*, int> Castable(Call& call, Player caster, const Json& trick)
{
    if (!trick.is_object() || !trick.contains("htid") || !trick["htid"].is_string())
        return {nullptr, RefusedCode};
    const auto* row = TrickRow(call, trick["htid"].get<std::string>());
    if (!row || !Knows(call, caster, row->spell_id()))
        return {nullptr, RefusedCode};
    if (WaitsForMembers(call, caster, row->spell_id()))
        return {nullptr, MembersFirstCode};
    return {row, 0};
}

/// Whether the cast only brings a figure back to its usual size, which shows nothing that a trick gives: the game
/// sends it for every player whose figures it puts back where they started, whatever the player has learnt.
bool IsSizeReset(Context& context, const Json& trick)
{
    const auto* row = TrickRow(context, trick["htid"].get<std::string>());
    if (!row ||
        (row->spell_id() != std::string_view("spell-big") && row->spell_id() != std::string_view("spell-small")))
        return false;
    const auto values = trick.find("adt");
    const Json bag =
        values != trick.end() && values->is_string() ? Json::parse(values->get<std::string>(), nullptr, false) : Json();
    return bag.is_object() && bag.size() == 1 && bag.value("creatureScale", "") == "Default";
}

/// Whether what a cast places (a pile, a key, flowers) it places on cells of the room's ground.
bool PlacesOnGround(const Json& bag)
{
    const auto positions = bag.find("positions");
    const bool manyOnGround =
        positions == bag.end() || (positions->is_array() && std::ranges::all_of(*positions, IsGroundCell));
    const auto position = bag.find("position");
    return manyOnGround && (position == bag.end() || IsGroundCell(*position));
}

/// Whether the creatures that a cast says are its caster's are the caster's own: a cast acts on nobody else's through
/// them.
bool NamesOnlyOwnCreatures(Player caster, const Json& trick)
{
    const auto named = trick.find("sll");
    if (named == trick.end())
        return true;
    if (!named->is_array())
        return false;
    const auto& creatures = caster.State<stored::Creatures>().pomlets();
    return std::ranges::all_of(*named, [&](const Json& creature) {
        const std::string uid = creature.is_object() ? Text(creature, "uid") : std::string();
        return creature.is_object() && Text(creature, "myc") == caster.Mycode() &&
               std::ranges::any_of(creatures, [&](const auto& own) { return own.pomlet_uid() == uid; });
    });
}

/// The spells whose casts name other players, and so may name only players who sit in the room: the cupid's target,
/// the words bomb's listeners and the sleep's creatures.
constexpr std::array TargetingSpells = {"spell-cupid", "spell-bomb", "spell-sleep"};

bool SitsIn(Call& call, const ParkRoom& room, const std::string& mycode)
{
    return std::ranges::any_of(room.seats,
                               [&](const ParkSeat& seat) { return Player(call, seat.mid).Mycode() == mycode; });
}

/// Keeps of the players and creatures that the cast names only those who sit in the room, as one who left while the
/// cast was on its way has; false for a cupid's arrow whose target is not there, or is its caster.
bool NamesOnlyThoseHere(Call& call, const ParkRoom& room, Player caster, const ::master::MstZodovodi& row, Json& trick)
{
    if (std::ranges::find(TargetingSpells, row.spell_id()) == TargetingSpells.end())
        return true;
    const auto here = [&](const Json& named) {
        const std::string mycode = named.is_string()   ? named.get<std::string>()
                                   : named.is_object() ? Text(named, "myc")
                                                       : std::string();
        return !mycode.empty() && SitsIn(call, room, mycode);
    };
    if (row.spell_id() == std::string_view("spell-cupid")) {
        const auto targets = trick.find("tu1mycl");
        if (targets == trick.end() || !targets->is_array() || targets->empty() || !here(targets->front()) ||
            targets->front() == caster.Mycode())
            return false;
    }
    for (const char* key : {"tu1mycl", "tl1l"})
        if (const auto named = trick.find(key); named != trick.end() && named->is_array()) {
            Json kept = Json::array();
            for (const Json& one : *named)
                if (here(one))
                    kept.push_back(one);
            *named = std::move(kept);
        }
    return true;
}

/// Whether the words that the trick shows, a board's or a bomb's, are some and no more than it takes.
bool WordsWithinBounds(const ::master::MstZodovodi& row, const Json& trick)
{
    for (const auto& [spellId, limit] : TextLimits) {
        if (row.spell_id() != spellId)
            continue;
        const std::string text = Text(trick, "txt");
        if (text.empty() || text.size() > LongestChatLineBytes || ChatLineLength(text) > limit)
            return false;
    }
    return true;
}

/// What a cast says that its caster chose, within what the trick offers: the command typed, the time trick's seconds,
/// which are then its lifetime, and the words of a board or a bomb. How long any other trick lasts is the master's,
/// never the caster's.
bool TakeChoices(const ::master::MstZodovodi& row, Json& trick, const Json& bag)
{
    // The command that cast it was typed into the chat's input bar, which lets through no more than a chat line.
    if (const auto command = bag.find("command"); command != bag.end()) {
        const std::string typed = command->is_string() ? command->get<std::string>() : std::string();
        if (!command->is_string() || typed.size() > LongestChatLineBytes || ChatLineLength(typed) > ChatLineLimit)
            return false;
    }
    trick.erase("ttlsec");
    if (row.spell_id() == TimeSpell) {
        const auto seconds = Int32(bag, "time");
        if (!seconds || *seconds < MinTrickTime || *seconds > MaxTrickTime)
            return false;
        trick["ttlsec"] = *seconds;
    }
    return WordsWithinBounds(row, trick);
}

/// A trick that an arrival says runs on the player lasts no longer than a cast of it may, and shows the words that a
/// cast may show: false for words out of bounds. How long it has left is the arrival's to tell, within that.
bool RunsWithinBounds(const ::master::MstZodovodi& row, Json& trick)
{
    if (trick.contains("ttlsec")) {
        const int most = row.spell_id() == TimeSpell ? MaxTrickTime : static_cast<int>(row.ttl_seconds());
        if (const auto seconds = Int32(trick, "ttlsec"))
            trick["ttlsec"] = std::clamp(*seconds, 0, most);
        else
            trick.erase("ttlsec");
    }
    return WordsWithinBounds(row, trick);
}

} // namespace

bool CastTrick(Call& call, Player caster, ParkRoom& room, ::chatstream::ReceiveMessageStream& message)
{
    Json trick = Json::parse(message.act_m(), nullptr, false);
    if (!trick.is_object() || !trick.contains("htid") || !trick["htid"].is_string())
        return false;
    auto [row, refusal] = Castable(call, caster, trick);
    if (!row && IsSizeReset(call, trick))
        row = TrickRow(call, trick["htid"].get<std::string>());
    if (!row) {
        Refuse(call, room, caster, refusal);
        return false;
    }
    if (IsMassField(call, room.areaId) &&
        std::ranges::find(MassFieldForbiddenSpells, row->spell_id()) != MassFieldForbiddenSpells.end()) {
        Refuse(call, room, caster, RefusedCode);
        return false;
    }
    Json bag = trick.contains("adt") && trick["adt"].is_string()
                   ? Json::parse(trick["adt"].get<std::string>(), nullptr, false)
                   : Json::object();
    if (!bag.is_object())
        bag = Json::object();
    // What a trick leaves is the server's to name; a caster's own ids are not taken.
    for (const char* key : {"entry_id", "cr_id", "oj_id"})
        bag.erase(key);
    if (!TakeChoices(*row, trick, bag) || !PlacesOnGround(bag) || !NamesOnlyOwnCreatures(caster, trick) ||
        !NamesOnlyThoseHere(call, room, caster, *row, trick)) {
        Refuse(call, room, caster, RefusedCode);
        return false;
    }
    const std::string kind = Text(bag, "abt");
    if (kind == "verera" && !DropVerera(call, caster, room, bag))
        return false;
    if (kind == "key" && !PutKey(call, caster, room, bag))
        return false;
    if (std::ranges::find(SpotSpells, row->spell_id()) != SpotSpells.end())
        KeepSpotEffect(call, caster, room, *row, bag);
    trick["adt"] = Dump(bag);
    message.set_act_m(Dump(trick));
    return true;
}

std::string SpellSaid(Context& context, const ::chatstream::ReceiveMessageStream& cast)
{
    const Json trick = Json::parse(cast.act_m(), nullptr, false);
    const auto* row = trick.is_object() ? TrickRow(context, Text(trick, "htid")) : nullptr;
    const auto* spell = row ? SpellRow(context, row->spell_id()) : nullptr;
    return spell && !IsSizeReset(context, trick) ? spell->spell_text() : std::string();
}

bool TakeReaction(Call& call, const ParkRoom& room, ::chatstream::ReceiveMessageStream& message)
{
    const Json told = Json::parse(message.act_m(), nullptr, false);
    if (!told.is_object())
        return false;
    const std::string trickId = Text(told, "htid");
    const std::string caster = Text(told, "imyc");
    const auto* row = TrickRow(call, trickId);
    if (!row || row->spell_id() != GiftSpell || Text(told, "at") != GiftOpened || !SitsIn(call, room, caster))
        return false;
    message.set_act_m(Dump(Json{{"htid", trickId}, {"imyc", caster}, {"at", GiftOpened}, {"adt", "{}"}}));
    return true;
}

namespace {

/// Whether the player could cast a trick of the spell now: one it knows, and no members-first spell outside the club.
bool CouldCast(Call& call, Player player, const std::string& spellId)
{
    return Knows(call, player, spellId) && !WaitsForMembers(call, player, spellId);
}

/// Whether the arrival names a cell of the room's ground under the key, or names none, which stands for the first.
bool OnGroundOrUnsaid(const Json& properties, const char* key)
{
    const auto found = properties.find(key);
    return found == properties.end() || IsGroundCell(*found);
}

/// A size that a figure has by a trick, as an arrival tells it by name or number: the spell that gives it, or none for
/// the usual size and for what names no size.
std::optional<std::string> SpellOfSize(const Json& size)
{
    const std::string name = size.is_string() ? size.get<std::string>() : std::string();
    if (name == "Big" || name == "1" || name == "Maximum" || name == "2")
        return "spell-big";
    if (name == "Small" || name == "3" || name == "Minimum" || name == "4")
        return "spell-small";
    return std::nullopt;
}

/// The size and the hold that an arrival tells stand only where the player could cast the trick that gives them; a
/// mass field, whose avatars stand in panels, takes no hold.
void KeepOnlyCastableLooks(Call& call, Player player, const ParkRoom& room, Json& properties)
{
    for (const char* key : {"homScale", "pomletScale"})
        if (const auto size = properties.find(key); size != properties.end()) {
            const auto spell = SpellOfSize(*size);
            if (!spell || !CouldCast(call, player, *spell))
                *size = "Default";
        }
    if (const auto hold = properties.find("attachType"); hold != properties.end()) {
        const bool none = hold->is_string() && (*hold == "None" || *hold == "0");
        if (!none && (IsMassField(call, room.areaId) || !CouldCast(call, player, "spell-pair")))
            *hold = "None";
    }
}

} // namespace

bool CheckArrival(Call& call, Player player, const ParkRoom& room, ::chatstream::ReceiveMessageStream& message)
{
    Json properties = Json::parse(message.act_m(), nullptr, false);
    if (!properties.is_object())
        return true;
    const bool massField = IsMassField(call, room.areaId);
    if ((!massField && !OnGroundOrUnsaid(properties, "homPosition")) || !OnGroundOrUnsaid(properties, "pomletPosition"))
        return false;
    KeepOnlyCastableLooks(call, player, room, properties);
    // A trick said to be running passed no cast here: it goes on only as one the player could cast now, within what a
    // cast of it may last and show.
    if (const auto tricks = properties.find("zodOvodi"); tricks != properties.end() && tricks->is_array()) {
        Json kept = Json::array();
        for (const Json& running : *tricks) {
            const Json told = running.is_string() ? Json::parse(running.get<std::string>(), nullptr, false) : Json();
            Json trick = told;
            const auto* row = Castable(call, player, trick).first;
            if (row && RunsWithinBounds(*row, trick))
                kept.push_back(trick == told ? running : Json(Dump(trick)));
        }
        *tricks = std::move(kept);
    }
    // In a mass field the avatar sits in the panel of its own seat's number, not in another player's.
    if (massField)
        properties["homPosition"] = Json{{"x", MassFieldIndexOf(room, player.Mid())}, {"y", 0}, {"z", 0}};
    message.set_act_m(Dump(properties));
    return true;
}

namespace {

/// Whether a pick-up of the entry pays what it holds: droppings a trick left, not a key or a doll.
bool IsPickUp(const ::chatarea::AreaStateEntry& entry)
{
    return entry.has_object_entry() && entry.object_entry().item_id() != KeyItemId &&
           entry.entry_id().starts_with("trick-");
}

/// What a pick-up of the entry pays, as the server stored it.
int QuantityOf(const ::chatarea::AreaStateEntry& entry)
{
    const Json stored = Json::parse(entry.additinal_json(), nullptr, false);
    return stored.is_object() ? Int32(stored, "qty").value_or(0) : 0;
}

} // namespace

void OfferMysteryFeed(Context& context, ParkRoom& room)
{
    if (room.type != RoomTypeArea || room.keyed || !room.seats.empty() || context.Now() < room.nextFeedAt ||
        EventTypeOf(context, room.areaId) != ::chat_gen1_enum::ROOM_EVENT_TYPE_NONE || IsClubArea(context, room.areaId))
        return;
    if (std::ranges::any_of(room.state,
                            [](const auto& entry) { return entry.entry_id().starts_with(FeedEntryPrefix); }))
        return;
    const auto& feeds = context.World<::master::MysteryFeedMstReply>("masters/mystery-feeds").list();
    if (feeds.empty())
        return;
    // The foods and the cells take turns, so that each street shows them all in time; the id holds the server's clock,
    // so that it is never given again, also after a restart.
    auto& laid = context.Memory<FeedsLaid>().count;
    const auto& feed = feeds[static_cast<int>(laid % feeds.size())];
    const auto& cell = FeedCells[laid % FeedCells.size()];
    const std::string entryId =
        std::string(FeedEntryPrefix) + std::to_string(context.Now()) + "-" + std::to_string(laid);
    ++laid;
    const Json stored{{"position", {{"x", cell[0]}, {"y", cell[1]}, {"z", 0}}},
                      {"entry_id", entryId},
                      {"oj_id", feed.mystery_feed_id()},
                      {"qty", 1}};
    auto& entry = *room.state.emplace(room.state.end());
    entry.set_entry_id(entryId);
    entry.mutable_object_entry()->set_item_id(feed.mystery_feed_id());
    entry.set_started_at(context.Now());
    entry.set_affects_at(context.Now());
    entry.set_effective_dur(ObjectLifetime);
    entry.set_additinal_json(Dump(stored));
}

bool PickUp(Call& call, Player player, ParkRoom& room, const ::chatstream::ReceiveMessageStream& message)
{
    const auto found = std::ranges::find(room.state, message.act_m(), &::chatarea::AreaStateEntry::entry_id);
    if (found == room.state.end() || !IsPickUp(*found)) {
        Refuse(call, room, player, PickupGoneCode);
        return false;
    }
    const int quantity = QuantityOf(*found);
    const std::string itemId = found->object_entry().item_id();
    // The stored quantity is paid, whatever the message said, and only once: the entry goes, but only once the
    // payment is saved, so that a failed save leaves it lying for the next pick-up.
    if (quantity > 0 && ItemRow(call, itemId))
        GiveItem(call, player.State<stored::Inventory>(), player.State<stored::Wallet>(), itemId, quantity);
    if (IsVerera(call, *found))
        ForgetPile(call, found->entry_id());
    ::chatstream::ReceiveMessageStream relayed = message;
    relayed.clear_act_p();
    relayed.add_act_p(quantity);
    call.AfterSaving([&call, &room, entryId = found->entry_id(), relayed] {
        std::erase_if(room.state, [&](const auto& entry) { return entry.entry_id() == entryId; });
        if (entryId.starts_with(FeedEntryPrefix))
            room.nextFeedAt = call.Now() + FeedPause;
        call.Broadcast(RoomTopic(room.id), relayed);
    });
    return true;
}

void LeaveWithKey(Call& call, Player player, ParkRoom& room, ::chatstream::ReceiveMessageStream& message)
{
    Json leave = Json::parse(message.act_m(), nullptr, false);
    if (!leave.is_object())
        leave = Json::object();
    // Which key goes with a goodbye is the server's to say: a leaver's own words could name another player's.
    leave.erase("kind");
    leave.erase("entry_id");
    if (const std::string entryId = TakeKey(call, player, room); !entryId.empty()) {
        leave["kind"] = "key";
        leave["entry_id"] = entryId;
    }
    message.set_act_m(Dump(leave));
}

bool HoldsKeyOf(const ParkRoom& room, const std::string& mycode)
{
    return std::ranges::any_of(room.state, [&](const auto& entry) { return IsKeyOf(entry, mycode); });
}

std::string TakeKey(Call& call, Player player, ParkRoom& room)
{
    const auto found =
        std::ranges::find_if(room.state, [&](const auto& entry) { return IsKeyOf(entry, player.Mycode()); });
    if (found == room.state.end())
        return {};
    const std::string entryId = found->entry_id();
    const Json key = Json::parse(found->additinal_json(), nullptr, false);
    const std::string keyRoomId = key.is_object() ? Text(key, "cr_id") : std::string();
    room.state.erase(found);
    // The key's room goes with its key once nobody sits in it; those in it stay until they leave.
    if (auto* keyRoom = FindRoom(call, keyRoomId); keyRoom && keyRoom->keyed) {
        keyRoom->keyGone = true;
        if (keyRoom->seats.empty()) {
            ReturnPickUps(call, *keyRoom);
            Rooms(call).rooms.erase(keyRoomId);
        }
    }
    return entryId;
}

void FillSpotState(Context& context, const ParkRoom& room, ::chatspot::SpotState& state)
{
    auto& spots = context.Memory<TrickRooms>().spots;
    const auto found = spots.find(room.id);
    if (found == spots.end())
        return;
    std::erase_if(found->second,
                  [&](const auto& entry) { return entry.started_at() + entry.effective_dur() <= context.Now(); });
    for (const auto& entry : found->second)
        *state.add_entrylist() = entry;
}

void FillSpotState(Context& context, const ParkRoom& room, const Player& reader, ::chatspot::SpotState& state)
{
    FillSpotState(context, room, state);
    auto& entries = *state.mutable_entrylist();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const auto& entry) { return IsKeptFrom(context, entry.initiator_myc(), reader); }),
                  entries.end());
}

bool IsGoneKeyRoom(Context& context, const ::roadmap::ChangeChatRoomReq& request)
{
    return IsKeyRoomId(request.cr_id()) && !KeyLies(Rooms(context), request.cr_id());
}

bool IsKeyRoomId(const std::string& roomId)
{
    return roomId.starts_with(KeyRoomPrefix);
}

bool HoldsPickUps(const ParkRoom& room)
{
    return std::ranges::any_of(room.state, IsPickUp);
}

void ReturnPickUps(Call& call, ParkRoom& room)
{
    if (!HoldsPickUps(room))
        return;
    for (const auto& entry : room.state) {
        const int quantity = IsPickUp(entry) ? QuantityOf(entry) : 0;
        const std::string& itemId = entry.object_entry().item_id();
        const auto owner =
            call.FindPlayer([&](const stored::Account& account) { return account.mycode() == entry.initiator_myc(); });
        if (quantity > 0 && owner && ItemRow(call, itemId))
            GiveItem(call, owner->State<stored::Inventory>(), owner->State<stored::Wallet>(), itemId, quantity);
        if (IsVerera(call, entry))
            ForgetPile(call, entry.entry_id());
    }
    call.Commit();
    std::erase_if(room.state, IsPickUp);
}

bool HoldsKeyTo(const ParkRoom& room, const std::string& keyRoomId)
{
    return std::ranges::any_of(room.state, [&](const auto& entry) {
        return entry.has_object_entry() && entry.object_entry().item_id() == KeyItemId &&
               entry.additinal_json().find("\"" + keyRoomId + "\"") != std::string::npos;
    });
}

bool KeyLies(const ParkRooms& rooms, const std::string& roomId)
{
    return std::ranges::any_of(rooms.rooms, [&](const auto& named) { return HoldsKeyTo(named.second, roomId); });
}

namespace {

/// Droppings that the store keeps and no room holds lay in a room of the server before it restarted, which its memory
/// forgot: what they cost goes back to their casters, once, as a key's room that goes gives back what lay in it.
SANDBOX_CHORE(ParkPilesAfterARestart)
{
    auto& looked = call.Memory<PilesLookedOver>();
    if (looked.done)
        return;
    std::set<std::string> lying;
    for (const auto& [id, room] : Rooms(call).rooms)
        for (const auto& entry : room.state)
            lying.insert(entry.entry_id());
    auto& piles = *Piles(call).mutable_piles();
    for (const stored::ParkPile& pile : piles) {
        if (lying.contains(pile.entry_id()))
            continue;
        const Player caster(call, pile.caster_mid());
        if (!caster.Account().closed() && pile.qty() > 0 && ItemRow(call, pile.item_id()))
            GiveItem(call, caster.State<stored::Inventory>(), caster.State<stored::Wallet>(), pile.item_id(),
                     pile.qty());
    }
    const auto given =
        std::ranges::remove_if(piles, [&](const auto& pile) { return !lying.contains(pile.entry_id()); });
    piles.erase(given.begin(), given.end());
    call.AfterSaving([&looked] { looked.done = true; });
}

} // namespace

} // namespace Sandbox::Park
