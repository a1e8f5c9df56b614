#pragma once

#include "bbs/bbs.pb.h"
#include "engine/core/Unicode.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/FriendPoints.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/upload.pb.h"

#include <algorithm>
#include <optional>
#include <string>

// The bulletin board's rules, which the comments, the replies, the reports and the residents share.
namespace Sandbox::BoardRules {

inline constexpr int MessageMax = 250; // Characters as a reader counts them.
/// What the composer's field holds, in UTF-16 units: the characters and some room past them, so that a text too long
/// shows as such. However few characters they make, the game sends no more.
inline constexpr int MessageUnitsMax = MessageMax + 20;
inline constexpr int ItemMax = 15;
inline constexpr int DefaultMaxFavorites = 30;
inline constexpr int DefaultMaxCommented = 50;
inline constexpr int CommentMax = 1000; // The most comments a thread holds, and says it holds.
inline constexpr std::int64_t MinuteMs = 60'000;
inline constexpr const char* MyThreadNotice = "bbs_mythread";
inline constexpr const char* ReplyNotice = "bbs_reply";
inline constexpr const char* MentionedNotice = "bbs_mentioned";
/// Where a neighbour welcomes each new player, by name.
inline constexpr const char* WelcomeThread = "board-MIMI0001";
inline constexpr const char* WelcomeComment = "mimi-welcome";
inline constexpr const char* WelcomeWriter = "SORA0002";

inline const stored::BoardWorld& World(Context& context)
{
    return context.World<stored::BoardWorld>("board");
}

inline int MaxFavorites(Context& context)
{
    const int max = World(context).max_favorites();
    return max > 0 ? max : DefaultMaxFavorites;
}

inline int MaxCommented(Context& context)
{
    const int max = World(context).max_commented();
    return max > 0 ? max : DefaultMaxCommented;
}

inline std::string ThreadKey(const std::string& threadId)
{
    return "board/" + threadId;
}

inline std::string NewCommentId(Context& context)
{
    return "c" + std::to_string(context.NextNumber("board-comment"));
}

inline void CopyWorldComment(Context& context, const stored::WorldComment& from, std::int64_t now,
                             stored::BoardComment& to)
{
    to.set_comment_id(from.comment_id().empty() ? NewCommentId(context) : from.comment_id());
    to.set_writer_mycode(from.writer_mycode());
    to.set_message(from.message());
    to.set_create_time(now - from.age_minutes() * MinuteMs);
    to.set_deleted(from.deleted());
    *to.mutable_likers() = from.likers();
    for (const std::string& item : from.item_ids())
        to.add_items()->set_item_id(item);
    to.set_mention_mycode(from.mention_mycode());
    for (const stored::WorldComment& reply : from.replies())
        CopyWorldComment(context, reply, now, *to.add_replies());
}

/// Copies the sample world's threads in, once: the fillers first, older than every written comment.
inline void Seed(Context& context, stored::BoardIndex& index)
{
    index.set_seeded(true);
    const std::int64_t now = context.Now();
    for (const stored::WorldThread& source : World(context).threads()) {
        if (std::ranges::find(index.thread_ids(), source.thread_id()) != index.thread_ids().end())
            continue;
        index.add_thread_ids(source.thread_id());
        if (!source.owner_mycode().empty())
            (*index.mutable_owner_threads())[source.owner_mycode()] = source.thread_id();
        auto& thread = context.Shared<stored::BoardThread>(ThreadKey(source.thread_id()));
        thread.set_thread_id(source.thread_id());
        thread.set_title(source.title());
        thread.set_type(source.type());
        thread.set_owner_mycode(source.owner_mycode());
        thread.set_pinned_comment_id(source.pinned_comment_id());
        int oldest = 0;
        for (const stored::WorldComment& comment : source.comments())
            oldest = std::max(oldest, comment.age_minutes());
        const int step = std::max(source.filler_minutes(), 1);
        for (int filler = 0; filler < source.filler_count(); ++filler) {
            auto& comment = *thread.add_comments();
            comment.set_comment_id(NewCommentId(context));
            if (!source.filler_writers().empty())
                comment.set_writer_mycode(source.filler_writers(filler % source.filler_writers_size()));
            if (!source.filler_lines().empty())
                comment.set_message(source.filler_lines(filler % source.filler_lines_size()));
            comment.set_create_time(now - (oldest + (source.filler_count() - filler) * step) * MinuteMs);
        }
        for (const stored::WorldComment& comment : source.comments())
            CopyWorldComment(context, comment, now, *thread.add_comments());
    }
    *index.mutable_categories() = World(context).categories();
}

/// The list of threads, with the sample world's copied in the first time.
inline stored::BoardIndex& Index(Context& context)
{
    auto& index = context.Shared<stored::BoardIndex>("board");
    if (!index.seeded())
        Seed(context, index);
    return index;
}

inline stored::BoardThread* FindThread(Context& context, const std::string& threadId)
{
    const auto& ids = Index(context).thread_ids();
    if (threadId.empty() || std::ranges::find(ids, threadId) == ids.end())
        return nullptr;
    return &context.Shared<stored::BoardThread>(ThreadKey(threadId));
}

inline stored::BoardThread& RequireThread(Context& context, const std::string& threadId)
{
    if (stored::BoardThread* thread = FindThread(context, threadId))
        return *thread;
    throw Refusal("BbsThreadNotFound", "{{掲示板が見つかりません|The board was not found.|找不到留言板}}");
}

inline std::string OwnBoardId(const std::string& mycode)
{
    return "board-" + mycode;
}

/// The title of a player's own board, after the owner's name as it stands.
inline std::string OwnBoardTitle(Context& context, const Player& owner)
{
    std::string title = World(context).own_board_title();
    const std::string name = Embedded(owner.State<stored::Profile>().hom_name());
    // A sample player's name is in all three languages already, and cannot stand inside another such text.
    if (title.find("{0}") == std::string::npos || name.find("{{") != std::string::npos)
        title = name;
    for (auto place = title.find("{0}"); place != std::string::npos; place = title.find("{0}", place + name.size()))
        title.replace(place, 3, name);
    return title;
}

/// A thread's title as its readers see it: a player's own board goes by its owner's name as they are named now, not
/// as they were when it was made. The sample world's boards keep the titles that it gives them.
inline std::string TitleOf(Context& context, const stored::BoardThread& thread)
{
    const bool isSample = std::ranges::any_of(World(context).threads(), [&](const stored::WorldThread& source) {
        return source.thread_id() == thread.thread_id();
    });
    if (isSample || thread.owner_mycode().empty() || thread.thread_id() != OwnBoardId(thread.owner_mycode()))
        return thread.title();
    const auto owner = FriendRules::ByMycode(context, thread.owner_mycode());
    return owner && !owner->Account().closed() ? OwnBoardTitle(context, *owner) : thread.title();
}

/// A player's own board, made the first time that anyone asks for it.
inline stored::BoardThread& OwnBoard(Context& context, const Player& owner)
{
    auto& index = Index(context);
    if (const auto found = index.owner_threads().find(owner.Mycode()); found != index.owner_threads().end())
        return RequireThread(context, found->second);
    const std::string threadId = OwnBoardId(owner.Mycode());
    index.add_thread_ids(threadId);
    (*index.mutable_owner_threads())[owner.Mycode()] = threadId;
    auto& thread = context.Shared<stored::BoardThread>(ThreadKey(threadId));
    thread.set_thread_id(threadId);
    thread.set_owner_mycode(owner.Mycode());
    thread.set_type(::bbs_enum::BBS_THREAD_TYPE_NORMAL);
    thread.set_title(OwnBoardTitle(context, owner));
    return thread;
}

inline stored::BoardComment* FindComment(stored::BoardThread& thread, const std::string& commentId)
{
    return FindRow(*thread.mutable_comments(), &stored::BoardComment::comment_id, commentId);
}

inline stored::BoardComment& RequireComment(stored::BoardThread& thread, const std::string& commentId)
{
    if (stored::BoardComment* comment = FindComment(thread, commentId))
        return *comment;
    throw Refusal("BbsCommentNotFound", "{{コメントが見つかりません|The comment was not found.|找不到留言}}");
}

inline stored::BoardComment& RequireLiveComment(stored::BoardThread& thread, const std::string& commentId)
{
    stored::BoardComment& comment = RequireComment(thread, commentId);
    if (comment.deleted())
        throw Refusal("BbsCommentDeleted", "{{このコメントは削除されました|This comment was deleted.|此留言已被刪除}}");
    return comment;
}

/// A player as the reader sees them on the board. A code that no one has, or a closed account, shows as a player who
/// left.
inline void FillUser(Context& context, const std::string& mycode, const Player& reader, ::bbs::BbsUserInfo& info)
{
    info.set_mycode(mycode);
    info.set_is_mine(mycode == reader.Mycode());
    const auto writer = FriendRules::ByMycode(context, mycode);
    if (!writer || writer->Account().closed()) {
        info.set_user_status_code(::profile_enum::SECEDED);
        return;
    }
    const auto& profile = writer->State<stored::Profile>();
    info.mutable_hom()->set_name(profile.hom_name());
    info.mutable_hom()->set_thumb_url(writer->State<stored::Thumbnails>().avatar_url());
    for (const ::pomlet::PomletInfo& pomlet : writer->State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET) {
            *info.mutable_pomlet() = UserSummary::Shown(*writer, pomlet);
            break;
        }
    }
    const bool friends = !info.is_mine() && VisitRules::AreFriends(*writer, reader);
    info.set_is_friend(friends);
    if (friends) {
        info.set_friend_point_rank(
            FriendPoints::RankOf(context, FriendPoints::Total(FriendPoints::Count(context, reader, *writer))));
        info.set_friend_tag_id(UserSummary::TagOf(reader, mycode));
    }
    info.set_verification_icon_type(writer->State<stored::Standing>().verification_icon_type());
    info.set_is_block_to(BlockRules::Blocks(reader, mycode));
    info.set_is_block_from(BlockRules::Blocks(*writer, reader.Mycode()));
}

