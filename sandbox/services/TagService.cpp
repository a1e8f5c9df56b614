#include "engine/core/Unicode.h"
#include "friend/tag.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/VisitRules.h"

#include <algorithm>

// Favourite tags: five per player, each with a name the player may give it; a friend carries at most one.
namespace Sandbox {

namespace {

/// The longest tag name, in UTF-16 units as the game's field counts them.
constexpr int TagNameMax = 20;

bool IsTag(int tag)
{
    return tag >= ::friend_enum::TAGID_0 && tag <= ::friend_enum::TAGID_4;
}

} // namespace

SANDBOX_CALL(::friend_::Tag::GetTagStateList)
{
    const auto& names = call.State<stored::FriendTags>().names();
    const auto& tags = call.State<stored::Friends>().tag_ids();
    for (int tag = ::friend_enum::TAGID_0; tag <= ::friend_enum::TAGID_4; ++tag) {
        auto& state = *reply.add_tag_state_list();
        state.set_tag_id(static_cast<::friend_enum::FriendTagId>(tag));
        if (const auto found = names.find(tag); found != names.end())
            state.set_tag_name(found->second);
        state.set_associated_cnt(
            static_cast<int>(std::ranges::count_if(tags, [&](const auto& entry) { return entry.second == tag; })));
    }
}

SANDBOX_CALL(::friend_::Tag::ChangeTagProperties)
{
    // The name is kept as typed and only ever shown as text.
    if (!IsTag(request.tag_id()) || Engine::Utf16Length(request.tag_name()) > TagNameMax ||
        Engine::IsBlank(request.tag_name()))
        throw Refusal::BadRequest();
    (*call.State<stored::FriendTags>().mutable_names())[request.tag_id()] = request.tag_name();
}

SANDBOX_CALL(::friend_::Tag::AssociateTagToFriends)
{
    if (!IsTag(request.tag_id()))
        throw Refusal::BadRequest();
    auto& tags = *call.State<stored::Friends>().mutable_tag_ids();
    for (const std::string& mycode : request.tgt_mycode_list()) {
        if (!VisitRules::Befriends(call.Caller(), mycode))
            throw Refusal("NotFriend", "{{フレンドではありません|You are not friends.|不是好友}}");
        tags[mycode] = request.tag_id();
    }
    for (const std::string& mycode : request.dissociation_mycode_list())
        if (const auto found = tags.find(mycode); found != tags.end() && found->second == request.tag_id())
            tags.erase(found);
}

} // namespace Sandbox
