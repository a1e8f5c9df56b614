/*
 * Builds the server requests for boards, comments, replies, likes, bookmarks, reports and
 * profiles, and sends them through one network pipeline. Each method fills a message, awaits the
 * call and lets ReplyOrNothing turn the result into a reference or null. None of them touches the
 * handler's state or a layer: storing replies, flipping flags and redrawing are left to the
 * callers. Arguments are taken by value, since these are coroutines whose callers' variables may
 * be gone by the time they resume.
 */
#include "app/board/BbsHandler.h"

#include "app/network/INetworkHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "engine/core/Shared.h"
#include "profile/profile.client.h"
#include "report/report.client.h"

// The board's calls of the server. Each yields the reply, or nothing when the call failed: the pipeline has shown its
// error by then, so the callers only test for a reply. Calls from one place count as one call to the pipeline, whatever
// comment they concern, so that a second like while the first is on its way is dropped.
namespace Verant::Pomlet {

namespace {

// Turns a call's result into the shared reply, or null when an error is set. The returned
// reference shares ownership, so the reply outlives the temporary result passed in. An empty
// message still gives a non-null reference, which is how callers tell a successful write from a
// failed one.
template<typename Reply>
Ref<const Reply> ReplyOrNothing(const NetworkTaskResult<Reply>& result)
{
    return result.Error ? nullptr : Ref<const Reply>(result.Result);
}

::bbs::CommentParam CommentOf(const BbsCommentInfo& comment)
{
    ::bbs::CommentParam request;
    // Both ids come from the comment itself, so this works whichever thread is open. Comment() is
    // read directly: callers must pass a comment that has its content.
    request.set_thread_id(comment.ThreadId());
    request.set_comment_id(comment.Comment()->comment_id());
    return request;
}

::bbs::ChildCommentParam ChildParamOf(const std::string& threadId, const std::string& parentId,
                                      const BbsCommentInfo& reply)
{
    ::bbs::ChildCommentParam request;
    // The thread and the parent are passed in by the caller, and only the last id is read from the
    // reply, whose content must be present.
    request.set_thread_id(threadId);
    request.set_parent_id(parentId);
    request.set_child_id(reply.Comment()->comment_id());
    return request;
}

// Appends copies one by one and keeps their order. The target is not cleared first, so it is meant
// for a freshly made request.
void CopyItems(const BbsItemList& items, google::protobuf::RepeatedPtrField<::bbs::BbsItemInfo>& into)
{
    for (const ::bbs::BbsItemInfo& item : items)
        *into.Add() = item;
}

} // namespace

// Loads a board by its owner's mycode. An empty mycode stands for the player's own board, which
// has its own call with an empty message.
Task<Ref<const ::bbs::BbsReply>> BbsHandler::RequestGetBbs(std::string mycode)
{
    if (mycode.empty()) {
        co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetMyBbs({}); }));
    }
    ::bbs::BbsRequestParam request;
    request.mutable_mycode_request()->set_mycode(mycode);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetBbs(request); }));
}

// Loads one page of a thread's comments in descending order. Offset 0 gives the first page, and
// later pages pass the next_offset of the previous reply. The limit may be more than a page when a
// thread is reopened at a recorded row.
Task<Ref<const ::bbs::ThreadReply>> BbsHandler::RequestGetThread(std::string threadId, int offset, int limit)
{
    ::bbs::ThreadRequestParam request;
    request.set_thread_id(threadId);
    request.set_order(::common_enum::DESCENDING);
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(limit);
    // The request is copied into the lambda, so the call owns its data however long the pipeline
    // keeps it.
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetThreadComments(request); }));
}

Task<Ref<const ::bbs::CategoryListReply>> BbsHandler::RequestBbsCategory()
{
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetCategoryList({}); }));
}

// Writes a comment to a thread. The reply carries no data, so callers learn of the new comment
// only by loading the thread again.
Task<Ref<const ::common::Empty>> BbsHandler::RequestWriteComment(std::string threadId, std::string text,
                                                                 BbsItemList items)
{
    ::bbs::WriteCommentParam request;
    request.set_thread_id(threadId);
    request.set_comment(text);
    CopyItems(items, *request.mutable_item_list());
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).WriteComment(request); }));
}

