/*
 * Serves the replies under a comment of a board thread: reading them in pages, writing, deleting,
 * liking and listing who liked. Replies are rows inside their parent comment, so a call about one
 * reply goes from thread to parent to reply through RequireReply. Rows are appended and never
 * removed here, and the offsets handed out by the paged reading depend on that. Writing makes its
 * checks before the row is added and raises the notices last. The same file also adds a welcoming
 * reply for each new player.
 */
#include "bbs/child_comment.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/Paging.h"

#include <algorithm>

namespace Sandbox {
namespace {

using namespace BoardRules;

// Returns the row inside the parent itself, so a change made through it is a change to the stored
// reply. The search goes by id alone: a deleted reply is found too, and a caller that minds must
// look at its flag.
stored::BoardComment& RequireReply(stored::BoardComment& parent, const std::string& replyId)
{
    if (auto* reply = FindRow(*parent.mutable_replies(), &stored::BoardComment::comment_id, replyId))
        return *reply;
    throw Refusal("BbsCommentNotFound", "{{コメントが見つかりません|The comment was not found.|找不到留言}}");
}

stored::BoardComment& RequireReply(Call& call, const ::bbs::ChildCommentParam& which)
{
    stored::BoardThread& thread = RequireThread(call, which.thread_id());
    return RequireReply(RequireComment(thread, which.parent_id()), which.child_id());
}

/// Whether the player wrote the comment or one of its replies still shown: the only players a reply may name, as the
/// game offers them.
bool TakesPart(const stored::BoardComment& parent, const std::string& mycode)
{
    // The parent's writer takes part without having replied. If A wrote the comment, B replied and
    // deleted it, and C replied, then A and C can be named but B cannot.
    return parent.writer_mycode() == mycode ||
           std::ranges::any_of(parent.replies(), [&](const stored::BoardComment& reply) {
               return !reply.deleted() && reply.writer_mycode() == mycode;
           });
}

} // namespace

// The replies run oldest first from offset 0. Reading them is what the list of commented threads counts new replies
// from.
SANDBOX_CALL(::bbs::ChildComment::GetCommentDetail)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    const stored::BoardComment& parent = RequireComment(thread, request.comment_id());
    const int offset = request.list_param().offset();
    const int limit = request.list_param().limit();
    Require(offset >= 0 && limit > 0);
    FillComment(call, thread, parent, call.Caller(), *reply.mutable_parent());
    const int end = PageEnd(parent.replies_size(), offset, limit);
    for (int index = offset; index < end; ++index)
        FillComment(call, thread, parent.replies(index), call.Caller(), *reply.add_children());
    // 0 tells that nothing follows. It cannot be mistaken for a page, since a limit above 0 means
    // no later page starts there. A page that ends at 10 of 25 replies returns 10; one that ends
    // at 25 returns 0.
    reply.set_next_offset(end < parent.replies_size() ? end : 0);
    (*call.State<stored::BoardReader>().mutable_last_access())[parent.comment_id()] = call.Now();
}

// A reply may name one other player of the conversation, who is told; a player who left cannot be named.
SANDBOX_CALL(::bbs::ChildComment::WriteChildComment)
{
    stored::BoardThread& thread = RequireThread(call, request.thread_id());
    stored::BoardComment& parent = RequireLiveComment(thread, request.comment_id());
    CheckPost(call, request.comment(), request.item_list());
    const std::string& caller = call.Caller().Mycode();
    std::optional<Player> mentioned;
    if (!request.mention_mycode().empty()) {
        mentioned = FriendRules::ByMycode(call, request.mention_mycode());
        if (!mentioned || mentioned->Account().closed())
            throw Refusal("SpecifiedUserAlreadySeceded", "{{このプレイヤーはポムレット島を去りました|This player has "
                                                         "left Pomlet Island.|這位玩家已離開波姆雷特島}}");
        // Naming oneself is refused; otherwise the notice at the end would go to the reply's own
        // writer.
        Require(request.mention_mycode() != caller);
    }
    // A block by the thread's owner, the parent's writer or the named player is enough to stop the
    // reply.
    for (const std::string& asked : {thread.owner_mycode(), parent.writer_mycode(), request.mention_mycode()})
        RequireNotBlockedBy(call, asked, call.Caller());
    // Checked after the account and the blocks, so that a named player who left gets the refusal
    // that says so.
    if (mentioned && !TakesPart(parent, request.mention_mycode()))
        throw Refusal("BbsMentionOutside", "{{この会話にいないプレイヤーはメンションできません|Only a player of this "
                                           "conversation can be named.|只能提及參與這段對話的玩家}}");
    // Appending keeps the list oldest first, the order that GetCommentDetail pages through.
    auto& written = *parent.add_replies();
    written.set_comment_id(NewCommentId(call));
    written.set_writer_mycode(caller);
    written.set_message(request.comment());
    written.set_create_time(call.Now());
    *written.mutable_items() = request.item_list();
    written.set_mention_mycode(request.mention_mycode());
    TellOwner(call, thread, caller);
    // Nobody is told of a reply to their own comment. When C replies to B's comment and names B, B
    // gets both the reply notice and the mention notice. A writer who is no longer found is passed
    // over, and the reply still stands.
    if (parent.writer_mycode() != caller)
        if (const auto writer = FriendRules::ByMycode(call, parent.writer_mycode()))
            NoticeRules::Raise(*writer, ReplyNotice);
    if (mentioned)
        NoticeRules::Raise(*mentioned, MentionedNotice);
}

