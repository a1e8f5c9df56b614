/*
 * Loads further pages of a thread, reloads it from the top, and records and restores the reading
 * position per thread. The current page is held in threadReply, which is replaced by a new object
 * on each successful load; the restoring loop relies on that to notice a failed one. Positions
 * live in a map in TemporaryData, keyed by thread id: SaveBbsPageLastReadComment writes a record,
 * GetRequestLimitOnThreadOpen and GetLastViewCreateTime read it, and
 * ApplyLastScrollPositionIfNeeded uses it and then clears the map.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsPageLayer.h"
#include "app/board/lists/BbsCategoryLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/network/AbstractNetworkHandler.h"
#include "bbs/bbs.pb.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Shared.h"

#include <algorithm>

// Paging through a thread, and the place where the player stopped reading it, which the next opening of the same
// thread in this run comes back to.
namespace Verant::Pomlet {

using namespace BbsDefine;

namespace {

using ReadingPositions = OrderedMap<std::string, BbsCommentData>;

} // namespace

// Without a comment only the read time is recorded. The id then keeps its default, and
// ApplyLastScrollPositionIfNeeded skips scrolling for a record whose id is empty.
BbsCommentData::BbsCommentData(const ::bbs::CommentInfo* comment, int row, float offset, std::int64_t read)
    : readTime(read)
{
    if (!comment)
        return;
    commentId = comment->comment_id();
    createTime = comment->create_time();
    index = row;
    positionOffset = offset;
}

// Hands back the task instead of starting it loose, so the restoring loop can wait for each page.
Task<> BbsHandler::OnMorePage(Ref<const ::bbs::ThreadReply> reply)
{
    return MorePage(std::move(reply));
}

// Fetches the page after the given reply. An offset of -1 marks the end of the thread, and a null
// reply is ignored. On failure threadReply keeps its old object.
Task<> BbsHandler::MorePage(Ref<const ::bbs::ThreadReply> reply)
{
    if (!reply || reply->next_offset() == -1)
        co_return;
    const Ref<const ::bbs::ThreadReply> page =
        co_await RequestGetThread(reply->thread_info().thread_id(), reply->next_offset(), Define::NUMBER_OF_TIME);
    if (!page)
        co_return;
    // Holds the newest page alone, not all the pages so far; the layer is what gathers the rows.
    threadReply = Share(::bbs::ThreadReply(*page));
    if (const Ref<BbsPageLayer> shown = PageLayer())
        shown->AddMoreList(page);
}

void BbsHandler::ReloadThread()
{
    ReloadThreadFlow().Forget();
}

// Fetches the first page again and replaces what is shown. A failed call or an empty page changes
// nothing, so the old rows stay on screen.
Task<> BbsHandler::ReloadThreadFlow()
{
    if (!threadReply)
        co_return;
    const Ref<const ::bbs::ThreadReply> page =
        co_await RequestGetThread(threadReply->thread_info().thread_id(), 0, Define::NUMBER_OF_TIME);
    if (!page || page->comment_infos().empty())
        co_return;
    threadReply = Share(::bbs::ThreadReply(*page));
    if (const Ref<BbsPageLayer> shown = PageLayer())
        shown->AddList(page);
    if (const Ref<BbsCategoryLayer> categories = bbsCategoryLayer.Lock())
        categories->UpdateData(page->thread_info());
}

// Asks for enough comments in one request to reach the recorded row and a page beyond it. If a
// page were 20 comments and the player had stopped at index 35, the limit would be 55; without a
// record it would be 20.
int BbsHandler::GetRequestLimitOnThreadOpen(const std::string& threadId) const
{
    const std::optional<BbsCommentData> record = GetLastReadComment(threadId);
    return record ? record->index + Define::NUMBER_OF_TIME : Define::NUMBER_OF_TIME;
}

// The player's own board keeps one time in the saved local data. Other threads take theirs from
// the reading record, so it is 0 when that record is absent.
std::int64_t BbsHandler::GetLastViewCreateTime(bool isMyBbs, const std::string& threadId) const
{
    if (isMyBbs)
        return LocalData().GetValue<std::int64_t>(LocalSaveKey::LastViewCreateTime, 0);
    const std::optional<BbsCommentData> record = GetLastReadComment(threadId);
    return record ? record->readTime : 0;
}

void BbsHandler::OnSetLastViewCreateTime(std::int64_t createTime)
{
    LocalData().SetLong(LocalSaveKey::LastViewCreateTime, createTime);
}

// Takes the row with the lowest index among the active ones as the place reached. With no page or
// no such row, the earlier record is left as it is.
void BbsHandler::SaveBbsPageLastReadComment(const std::string& threadId)
{
    const Ref<BbsPageLayer> page = PageLayer();
    if (!page)
        return;
    const BbsPageLayer::ShownRow row = page->GetMinIndexActiveItemData();
    if (!row.entry)
        return;
    // The newest create time on the page goes in as the read time, which is separate from the
    // create time of the comment stopped at.
    SetLastReadComment(threadId, row.entry->CommentInfo(), row.index, row.offset, page->NewestCreateTime());
}

// Get yields a map that is changed locally, so it has to be put back with Add for the change to
// last. A second record for the same thread replaces the first.
void BbsHandler::SetLastReadComment(const std::string& threadId, const ::bbs::CommentInfo* commentInfo, int index,
                                    float offset, std::int64_t readTime)
{
    auto positions = TemporaryData().Get<ReadingPositions>(TemporaryKey::BbsLastReadCommentData);
    positions[threadId] = BbsCommentData(commentInfo, index, offset, readTime);
    TemporaryData().Add(TemporaryKey::BbsLastReadCommentData, positions);
}

std::optional<BbsCommentData> BbsHandler::GetLastReadComment(const std::string& threadId) const
{
    const auto positions = TemporaryData().Get<ReadingPositions>(TemporaryKey::BbsLastReadCommentData);
    const BbsCommentData* found = positions.Find(threadId);
    // Copied out, because found points into the local map, which ends with this function.
    return found ? std::optional(*found) : std::nullopt;
}

void BbsHandler::ClearLastReadComment()
{
    TemporaryData().Add(TemporaryKey::BbsLastReadCommentData, ReadingPositions());
}

// Scrolls a freshly opened thread to the recorded comment, first loading older pages until they
// reach back to its create time. The page setup is awaited only when there is a comment to scroll
// to.
Task<> BbsHandler::ApplyLastScrollPositionIfNeeded(std::string threadId, Task<> pageSetup)
{
    const std::optional<BbsCommentData> record = GetLastReadComment(threadId);
    if (record && !record->commentId.empty() && threadReply) {
        {
            // The same page call goes out several times in a row.
            const Hold unchecked = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
            const auto oldest = [this] {
                std::int64_t time = INT64_MAX;
                for (const ::bbs::CommentInfo& comment : threadReply->comment_infos())
                    time = std::min(time, comment.create_time());
                return time;
            };
            // Goes on while even the oldest comment of the current page is newer than the record.
            // With a recorded time of 500, a page covering 900 to 600 leads to another load, and a
            // page covering 590 to 480 ends the loop. An empty page or an offset below 1 ends it
            // too.
            while (threadReply && !threadReply->comment_infos().empty() && oldest() > record->createTime &&
                   threadReply->next_offset() >= 1) {
                // Compares objects, not contents: MorePage puts a new object in threadReply only
                // on success. Without this check a failing call would be repeated forever.
                const Ref<::bbs::ThreadReply> before = threadReply;
                co_await OnMorePage(threadReply);
                if (threadReply == before)
                    break; // The page did not come.
            }
        }
        // The comment itself, or the newest one older than it when it was deleted meanwhile.
        std::vector<const ::bbs::CommentInfo*> comments;
        if (threadReply)
            for (const ::bbs::CommentInfo& comment : threadReply->comment_infos())
                comments.push_back(&comment);
        // Newest first, so the first match is the nearest one. If the comment of time 500 is gone
        // and 620, 480 and 450 remain, the search passes 620 and stops at 480.
        std::ranges::stable_sort(comments, std::ranges::greater{}, &::bbs::CommentInfo::create_time);
        const auto target = std::ranges::find_if(comments, [&](const ::bbs::CommentInfo* comment) {
            return comment->comment_id() == record->commentId || comment->create_time() < record->createTime;
        });
        if (target != comments.end()) {
            // The id is copied because the comments point into threadReply, which may be replaced
            // while the setup is awaited.
            const std::string targetId = (*target)->comment_id();
            co_await std::move(pageSetup);
            if (const Ref<BbsPageLayer> page = PageLayer())
                page->ScrollToComment(targetId, record->positionOffset);
        }
    }
    // Runs on every path that reaches the end, scrolled or not, and empties the whole map, so a
    // record is used for one opening at most.
    ClearLastReadComment();
}

} // namespace Verant::Pomlet