// Takes the ids from the comment before the first wait, so later changes to the comment do not
// affect the call.
Task<Ref<const ::common::Empty>> BbsHandler::RequestDeleteComment(Ref<BbsCommentInfo> comment)
{
    const ::bbs::CommentParam request = CommentOf(*comment);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).DeleteComment(request); }));
}

// The flag is the present state, not the wanted one: true sends UnPinComment and false sends
// PinComment. Passing the wanted state would ask for what is already so.
Task<Ref<const ::common::Empty>> BbsHandler::RequestPinComment(Ref<BbsCommentInfo> comment, bool isPinned)
{
    const ::bbs::CommentParam request = CommentOf(*comment);
    if (isPinned) {
        co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
            [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).UnPinComment(request); }));
    }
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).PinComment(request); }));
}

// Sends one reaction to a comment. The shared CommentParam has no place for the reaction, so the
// ids are set on a message of another type.
Task<Ref<const ::common::Empty>> BbsHandler::RequestLike(Ref<BbsCommentInfo> comment,
                                                         ::bbs_enum::BbsReactionType reaction)
{
    ::bbs::ReactionCommentParam request;
    request.set_thread_id(comment->ThreadId());
    request.set_comment_id(comment->Comment()->comment_id());
    request.set_reaction(reaction);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).ReactComment(request); });
    co_return ReplyOrNothing(result);
}

// Needs no reaction type: the message names the comment alone.
Task<Ref<const ::common::Empty>> BbsHandler::RequestLikeCancel(Ref<BbsCommentInfo> comment)
{
    const ::bbs::CommentParam request = CommentOf(*comment);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).CancelReactComment(request); }));
}

// Takes bare ids instead of a BbsCommentInfo, because the bookmark lists hold rows of another type
// and call with the ids from those.
Task<Ref<const ::common::Empty>> BbsHandler::RequestBookmark(std::string threadId, std::string commentId)
{
    ::bbs::CommentParam request;
    request.set_thread_id(threadId);
    request.set_comment_id(commentId);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).SetFavoriteComment(request); }));
}

// The counterpart of RequestBookmark with the same message; SwitchBookmark's callers turn their
// own flag once the call has succeeded.
Task<Ref<const ::common::Empty>> BbsHandler::RequestBookmarkCancel(std::string threadId, std::string commentId)
{
    ::bbs::CommentParam request;
    request.set_thread_id(threadId);
    request.set_comment_id(commentId);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).UnsetFavoriteComment(request); }));
}

// Reports a comment of a thread. Two levels of ids are sent, the thread first and the comment
// second, together with the writer's mycode. The meaning of the levels depends on the report type,
// so they must be changed together.
Task<Ref<const ::common::Empty>> BbsHandler::RequestBbsReportComment(Ref<BbsCommentInfo> comment,
                                                                     ::report_enum::ReasonCode reason, std::string text)
{
    ::report::ReportParam request;
    request.set_report_type(::report_enum::BBS_COMMENT);
    request.set_reason_code(reason);
    request.set_mycode(comment->Comment()->user_info().mycode());
    request.set_lev1_id(comment->ThreadId());
    request.set_lev2_id(comment->Comment()->comment_id());
    request.set_reason_text(text);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::report::ReportClient(invoker).Report(request); }));
}

// Loads a comment with one page of its replies; the answer holds the parent as well as the
// children. Opening and reloading pass offset 0, and MoreChild passes the next_offset of the page
// before.
Task<Ref<const ::bbs::CommentDetailReply>> BbsHandler::RequestGetChild(std::string threadId, std::string commentId,
                                                                       int offset, int limit)
{
    ::bbs::CommentDetailRequestParam request;
    request.set_thread_id(threadId);
    request.set_comment_id(commentId);
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(limit);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::ChildCommentClient(invoker).GetCommentDetail(request); }));
}

