/*
 * Answers the board calls: reading a board and its comments, writing, deleting, pinning, liking
 * and bookmarking. A handler looks up the thread and then the comment through BoardRules, makes
 * its checks, and changes the stored message in place through the reference it got. Comments,
 * likes and pins live in the threads that players share, while bookmarks and last access times
 * live in the caller's own stored::BoardReader. Deletion only flags a comment, so a handler
 * chooses between RequireLiveComment, for new pins, likes and bookmarks, and RequireComment, for
 * undoing them or reading.
 */
#include "bbs/bbs.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/Paging.h"
#include "sandbox/services/QuestRules.h"

#include <algorithm>
#include <vector>

namespace Sandbox {
namespace {

using namespace BoardRules;

// GetMyBbs and GetBbs share this: the owner says whose board is shown, while the caller is the
// reader for whom the user and the thread are filled in.
void ReplyBoard(Call& call, const Player& owner, ::bbs::BbsReply& reply)
{
    const stored::BoardThread& thread = OwnBoard(call, owner);
    FillUser(call, owner.Mycode(), call.Caller(), *reply.mutable_user_info());
    FillThread(call, thread, call.Caller(), *reply.add_thread_infos());
    // A player's board is a single thread, so there is one row and no further page; -1 says so, as
    // it does in GetThreadComments.
    reply.set_thread_num(1);
    reply.set_thread_max(1);
    reply.set_next_offset(-1);
}

/// Only the board's owner may pin, and only on the board's own thread.
stored::BoardThread& OwnedThread(Call& call, const std::string& threadId)
{
    stored::BoardThread& thread = RequireThread(call, threadId);
    if (thread.owner_mycode() != call.Caller().Mycode())
        throw Refusal(
            "BbsNotOwner",
            "{{掲示板の持ち主だけができます|Only the board's owner can do that.|只有留言板的主人可以這麼做}}");
    return thread;
}

void ReplyReactions(Call& call, const google::protobuf::RepeatedPtrField<std::string>& likers,
                    const ::common::ListParam& page, ::bbs::ReactionListReply& reply)
{
    // A negative offset would make the index into the likers below run past their end.
    Require(page.offset() >= 0 && page.limit() > 0);
    reply.set_reaction(::bbs_enum::GOOD);
    // The latest first.
    const int count = likers.size();
    const int end = PageEnd(count, page.offset(), page.limit());
    // ReactComment appends, so the list is read from its back: with 5 likers, offset 0 and an end
    // of 2, rows 4 and 3 are shown.
    for (int index = page.offset(); index < end; ++index)
        FillUser(call, likers[count - 1 - index], call.Caller(), *reply.add_reaction_user_infos());
    // The last page answers 0 here, not the -1 of GetThreadComments.
    reply.set_next_offset(end < count ? end : 0);
    auto& good = *reply.add_reaction_num_infos();
    good.set_reaction(::bbs_enum::GOOD);
    // The number is of all the likers, not of those on this page.
    good.set_reaction_num(count);
}

::bbs::ParentThreadInfo ParentOf(Call& call, const stored::BoardThread& thread)
{
    ::bbs::ParentThreadInfo parent;
    parent.set_thread_id(thread.thread_id());
    parent.set_title(TitleOf(call, thread));
    // Every type but the normal one counts as official. A thread may also have no owner, and then
    // no user info is set.
    parent.set_is_official(thread.type() != ::bbs_enum::BBS_THREAD_TYPE_NORMAL);
    if (!thread.owner_mycode().empty())
        FillUser(call, thread.owner_mycode(), call.Caller(), *parent.mutable_user_info());
    return parent;
}

void FillListed(Call& call, const stored::BoardThread& thread, const stored::BoardComment& comment,
                ::bbs::CommentListInfo& listed)
{
    const Player reader = call.Caller();
    listed.set_comment_id(comment.comment_id());
    *listed.mutable_thread_info() = ParentOf(call, thread);
    FillUser(call, comment.writer_mycode(), reader, *listed.mutable_user_info());
    // A deleted comment still gets a row, with its writer and times but without its text.
    if (!comment.deleted())
        listed.set_message(comment.message());
    listed.set_create_time(comment.create_time());
    listed.set_children_num(LiveReplies(comment));
    listed.set_is_favorite(IsFavorite(reader, comment.comment_id()));
    const auto& access = reader.State<stored::BoardReader>().last_access();
    const auto seen = access.find(comment.comment_id());
    // With no access recorded the time is 0, so every live reply by someone else counts as new.
    const std::int64_t since = seen == access.end() ? 0 : seen->second;
    listed.set_last_access_time(since);
    // The reader's own replies and deleted ones are not news. With a last access at 100 and live
    // replies by others at 90, 100 and 120, one is new, as the comparison is strict.
    listed.set_new_num(static_cast<int>(std::ranges::count_if(comment.replies(), [&](const auto& reply) {
        return !reply.deleted() && reply.create_time() > since && reply.writer_mycode() != reader.Mycode();
    })));
    *listed.mutable_item_list() = comment.items();
}

} // namespace

SANDBOX_CALL(::bbs::Bbs::GetMyBbs)
{
    ReplyBoard(call, call.Caller(), reply);
}

SANDBOX_CALL(::bbs::Bbs::GetBbs)
{
    ReplyBoard(call, call.PlayerByMycode(request.mycode_request().mycode()), reply);
}

// Pages count from the newest comment when DESCENDING, from the oldest when ASCENDING; each page runs oldest first.
SANDBOX_CALL(::bbs::Bbs::GetThreadComments)
{
    const stored::BoardThread& thread = RequireThread(call, request.thread_id());
    const int offset = request.list_param().offset();
    const int limit = request.list_param().limit();
    Require(offset >= 0 && limit > 0);
    FillThread(call, thread, call.Caller(), *reply.mutable_thread_info());
    const int count = thread.comments_size();
    const int end = PageEnd(count, offset, limit);
    const bool newestFirst = request.order() == ::common_enum::DESCENDING;
    // Comments are stored oldest first, so a DESCENDING page is a window measured from the back.
    // With 25 comments, offset 0 and an end of 10, it shows rows 15 to 24 and the next offset is
    // 10; that page, with an end of 20, shows rows 5 to 14. The clamps keep an offset beyond the
    // count from giving a negative index.
    const int first = newestFirst ? std::max(0, count - end) : std::min(offset, count);
    const int last = newestFirst ? std::max(0, count - offset) : end;
    for (int index = first; index < last; ++index)
        FillComment(call, thread, thread.comments(index), call.Caller(), *reply.add_comment_infos());
    reply.set_next_offset(end < count ? end : -1);
}

SANDBOX_CALL(::bbs::Bbs::WriteComment)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    // Both checks stand before Write, so a post that they refuse adds no comment and counts for no
    // quest.
    CheckPost(call, request.comment(), request.item_list());
    RequireNotBlockedBy(call, thread.owner_mycode(), call.Caller());
    *Write(call, thread, call.Caller().Mycode(), request.comment()).mutable_items() = request.item_list();
    QuestRules::Count(call, QuestAct::BoardPost);
}

