#include "chatgen1/roadmap/roadmap.client.h"
#include "enum/chat_gen1_enum.pb.h"
#include "nlohmann/json.hpp"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/ParkTricks.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/StreetEventRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "user/user_setting.pb.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

/// Seats the caller at an area and tells what it found there. The club's areas take members only, however the caller
/// asks for them.
void EnterArea(Call& call, const Park::Place& place, const std::string& preferredRoomId, ::roadmap::WalkRes& reply)
{
    const Player caller = call.Caller();
    Park::RequireOpenTo(call, caller, place.areaId);
    Park::ParkRoom& room = Park::Seat(call, caller, place.gateId, place.areaId, preferredRoomId);
    reply.set_cr_id(room.id);
    reply.set_ar_id(place.areaId);
    reply.set_iland_id(place.islandId);
    reply.set_bbs_id(place.bbsId);
    reply.set_bwd(place.backward);
    reply.set_fwd(place.forward);
    reply.set_up(place.up);
    reply.set_down(place.down);
    reply.set_mass_field_hom_index(Park::MassFieldIndexOf(room, caller.Mid()));
    Park::ListUsers(call, room, caller, *reply.mutable_usr_list());
    for (auto& change : Park::Walk(caller))
        *reply.add_pomlet_exp_change_list() = std::move(change);
    Park::FillAreaState(call, room, caller, *reply.mutable_area_state());
}

/// The friend whom the caller follows by their code: refused, as the chat server refuses a join, when the player is
/// no friend of the caller or a block stands between the two.
Player RequireFollowable(Call& call, const std::string& friendMycode)
{
    const Player caller = call.Caller();
    const auto target = FriendRules::ByMycode(call, friendMycode);
    if (!target || !VisitRules::AreFriends(caller, *target))
        throw Refusal("90301",
                      "{{フレンドではないため/joinできません|You can only join your friends.|不是好友，無法/join}}");
    if (BlockRules::Apart(caller, *target))
        throw BlockRules::Blocks(*target, caller.Mycode()) ? BlockRules::Unreachable("90302")
                                                           : BlockRules::Blocking("90302");
    return *target;
}

/// The room where the friend sits; none for a friend who hides where they are from the join lists, who is nowhere to
/// a follower either.
const Park::ParkRoom* WhereFriendSits(Call& call, const Player& friendly)
{
    if (friendly.State<::user::GetUserSettingReply>().friend_join_hidden())
        return nullptr;
    return Park::RoomOf(call, friendly.Mid());
}

/// The room of the friend whom a move follows, when the friend sits at the place the move leads to, so that the player
/// joins the friend there; empty when the move follows nobody or the friend is not to be found there.
std::string FriendRoom(Call& call, const std::optional<Player>& followed, const Park::Place& place)
{
    const Park::ParkRoom* room = followed ? WhereFriendSits(call, *followed) : nullptr;
    return room && room->gateId == place.gateId && room->areaId == place.areaId ? room->id : std::string();
}

/// The room of the friend whom the caller follows by their code, at the place the caller asked for: refused, as the
/// chat server refuses a join, when the friend is not there, is nobody the caller may follow there, or sits in a room
/// with no free seat. `areaId` is empty for a gate.
const Park::ParkRoom& JoinableFriendRoom(Call& call, const std::string& friendMycode, const std::string& areaId)
{
    const Player caller = call.Caller();
    const Park::ParkRoom* room = WhereFriendSits(call, RequireFollowable(call, friendMycode));
    if (!room || room->areaId != areaId)
        throw Refusal("90300", "{{フレンドはもうそこにいません|Your friend is no longer there.|好友已經不在那裡了}}");
    // Nobody sits beside a player on either side of a block with them, friend or not.
    if (Park::SeatsAnyApartFrom(call, *room, caller))
        throw Refusal("90302", "{{このフレンドには/joinできません|You cannot join this friend.|無法/join這位好友}}");
    if (Park::EventTypeOf(call, room->areaId) == ::chat_gen1_enum::SECRET_ROOM)
        throw Refusal(
            "90208",
            "{{ひみつのへやには/joinできません|You cannot join someone in a secret room.|無法/join到秘密房間}}");
    if (Park::IsClubArea(call, room->areaId) && !Park::IsClubMember(call, caller))
        throw Refusal("90304", "{{/join先のフレンドがV.O.X.内にいるため/joinできません|Your friend is in V.O.X., so "
                               "you cannot join them.|好友在V.O.X.內，無法/join}}");
    const std::size_t seats = Park::IsMassField(call, room->areaId) ? Park::SeatsPerMassField : Park::SeatsPerRoom;
    if (room->seats.size() >= seats && !room->SeatOf(caller.Mid()))
        throw Refusal("90303",
                      "{{フレンドのいるへやがいっぱいです|Your friend's room is full.|好友所在的房間已經滿了}}");
    return *room;
}

} // namespace

