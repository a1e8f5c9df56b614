#include "chatgen1/roadmap/roadmap.pb.h"
#include "common/common.pb.h"
#include "engine/core/Unicode.h"
#include "profile/profile.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendPoints.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/upload.pb.h"

#include <algorithm>
#include <optional>

// Players as others see them, and the editing of one's own names and comments. The limits are the client's own:
// names in UTF-16 units, comments in what is not white space.
namespace Sandbox {

namespace {

constexpr int LongestName = 12;
constexpr int LongestComment = 60;
/// However much of it is white space, a comment fits in five lines of its field.
constexpr int LongestCommentText = 200;

int NonWhiteSpaceUnits(const std::string& text)
{
    int count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t character = Engine::NextCodePoint(text, offset);
        if (!Engine::IsWhiteSpace(character))
            count += character > 0xFFFF ? 2 : 1;
    }
    return count;
}

::profile::ProfilePomletInfo ProfileOf(const Player& owner, const ::pomlet::PomletInfo& pomlet)
{
    ::profile::ProfilePomletInfo shown;
    shown.set_pomlet_uid(pomlet.pomlet_uid());
    shown.set_pomlet_id(pomlet.pomlet_id());
    shown.set_name(pomlet.name());
    shown.set_comment(pomlet.comment());
    shown.set_period(pomlet.period());
    shown.set_birth_time(pomlet.birth_time());
    shown.set_receive_time(pomlet.receive_time());
    // The picture that the owner uploaded last, or the one the creature came with.
    const auto& pictures = owner.State<stored::Thumbnails>().pomlet_urls();
    const auto picture = pictures.find(pomlet.pomlet_uid());
    const std::string url = picture != pictures.end() ? picture->second : pomlet.image_url();
    shown.set_image_url(url);
    shown.set_thumb_url(picture != pictures.end() ? picture->second : pomlet.thumb_url());
    shown.set_runaway(pomlet.runaway());
    if (pomlet.has_exp())
        *shown.mutable_exp() = pomlet.exp();
    return shown;
}

/// What anyone may see of a player: the names, the island, the avatar and the creatures on the island, the main one
/// first.
void FillProfile(const Player& player, ::profile::ProfileInfo& reply)
{
    const auto& profile = player.State<stored::Profile>();
    const auto& pictures = player.State<stored::Thumbnails>();
    reply.set_mycode(player.Mycode());
    reply.set_time_zone(player.Account().time_zone());
    reply.mutable_island_info()->set_name(profile.island_name());
    reply.mutable_island_info()->set_tree_item_id(profile.tree_item_id());
    reply.mutable_island_info()->set_image_url(pictures.island_url());
    reply.mutable_hom_info()->set_name(profile.hom_name());
    reply.mutable_hom_info()->set_comment(profile.hom_comment());
    reply.mutable_hom_info()->set_level(profile.level().level());
    reply.mutable_hom_info()->set_image_url(pictures.avatar_url());
    reply.mutable_hom_info()->set_thumb_url(pictures.avatar_url());
    std::vector<const ::pomlet::PomletInfo*> shown;
    for (const ::pomlet::PomletInfo& pomlet : player.State<stored::Creatures>().pomlets())
        if (UserSummary::IsShown(pomlet))
            shown.push_back(&pomlet);
    std::ranges::stable_sort(shown, [](const auto* one, const auto* other) {
        return (one->member_status() == ::pomlet_enum::MAIN_POMLET) >
               (other->member_status() == ::pomlet_enum::MAIN_POMLET);
    });
    for (const ::pomlet::PomletInfo* pomlet : shown)
        *reply.add_pomlet_info_list() = ProfileOf(player, *pomlet);
    reply.set_verification_icon_type(player.State<stored::Standing>().verification_icon_type());
}

/// How the viewer stands to another player: friends, a request either way, or none.
::friend_enum::FriendStatus RelationOf(const Player& viewer, const Player& other)
{
    if (VisitRules::AreFriends(viewer, other))
        return ::friend_enum::FRIEND;
    const auto& requests = viewer.State<stored::FriendRequests>();
    if (std::ranges::find(requests.sent(), other.Mycode(), &stored::FriendRequest::mycode) != requests.sent().end())
        return ::friend_enum::APPLYING;
    if (std::ranges::find(requests.incoming(), other.Mycode(), &stored::FriendRequest::mycode) !=
        requests.incoming().end())
        return ::friend_enum::ACCEPTING;
    return ::friend_enum::NONE_FRIEND;
}

/// A character who stands in the park's rooms, by its code in the islands' masters; none for another code.
const ::chatuser::ChatUser* ParkCharacter(Call& call, const std::string& mycode)
{
    for (const auto& island : call.World<::roadmap::GetIslandViewMasterRes>("masters/park-islands").iland_list())
        for (const auto& npc : island.npc_list())
            if (npc.user().my_cd() == mycode)
                return &npc.user();
    return nullptr;
}

/// A park character's profile: its name, level and creature as the park shows them. No one befriends it, and it
/// keeps no shop.
void FillCharacterProfile(const ::chatuser::ChatUser& character, ::profile::ProfileInfo& reply)
{
    reply.set_mycode(character.my_cd());
    reply.set_time_zone(character.time_zone());
    reply.mutable_hom_info()->set_name(character.hm_eq().hom_name());
    reply.mutable_hom_info()->set_level(character.user_level().level());
    reply.mutable_hom_info()->set_image_url(character.thumb_url());
    reply.mutable_hom_info()->set_thumb_url(character.thumb_url());
    reply.set_verification_icon_type(character.verification_icon_type() != ::profile_enum::NONE
                                         ? character.verification_icon_type()
                                         : ::profile_enum::NPC);
    if (character.has_pom_sts()) {
        const auto& pomlet = character.pom_sts();
        auto& shown = *reply.add_pomlet_info_list();
        shown.set_pomlet_uid(pomlet.pomlet_uid());
        shown.set_pomlet_id(pomlet.pomlet_id());
        shown.set_name(pomlet.pomlet_name());
        shown.set_comment(pomlet.comment());
        shown.set_birth_time(pomlet.birth_time());
        shown.set_receive_time(pomlet.receive_time());
        shown.set_image_url(pomlet.thumb_url());
        shown.set_thumb_url(pomlet.thumb_url());
        if (pomlet.has_exp())
            *shown.mutable_exp() = pomlet.exp();
    }
    reply.mutable_friend_point();
    reply.set_hide_my_shop_btn(true);
    reply.set_is_vox_npc(character.is_vox_npc());
}

Player RequireProfileOwner(Call& call, const std::string& mycode)
{
    const auto other = FriendRules::AnyByMycode(call, mycode);
    if (!other)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    return *other;
}

/// The player as the viewer sees them, with how the two stand.
template<typename Reply>
void FillRelation(Call& call, const Player& viewer, const Player& other, Reply& reply)
{
    const auto relation = RelationOf(viewer, other);
    reply.set_friend_status(relation);
    if (relation == ::friend_enum::FRIEND) {
        *reply.mutable_friend_point() = FriendPoints::Count(call, viewer, other);
        reply.set_friend_point_rank(FriendPoints::RankOf(call, FriendPoints::Total(reply.friend_point())));
        reply.set_friend_tag_id(UserSummary::TagOf(viewer, other.Mycode()));
    } else
        reply.mutable_friend_point();
    reply.set_is_blocking(BlockRules::Blocks(viewer, other.Mycode()));
    reply.set_user_status_code(other.Account().closed() ? ::profile_enum::SECEDED : ::profile_enum::REGULAR_MEMBER);
    const std::int64_t clubEnds = other.State<stored::Profile>().club_expires_at();
    if (clubEnds > call.Now()) {
        reply.mutable_vox_member_info()->set_expire_time(clubEnds);
        // The number is the member's own to know.
        if (viewer == other)
            reply.mutable_vox_member_info()->set_vox_member_id("club-" + std::to_string(other.Mid()));
    }
    reply.set_is_vox_npc(other.State<stored::Standing>().is_vox_npc());
}

void RequireName(const std::string& name)
{
    if (Engine::Utf16Length(name) > LongestName)
        throw Refusal("ProfileNameTooLong", "{{名前が長すぎます|That name is too long.|名字太長了}}");
    if (!name.empty() && Engine::IsBlank(name))
        throw Refusal("ProfileNameBlank", "{{名前が入力されていません|The name is empty.|尚未輸入名字}}");
    if (!IsOneLineName(name))
        throw Refusal("ProfileNameUnusable",
                      "{{名前に使えない文字があります|A name can't hold that character.|名字不能含有這個字元}}");
}

void RequireComment(const std::string& comment)
{
    if (NonWhiteSpaceUnits(comment) > LongestComment || Engine::Utf16Length(comment) > LongestCommentText)
        throw Refusal("ProfileCommentTooLong", "{{ひとことが長すぎます|That comment is too long.|留言太長了}}");
}

} // namespace

