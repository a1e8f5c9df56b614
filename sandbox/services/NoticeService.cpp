/*
 * Answers the caller's notices and removes the ones a request names by key. Listing first drops
 * expired notices from the stored list, which both calls work on.
 */
#include "notice/notice.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/NoticeRules.h"

namespace Sandbox {

SANDBOX_CALL(::notice::Notice::GetList)
{
    *reply.mutable_notice_info_list() = NoticeRules::Live(call).notice_info_list();
}

SANDBOX_CALL(::notice::Notice::Remove)
{
    auto& notices = *call.State<::notice::NoticeList>().mutable_notice_info_list();
    const auto& keys = request.keys();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&](const ::notice::NoticeInfo& notice) {
                                     // A key that matches no notice is passed over, and an empty
                                     // key list removes nothing.
                                     return std::find(keys.begin(), keys.end(), notice.key()) != keys.end();
                                 }),
                  notices.end());
}

} // namespace Sandbox