// The park's islands; the island of an area whose street store sells now shows the store's stall, with its keeper
// beside it, in place of the sign that told when it opens; the lucky-bag stall's area shows its sign or its stall as
// the stall's schedule has it, and the number lottery's area its booth while the lottery runs.
SANDBOX_CALL(::roadmap::RoadMap::GetChatIslandMasterInfo)
{
    reply = call.World<::roadmap::GetIslandViewMasterRes>("masters/park-islands");
    const auto& luckyBag = call.World<::luckybag::StreetInfoReply>("street-events");
    const std::string luckyBagStall = StreetEventRules::LuckyBagStallAt(luckyBag, call.Now());
    const auto& luckyJumbo = call.World<::luckyjumbo::StreetInfoReply>("street-events");
    const std::vector<std::string> luckyJumboBooth = StreetEventRules::LuckyJumboBoothAt(luckyJumbo, call.Now());
    std::vector<std::string> selling;
    std::string luckyBagIsland;
    std::string luckyJumboIsland;
    const auto look = [&](const std::string& areaId, const std::string& islandId) {
        if (StreetStoreRules::SellsIn(call, areaId))
            selling.push_back(islandId);
        if (!luckyBagStall.empty() && areaId == luckyBag.area_id())
            luckyBagIsland = islandId;
        if (!luckyJumboBooth.empty() && areaId == luckyJumbo.area_id())
            luckyJumboIsland = islandId;
    };
    for (const auto& group : call.World<::roadmap::GetLoadMapInfoRes>("masters/park-map").load_map_group_list())
        for (const auto& map : group.load_map_list()) {
            look(map.cr_ty_id(), map.island_id());
            for (const auto& area : map.ar_list())
                look(area.cr_ty_id(), area.island_id());
        }
    const auto stand = [](::roadmap::IslandEquipMasterInfo& island, const std::string& itemId) {
        auto& item = *island.add_equip_items();
        item.set_position("ORNAMENT");
        item.set_item_id(itemId);
    };
    for (auto& island : *reply.mutable_iland_list()) {
        if (!luckyBagIsland.empty() && island.iland_id() == luckyBagIsland)
            stand(island, luckyBagStall);
        if (!luckyJumboIsland.empty() && island.iland_id() == luckyJumboIsland)
            for (const std::string& itemId : luckyJumboBooth)
                stand(island, itemId);
    }
    for (auto& island : *reply.mutable_iland_list()) {
        if (std::ranges::find(selling, island.iland_id()) == selling.end())
            continue;
        bool opened = false;
        for (auto& item : *island.mutable_equip_items())
            if (item.item_id() == StreetStoreRules::ReadySign) {
                item.set_item_id(StreetStoreRules::OpenStall);
                opened = true;
            }
        if (opened) {
            auto& keeper = *island.add_equip_items();
            keeper.set_position("ORNAMENT");
            keeper.set_item_id(StreetStoreRules::StallKeeper);
        }
    }
}

SANDBOX_CALL(::roadmap::RoadMap::GetLoadMapInfo)
{
    reply = call.World<::roadmap::GetLoadMapInfoRes>("masters/park-map");
}

SANDBOX_CALL(::roadmap::RoadMap::GetStrollBook)
{
    reply.mutable_load_map_group_list()->CopyFrom(
        call.World<::roadmap::GetLoadMapInfoRes>("masters/park-map").load_map_group_list());
}

SANDBOX_CALL(::roadmap::RoadMap::GetVoxMapInfo)
{
    reply = call.World<::roadmap::GetVoxMapInfoRes>("masters/club-map");
}

// A gate of the park: the first one unless the caller names a room, or a friend to join.
SANDBOX_CALL(::roadmap::RoadMap::GetJoinGateInfo)
{
    // Joining a friend at a gate seats the caller at the friend's gate, in the friend's room.
    const Park::ParkRoom* friendRoom =
        request.fr_myc().empty() ? nullptr : &JoinableFriendRoom(call, request.fr_myc(), {});
    const auto gate = Park::GatePlace(call, friendRoom ? friendRoom->gateId : std::string());
    if (!gate)
        throw Refusal("ParkClosed", "{{公園はしまっています|The park is closed.|公園已關閉}}");
    const Player caller = call.Caller();
    std::string preferred = friendRoom ? friendRoom->id : request.cr_id();
    Park::ParkRoom& room = Park::Seat(call, caller, gate->gateId, {}, preferred);
    QuestRules::Count(call, QuestAct::VisitPark);
    reply.set_gt_id(gate->gateId);
    reply.set_cr_id(room.id);
    reply.set_ilnd_id(gate->islandId);
    reply.set_hide_key(gate->hideKey);
    reply.set_fwd(gate->forward);
    Park::ListUsers(call, room, caller, *reply.mutable_usr_list());
    for (auto& change : Park::Walk(caller))
        *reply.add_pomlet_exp_change_list() = std::move(change);
    Park::FillAreaState(call, room, caller, *reply.mutable_area_state());
}

