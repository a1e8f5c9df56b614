#pragma once

#include <cstdint>

namespace Verant::Pomlet::BbsDefine {

/// The entries of a comment's option menu.
enum class DropDownButtonType : std::int32_t {
    Pin = 0,
    UnPin = 1,
    DeleteComment = 2,
    ReportComment = 3,
    CopyComment = 4
};

/// The kinds of the board's own dialog.
enum class PopupType : std::int32_t {
    NoteMax = 0,
    PinComment = 1,
    UnPinComment = 2,
    DeleteComment = 3,
    ReportComment = 4,
    EditingPage = 5,
    CommentCompleted = 6,
    CannotDeleteComment = 7,
};

/// Which control of a comment row was tapped.
enum class BbsPageButtonType : std::int32_t {
    Other = 0,
    Reload = 1,
    Profile = 2,
    Like = 3,
    Likelist = 4,
    Childlist = 5,
    Bookmark = 6,
};

/// What a new post is written to: a thread (by its id) or a comment (by the parent's id).
enum class BbsPostTarget : std::int32_t { Thread = 0, Comment = 1 };

/// The key of a thread's icon: official, or a player's board.
enum class BbsThreadType : std::int32_t { Official = 0, Personal = 1 };

/// The tabs of the lists of commented and bookmarked comments.
enum class BbsBookmarkLayerType : std::int32_t { Reply = 0, Favorite = 1 };

/// The board's numbers.
namespace Define {
inline constexpr int NUMBER_OF_TIME = 50;
inline constexpr int GOOD_REACTION_LIST_NUMBER_OF_TIME = 50;
inline constexpr int COMMENT_MAXCHAR = 250;
inline constexpr int SHORT_MESSAGE_LENGTH = 23;
inline constexpr int mentionListResizeBase = 3;
inline constexpr int ATTACHITEM_DEFAULT_VIEW = 5;
inline constexpr int ATTACHITEM_SPACING = 13;
inline constexpr int DEFAULT_ELEMENTSIZE = 113;
inline constexpr int ATTACHITEM_MAX = 15;
inline constexpr int MAX_BBS_FONT_SIZE = 38;
inline constexpr int MIN_BBS_FONT_SIZE = 18;
inline constexpr int DEFAULT_BBS_FONT_SIZE = 28;
/// From this avatar level a player of the Traditional Chinese interface may write.
inline constexpr int PostLevel = 10;
} // namespace Define

} // namespace Verant::Pomlet::BbsDefine
