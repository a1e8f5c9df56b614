#include "profile/profile.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/upload.pb.h"

namespace Sandbox {

namespace {

/// Names are kept short enough for a name plate, in characters.
constexpr std::size_t LongestName = 20;
constexpr std::size_t LongestComment = 200;

std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

::profile::ProfilePomletInfo ProfileOf(const ::pomlet::PomletInfo& pomlet)
{
    ::profile::ProfilePomletInfo shown;
    shown.set_pomlet_uid(pomlet.pomlet_uid());
    shown.set_pomlet_id(pomlet.pomlet_id());
    shown.set_name(pomlet.name());
    shown.set_comment(pomlet.comment());
    shown.set_period(pomlet.period());
    shown.set_birth_time(pomlet.birth_time());
    shown.set_receive_time(pomlet.receive_time());
    shown.set_image_url(pomlet.image_url());
    shown.set_thumb_url(pomlet.thumb_url());
    shown.set_runaway(pomlet.runaway());
    if (pomlet.has_exp())
        *shown.mutable_exp() = pomlet.exp();
    return shown;
}

void FillProfile(Player player, ::profile::ProfileInfo& reply)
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
    for (const ::pomlet::PomletInfo& pomlet : player.State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_info_list() = ProfileOf(pomlet);
    }
}

void RequireName(const std::string& name)
{
    if (Characters(name) > LongestName)
        throw Refusal("ProfileNameTooLong", "{{名前が長すぎます|That name is too long.|名字太長了}}");
}

} // namespace

SANDBOX_CALL(::profile::Profile::GetMyInfo)
{
    FillProfile(call.Caller(), reply);
}

/// Another player's profile, by the code that players find each other by.
SANDBOX_CALL(::profile::Profile::GetProfile)
{
    ::profile::ProfileInfo profile;
    FillProfile(call.PlayerByMycode(request.mycode()), profile);
    reply.set_mycode(profile.mycode());
    *reply.mutable_island_info() = profile.island_info();
    *reply.mutable_hom_info() = profile.hom_info();
    *reply.mutable_pomlet_info_list() = profile.pomlet_info_list();
}

SANDBOX_CALL(::profile::Profile::Edit)
{
    auto& profile = call.State<stored::Profile>();
    auto& creatures = *call.State<stored::Creatures>().mutable_pomlets();
    RequireName(request.hom_name());
    RequireName(request.island_name());
    if (Characters(request.hom_comment()) > LongestComment)
        throw Refusal("ProfileCommentTooLong", "{{ひとことが長すぎます|That comment is too long.|留言太長了}}");
    for (const ::profile::PomletProfileEditInfo& named : request.pomlet_info_list()) {
        RequireName(named.name());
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
    FillProfile(call.Caller(), reply);
}

SANDBOX_CALL(::profile::Profile::EditPomlet)
{
    const auto& named = request.pomlet_info();
    RequireName(named.name());
    if (Characters(named.comment()) > LongestComment)
        throw Refusal("ProfileCommentTooLong", "{{ひとことが長すぎます|That comment is too long.|留言太長了}}");
    auto& pomlet = RequireRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid,
                              named.pomlet_uid());
    if (!named.name().empty())
        pomlet.set_name(named.name());
    pomlet.set_comment(named.comment());
    *reply.mutable_pomlet_info() = ProfileOf(pomlet);
}

} // namespace Sandbox