SANDBOX_CALL(::profile::Profile::GetMyInfo)
{
    FillProfile(call.Caller(), reply);
}

/// Another player's profile as the caller sees it.
SANDBOX_CALL(::profile::Profile::GetInfo)
{
    // The park's characters have no accounts; their profiles are what the park's masters say of them.
    if (!FriendRules::AnyByMycode(call, request.mycode()))
        if (const ::chatuser::ChatUser* character = ParkCharacter(call, request.mycode())) {
            FillCharacterProfile(*character, reply);
            return;
        }
    const Player other = RequireProfileOwner(call, request.mycode());
    // A block is the blocker's word that nothing of theirs reaches the player they block: to them the blocker is no
    // one to be found, as in the shops and on the islands.
    if (BlockRules::Blocks(other, call.Caller().Mycode()))
        throw BlockRules::Unreachable();
    FillProfile(other, reply);
    FillRelation(call, call.Caller(), other, reply);
    // Official and character islands show no shop button; a player who takes no part in the shop event shows it out of
    // reach, and it tells why.
    reply.set_hide_my_shop_btn(other.State<stored::Standing>().verification_icon_type() != ::profile_enum::NONE ||
                               other.State<stored::Standing>().hide_my_shop_button());
    reply.set_enable_my_shop_btn(!reply.hide_my_shop_btn() &&
                                 MyShopRules::DisableReason(call, other) == ::myshop_enum::DT_NONE);
}

