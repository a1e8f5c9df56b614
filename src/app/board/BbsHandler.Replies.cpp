/*
 * Runs the reply page of a comment: loading, paging and reloading it, handling its buttons, and
 * writing replies with a mention. OpenChildListLayerFlow sets parentThreadId and parentCommentId,
 * and the reloads, likes, deletions, reports and posts that follow take their target from them.
 * The latest server page is kept in childCommetReply, from which the list of players who can be
 * mentioned is built on opening and on reloading. Layers are held weakly and looked up again after
 * each wait, so an answer that comes after the page has closed updates only the handler's state.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsDropDownLayer.h"
#include "app/board/BbsOptionRows.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/board/lists/BbsBookmarkLayer.h"
#include "app/board/reply/BbsBalloonLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "bbs/bbs.pb.h"
#include "bbs/child_comment.pb.h"
#include "engine/core/Shared.h"
#include "google/protobuf/util/message_differencer.h"

// Replies: the reply page of a comment, what its rows' buttons do, the composer of a reply and whom it may name.
namespace Verant::Pomlet {

using namespace BbsDefine;

void BbsHandler::OpenChildListLayer(std::string threadId, std::string commentId, std::int64_t lastAccessTime)
{
    OpenChildListLayerFlow(std::move(threadId), std::move(commentId), lastAccessTime).Forget();
}

// Loads the first page of replies before adding the layer, so a failed call opens nothing. The
// layer is then set up with callbacks that lead back to this handler.
Task<> BbsHandler::OpenChildListLayerFlow(std::string threadId, std::string commentId, std::int64_t lastAccessTime)
{
    // Set before the request, and kept even if it fails. They name the comment that later actions
    // on replies refer to.
    parentThreadId = threadId;
    parentCommentId = commentId;
    const Ref<const ::bbs::CommentDetailReply> first =
        co_await RequestGetChild(threadId, commentId, 0, Define::NUMBER_OF_TIME);
    if (!first)
        co_return;
    childCommetReply = Share(::bbs::CommentDetailReply(*first));
    // GetMentionList reads childCommetReply, so it has to come after the line above. It is
    // computed here because the composer's mention balloon shows the stored list.
    MentionList = GetMentionList();
    const Ref<BbsChildLayer> page =
        co_await LayerHandler().AddLayerAsync<BbsChildLayer>(LayerType::Middle, SubLayerType::BbsChildLayer);
    // Stored before Setup, so that callbacks and reloads can already find the page.
    bbsChildLayer = page;
    page
        ->Setup({
            .commentDetailReply = first,
            .onComment = {this,
                          [this](std::string id, BbsPostTarget target, Ref<const ::bbs::BbsUserInfo> mention) {
                              CheckTempComment(std::move(id), target, std::move(mention));
                          }},
            .onMore = {this, [this](Ref<const ::bbs::CommentDetailReply> reply) { OnMoreChild(reply); }},
            .buttonAction = {this, [this](const Ref<BbsCommentInfo>& reply,
                                          BbsPageButtonType type) { OnButtonActionChildComment(reply, type); }},
            .headerButtonAction = {this, [this](const Ref<BbsCommentInfo>& comment,
                                                BbsPageButtonType type) { OnButtonActionChildHeader(comment, type); }},
            .threadId = threadId,
            .lastAccessTime = lastAccessTime,
            .onClose = {this, [this] { bbsChildLayer = nullptr; }},
            .onContentTranslation = {this,
                                     [this](std::string text, std::string thread, std::string comment,
                                            Callback<void(const std::string&)> onResult) {
                                         Translate(std::move(text), std::move(thread), std::move(comment),
                                                   std::move(onResult));
                                     }},
            .onReplyTranslation = {this,
                                   [this](std::string text, std::string thread, std::string comment,
                                          Callback<void(const std::string&)> onResult) {
                                       TranslateReply(std::move(text), std::move(thread), std::move(comment),
                                                      std::move(onResult));
                                   }},
            .onOpenProfile = OnOpenProfile,
            .mycode = UserModel().Account().Mycode(),
            .reading = Reading(),
        })
        .Forget();
    // Nothing is answered on the board of a player who blocks the reader.
    if (bbsUserInfo && bbsUserInfo->is_block_from())
        page->StopReplies();
    // Comes last, once the page has been set up and, where needed, its replies stopped.
    co_await ShowTelopBar();
}

void BbsHandler::TranslateReply(std::string text, std::string threadId, std::string commentId,
                                Callback<void(const std::string&)> onResult)
{
    TranslateReplyFlow(std::move(text), std::move(threadId), std::move(commentId), std::move(onResult)).Forget();
}

// Passes on the translation only when there is one. After a failure onResult is not called, so the
// caller must not wait for it to end a busy state.
Task<> BbsHandler::TranslateReplyFlow(std::string text, std::string threadId, std::string commentId,
                                      Callback<void(const std::string&)> onResult)
{
    const std::optional<std::string> translated = co_await LocalizeManager::Instance().SendBoardReplyTranslateRequest(
        Network(), std::move(text), std::move(threadId), std::move(commentId));
    if (translated && onResult)
        onResult(*translated);
}

void BbsHandler::OnMoreChild(Ref<const ::bbs::CommentDetailReply> reply)
{
    MoreChild(std::move(reply)).Forget();
}

// Loads the replies after the given page and adds them below. The comment id comes from the reply
// itself and the thread id from the handler, since the reply is asked only for its parent and
// offset.
Task<> BbsHandler::MoreChild(Ref<const ::bbs::CommentDetailReply> reply)
{
    // Replies end at any offset below 1.
    if (!reply || reply->next_offset() < 1)
        co_return;
    const Ref<const ::bbs::CommentDetailReply> page = co_await RequestGetChild(
        parentThreadId, reply->parent().comment_id(), reply->next_offset(), Define::NUMBER_OF_TIME);
    if (!page)
        co_return;
    // Replaces the stored page with the latest one. MentionList is not rebuilt here, so it keeps
    // the names found on opening or on the last reload.
    childCommetReply = Share(::bbs::CommentDetailReply(*page));
    if (const Ref<BbsChildLayer> shown = bbsChildLayer.Lock())
        shown->AddMoreList(parentThreadId, page);
}

void BbsHandler::ReloadChild()
{
    ReloadChildFlow().Forget();
}

// Fetches the replies again from the start, then refreshes the header, the rows and the reply
// count on the thread page. It runs after a post and when a row asks for a reload.
Task<> BbsHandler::ReloadChildFlow()
{
    const Ref<const ::bbs::CommentDetailReply> page =
        co_await RequestGetChild(parentThreadId, parentCommentId, 0, Define::NUMBER_OF_TIME);
    // A failed call empties the stored page, while the open layer and MentionList keep what they
    // had.
    childCommetReply = page ? Share(::bbs::CommentDetailReply(*page)) : nullptr;
    if (!page)
        co_return;
    // Rebuilt so that someone who has just replied can be mentioned.
    MentionList = GetMentionList();
    const Ref<BbsChildLayer> shown = bbsChildLayer.Lock();
    // The header is refreshed even when there are no replies, because the parent's own data may
    // have changed.
    if (shown)
        shown->UpdateHeader(Make<BbsCommentInfo>(parentThreadId, Share(::bbs::CommentInfo(page->parent())), false));
    // An empty page is not handed to the list, so the rows shown stay as they are.
    if (shown && page->children_size() > 0)
        shown->AddList(parentThreadId, page);
    // Needed even when the reply page has closed meanwhile: the thread page shows the same comment
    // and its reply count.
    if (const Ref<BbsPageLayer> thread = PageLayer())
        thread->UpdateChildNum(Make<BbsCommentInfo>(parentThreadId, Share(::bbs::CommentInfo(page->parent())), false));
}

// The rows' buttons

void BbsHandler::OnButtonActionChildHeader(const Ref<BbsCommentInfo>& comment, BbsPageButtonType type)
{
    // The comment over its replies answers as its row does, but neither reloads the thread nor opens the replies it
    // already heads.
    if (!comment || !comment->CommentInfo() || type == BbsPageButtonType::Reload ||
        type == BbsPageButtonType::Childlist)
        return;
    // The rest is shared with the thread's rows, so a change to OnButtonActionComment also affects
    // this header.
    OnButtonActionComment(comment, type);
}

// Routes a press on a reply's row. A null reply is ignored; the cases that need the reply's
// content test it themselves or leave it to the method they call.
void BbsHandler::OnButtonActionChildComment(const Ref<BbsCommentInfo>& reply, BbsPageButtonType type)
{
    if (!reply)
        return;
    switch (type) {
    case BbsPageButtonType::Other:
        OpenChildOptionDropDown(reply).Forget();
        return;
    case BbsPageButtonType::Reload:
        ReloadChild();
        return;
    case BbsPageButtonType::Profile:
        // Both the content and the handler are tested, as either may be absent.
        if (reply->CommentInfo() && OnOpenProfile)
            OnOpenProfile(reply->CommentInfo()->user_info().mycode());
        return;
    case BbsPageButtonType::Like:
        // The parent id is passed by value, so the like stays tied to this comment while the task
        // runs.
        SwitchChildLike(parentCommentId, reply).Forget();
        return;
    case BbsPageButtonType::Likelist:
        OpenChildGoodReactionListLayer(reply);
        return;
    // Replies have neither replies of their own nor bookmarks, so these two do nothing.
    case BbsPageButtonType::Childlist:
    case BbsPageButtonType::Bookmark:
        return;
    }
}

// Opens the option menu for a reply. The choices depend on whether the reply is the player's own.
Task<> BbsHandler::OpenChildOptionDropDown(Ref<BbsCommentInfo> reply)
{
    if (!reply->CommentInfo())
        co_return;
    // Remembered because the menu's callback carries only the chosen option;
    // OnButtonActionChildOption takes the reply from here.
    bbsCommentInfo = reply;
    const std::vector<DropDownButtonType> options =
        BbsOptionsFor({.reply = true, .mine = reply->CommentInfo()->user_info().is_mine()});
    const Ref<BbsDropDownLayer> menu =
        co_await LayerHandler().AddLayerAsync<BbsDropDownLayer>(LayerType::Middle, SubLayerType::BbsDropDownLayer);
    bbsDropDownLayer = menu;
    menu->Setup(options, {this, [this](DropDownButtonType type) { OnButtonActionChildOption(type); }});
}

// Looks up the row of the chosen option and runs its action. The last argument tells that action
// that it deals with a reply and not with a comment of the thread.
void BbsHandler::OnButtonActionChildOption(DropDownButtonType type)
{
    if (const Ref<BbsCommentInfo> reply = bbsCommentInfo)
        BbsOptionRowOf(type).run(*this, reply, true);
}

// Hands ToggleLike the two parts that differ for replies: the request to send and the icon to
// redraw. When liked is true the request withdraws the like, otherwise it sends GOOD.
Task<> BbsHandler::SwitchChildLike(std::string parentId, Ref<BbsCommentInfo> reply)
{
    co_await ToggleLike(reply,
                        {this,
                         [this, parentId, reply](bool liked) {
                             return liked ? RequestChildLikeCancel(parentThreadId, parentId, reply)
                                          : RequestChildLike(parentThreadId, parentId, reply, ::bbs_enum::GOOD);
                         }},
                        {this, [this, reply] {
                             // The page is looked up when the callback runs, since it may have
                             // closed while the request was on its way.
                             if (const Ref<BbsChildLayer> page = bbsChildLayer.Lock())
                                 page->UpdateLikeIcon(reply);
                         }});
}

// Only asks. The deletion itself is done by ConfirmDeleteChild, which the dialog calls with the
// same reply; the lambda holds its reference until then.
Task<> BbsHandler::DeleteChild(Ref<BbsCommentInfo> reply)
{
    const Ref<BbsDialogLayer> dialog =
        co_await LayerHandler().AddLayerAsync<BbsDialogLayer>(LayerType::Middle, SubLayerType::BbsDialogLayer);
    dialog->Setup(PopupType::DeleteComment, {this, [this, reply] { ConfirmDeleteChild(reply).Forget(); }});
}

// Deletes on the server first and removes the row afterwards. A failed call leaves both the option
// menu and the row in place.
Task<> BbsHandler::ConfirmDeleteChild(Ref<BbsCommentInfo> reply)
{
    if (!co_await RequestDeleteChild(parentThreadId, parentCommentId, reply))
        co_return;
    CloseDropDown();
    if (const Ref<BbsChildLayer> page = bbsChildLayer.Lock())
        page->DeleteComment(reply);
}

// ReportFlow collects the reason and the text and then calls back; this supplies only the request
// that reports a reply.
Task<> BbsHandler::ReportChild(Ref<BbsCommentInfo> reply)
{
    co_await ReportFlow({this, [this, reply](::report_enum::ReasonCode reason, std::string text) {
                             return RequestBbsReportChild(parentThreadId, parentCommentId, reply, reason,
                                                          std::move(text));
                         }});
}

// Writing a reply

void BbsHandler::OnOpenChildComment(std::string commentId, std::string text, bool isOfficial, std::string headerText,
                                    Ref<const ::bbs::BbsUserInfo> mention, std::optional<BbsItemList> items)
{
    // The composer's threadId carries the id of the comment being answered. It comes back as the
    // first argument of onPostComment and is passed on as OnPostChildComment's commentId, so the
    // two ends must be changed together. The real thread id is taken from parentThreadId when the
    // reply is sent.
    OpenComposer(
        {
            .threadId = std::move(commentId),
            .onPostComment = {this,
                              [this](std::string id, std::string comment, std::string named, BbsItemList attached) {
                                  OnPostChildComment(std::move(id), std::move(comment), std::move(named),
                                                     std::move(attached))
                                      .Forget();
                              }},
            .onMention = {this, [this] { OpenMention().Forget(); }},
            .defaultText = std::move(text),
            .isOfficial = isOfficial,
            .headerText = std::move(headerText),
            .bbsName = parentBbsName,
            .buttonText = Localize("返信する"),
            .bbsGuest = CheckMentionListOn(),
            .mentionInfo = std::move(mention),
            .mentionError = {this, [this] { MentionError().Forget(); }},
            .attachItem = std::move(items),
            .isAttachVertical = false,
        })
        .Forget();
}

// Sends the reply and, on success, tidies up in order: the composer's part is finished, the
// bookmark lists are updated, and the replies are loaded again so that the new one appears.
Task<> BbsHandler::OnPostChildComment(std::string commentId, std::string text, std::string mentionMycode,
                                      BbsItemList items)
{
    if (!co_await RequestWriteChildComment(parentThreadId, commentId, text, mentionMycode, items))
        co_return; // The composer keeps what was written.
    co_await FinishPost();
    // The lists are open only when the reply page was reached through them. The id is that of the
    // comment answered, which is what their rows stand for.
    if (const Ref<BbsBookmarkLayer> lists = bbsBookmarkLayer.Lock())
        lists->MoveToFirst(commentId);
    ReloadChild();
}

// Whom a reply names

std::vector<::bbs::BbsUserInfo> BbsHandler::GetMentionList() const
{
    // Builds the candidates from the stored page: the parent's writer first, then the writers of
    // the replies in page order. Without a stored page the list is empty. It sees only the page
    // held in childCommetReply.
    std::vector<::bbs::BbsUserInfo> candidates;
    if (!childCommetReply)
        return candidates;
    const std::string& own = UserModel().Account().Mycode();
    const ::bbs::BbsUserInfo& parent = childCommetReply->parent().user_info();
    // The player is left out here and again in the loop below, so the list never offers a mention
    // of oneself.
    if (parent.mycode() != own)
        candidates.push_back(parent);
    // Compares the whole user messages field by field, not just their mycode.
    const auto listed = [&](const ::bbs::BbsUserInfo& user) {
        return std::ranges::any_of(candidates, [&](const ::bbs::BbsUserInfo& known) {
            return google::protobuf::util::MessageDifferencer::Equals(known, user);
        });
    };
    // Skips writers blocked in either direction, the player, deleted replies and writers already
    // listed. For player A, a parent by B and replies by B, C, A and C, the result is B, C, given
    // that the entries for one writer are equal.
    for (const ::bbs::CommentInfo& reply : childCommetReply->children()) {
        const ::bbs::BbsUserInfo& writer = reply.user_info();
        if (writer.is_block_to() || writer.is_block_from() || writer.mycode() == own || reply.is_delete() ||
            listed(writer))
            continue;
        candidates.push_back(writer);
    }
    return candidates;
}

// Shows the stored candidates in a balloon over the composer. Picking one goes to AddMention,
// while the second callback tells the composer that the balloon is done.
Task<> BbsHandler::OpenMention()
{
    const Ref<BbsBalloonLayer> balloon =
        co_await LayerHandler().AddLayerAsync<BbsBalloonLayer>(LayerType::Middle, SubLayerType::BbsBalloonPopupLayer);
    balloon->SetupMention(MentionList, {this, [this](const ::bbs::BbsUserInfo& user) { AddMention(user); }},
                          {this, [] {
                               // The composer is reached through the shared weak reference, so
                               // nothing happens if it has closed before the balloon.
                               if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock())
                                   composer->CloseBaloon();
                           }});
}

// Passes the chosen player to the open composer, or does nothing when there is none.
void BbsHandler::AddMention(const ::bbs::BbsUserInfo& user)
{
    if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock())
        composer->AddMention(user);
}

// Called by the composer through mentionError; it only shows a notice and leaves the composer's
// content alone.
Task<> BbsHandler::MentionError()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotify(Localize("退会済みの飼い主様のため\nメンションできませんでした"), {});
}

} // namespace Verant::Pomlet