// A comment is deleted by its writer, or by the owner of the board it is on. It keeps its place, as deleted.
SANDBOX_CALL(::bbs::Bbs::DeleteComment)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    stored::BoardComment& comment = RequireLiveComment(thread, request.comment_id());
    const std::string& caller = call.Caller().Mycode();
    if (comment.writer_mycode() != caller && thread.owner_mycode() != caller)
        throw Refusal("BbsNotYourComment", "{{ほかのプレイヤーのコメントは削除できません|You can't delete another "
                                           "player's comment.|無法刪除其他玩家的留言}}");
    comment.set_deleted(true);
    // The pin goes with the comment, or the thread would go on naming a deleted one.
    if (thread.pinned_comment_id() == comment.comment_id())
        thread.clear_pinned_comment_id();
}

// One comment of a thread is pinned at a time: pinning another takes the pin from the first.
SANDBOX_CALL(::bbs::Bbs::PinComment)
{
    stored::BoardThread& thread = OwnedThread(call, request.thread_id());
    RequireLiveComment(thread, request.comment_id());
    thread.set_pinned_comment_id(request.comment_id());
}

SANDBOX_CALL(::bbs::Bbs::UnPinComment)
{
    stored::BoardThread& thread = OwnedThread(call, request.thread_id());
    RequireComment(thread, request.comment_id());
    // Only the comment that is pinned now loses its pin: a late request for an earlier one leaves
    // the newer pin alone.
    if (thread.pinned_comment_id() == request.comment_id())
        thread.clear_pinned_comment_id();
}

// A player likes a comment once; liking it again changes nothing.
SANDBOX_CALL(::bbs::Bbs::ReactComment)
{
    // GOOD is the one reaction accepted, and the one that ReplyReactions reports.
    Require(request.reaction() == ::bbs_enum::GOOD);
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    stored::BoardComment& comment = RequireLiveComment(thread, request.comment_id());
    // The block that counts here is the comment writer's, where WriteComment looks at the thread
    // owner's.
    RequireNotBlockedBy(call, comment.writer_mycode(), call.Caller());
    const std::string& caller = call.Caller().Mycode();
    if (std::ranges::find(comment.likers(), caller) == comment.likers().end())
        comment.add_likers(caller);
}

SANDBOX_CALL(::bbs::Bbs::CancelReactComment)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    auto& likers = *RequireComment(thread, request.comment_id()).mutable_likers();
    // ReactComment keeps a player in the list at most once, so erasing the first match removes the
    // whole like. Without a like nothing changes. No block is checked, so a player blocked since
    // can still take a like back.
    const auto mine = std::ranges::find(likers, call.Caller().Mycode());
    if (mine != likers.end())
        likers.erase(mine);
}

