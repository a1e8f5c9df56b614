#pragma once

#include "notice/notice.pb.h"
#include "sandbox/Service.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <string_view>

// The marks that wait for a player on the home screen, which the notice calls and the island load share.
namespace Sandbox::NoticeRules {

/// The player's notices, with those whose time is up dropped for good.
inline const ::notice::NoticeList& Live(Call& call)
{
    auto& list = call.State<::notice::NoticeList>();
    auto& notices = *list.mutable_notice_info_list();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&](const ::notice::NoticeInfo& notice) {
                                     return notice.expire_time() != 0 && notice.expire_time() <= call.Now();
                                 }),
                  notices.end());
    return list;
}

/// Raises a notice of another player's that lasts until they have looked; one that is raised already stays as it is.
inline void Raise(const Player& player, std::string_view key)
{
    auto& notices = *player.State<::notice::NoticeList>().mutable_notice_info_list();
    if (std::ranges::none_of(notices, [&](const ::notice::NoticeInfo& notice) { return notice.key() == key; })) {
        notices.Add()->set_key(std::string(key));
        player.State<stored::NoticeNews>().set_untold(true);
    }
}

/// The same for the caller.
inline void Raise(Call& call, std::string_view key)
{
    Raise(call.Caller(), key);
}

/// Takes down a notice of another player's that no longer holds, whether or not they have looked.
inline void Lower(const Player& player, std::string_view key)
{
    auto& notices = *player.State<::notice::NoticeList>().mutable_notice_info_list();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&](const ::notice::NoticeInfo& notice) { return notice.key() == key; }),
                  notices.end());
}

} // namespace Sandbox::NoticeRules
