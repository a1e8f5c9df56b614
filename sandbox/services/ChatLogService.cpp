#include "chatgen1/chatlog/chatlog.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkTricks.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"

#include <algorithm>

namespace Sandbox {
namespace {

/// The most comments one page holds, whatever the client asks for.
constexpr int PageLimitMax = 100;

/// The picture that the writer took of their creature of the comment's kind, or else the one it came with, the main
/// creature's first; the log keeps only the kind of the creature that stood beside the writer.
const std::string* CreaturePicture(const Player& writer, const std::string& species)
{
    const auto& pictures = writer.State<::stored::Thumbnails>().pomlet_urls();
    const std::string* found = nullptr;
    for (const ::pomlet::PomletInfo& pomlet : writer.State<::stored::Creatures>().pomlets()) {
        const auto taken = pictures.find(pomlet.pomlet_uid());
        const std::string* picture = taken != pictures.end()      ? &taken->second
                                     : pomlet.thumb_url().empty() ? nullptr
                                                                  : &pomlet.thumb_url();
        if (pomlet.pomlet_id() != species || !picture)
            continue;
        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
            return picture;
        if (!found)
            found = picture;
    }
    return found;
}

/// Leaves of a comment only its place in the log: its words, and whom it answered, reach no reader.
void KeepOnlyItsPlace(::chatlog::CommentInfo& comment)
{
    comment.clear_message();
    comment.clear_mentioned_mycode();
    comment.clear_mentioned_name();
    comment.clear_mentioned_verification_icon_type();
}

/// A comment as the caller reads it: whether it is the caller's own, whether a block stands between the two either
/// way (the game leaves such a comment out), and the author's pictures as they are now. A deleted one says only that it
/// was: the words its author took back reach no reader. Nor do the words of an author who blocks the reader, nor their
/// look: the comment keeps its place, so that the pages count alike for every reader, and names only its author's code.
/// Another's comment that answers a player who blocks the reader comes without whom it answers, whose name it kept.
::chatlog::CommentInfo AsRead(Call& call, const Player& caller, ::chatlog::CommentInfo comment)
{
    if (comment.is_delete())
        KeepOnlyItsPlace(comment);
    if (!comment.mentioned_mycode().empty())
        if (const auto mentioned = call.FindPlayer(
                [&](const ::stored::Account& account) { return account.mycode() == comment.mentioned_mycode(); });
            mentioned && BlockRules::Blocks(*mentioned, caller.Mycode())) {
            comment.clear_mentioned_mycode();
            comment.clear_mentioned_name();
            comment.clear_mentioned_verification_icon_type();
        }
    auto& author = *comment.mutable_user_info();
    author.set_is_mine(author.mycode() == caller.Mycode());
    const auto writer =
        call.FindPlayer([&](const ::stored::Account& account) { return account.mycode() == author.mycode(); });
    if (!writer)
        return comment;
    author.set_is_block_to(BlockRules::Blocks(caller, author.mycode()));
    author.set_is_block_from(BlockRules::Blocks(*writer, caller.Mycode()));
    comment.set_is_block(author.is_block_to() || author.is_block_from());
    if (author.is_block_from()) {
        KeepOnlyItsPlace(comment);
        ::bbs::BbsUserInfo code;
        code.set_mycode(author.mycode());
        code.set_is_block_to(author.is_block_to());
        code.set_is_block_from(true);
        author = std::move(code);
        return comment;
    }
    const auto& thumbnails = writer->State<::stored::Thumbnails>();
    if (!thumbnails.avatar_url().empty())
        author.mutable_hom()->set_thumb_url(thumbnails.avatar_url());
    if (const std::string* picture = CreaturePicture(*writer, author.pomlet().pomlet_id()))
        author.mutable_pomlet()->set_thumb_url(*picture);
    return comment;
}

} // namespace

// A page of a room's log. Offsets count back from the newest comment; the page itself runs oldest first, and tells
// where the next older one starts, or -1 when it reached the oldest comment kept.
SANDBOX_CALL(::chatlog::ChatLog::GetChatLog)
{
    const Player caller = call.Caller();
    Require(!request.room_id().empty());
    Park::RequireRoomReader(call, caller, request.room_id());
    const int offset = request.list_param().offset();
    const int limit = std::min(request.list_param().limit(), PageLimitMax);
    Require(offset >= 0 && limit >= 0);
    ChatRoomLog log(call, request.room_id());
    const int count = log.Size();
    const int end = std::max(0, count - offset);
    const int begin = std::max(0, end - limit);
    for (int index = begin; index < end; ++index)
        *reply.add_comment_infos() = AsRead(call, caller, log.At(index));
    reply.set_next_offset(begin > 0 ? offset + (end - begin) : -1);
    reply.set_reload_offset(0);
    auto& info = *reply.mutable_chat_log_info();
    info.set_room_id(request.room_id());
    info.set_comment_num(count);
    info.set_comment_max(ChatRoomLog::MostKept);
}

// Deletes one of the caller's own comments. It keeps its place in the log, marked, so that offsets stay as they were.
SANDBOX_CALL(::chatlog::ChatLog::DeleteChatLog)
{
    const Player caller = call.Caller();
    auto* found = ChatRoomLog(call, request.room_id()).Find(request.comment_id());
    if (!found)
        throw Refusal("NotFound", "{{コメントが見つかりません|The comment was not found.|找不到這則留言}}");
    if (found->user_info().mycode() != caller.Mycode())
        throw Refusal("NotAuthor", "{{このコメントは削除できません|You cannot delete this comment.|無法刪除這則留言}}");
    found->set_is_delete(true);
}

} // namespace Sandbox
