#include "notice/notice.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::notice::Notice::GetList)
{
    auto& notices = *call.State<::notice::NoticeList>().mutable_notice_info_list();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&](const ::notice::NoticeInfo& notice) {
                                     return notice.expire_time() != 0 && notice.expire_time() <= call.Now();
                                 }),
                  notices.end());
    *reply.mutable_notice_info_list() = notices;
}

SANDBOX_CALL(::notice::Notice::Remove)
{
    auto& notices = *call.State<::notice::NoticeList>().mutable_notice_info_list();
    const auto& keys = request.keys();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&](const ::notice::NoticeInfo& notice) {
                                     return std::find(keys.begin(), keys.end(), notice.key()) != keys.end();
                                 }),
                  notices.end());
}

} // namespace Sandbox
