#pragma once

#include "common/common_simpleinfo.pb.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/upload.pb.h"

#include <algorithm>
#include <vector>

// One player as another sees them in the lists of players: the visitor's island, the friend lists, the searches.
namespace Sandbox::UserSummary {

inline bool IsShown(const ::pomlet::PomletInfo& pomlet)
{
    return pomlet.member_status() != ::pomlet_enum::IN_STORAGE && !pomlet.at_vox_hotel();
}

inline ::common::SimplePomletInfo Shown(const Player& owner, const ::pomlet::PomletInfo& pomlet)
{
    ::common::SimplePomletInfo shown;
    shown.set_name(pomlet.name());
    shown.set_pomlet_id(pomlet.pomlet_id());
    // The picture that the owner uploaded last, or the one the creature came with.
    const auto& pictures = owner.State<stored::Thumbnails>().pomlet_urls();
    if (const auto picture = pictures.find(pomlet.pomlet_uid()); picture != pictures.end())
        shown.set_thumb_url(picture->second);
    else
        shown.set_thumb_url(pomlet.thumb_url());
    if (pomlet.has_color())
        *shown.mutable_color() = pomlet.color();
    shown.set_comment(pomlet.comment());
    shown.set_period(pomlet.period());
    shown.set_birth_time(pomlet.birth_time());
    shown.set_receive_time(pomlet.receive_time());
    shown.set_runaway(pomlet.runaway());
    *shown.mutable_wearing_items() = pomlet.wearing_items();
    if (pomlet.has_exp())
        *shown.mutable_exp() = pomlet.exp();
    if (pomlet.has_size())
        *shown.mutable_size() = pomlet.size();
    return shown;
}

inline bool IsOfficial(const Player& player)
{
    return player.State<stored::Standing>().verification_icon_type() == ::profile_enum::OFFICIAL_OWNER;
}

/// The favourite tag that the viewer gave the owner, if the owner is a friend.
inline ::friend_enum::FriendTagId TagOf(const Player& viewer, const std::string& mycode)
{
    const auto& tags = viewer.State<stored::Friends>().tag_ids();
    const auto found = tags.find(mycode);
    return found == tags.end() ? ::friend_enum::TAGID_NONE : static_cast<::friend_enum::FriendTagId>(found->second);
}

/// The owner as the viewer sees them in a list. To a viewer whom the owner blocks a list gives what the owner's profile
/// gives them, the code alone: the rows of past dealings still read, and nothing the owner has since become (a name,
/// words, a face, creatures, an island) reaches the player they block.
inline void Fill(const Player& owner, const Player& viewer, ::common::SimpleUserInfo& info)
{
    info.set_mycode(owner.Mycode());
    if (BlockRules::Blocks(owner, viewer.Mycode()))
        return;
    const auto& profile = owner.State<stored::Profile>();
    info.set_island_name(profile.island_name());
    info.mutable_hom()->set_name(profile.hom_name());
    info.mutable_hom()->set_comment(profile.hom_comment());
    info.mutable_hom()->set_thumb_url(owner.State<stored::Thumbnails>().avatar_url());
    const bool friends = VisitRules::AreFriends(owner, viewer);
    info.set_is_friend(friends);
    info.set_tree_item_id(profile.tree_item_id());
    info.set_time_zone(owner.Account().time_zone());
    info.set_verification_icon_type(owner.State<stored::Standing>().verification_icon_type());
    if (friends)
        info.set_friend_tag_id(TagOf(viewer, owner.Mycode()));
    // The main creature first, as the owner has them.
    std::vector<const ::pomlet::PomletInfo*> shown;
    for (const ::pomlet::PomletInfo& pomlet : owner.State<stored::Creatures>().pomlets())
        if (IsShown(pomlet))
            shown.push_back(&pomlet);
    std::ranges::stable_sort(shown, [](const auto* one, const auto* other) {
        return (one->member_status() == ::pomlet_enum::MAIN_POMLET) >
               (other->member_status() == ::pomlet_enum::MAIN_POMLET);
    });
    for (const ::pomlet::PomletInfo* pomlet : shown)
        *info.add_pomlet_list() = Shown(owner, *pomlet);
}

} // namespace Sandbox::UserSummary
