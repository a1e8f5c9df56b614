/*
 * Numbers a room's comments in the order they were said and finds each by arithmetic: comment 120
 * lies in page 2 at place 20. The head record holds the next number to write and the first one
 * kept, and both only grow. Appending, reading and searching all reach the stored pages through
 * `Page`, while an index given to `At` counts from the first kept, so it shifts once a full log
 * takes another comment.
 */
#include "sandbox/services/ChatRoomLog.h"

#include "sandbox/state/park.pb.h"

#include <algorithm>
#include <stdexcept>

namespace Sandbox {

ChatRoomLog::ChatRoomLog(Context& transaction, const std::string& roomId)
    : context(transaction), key("park-log/" + roomId), head(transaction.Shared<::stored::ParkChatLogHead>(key))
{
    // The count never falls, so this runs only until a first comment is numbered; an empty old log
    // leaves it at zero.
    if (head.written() == 0)
        TakeInWholeLog();
}

int ChatRoomLog::Size() const
{
    return static_cast<int>(head.written() - head.first_kept());
}

void ChatRoomLog::Append(::chatlog::CommentInfo comment)
{
    const std::int64_t number = head.written();
    auto& page = Page(number / PageSize);
    // The page must end just before this number, or the comment would land where `At` doesn't look
    // for it.
    if (page.comments_size() != number % PageSize)
        throw std::runtime_error("A stored page of " + key + " is damaged.");
    *page.add_comments() = std::move(comment);
    head.set_written(number + 1);

    // At 1049 written the first kept is 49 and page 0 stays; at 1050 it is 50, and page 0 is
    // cleared.
    const std::int64_t firstKept = std::max(head.first_kept(), head.written() - MostKept);
    // A page goes once none of its comments is kept; the one that holds the oldest kept stays whole.
    for (std::int64_t gone = head.first_kept() / PageSize; gone < firstKept / PageSize; ++gone)
        Page(gone).Clear();
    head.set_first_kept(firstKept);
}

::chatlog::CommentInfo& ChatRoomLog::At(int index)
{
    if (index < 0 || index >= Size())
        throw std::out_of_range("No comment " + std::to_string(index) + " in " + key + ".");
    const std::int64_t number = head.first_kept() + index;
    auto& page = Page(number / PageSize);
    if (page.comments_size() <= number % PageSize)
        throw std::runtime_error("A stored page of " + key + " is damaged.");
    return *page.mutable_comments(static_cast<int>(number % PageSize));
}

::chatlog::CommentInfo* ChatRoomLog::Find(std::string_view commentId)
{
    // The newest first: a comment that a player deletes or reports is most often one just said.
    for (std::int64_t number = head.written() - 1; number >= head.first_kept();) {
        auto& comments = *Page(number / PageSize).mutable_comments();
        // Number and index step down together, so the loop leaves `number` at the last place of
        // the page before. Places past a short page's end are passed over, where `At` throws.
        for (std::int64_t index = number % PageSize; index >= 0 && number >= head.first_kept(); --index, --number)
            if (index < comments.size() && comments[static_cast<int>(index)].comment_id() == commentId)
                return &comments[static_cast<int>(index)];
    }
    return nullptr;
}

std::vector<::chatlog::CommentInfo> ChatRoomLog::Comments()
{
    std::vector<::chatlog::CommentInfo> comments;
    comments.reserve(static_cast<std::size_t>(Size()));
    for (int index = 0; index < Size(); ++index)
        comments.push_back(At(index));
    return comments;
}

::stored::ParkChatLogPage& ChatRoomLog::Page(std::int64_t number)
{
    return context.Shared<::stored::ParkChatLogPage>(key + "/" + std::to_string(number));
}

void ChatRoomLog::TakeInWholeLog()
{
    auto& whole = context.Shared<::stored::ParkChatLog>(key);
    const int count = whole.comments_size();
    // Of 1200 old comments, those from index 200 on become numbers 0 to 999.
    for (int index = std::max(0, count - MostKept); index < count; ++index)
        Append(std::move(*whole.mutable_comments(index)));
    whole.Clear(); // Its record is erased with the transaction.
}

} // namespace Sandbox
