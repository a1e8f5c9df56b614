#include "chatgen1/chatlog/chatlog.pb.h"
#include "engine/core/Unicode.h"
#include "report/report.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/report.pb.h"

#include <algorithm>

namespace Sandbox {
namespace {

/// The most that the report popup's field holds, in UTF-16 units as it counts them.
constexpr int ReasonTextMax = 100;

/// A reported chat-log comment must exist, and must be another player's.
void CheckChatLogComment(Call& call, const ::report::ReportParam& report)
{
    const auto* found = ChatRoomLog(call, report.lev1_id()).Find(report.lev2_id());
    if (!found)
        throw Refusal("NotFound", "{{コメントが見つかりません|The comment was not found.|找不到這則留言}}");
    Require(found->user_info().mycode() == report.mycode() && report.mycode() != call.Caller().Mycode());
}

/// A reported comment of the board must exist, and must be another player's: a comment by its thread and id, a reply by
/// its own id.
void CheckBoardComment(Call& call, const ::report::ReportParam& report)
{
    const stored::BoardComment* found = nullptr;
    if (report.report_type() == ::report_enum::BBS_COMMENT) {
        if (stored::BoardThread* thread = BoardRules::FindThread(call, report.lev1_id()))
            found = BoardRules::FindComment(*thread, report.lev2_id());
    } else {
        for (const std::string& threadId : BoardRules::Index(call).thread_ids()) {
            for (const stored::BoardComment& comment : BoardRules::FindThread(call, threadId)->comments())
                if (!found)
                    found = FindRow(comment.replies(), &stored::BoardComment::comment_id, report.lev1_id());
            if (found)
                break;
        }
    }
    if (!found)
        throw Refusal("NotFound", "{{コメントが見つかりません|The comment was not found.|找不到這則留言}}");
    Require(found->writer_mycode() == report.mycode() && report.mycode() != call.Caller().Mycode());
}

} // namespace

// A player reports another's words or account. The report is kept as it was written, for a person to read.
SANDBOX_CALL(::report::Report::Report)
{
    const Player caller = call.Caller();
    Require(::report_enum::ReportType_IsValid(request.report_type()));
    // A report may come without a reason, when the player chose none.
    Require(::report_enum::ReasonCode_IsValid(request.reason_code()));
    // The reporter's own words come with the reason "other", and only with it.
    Require((request.reason_code() == ::report_enum::ETC) != request.reason_text().empty());
    Require(Engine::Utf16Length(request.reason_text()) <= ReasonTextMax);
    Require(!request.mycode().empty());
    // A player is reported by another, never by themselves, and only a player who is there to be read about.
    if (request.report_type() == ::report_enum::PROFILE || request.report_type() == ::report_enum::CHAT) {
        Require(request.mycode() != caller.Mycode());
        if (!FriendRules::AnyByMycode(call, request.mycode()))
            throw Refusal("UserNotFound",
                          "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    }
    if (request.report_type() == ::report_enum::CHAT_LOG)
        CheckChatLogComment(call, request);
    if (request.report_type() == ::report_enum::BBS_COMMENT ||
        request.report_type() == ::report_enum::BBS_CHILD_COMMENT)
        CheckBoardComment(call, request);
    auto& stored = *call.Shared<::stored::Reports>("reports").add_reports();
    stored.set_reporter_mycode(caller.Mycode());
    stored.set_time(call.Now());
    *stored.mutable_report() = request;
}

} // namespace Sandbox
