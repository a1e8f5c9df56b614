/*
 * Turns a press on a comment row, or a choice in its drop-down menu, into a server request and
 * then into a change of the comment. Most actions run as a chain of coroutines: a flow opens a
 * layer and hands it a callback, and that callback starts the next step, down to the request
 * itself. The same comment object travels through the whole chain, so the fields set at its end
 * are the ones the thread page and the reply page draw from. The open menu, the reply page and the
 * bookmark lists are held weakly and locked at each use, so a layer that has gone is passed over.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsDropDownLayer.h"
#include "app/board/BbsOptionRows.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/lists/BbsBookmarkLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Shared.h"
#include "engine/device/Clipboard.h"

// What the buttons of a comment row and its menu do. Nothing changes on the device before the server has said yes;
// then the messages that the rows hold are changed in place and the rows drawn again.
namespace Verant::Pomlet {

using namespace BbsDefine;

// Sends each press to its flow and returns at once; the flows are left to run by themselves. A
// null comment is ignored for every type, even for the reload, which doesn't use it.
void BbsHandler::OnButtonActionComment(const Ref<BbsCommentInfo>& comment, BbsPageButtonType type)
{
    if (!comment)
        return;
    switch (type) {
    case BbsPageButtonType::Other:
        OpenCommentOptionDropDown(comment);
        return;
    case BbsPageButtonType::Reload:
        ReloadThread();
        return;
    case BbsPageButtonType::Profile:
        if (comment->CommentInfo() && OnOpenProfile)
            OnOpenProfile(comment->CommentInfo()->user_info().mycode());
        return;
    case BbsPageButtonType::Like:
        SwitchLike(comment);
        return;
    case BbsPageButtonType::Likelist:
        OpenGoodReactionListLayer(comment);
        return;
    case BbsPageButtonType::Childlist:
        // The title and the official mark of the thread are noted before the reply page opens,
        // because a reply written there takes its official mark from `parentThreadIsOfficial` and
        // not from the thread. With no thread loaded the earlier values stay.
        if (threadReply) {
            parentThreadIsOfficial = threadReply->thread_info().type() != ::bbs_enum::BBS_THREAD_TYPE_NORMAL;
            parentBbsName = threadReply->thread_info().title();
        }
        if (comment->CommentInfo())
            OpenChildListLayer(comment->ThreadId(), comment->CommentInfo()->comment_id(), -1);
        return;
    case BbsPageButtonType::Bookmark:
        BookmarkFlow(comment).Forget();
        return;
    }
}

// False as well while no board owner is known, so the menu then offers nothing that depends on
// owning the board.
bool BbsHandler::OwnsBoard() const
{
    return bbsUserInfo && bbsUserInfo->is_mine();
}

// The choice of rows rests on three facts alone: whether the reader wrote the comment, whether the
// board is the reader's, and whether the comment is pinned now. The comment must have its message,
// which the menu flow checks before it calls this.
std::vector<DropDownButtonType> BbsHandler::CommentOptions(const BbsCommentInfo& comment) const
{
    const ::bbs::CommentInfo& info = *comment.CommentInfo();
    return BbsOptionsFor({.mine = info.user_info().is_mine(), .ownsBoard = OwnsBoard(), .pinned = info.is_pinned()});
}

void BbsHandler::OpenCommentOptionDropDown(Ref<BbsCommentInfo> comment)
{
    OpenCommentOptionDropDownFlow(std::move(comment)).Forget();
}

// Takes the comment by value, since the coroutine goes on after the caller's reference may have
// ended.
Task<> BbsHandler::OpenCommentOptionDropDownFlow(Ref<BbsCommentInfo> comment)
{
    if (!comment->CommentInfo())
        co_return;
    // The menu's callback carries only the chosen type and reads the comment from this member, so
    // it must be set before the menu can be used.
    bbsCommentInfo = comment;
    const std::vector<DropDownButtonType> options = CommentOptions(*comment);
    const Ref<BbsDropDownLayer> menu =
        co_await LayerHandler().AddLayerAsync<BbsDropDownLayer>(LayerType::Middle, SubLayerType::BbsDropDownLayer);
    bbsDropDownLayer = menu;
    menu->Setup(options, {this, [this](DropDownButtonType type) { OnButtonActionCommentOption(type); }});
}

void BbsHandler::CloseDropDown()
{
    if (const Ref<BbsDropDownLayer> menu = bbsDropDownLayer.Lock())
        menu->Close();
}

// Acts on the comment remembered when the menu was opened. What a choice does is kept in its
// option row, so a new row needs no case here.
void BbsHandler::OnButtonActionCommentOption(DropDownButtonType type)
{
    if (const Ref<BbsCommentInfo> comment = bbsCommentInfo)
        BbsOptionRowOf(type).run(*this, comment, false);
}

// The pin mark is changed in `shown`, which runs only after the reader has confirmed and the
// request has succeeded. Until then a cancelled or failed pin leaves both the comment and the page
// as they were.
void BbsHandler::PinFromMenu(Ref<BbsCommentInfo> comment, bool pin)
{
    const Callback<> shown{this, [this, comment, pin] {
                               comment->CommentInfo()->set_is_pinned(pin);
                               if (const Ref<BbsPageLayer> page = PageLayer())
                                   page->UpdatePinComment(comment);
                           }};
    pin ? PinComment(comment, shown) : UnPinComment(comment, shown);
}

void BbsHandler::CopyComment(Ref<BbsCommentInfo> comment)
{
    Clipboard::Get().SetText(comment->CommentInfo()->message());
    LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
    CloseDropDown();
}

// Reports

void BbsHandler::ReportComment(Ref<BbsCommentInfo> comment)
{
    ReportCommentFlow(std::move(comment)).Forget();
}

// Supplies only the request for a comment; the asking, confirming and telling are in the flows
// below, which don't know what is being reported.
Task<> BbsHandler::ReportCommentFlow(Ref<BbsCommentInfo> comment)
{
    co_await ReportFlow({this, [this, comment](::report_enum::ReasonCode reason, std::string text) {
                             return RequestBbsReportComment(comment, reason, std::move(text));
                         }});
}

// First of three steps: the reason is picked here, confirmed in `ConfirmReport`, and sent in
// `SendReport`. `send` is copied into each callback because this coroutine has ended by the time
// the reader answers.
Task<> BbsHandler::ReportFlow(ReportSender send)
{
    const Ref<AccountReportPopupLayer> popup = co_await LayerHandler().AddLayerAsync<AccountReportPopupLayer>(
        LayerType::Middle, SubLayerType::AccountReportPopupLayer);
    popup->Setup({this, [this, send](::report_enum::ReasonCode reason, std::string text) {
                      ConfirmReport(send, reason, std::move(text)).Forget();
                  }});
}

Task<> BbsHandler::ConfirmReport(ReportSender send, ::report_enum::ReasonCode reason, std::string text)
{
    const Ref<BbsDialogLayer> dialog =
        co_await LayerHandler().AddLayerAsync<BbsDialogLayer>(LayerType::Middle, SubLayerType::BbsDialogLayer);
    dialog->Setup(PopupType::ReportComment,
                  {this, [this, send, reason, text] { SendReport(send, reason, text).Forget(); }});
}

// The reason popup and the menu are closed after a failure too, so a second try starts again from
// the menu. An unset `send` counts as a failure.
Task<> BbsHandler::SendReport(ReportSender send, ::report_enum::ReasonCode reason, std::string text)
{
    const auto sent = send ? co_await send(reason, std::move(text)) : nullptr;
    LayerHandler().AddToast(sent ? Localize("通報が完了しました") : Localize("通報に失敗しました"));
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::AccountReportPopupLayer});
    CloseDropDown();
}

// Deleting

void BbsHandler::DeleteComment(Ref<BbsCommentInfo> comment, bool flg)
{
    DeleteCommentFlow(std::move(comment), flg).Forget();
}

// A comment with replies is asked about twice. With `children_num()` at 2 and `flg` false the
// reader first sees the warning about replies; a yes calls `DeleteComment` again with `flg` true,
// which skips this branch and opens the usual dialog. With no replies only the dialog appears.
Task<> BbsHandler::DeleteCommentFlow(Ref<BbsCommentInfo> comment, bool flg)
{
    if (comment->CommentInfo()->children_num() > 0 && !flg) {
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupSelect("", Localize("返信があるコメントですが\n削除しますか？"), Localize("はい"),
                           Localize("いいえ"),
                           {this,
                            [this, comment](bool yes) {
                                if (yes)
                                    DeleteComment(comment, true);
                            }},
                           true);
        co_return;
    }
    const Ref<BbsDialogLayer> dialog =
        co_await LayerHandler().AddLayerAsync<BbsDialogLayer>(LayerType::Middle, SubLayerType::BbsDialogLayer);
    dialog->Setup(PopupType::DeleteComment, {this, [this, comment] { ConfirmDelete(comment).Forget(); }});
}

// Once the server has deleted the comment, the page drops its row, an open reply page closes, and
// open bookmark lists are read again, since they may hold the comment too.
Task<> BbsHandler::ConfirmDelete(Ref<BbsCommentInfo> comment)
{
    if (!co_await RequestDeleteComment(comment))
        co_return; // The menu stays open.
    CloseDropDown();
    if (const Ref<BbsPageLayer> page = PageLayer())
        page->DeleteComment(comment);
    if (const Ref<BbsChildLayer> replies = bbsChildLayer.Lock())
        replies->Close();
    if (const Ref<BbsBookmarkLayer> lists = bbsBookmarkLayer.Lock())
        lists->Reload();
}

// Pins

void BbsHandler::PinComment(Ref<BbsCommentInfo> comment, Callback<> success)
{
    PinCommentFlow(std::move(comment), false, std::move(success)).Forget();
}

void BbsHandler::UnPinComment(Ref<BbsCommentInfo> comment, Callback<> success)
{
    PinCommentFlow(std::move(comment), true, std::move(success)).Forget();
}

// Pinning and unpinning share this flow and differ in the dialog and in the flag sent. `unpin` is
// the reverse of the `pin` that `PinFromMenu` takes.
Task<> BbsHandler::PinCommentFlow(Ref<BbsCommentInfo> comment, bool unpin, Callback<> success)
{
    const Ref<BbsDialogLayer> dialog =
        co_await LayerHandler().AddLayerAsync<BbsDialogLayer>(LayerType::Middle, SubLayerType::BbsDialogLayer);
    dialog->Setup(unpin ? PopupType::UnPinComment : PopupType::PinComment,
                  {this, [this, comment, unpin, success] { ConfirmPin(comment, unpin, success).Forget(); }});
}

// Closes the menu whatever the answer, unlike a delete, but calls `success` only when the server
// agreed.
Task<> BbsHandler::ConfirmPin(Ref<BbsCommentInfo> comment, bool unpin, Callback<> success)
{
    const auto done = co_await RequestPinComment(comment, unpin);
    CloseDropDown();
    if (done && success)
        success();
}

// Likes and bookmarks

void BbsHandler::SwitchLike(Ref<BbsCommentInfo> comment)
{
    SwitchLikeFlow(std::move(comment)).Forget();
}

Task<> BbsHandler::SwitchLikeFlow(Ref<BbsCommentInfo> comment)
{
    // `liked` is the state before the press, so true asks for the like to be cancelled. The redraw
    // covers both places that can show this comment: its row on the page and the header of the
    // reply page.
    co_await ToggleLike(comment,
                        {this,
                         [this, comment](bool liked) {
                             return liked ? RequestLikeCancel(comment) : RequestLike(comment, ::bbs_enum::GOOD);
                         }},
                        {this, [this, comment] {
                             if (const Ref<BbsPageLayer> page = PageLayer())
                                 page->UpdateLikeIcon(comment);
                             if (const Ref<BbsChildLayer> replies = bbsChildLayer.Lock())
                                 replies->UpdateHeaderLikeIcon(comment);
                         }});
}

// The shared part of liking: the caller brings the request and the redraw, and this keeps the
// count and the reader's own mark in step. With no message or no request nothing happens.
Task<> BbsHandler::ToggleLike(Ref<BbsCommentInfo> entry, LikeRequest request, Callback<> redraw)
{
    ::bbs::CommentInfo* info = entry->CommentInfo();
    if (!info || !request)
        co_return;
    // Read once before the wait, so that the change made afterwards matches what was asked of the
    // server.
    const bool liked = info->my_reaction() != ::bbs_enum::NONE_REACTION;
    if (!co_await request(liked))
        co_return;
    // A comment with 5 likes, one of them the reader's, goes to 4 and no reaction; one with 5 that
    // the reader hasn't liked goes to 6 and `GOOD`. Any reaction other than none counts as a like.
    info->set_reaction_num(info->reaction_num() + (liked ? -1 : 1));
    info->set_my_reaction(liked ? ::bbs_enum::NONE_REACTION : ::bbs_enum::GOOD);
    if (redraw)
        redraw();
}

Task<> BbsHandler::BookmarkFlow(Ref<BbsCommentInfo> comment)
{
    const ::bbs::CommentInfo* info = comment->CommentInfo();
    if (!info)
        co_return;
    const auto result = co_await SwitchBookmark(comment->ThreadId(), info->comment_id(), info->is_favorite());
    UpdateBookmarkStatus(result, comment);
}

// Returns the server's answer, or null after a failure or a refusal at the limit, and keeps the
// summary's count in step with each success. It leaves the comment's own mark to the caller.
Task<Ref<const ::common::Empty>> BbsHandler::SwitchBookmark(std::string threadId, std::string commentId,
                                                            bool currentFavorite)
{
    // Removing comes before the limit check, so a reader whose bookmarks are full can still take
    // one away.
    if (currentFavorite) {
        const auto result = co_await RequestBookmarkCancel(threadId, commentId);
        if (result && bbsSummaryInfoReply)
            bbsSummaryInfoReply->set_current_favorite_comment_num(bbsSummaryInfoReply->current_favorite_comment_num() -
                                                                  1);
        co_return result;
    }
    // With no summary the device knows no limit, and the server decides.
    if (bbsSummaryInfoReply &&
        bbsSummaryInfoReply->current_favorite_comment_num() >= bbsSummaryInfoReply->max_favorite_comment_num()) {
        // The limit itself is refused: with a maximum of 50, a count of 49 still sends the request
        // and becomes 50, while a count of 50 opens the popup and sends nothing.
        co_await OpenBookmarkLimitPopup(bbsSummaryInfoReply->max_favorite_comment_num());
        co_return nullptr;
    }
    const auto result = co_await RequestBookmark(threadId, commentId);
    if (result && bbsSummaryInfoReply)
        bbsSummaryInfoReply->set_current_favorite_comment_num(bbsSummaryInfoReply->current_favorite_comment_num() + 1);
    co_return result;
}

Task<> BbsHandler::OpenBookmarkLimitPopup(int max)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotify("",
                       Localize("\n\nブックマークの登録数が\n上限{0}に達しています。\n\n登録しているブックマークを\n"
                                "解除してください。\n\n",
                                max),
                       Localize("ブックマークへ"), {this, [this](bool toBookmarks) {
                                                        if (toBookmarks)
                                                            OpenBbsBookmarkLayer(BbsBookmarkLayerType::Favorite);
                                                    }});
}

// The mark is flipped, not set, so this must run once for each answer, on a comment that still
// holds the state the request was based on.
void BbsHandler::UpdateBookmarkStatus(const Ref<const ::common::Empty>& result, const Ref<BbsCommentInfo>& comment)
{
    if (result && comment->CommentInfo())
        comment->CommentInfo()->set_is_favorite(!comment->CommentInfo()->is_favorite());
    // Also after a failure or a refusal, so that the pressed button shows what is stored.
    if (const Ref<BbsPageLayer> page = PageLayer())
        page->UpdateBookmarkIcon(comment);
    if (const Ref<BbsChildLayer> replies = bbsChildLayer.Lock())
        replies->UpdateHeaderBookmarkIcon(comment);
}

} // namespace Verant::Pomlet