// Only its writer deletes a reply; it keeps its place, as deleted.
SANDBOX_CALL(::bbs::ChildComment::DeleteChildComment)
{
    stored::BoardComment& written = RequireReply(call, request);
    if (written.writer_mycode() != call.Caller().Mycode())
        throw Refusal("BbsNotYourComment", "{{ほかのプレイヤーのコメントは削除できません|You can't delete another "
                                           "player's comment.|無法刪除其他玩家的留言}}");
    // Taking the row out would move later replies to lower offsets, and a game halfway through the
    // pages would miss one. With the flag set, TakesPart no longer counts the reply and
    // ReactChildComment refuses it.
    written.set_deleted(true);
}

SANDBOX_CALL(::bbs::ChildComment::ReactChildComment)
{
    Require(request.reaction() == ::bbs_enum::GOOD);
    stored::BoardComment& written = RequireReply(call, request.comment());
    if (written.deleted())
        throw Refusal("BbsCommentDeleted", "{{このコメントは削除されました|This comment was deleted.|此留言已被刪除}}");
    RequireNotBlockedBy(call, written.writer_mycode(), call.Caller());
    const std::string& caller = call.Caller().Mycode();
    // A player stands in the list once at most, because its size is the number of likes shown. A
    // second like changes nothing and still succeeds.
    if (std::ranges::find(written.likers(), caller) == written.likers().end())
        written.add_likers(caller);
}

// Taking back a like that was never given succeeds and changes nothing. The deleted flag is not
// looked at, so a like can also be withdrawn from a deleted reply.
SANDBOX_CALL(::bbs::ChildComment::CancelReactChildComment)
{
    auto& likers = *RequireReply(call, request).mutable_likers();
    const auto mine = std::ranges::find(likers, call.Caller().Mycode());
    if (mine != likers.end())
        likers.erase(mine);
}

SANDBOX_CALL(::bbs::ChildComment::GetChildCommentReactions)
{
    const stored::BoardComment& written = RequireReply(call, request.comment());
    Require(request.list_param().offset() >= 0 && request.list_param().limit() > 0);
    reply.set_reaction(::bbs_enum::GOOD);
    const int count = written.likers_size();
    const int end = PageEnd(count, request.list_param().offset(), request.list_param().limit());
    // Likers are stored in the order they came and shown latest first, so the index is mirrored:
    // of 5 likers, offsets 0 and 1 show rows 4 and 3.
    for (int index = request.list_param().offset(); index < end; ++index)
        FillUser(call, written.likers(count - 1 - index), call.Caller(), *reply.add_reaction_user_infos());
    reply.set_next_offset(end < count ? end : 0);
    auto& good = *reply.add_reaction_num_infos();
    good.set_reaction(::bbs_enum::GOOD);
    // The number of all likes, not of those on this page.
    good.set_reaction_num(count);
}

// Sora welcomes each new player by name under Mimi's first comment, so that a player finds a reply that names them.
SANDBOX_NEW_PLAYER(BoardWelcome)
{
    if (player.IsNeighbour())
        return;
    stored::BoardThread* thread = BoardRules::FindThread(context, BoardRules::WelcomeThread);
    stored::BoardComment* welcome = thread ? BoardRules::FindComment(*thread, BoardRules::WelcomeComment) : nullptr;
    // Without the welcome comment the greeting is left out, and nothing is refused.
    if (!welcome)
        return;
    auto& reply = *welcome->add_replies();
    reply.set_comment_id(BoardRules::NewCommentId(context));
    reply.set_writer_mycode(BoardRules::WelcomeWriter);
    reply.set_message(
        "{{はじめまして！いっしょにあそぼうね|Nice to meet you! Let's play together.|初次見面！一起玩吧}}");
    reply.set_create_time(context.Now());
    // Set directly, without the TakesPart check of a written reply, which a newcomer who has
    // written nothing here would not pass. No notice is raised here either.
    reply.set_mention_mycode(player.Mycode());
}

} // namespace Sandbox
