// The members' hotel: a member checks creatures from storage into a guest room for a fee in dd, changes the room, the
// food, the music and who stays, and checks them out again. Every call answers with the whole stay.

#include "master/all_master.pb.h"
#include "master/setting_master.pb.h"
#include "master/vox_hotel_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/HotelRules.h"
#include "sandbox/services/PlayerRules.h"
#include "voxhotel/voxhotel.client.h"

#include <algorithm>
#include <set>

namespace Sandbox {

namespace {

const ::master::VoxHotelSetting& HotelSetting(Call& call)
{
    return call.World<::master::ClientSettingMstReply>("masters/settings").vox_hotel_setting();
}

template<typename Row>
bool OnOffer(const Row& row, std::int64_t now)
{
    return row.start_at() <= now && (row.end_at() <= 0 || now < row.end_at());
}

void RequireMember(Call& call)
{
    if (!HotelRules::IsMember(call, call.Caller()))
        throw Refusal("VoxMembershipExpired", "{{V.O.X.クラブ会員の期間が終了しました|Your V.O.X. Club membership has "
                                              "ended.|V.O.X.俱樂部會員的期間已經結束了}}");
}

/// A choice must be on offer now, unless the stay has it already; food and music may be none.
void RequireChoices(Call& call, const ::voxhotel::VoxHotelRoomUpdateRequest& request, const stored::HotelStay& stay)
{
    const std::int64_t now = call.Now();
    const auto& rooms = call.World<::master::ClientVoxHotelRoomTypeMasterData>("masters/hotel-rooms").list();
    const auto& foods = call.World<::master::ClientVoxHotelServiceFoodMasterData>("masters/hotel-foods").list();
    const auto& music = call.World<::master::ClientVoxHotelBgmMasterData>("masters/hotel-music").list();
    const bool room = (request.room_type_id() == stay.room_type_id() && !stay.room_type_id().empty()) ||
                      std::ranges::any_of(rooms, [&](const auto& row) {
                          return row.id() == request.room_type_id() && OnOffer(row, now);
                      });
    const bool food = request.service_food_id().empty() || request.service_food_id() == stay.service_food_id() ||
                      std::ranges::any_of(foods, [&](const auto& row) {
                          return row.id() == request.service_food_id() && OnOffer(row, now);
                      });
    const bool hotelMusic = std::ranges::any_of(
        music, [&](const auto& row) { return row.item_id() == request.bgm_id() && OnOffer(row, now); });
    const auto* owned =
        FindRow(*call.State<stored::Inventory>().mutable_items(), &::item::UserItem::id, request.bgm_id());
    const auto* ownedRow = owned && owned->stock() > 0 ? ItemRow(call, request.bgm_id()) : nullptr;
    const bool bgm = request.bgm_id().empty() || request.bgm_id() == stay.bgm_id() || hotelMusic ||
                     (ownedRow && ownedRow->type() == ::item_type_enum::ISLAND_SOUND_BGM);
    if (!room || !food || !bgm)
        throw Refusal("VoxHotelChoiceUnavailable",
                      "{{えらんだものは、いまはご利用いただけません|What you chose cannot be "
                      "had now.|所選的項目現在無法使用}}");
}

/// The creatures asked for: at least one, no more than a room takes, each once and the caller's own, each in storage
/// and at home, or already staying.
void RequireGuests(Call& call, const ::voxhotel::VoxHotelRoomUpdateRequest& request, const stored::HotelStay& stay)
{
    const auto& uids = request.pomlet_uid_list();
    if (uids.empty())
        throw Refusal("VoxHotelNoPomlet", "{{ポムレットが選択されていません|No pomlet is chosen.|沒有選擇波姆雷特}}");
    if (uids.size() > HotelSetting(call).max_pomlet_per_room())
        throw Refusal("VoxHotelRoomFull", "{{お部屋に入れるポムレットの数をこえています|That is more pomlets than the "
                                          "room takes.|超過房間可入住的波姆雷特數量}}");
    const std::set<std::string> distinct(uids.begin(), uids.end());
    Require(distinct.size() == static_cast<std::size_t>(uids.size()));
    auto& creatures = *call.State<stored::Creatures>().mutable_pomlets();
    for (const std::string& uid : uids) {
        const auto* pomlet = FindRow(creatures, &::pomlet::PomletInfo::pomlet_uid, uid);
        const bool staying = std::ranges::find(stay.pomlet_uids(), uid) != stay.pomlet_uids().end();
        if (!pomlet || (!staying && (pomlet->member_status() != ::pomlet_enum::IN_STORAGE || pomlet->at_vox_hotel() ||
                                     pomlet->runaway())))
            throw Refusal("VoxHotelPomletUnavailable", "{{このポムレットはお預かりできません|This pomlet cannot stay."
                                                       "|無法寄放這隻波姆雷特}}");
    }
}

void Answer(Call& call, ::voxhotel::VoxHotelRoomResponse& reply)
{
    HotelRules::Describe(call, call.Caller(), reply);
}

} // namespace

SANDBOX_CALL(::voxhotel::VoxHotel::GetRoom)
{
    Answer(call, reply);
}

SANDBOX_CALL(::voxhotel::VoxHotel::CheckInAndUpdateRoom)
{
    RequireMember(call);
    stored::HotelStay& stay = call.State<stored::HotelStay>();
    if (!stay.pomlet_uids().empty())
        throw Refusal("VoxHotelAlreadyCheckedIn",
                      "{{すでにチェックインしています|You have already checked in.|已經入住了}}");
    RequireGuests(call, request, stay);
    // What the last stay had is no choice of a new one: a check-in takes only what is on offer now.
    RequireChoices(call, request, stored::HotelStay());
    if (!SpendDd(call.State<stored::Wallet>(), HotelSetting(call).check_in_dd()))
        throw Refusal("NotEnoughVerera", "{{ddが足りません|You do not have enough dd.|dd不足}}");
    HotelRules::Stay(call, call.Caller(), {request.pomlet_uid_list().begin(), request.pomlet_uid_list().end()});
    stay.set_room_type_id(request.room_type_id());
    stay.set_service_food_id(request.service_food_id());
    stay.set_bgm_id(request.bgm_id());
    stay.set_last_checked_in_at(call.Now());
    Answer(call, reply);
}

SANDBOX_CALL(::voxhotel::VoxHotel::UpdateRoom)
{
    RequireMember(call);
    stored::HotelStay& stay = call.State<stored::HotelStay>();
    if (stay.pomlet_uids().empty())
        throw Refusal("VoxHotelNotCheckedIn", "{{チェックインしていません|You have not checked in.|尚未入住}}");
    RequireGuests(call, request, stay);
    RequireChoices(call, request, stay);
    HotelRules::Stay(call, call.Caller(), {request.pomlet_uid_list().begin(), request.pomlet_uid_list().end()});
    stay.set_room_type_id(request.room_type_id());
    stay.set_service_food_id(request.service_food_id());
    stay.set_bgm_id(request.bgm_id());
    Answer(call, reply);
}

// A stay may end whether or not the player is still a member.
SANDBOX_CALL(::voxhotel::VoxHotel::CheckOut)
{
    HotelRules::Stay(call, call.Caller(), {});
    Answer(call, reply);
}

} // namespace Sandbox