inline bool IsFavorite(const Player& reader, const std::string& commentId)
{
    const auto& marks = reader.State<stored::BoardReader>().favourites();
    return std::ranges::any_of(marks, [&](const stored::BoardMark& mark) { return mark.comment_id() == commentId; });
}

inline int LiveReplies(const stored::BoardComment& comment)
{
    return static_cast<int>(
        std::ranges::count_if(comment.replies(), [](const auto& reply) { return !reply.deleted(); }));
}

/// A comment or a reply as the reader sees it. A deleted one says only that it was.
inline void FillComment(Context& context, const stored::BoardThread& thread, const stored::BoardComment& comment,
                        const Player& reader, ::bbs::CommentInfo& info)
{
    info.set_comment_id(comment.comment_id());
    FillUser(context, comment.writer_mycode(), reader, *info.mutable_user_info());
    info.set_create_time(comment.create_time());
    info.set_is_delete(comment.deleted());
    info.set_is_pinned(!comment.deleted() && comment.comment_id() == thread.pinned_comment_id());
    info.set_children_num(LiveReplies(comment));
    if (comment.deleted())
        return;
    info.set_message(comment.message());
    info.set_reaction_num(comment.likers_size());
    if (comment.likers_size() > 0) {
        auto& good = *info.add_reaction_num_infos();
        good.set_reaction(::bbs_enum::GOOD);
        good.set_reaction_num(comment.likers_size());
    }
    const bool liked = std::ranges::find(comment.likers(), reader.Mycode()) != comment.likers().end();
    info.set_my_reaction(liked ? ::bbs_enum::GOOD : ::bbs_enum::NONE_REACTION);
    info.set_is_favorite(IsFavorite(reader, comment.comment_id()));
    *info.mutable_item_list() = comment.items();
    info.set_is_block(info.user_info().is_block_to() || info.user_info().is_block_from());
    if (!comment.mention_mycode().empty())
        FillUser(context, comment.mention_mycode(), reader, *info.mutable_mentioned_user_info());
}