// From a gate into the first area of its street.
SANDBOX_CALL(::roadmap::RoadMap::GoForWalk)
{
    const auto gate = Park::GatePlace(call, request.gt_id());
    Require(gate.has_value() && !request.gt_id().empty());
    if (request.mv_ty() != "fwd" || !gate->forward)
        throw Refusal("NoWay", "{{その先には進めません|There is no way on from here.|無法再往前走}}");
    const auto& areas = call.World<::roadmap::GetLoadMapInfoRes>("masters/park-map");
    std::string first;
    for (const auto& group : areas.load_map_group_list())
        for (const auto& entry : group.load_map_list())
            if (entry.cr_ty_id() == gate->gateId && entry.ar_list_size() > 0 && first.empty())
                first = entry.ar_list(0).cr_ty_id();
    EnterArea(call, *Park::AreaPlace(call, first), {}, reply);
}

// On along the street from an area; out of it, the reply names only the gate.
SANDBOX_CALL(::roadmap::RoadMap::ChangeChatRoom)
{
    // A move that follows a player follows only a friend who may be followed, and is refused before anything else.
    const std::optional<Player> followed =
        request.fr_myc().empty() ? std::nullopt : std::optional(RequireFollowable(call, request.fr_myc()));
    const auto next = Park::MoveFrom(call, request.ar_id(), request.mv_ty());
    if (!next)
        throw Refusal("NoWay", "{{その先には進めません|There is no way on from here.|無法再往前走}}");
    if (next->areaId.empty()) {
        reply.set_gate_id(next->gateId);
        return;
    }
    std::string preferred = request.cr_id();
    if (preferred.empty())
        preferred = FriendRoom(call, followed, *next);
    EnterArea(call, *next, preferred, reply);
}

SANDBOX_CALL(::roadmap::RoadMap::DirectJoinChatRoom)
{
    // A join follows the friend into their own room, and is refused before anything else when it cannot.
    const std::string friendRoomId =
        request.fr_myc().empty() ? std::string() : JoinableFriendRoom(call, request.fr_myc(), request.ar_id()).id;
    const auto place = Park::AreaPlace(call, request.ar_id());
    if (!place)
        throw Refusal("NoSuchArea", "{{その場所は見つかりません|That place cannot be found.|找不到那個地方}}");
    if (Park::IsGoneKeyRoom(call, request))
        throw Refusal("90206", "{{カギがなくなってしまいました|The key is gone.|鑰匙已經不見了}}");
    // A key leads into its own secret room or nowhere: one that seats a player on the other side of a block with the
    // caller, or has no seat left, is refused, as a join of a friend there is, rather than seating the caller in
    // another room of the secret area, which the game would name after the key's owner.
    if (const Park::ParkRoom* keyRoom = friendRoomId.empty() ? Park::FindRoom(call, request.cr_id()) : nullptr;
        keyRoom && keyRoom->keyed && !keyRoom->SeatOf(call.Caller().Mid())) {
        if (Park::SeatsAnyApartFrom(call, *keyRoom, call.Caller()))
            throw Refusal("90302",
                          "{{このひみつのへやには入れません|You cannot enter this secret room.|無法進入這個秘密房間}}");
        if (keyRoom->seats.size() >= Park::SeatsPerRoom)
            throw Refusal("90205", "{{このひみつのへやはいっぱいです|This secret room is full.|這個秘密房間已經滿了}}");
    }
    EnterArea(call, *place, friendRoomId.empty() ? request.cr_id() : friendRoomId, reply);
}

