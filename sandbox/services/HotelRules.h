#pragma once

#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/hotel.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"
#include "voxhotel/voxhotel.pb.h"

#include <algorithm>
#include <string>
#include <vector>

/// What the members' hotel and the wake-up share: who is a member, who stays, and the stay as the client sees it.
namespace Sandbox::HotelRules {

/// The creature and the song of a new member's welcome.
inline constexpr const char* WelcomeSpecies = "003-m-000";
inline constexpr const char* WelcomeSong = "3001-1-030-P";
/// Island music of the member's own, which the guest room can play from the member's music.
inline constexpr const char* WelcomeLullaby = "3001-1-031-P";

inline bool IsMember(Context& context, const Player& player)
{
    return player.State<stored::Profile>().club_expires_at() > context.Now();
}

/// Those who stay from now on: the others leave, and the newcomers arrive with a full belly and clean.
inline void Stay(Context&, const Player& player, const std::vector<std::string>& uids)
{
    stored::HotelStay& stay = player.State<stored::HotelStay>();
    for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets()) {
        const bool stays = std::ranges::find(uids, pomlet.pomlet_uid()) != uids.end();
        if (stays && !pomlet.at_vox_hotel()) {
            pomlet.mutable_feed_info()->set_satiation(100);
            pomlet.mutable_smell_info()->set_smell(0);
        }
        pomlet.set_at_vox_hotel(stays);
    }
    stay.clear_pomlet_uids();
    for (const std::string& uid : uids)
        stay.add_pomlet_uids(uid);
    // A stay that ends takes its room, food and music with it: none is in use, and the next stay chooses afresh.
    if (uids.empty()) {
        stay.clear_room_type_id();
        stay.clear_service_food_id();
        stay.clear_bgm_id();
    }
}

inline void Describe(Context&, const Player& player, ::voxhotel::VoxHotelRoomResponse& reply)
{
    const stored::HotelStay& stay = player.State<stored::HotelStay>();
    reply.set_room_type_id(stay.room_type_id());
    reply.set_service_food_id(stay.service_food_id());
    reply.set_bgm_id(stay.bgm_id());
    reply.set_last_checked_in_at(stay.last_checked_in_at());
    for (const std::string& uid : stay.pomlet_uids())
        for (const auto& pomlet : player.State<stored::Creatures>().pomlets())
            if (pomlet.pomlet_uid() == uid)
                *reply.add_pomlet_info_list() = pomlet;
}

/// A member who has just finished the first steps finds a creature waiting in storage, one the hotel can take in
/// at once, the hotel's meadow song to play in its room, and a lullaby of the member's own.
inline void WelcomeMember(Context& context, const Player& player)
{
    if (!IsMember(context, player))
        return;
    auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
    const bool sleeping = std::ranges::any_of(creatures, [](const ::pomlet::PomletInfo& pomlet) {
        return pomlet.member_status() == ::pomlet_enum::IN_STORAGE;
    });
    if (!sleeping) {
        ::pomlet::PomletInfo& guest = *creatures.Add();
        guest.set_pomlet_uid("pomlet-" + std::to_string(context.NextNumber("pomlet")));
        guest.set_pomlet_id(WelcomeSpecies);
        guest.set_name("{{ぽぽ|Popo|波波}}");
        guest.set_period(1);
        guest.set_birth_time(context.Now());
        guest.set_receive_time(context.Now());
        guest.set_member_status(::pomlet_enum::IN_STORAGE);
        for (const auto& kind : context.World<stored::StorageOffers>("storage").constant_kinds())
            if (kind.pomlet_id() == WelcomeSpecies)
                *guest.mutable_color() = kind.body_color();
        guest.mutable_feed_info()->set_satiation(70);
        guest.mutable_smell_info()->set_smell(10);
        guest.mutable_exp()->set_level(1);
    }
    auto& inventory = player.State<stored::Inventory>();
    for (const char* song : {WelcomeSong, WelcomeLullaby})
        if (!FindRow(inventory.items(), &::item::UserItem::id, song))
            GiveItem(context, inventory, player.State<stored::Wallet>(), song, 1);
}

/// A stay whose membership has ended is checked out, once; true when that happened now.
inline bool CheckOutIfExpired(Context& context, const Player& player)
{
    stored::HotelStay& stay = player.State<stored::HotelStay>();
    if (stay.pomlet_uids().empty() || IsMember(context, player))
        return false;
    Stay(context, player, {});
    stay.set_checked_out_untold(true);
    return true;
}

} // namespace Sandbox::HotelRules