SANDBOX_CALL(::bbs::Bbs::GetCommentReactions)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    ReplyReactions(call, RequireComment(thread, request.comment_id()).likers(), request.list_param(), reply);
}

SANDBOX_CALL(::bbs::Bbs::GetCategoryList)
{
    for (const stored::BoardCategory& category : Index(call).categories()) {
        auto& shown = *reply.add_category_infos();
        shown.set_category_name(category.name());
        // An id whose thread is not found is passed over; the category is listed even if no thread
        // is left in it.
        for (const std::string& threadId : category.thread_ids())
            if (const stored::BoardThread* thread = FindThread(call, threadId))
                FillThread(call, *thread, call.Caller(), *shown.add_threads());
    }
}

// The comments that the player wrote or answered, the latest activity first, as many as the list may show.
SANDBOX_CALL(::bbs::Bbs::GetCommentedList)
{
    const std::string& caller = call.Caller().Mycode();
    // A comment is remembered by its ids and looked up again after the list is sorted and cut.
    struct Found {
        std::int64_t time;
        std::string threadId;
        std::string commentId;
    };
    std::vector<Found> found;
    for (const std::string& threadId : Index(call).thread_ids()) {
        const stored::BoardThread& thread = *FindThread(call, threadId);
        for (const stored::BoardComment& comment : thread.comments()) {
            // Zero stands for no activity, and deleted writing does not count. A comment written
            // at 100 and answered by the same player at 300 gets 300. One that the player deleted
            // is still listed if a live answer of theirs is under it.
            std::int64_t latest = comment.writer_mycode() == caller && !comment.deleted() ? comment.create_time() : 0;
            for (const stored::BoardComment& answer : comment.replies())
                if (answer.writer_mycode() == caller && !answer.deleted())
                    latest = std::max(latest, answer.create_time());
            if (latest > 0)
                found.push_back({latest, threadId, comment.comment_id()});
        }
    }
    // Being stable, the sort leaves comments of the same time in the order of the index.
    std::ranges::stable_sort(found, std::ranges::greater{}, &Found::time);
    // The smaller of the two sizes is taken so that a short list is not grown with empty rows.
    found.resize(std::min(found.size(), static_cast<std::size_t>(MaxCommented(call))));
    for (const Found& each : found) {
        stored::BoardThread& thread = *FindThread(call, each.threadId);
        FillListed(call, thread, RequireComment(thread, each.commentId), *reply.add_list());
    }
}

SANDBOX_CALL(::bbs::Bbs::GetFavoriteCommentList)
{
    for (const stored::BoardMark& mark : call.State<stored::BoardReader>().favourites()) {
        stored::BoardThread* thread = FindThread(call, mark.thread_id());
        // A bookmark whose thread or comment is not found is left out of the answer but stays
        // stored.
        if (stored::BoardComment* comment = thread ? FindComment(*thread, mark.comment_id()) : nullptr)
            FillListed(call, *thread, *comment, *reply.add_list());
    }
}

SANDBOX_CALL(::bbs::Bbs::SetFavoriteComment)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    RequireLiveComment(thread, request.comment_id());
    auto& marks = *call.State<stored::BoardReader>().mutable_favourites();
    // This comes before the limit, so marking a comment again is accepted even when the list is
    // full, and the mark keeps its place.
    if (FindRow(marks, &stored::BoardMark::comment_id, request.comment_id()))
        return;
    if (marks.size() >= MaxFavorites(call))
        throw Refusal("BbsFavoriteFull", "{{ブックマークの登録数が上限に達しています|You have as many bookmarks as you "
                                         "can keep.|書籤數量已達上限}}");
    stored::BoardMark mark;
    mark.set_thread_id(request.thread_id());
    mark.set_comment_id(request.comment_id());
    // The mark is added last and then rotated to the front, the others keeping their order: A, B
    // and the new C become C, A, B.
    marks.Add(std::move(mark));
    std::rotate(marks.rbegin(), marks.rbegin() + 1, marks.rend()); // The latest first.
}

SANDBOX_CALL(::bbs::Bbs::UnsetFavoriteComment)
{
    auto& marks = *call.State<stored::BoardReader>().mutable_favourites();
    // The mark is matched by its comment id alone, as in SetFavoriteComment, and neither thread
    // nor comment is looked up, so a mark can be removed even when they are not found.
    marks.erase(
        std::remove_if(marks.begin(), marks.end(),
                       [&](const stored::BoardMark& mark) { return mark.comment_id() == request.comment_id(); }),
        marks.end());
}

SANDBOX_CALL(::bbs::Bbs::GetBbsSummaryInfo)
{
    // These are the same limits that GetCommentedList and SetFavoriteComment apply.
    reply.set_max_commented_num(MaxCommented(call));
    reply.set_max_favorite_comment_num(MaxFavorites(call));
    reply.set_current_favorite_comment_num(call.State<stored::BoardReader>().favourites_size());
}

} // namespace Sandbox