// Who sits in the caller's room now, after its streams broke; nobody when the room has gone.
SANDBOX_CALL(::roadmap::RoadMap::RefreshCurrentRoomInfo)
{
    Park::ParkRoom* room = Park::FindRoom(call, request.cr_id());
    if (!room)
        return;
    const Player caller = call.Caller();
    // A key's room that no longer takes the caller, as after a block made there, has gone for them: no other room of
    // the secret area is theirs to sit in.
    if (room->keyed && !Park::KeyRoomTakes(call, *room, caller))
        return;
    // A player who lost the seat sits down again as one who comes in: the club's rooms take members only.
    if (!room->SeatOf(caller.Mid()))
        Park::RequireOpenTo(call, caller, room->areaId);
    // The broken stream no longer speaks for the caller once it sits down again: the next join's stream does.
    room = &Park::Seat(call, caller, room->gateId, room->areaId, room->id);
    if (room->id != request.cr_id())
        return;
    reply.set_mass_field_hom_index(Park::MassFieldIndexOf(*room, caller.Mid()));
    Park::ListUsers(call, *room, caller, *reply.mutable_usr_list());
}

SANDBOX_CALL(::roadmap::RoadMap::GetStateInfo)
{
    // Nothing lies in a room that is not there, such as the guest room of the club's hotel, which has none. What lies
    // in one is for those who have sat in it, as what is said there is.
    const Park::ParkRoom* room = Park::FindRoom(call, request.cr_id());
    if (!room)
        return;
    const Player caller = call.Caller();
    Park::RequireRoomReader(call, caller, request.cr_id());
    Park::FillAreaState(call, *room, caller, *reply.mutable_area_state());
    Park::FillSpotState(call, *room, caller, *reply.mutable_spot_state());
}

// The player steps out to dress up: the seat is kept, and dolls stand in for the avatar and the creature.
SANDBOX_CALL(::roadmap::RoadMap::ReserveChatRoom)
{
    const Player caller = call.Caller();
    Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    Require(room != nullptr && room->id == request.cr_id());
    // The dolls stand where the figures stood: on the room's ground, and in a mass field the avatar's in its own slot.
    const bool massField = Park::IsMassField(call, room->areaId);
    ::roadmap::ReserveDollPos homAt = request.hom_pos();
    if (massField) {
        homAt.set_pos_x(Park::MassFieldIndexOf(*room, caller.Mid()));
        homAt.set_pos_y(0);
    }
    Require(Park::IsRoomCell(request.pom_pos().pos_x(), request.pom_pos().pos_y()) &&
            (massField || Park::IsRoomCell(homAt.pos_x(), homAt.pos_y())));
    constexpr std::int64_t KeptFor = 30 * 60 * 1000;
    auto& rooms = Park::Rooms(call);
    const int homDoll = 1 + (rooms.nextDollId % 3);
    const int pomletDoll = 1 + ((rooms.nextDollId + 1) % 3);
    const auto doll = [&](const char* figure, int dollId, const ::roadmap::ReserveDollPos& position) {
        ::chatarea::AreaStateEntry entry;
        entry.set_entry_id("doll-" + std::to_string(call.NextNumber("park-entry")));
        entry.set_initiator_myc(caller.Mycode());
        entry.set_started_at(call.Now());
        entry.set_effective_dur(KeptFor);
        nlohmann::ordered_json json{
            {"myc", caller.Mycode()},
            {"hol", figure},
            {"did", dollId},
            {"position", {{"x", position.pos_x()}, {"y", position.pos_y()}, {"z", position.pos_z()}}}};
        entry.set_additinal_json(json.dump());
        return entry;
    };
    // The place is kept, and its dolls stand, once their ids are saved.
    call.AfterSaving([&call, roomId = room->id, mid = caller.Mid(), mycode = caller.Mycode(),
                      dolls = std::array{doll("hom", homDoll, homAt), doll("pomlet", pomletDoll, request.pom_pos())},
                      keptUntil = call.Now() + KeptFor] {
        Park::ParkRoom* kept = Park::FindRoom(call, roomId);
        Park::ParkSeat* seat = kept ? kept->SeatOf(mid) : nullptr;
        if (!seat)
            return;
        seat->keptUntil = keptUntil;
        Park::Rooms(call).nextDollId += 2;
        std::erase_if(kept->state, [&](const auto& entry) { return Park::IsDollOf(entry, mycode); });
        kept->state.insert(kept->state.end(), dolls.begin(), dolls.end());
    });
    reply.set_dummy_doll_id_hom(homDoll);
    reply.set_dummy_doll_id_pomlet(pomletDoll);
}

// The player leaves the park, and the creatures that came along rest.
SANDBOX_CALL(::roadmap::RoadMap::ExitChat)
{
    const Player caller = call.Caller();
    // The dolls and the key go with the player; droppings stay for whoever picks them up.
    if (Park::ParkRoom* room = Park::RoomOf(call, caller.Mid()))
        std::erase_if(room->state, [&](const auto& entry) { return Park::IsDollOf(entry, caller.Mycode()); });
    Park::Unseat(call, caller.Mid(), Park::TheKey::Goes);
    Park::Rest(caller);
}

} // namespace Sandbox