// Writes a reply under the comment with commentId. The mention's mycode is set in every case, also
// when it is empty.
Task<Ref<const ::common::Empty>> BbsHandler::RequestWriteChildComment(std::string threadId, std::string commentId,
                                                                      std::string text, std::string mentionMycode,
                                                                      BbsItemList items)
{
    ::bbs::WriteChildCommentParam request;
    request.set_thread_id(threadId);
    request.set_comment_id(commentId);
    request.set_comment(text);
    request.set_mention_mycode(mentionMycode);
    CopyItems(items, *request.mutable_item_list());
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::ChildCommentClient(invoker).WriteChildComment(request); }));
}

// Sends a reaction to a reply. The three ids go in a nested message, with the reaction beside
// them.
Task<Ref<const ::common::Empty>> BbsHandler::RequestChildLike(std::string threadId, std::string parentId,
                                                              Ref<BbsCommentInfo> reply,
                                                              ::bbs_enum::BbsReactionType reaction)
{
    ::bbs::ReactionChildCommentParam request;
    *request.mutable_comment() = ChildParamOf(threadId, parentId, *reply);
    request.set_reaction(reaction);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::ChildCommentClient(invoker).ReactChildComment(request); }));
}

// Names the reply with the bare ids message, which for a reaction is only the nested part.
Task<Ref<const ::common::Empty>> BbsHandler::RequestChildLikeCancel(std::string threadId, std::string parentId,
                                                                    Ref<BbsCommentInfo> reply)
{
    const ::bbs::ChildCommentParam request = ChildParamOf(threadId, parentId, *reply);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::bbs::ChildCommentClient(invoker).CancelReactChildComment(request);
    }));
}

// The parent id is needed besides the reply's own id, so the caller must pass the comment the
// reply stands under.
Task<Ref<const ::common::Empty>> BbsHandler::RequestDeleteChild(std::string threadId, std::string parentId,
                                                                Ref<BbsCommentInfo> reply)
{
    const ::bbs::ChildCommentParam request = ChildParamOf(threadId, parentId, *reply);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::ChildCommentClient(invoker).DeleteChildComment(request); }));
}

// The first two parameters, thread and parent, are unnamed because nothing of them is sent;
// callers still pass them as for the other reply calls.
Task<Ref<const ::common::Empty>> BbsHandler::RequestBbsReportChild(std::string, std::string, Ref<BbsCommentInfo> reply,
                                                                   ::report_enum::ReasonCode reason, std::string text)
{
    // A reply is known by its own id alone.
    ::report::ReportParam request;
    request.set_report_type(::report_enum::BBS_CHILD_COMMENT);
    request.set_reason_code(reason);
    request.set_mycode(reply->Comment()->user_info().mycode());
    // The reply's id takes the first level here, where a report of a comment puts the thread id.
    // The second level is left unset.
    request.set_lev1_id(reply->Comment()->comment_id());
    request.set_reason_text(text);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::report::ReportClient(invoker).Report(request); }));
}

// The commented and the bookmarked list yield the same reply type, which lets LoadCommentList
// choose between the two calls and treat the answer alike. The request is empty, so there is no
// offset to continue from.
Task<Ref<const ::bbs::CommentListReply>> BbsHandler::RequestGetCommentedList()
{
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetCommentedList({}); }));
}

// Takes no paging arguments either, so each load of the tab replaces the whole list.
Task<Ref<const ::bbs::CommentListReply>> BbsHandler::RequestGetFavoriteList()
{
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetFavoriteCommentList({}); }));
}

// Gives the summary that the bookmark layer shows beside its rows. The answer is null after a
// failure, and the opening of the layer goes on without it.
Task<Ref<const ::bbs::BbsSummaryInfoReply>> BbsHandler::RequestGetBbsSummary()
{
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetBbsSummaryInfo({}); }));
}

// Loads the profile of one player by mycode. Unlike RequestGetBbs, it has no special case for an
// empty mycode, which is sent as it is.
Task<Ref<const ::profile::ProfileInfo>> BbsHandler::LoadProfileInfo(std::string mycode)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetInfo(request); }));
}

} // namespace Verant::Pomlet
