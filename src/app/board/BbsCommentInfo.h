#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <string>

namespace bbs {
class CommentInfo;
class CommentListInfo;
} // namespace bbs

namespace Verant::Pomlet {

/// One comment of a thread page, or one reply or the parent comment of a reply page, as a row. It holds the message
/// itself: the comment actions change it in place, so every row that shares it shows the change. A row without a
/// comment is the list's footer, with the reload button.
class BbsCommentInfo final : public Object {
public:
    /// The footer row.
    BbsCommentInfo() = default;
    BbsCommentInfo(std::string threadId, Ref<::bbs::CommentInfo> commentInfo, bool isNewBorder)
        : threadId(std::move(threadId)), commentInfo(std::move(commentInfo)), isNewBorder(isNewBorder)
    {}

    const std::string& ThreadId() const { return threadId; }
    /// The comment; null in the footer row.
    ::bbs::CommentInfo* CommentInfo() const { return commentInfo.Get(); }
    const Ref<::bbs::CommentInfo>& Comment() const { return commentInfo; }
    /// The row on which the page shows where the new comments begin.
    bool IsNewBorder() const { return isNewBorder; }
    /// The last reply of a reply page, whose cell ends the line of the replies.
    bool IsLast() const { return isLast; }
    void UpdateLast(bool last) { isLast = last; }

private:
    std::string threadId;
    Ref<::bbs::CommentInfo> commentInfo;
    bool isNewBorder = false;
    bool isLast = false;
};

/// One row of the lists of commented and bookmarked comments; the empty row has no comment.
class BbsCommentListInfo final : public Object {
public:
    BbsCommentListInfo() = default;
    explicit BbsCommentListInfo(Ref<::bbs::CommentListInfo> info) : commentListInfo(std::move(info)) {}

    ::bbs::CommentListInfo* CommentListInfo() const { return commentListInfo.Get(); }

private:
    Ref<::bbs::CommentListInfo> commentListInfo;
};

/// Where the player stopped reading a thread: the lowest row shown when its page closed, kept in memory for the next
/// opening of the thread. `index` counts rows up from the footer (0); `positionOffset` is how far that row's bottom
/// edge stood above the bottom of the list's window.
struct BbsCommentData {
    BbsCommentData() = default;
    /// Without a comment (the footer was lowest) only the read time is kept.
    BbsCommentData(const ::bbs::CommentInfo* comment, int index, float positionOffset, std::int64_t readTime);

    std::string commentId;
    std::int64_t createTime = 0;
    std::int32_t index = 0;
    float positionOffset = 0;
    std::int64_t readTime = 0;

    void Members(auto&& member)
    {
        member("commentId", commentId);
        member("createTime", createTime);
        member("index", index);
        member("positionOffset", positionOffset);
        member("readTime", readTime);
    }
};

} // namespace Verant::Pomlet