/// The player behind an invitation link or a profile card, by the code that players find each other by.
SANDBOX_CALL(::profile::Profile::GetProfile)
{
    const Player caller = call.Caller();
    const Player other = RequireProfileOwner(call, request.mycode());
    if (other.Account().closed())
        throw Refusal("SpecifiedUserAlreadySeceded",
                      "{{このユーザーは退会しています|This player has left the game.|這位玩家已退出遊戲}}");
    // A block is the blocker's word that nothing of theirs reaches the blocked player: the answer says who the code
    // names and how the two stand, and nothing of the blocker's island, avatar, creatures or membership.
    if (BlockRules::Blocks(other, caller.Mycode())) {
        reply.set_mycode(other.Mycode());
        reply.set_friend_status(RelationOf(caller, other));
        reply.set_is_blocking(BlockRules::Blocks(caller, other.Mycode()));
        reply.set_be_blocked(true);
        reply.set_user_status_code(::profile_enum::REGULAR_MEMBER);
        return;
    }
    ::profile::ProfileInfo profile;
    FillProfile(other, profile);
    reply.set_mycode(profile.mycode());
    *reply.mutable_island_info() = profile.island_info();
    *reply.mutable_hom_info() = profile.hom_info();
    *reply.mutable_pomlet_info_list() = profile.pomlet_info_list();
    reply.set_verification_icon_type(profile.verification_icon_type());
    reply.set_time_zone(profile.time_zone());
    FillRelation(call, caller, other, reply);
    reply.set_be_blocked(BlockRules::Blocks(other, caller.Mycode()));
}

/// Only one's own profile can be edited: the token says whose it is.
SANDBOX_CALL(::profile::Profile::Edit)
{
    auto& profile = call.State<stored::Profile>();
    auto& creatures = *call.State<stored::Creatures>().mutable_pomlets();
    RequireName(request.hom_name());
    RequireName(request.island_name());
    RequireComment(request.hom_comment());
    for (const ::profile::PomletProfileEditInfo& named : request.pomlet_info_list()) {
        RequireName(named.name());
        RequireComment(named.comment());
        RequireRow(creatures, &::pomlet::PomletInfo::pomlet_uid, named.pomlet_uid());
    }

    // A name left empty stays as it was; the comment goes with the avatar's name.
    if (!request.hom_name().empty()) {
        profile.set_hom_name(request.hom_name());
        profile.set_hom_comment(request.hom_comment());
    }
    if (!request.island_name().empty())
        profile.set_island_name(request.island_name());
    for (const ::profile::PomletProfileEditInfo& named : request.pomlet_info_list()) {
        auto& pomlet = RequireRow(creatures, &::pomlet::PomletInfo::pomlet_uid, named.pomlet_uid());
        if (!named.name().empty())
            pomlet.set_name(named.name());
        pomlet.set_comment(named.comment());
    }
    // The owner's registration is the first step of the tutorial that the server keeps: once the avatar and the island
    // have names. An edit that names neither registers nothing, and leaves a newcomer the starter still to choose.
    if (!profile.hom_name().empty() && !profile.island_name().empty())
        TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_NAME);
    FillProfile(call.Caller(), reply);
}

SANDBOX_CALL(::profile::Profile::EditPomlet)
{
    const auto& named = request.pomlet_info();
    RequireName(named.name());
    RequireComment(named.comment());
    auto& pomlet = RequireRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid,
                              named.pomlet_uid());
    if (!named.name().empty())
        pomlet.set_name(named.name());
    pomlet.set_comment(named.comment());
    *reply.mutable_pomlet_info() = ProfileOf(call.Caller(), pomlet);
}

} // namespace Sandbox
