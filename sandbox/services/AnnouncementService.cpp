/*
 * Answers the news calls from one source, the announcements that NewsRules::Running gives for the
 * call. List copies a few fields of each, Detail gives one whole by its id, and Popup gives whole
 * those flagged as popups.
 */
#include "announcement/announcement.client.h"
#include "sandbox/services/NewsRules.h"

namespace Sandbox {

SANDBOX_CALL(::announcement::Announcement::List)
{
    for (const auto& each : NewsRules::Running(call)) {
        auto& entry = *reply.add_announcement_list();
        entry.set_announcement_id(each.announcement_id());
        entry.set_title(each.title());
        entry.set_tag(each.tag());
        entry.set_banner_url(each.banner_url());
        entry.set_start_date(each.start_date());
        entry.set_is_step_up_event_data(each.is_step_up_event_pop());
        entry.set_consecutive_buy_cnt(each.consecutive_buy_cnt());
    }
}

SANDBOX_CALL(::announcement::Announcement::Detail)
{
    const auto running = NewsRules::Running(call);
    // The iterator points into the local list, so that list must live until the reply is copied.
    // An id that is not running is refused, whether it ended or was unknown.
    const auto found = std::ranges::find(running, request.announcement_id(),
                                         &::announcement::AnnouncementDetailReply::announcement_id);
    if (found == running.end())
        throw Refusal("AnnouncementNotFound", "{{このお知らせは終了しました|This news has ended.|此公告已結束}}");
    reply = *found;
}

SANDBOX_CALL(::announcement::Announcement::Popup)
{
    for (const auto& each : NewsRules::Running(call))
        if (each.is_popup())
            *reply.add_detail_list() = each;
}

} // namespace Sandbox
