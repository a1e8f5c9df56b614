#include "bbs/bbs.client.h"
#include "sandbox/residents/Acts.h"

// What a resident does on the bulletin board, through the same calls as the game's board.
namespace Sandbox {

/// Reads the target's board and writes one of its lines there; on its own board when the target is "own". The
/// newest comment of someone else's that it has not liked yet gets a like.
SANDBOX_RESIDENT_ACT("post-on-board")
{
    const auto owner = habit.target() == "own" ? std::optional<std::string>("") : resident.Target(habit);
    if (!owner)
        return;
    ::bbs::BbsReply board;
    if (owner->empty()) {
        board = resident.Send(::bbs::Bbs::GetMyBbs, {});
    } else {
        ::bbs::BbsRequestParam request;
        request.mutable_mycode_request()->set_mycode(*owner);
        board = resident.Send(::bbs::Bbs::GetBbs, request);
    }
    if (board.thread_infos().empty())
        return;
    const std::string threadId = board.thread_infos(0).thread_id();
    ::bbs::ThreadRequestParam page;
    page.set_thread_id(threadId);
    page.mutable_list_param()->set_limit(10);
    page.set_order(::common_enum::DESCENDING);
    const auto thread = resident.Send(::bbs::Bbs::GetThreadComments, page);
    for (int index = thread.comment_infos_size() - 1; index >= 0; --index) {
        const auto& comment = thread.comment_infos(index);
        if (comment.is_delete() || comment.user_info().is_mine())
            continue;
        if (comment.my_reaction() == ::bbs_enum::NONE_REACTION) {
            ::bbs::ReactionCommentParam like;
            like.set_thread_id(threadId);
            like.set_comment_id(comment.comment_id());
            like.set_reaction(::bbs_enum::GOOD);
            resident.Send(::bbs::Bbs::ReactComment, like);
        }
        break;
    }
    ::bbs::WriteCommentParam write;
    write.set_thread_id(threadId);
    write.set_comment(resident.LineFor(habit, *owner));
    if (!write.comment().empty())
        resident.Send(::bbs::Bbs::WriteComment, write);
}

} // namespace Sandbox