inline void FillThread(Context& context, const stored::BoardThread& thread, const Player& reader,
                       ::bbs::ThreadInfo& info)
{
    info.set_thread_id(thread.thread_id());
    info.set_title(TitleOf(context, thread));
    info.set_comment_num(static_cast<int>(std::ranges::count_if(
        thread.comments(), [](const stored::BoardComment& comment) { return !comment.deleted(); })));
    info.set_comment_max(CommentMax);
    info.set_type(thread.type());
    if (const auto* pinned = FindRow(thread.comments(), &stored::BoardComment::comment_id, thread.pinned_comment_id());
        pinned && !pinned->deleted())
        FillComment(context, thread, *pinned, reader, *info.mutable_pinned_comment());
}

/// A new comment's or reply's words and items, or the refusal that says what is wrong with them.
inline void CheckPost(Context& context, const std::string& text,
                      const google::protobuf::RepeatedPtrField<::bbs::BbsItemInfo>& items)
{
    if (Engine::IsBlank(text) && items.empty())
        throw Refusal("BbsCommentEmpty", "{{コメントを入力してください|Please write something.|請輸入留言}}");
    if (!Engine::IsValidUtf8(text) || Engine::GraphemeCount(text) > MessageMax ||
        Engine::Utf16Length(text) > MessageUnitsMax)
        throw Refusal("BbsCommentTooLong",
                      "{{コメントは250文字までです|A comment can be up to 250 characters.|留言最多250個字}}");
    if (items.size() > ItemMax)
        throw Refusal("BbsTooManyItems",
                      "{{アイテムは最大15種類までです|Up to 15 items can be attached.|最多可附加15種道具}}");
    for (const ::bbs::BbsItemInfo& item : items)
        Require(ItemRow(context, item.item_id()) != nullptr);
}

/// Refuses what the caller would ask of a player who has blocked the caller: to write on their board, answer or name
/// them, or like what they wrote. A code that nobody has blocks nobody.
inline void RequireNotBlockedBy(Context& context, const std::string& mycode, const Player& caller)
{
    if (mycode.empty() || mycode == caller.Mycode())
        return;
    if (const auto other = FriendRules::ByMycode(context, mycode); other && BlockRules::Blocks(*other, caller.Mycode()))
        throw BlockRules::Unreachable("BbsBlocked");
}

/// Tells the board's owner that someone else wrote on it.
inline void TellOwner(Context& context, const stored::BoardThread& thread, const std::string& writer)
{
    if (thread.owner_mycode().empty() || thread.owner_mycode() == writer)
        return;
    if (const auto owner = FriendRules::ByMycode(context, thread.owner_mycode()))
        NoticeRules::Raise(*owner, MyThreadNotice);
}

/// Makes room in a thread for one comment more within the most it holds, as a room's log does: the oldest goes with
/// its replies, all but the pinned one.
inline void MakeRoom(stored::BoardThread& thread)
{
    auto& comments = *thread.mutable_comments();
    while (comments.size() >= CommentMax) {
        const auto oldest = std::ranges::find_if(comments, [&](const stored::BoardComment& comment) {
            return comment.comment_id() != thread.pinned_comment_id();
        });
        if (oldest == comments.end())
            return;
        comments.erase(oldest);
    }
}

/// Writes a comment of the writer's on the thread, now, and tells the board's owner.
inline stored::BoardComment& Write(Context& context, stored::BoardThread& thread, const std::string& writer,
                                   const std::string& message)
{
    MakeRoom(thread);
    auto& comment = *thread.add_comments();
    comment.set_comment_id(NewCommentId(context));
    comment.set_writer_mycode(writer);
    comment.set_message(message);
    comment.set_create_time(context.Now());
    TellOwner(context, thread, writer);
    return comment;
}

} // namespace Sandbox::BoardRules
