/*
 * Runs a room's chat log by passing work between the layer that shows it, the model that asks the
 * server, and the room, which is reached through callbacks. Pages flow from the model through this
 * handler into the layer, while presses in the layer come back here as controller calls.
 * isActivated says whether the log is switched on, which is separate from whether its comments lie
 * unfolded. AddLogLayer has to succeed before anything can be shown, so the methods check logLayer
 * first. A deletion goes out through the room and takes effect in the log only through
 * DeleteCommentLocally.
 */
#include "app/park/log/ParkChatLogHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkInterfaces.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/PopupLayer.h"
#include "bbs/bbs.pb.h"
#include "chatgen1/chatlog/chatlog.pb.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/device/Clipboard.h"
#include "enum/report_enum.pb.h"

#include <set>

namespace Verant::Pomlet::Park {

// The room id given here goes to the model alone; AddLogLayer takes its own for the rows'
// parameters.
ParkChatLogHandler::ParkChatLogHandler(IAppHandlers& handlers, IGetParkHandlers& park, RoomActions actions,
                                       std::string roomId)
    : AbstractHandler(handlers),
      model(Make<ParkChatLogModel>(handlers, std::move(roomId))),
      parkHandlers(park),
      roomActions(std::move(actions))
{}

ParkChatLogHandler::~ParkChatLogHandler() = default;

void ParkChatLogHandler::StartGlobalHeaderObservation(IGetGlobalHeader& getGlobalHeader)
{
    const Ref<GlobalHeader> header = getGlobalHeader.GetGlobalHeader();
    if (!header)
        return;
    // The layer is looked up at each peep, not captured, so observation may start before
    // AddLogLayer has made one.
    headerPeeping = header->OnPlayPeeping().Subscribe(this, [this](bool open) {
        if (logLayer)
            logLayer->ExpandWhenHeaderAppear(open, GlobalHeader::HeaderPeepingDuration);
    });
}

bool ParkChatLogHandler::GetIsLogOpen() const
{
    // Being switched on is not enough: a flick can fold the comments away while the log stays on.
    return isActivated && logLayer && logLayer->IsCommentShown();
}

Task<Ref<ParkChatLogLayer>> ParkChatLogHandler::AddLogLayer(bool activated, std::string roomId)
{
    logLayer = co_await LayerHandler().AddLayerAsync<ParkChatLogLayer>(LayerType::Back, SubLayerType::ParkChatLogLayer);
    if (!logLayer)
        co_return nullptr;
    // Setup comes before any page is loaded, because InitChatLog hands the parameters stored here
    // on to the rows.
    logLayer->Setup({UserModel().Account().Mycode(), std::move(roomId), this}, *this);
    // A log that starts switched off fetches nothing; SwitchLogLayer loads the first page when it
    // is first turned on.
    if (!activated) {
        logLayer->Show(false, LayerTransitionType::TOP_OUT);
        isActivated = false;
        co_return logLayer;
    }
    // The flag is raised only after this wait, so ShowIfActivated and HideIfActivated leave the
    // layer alone until the first page has been tried. A failed load still leaves the log switched
    // on.
    co_await LoadAndShowChatLog();
    isActivated = true;
    co_return logLayer;
}

bool ParkChatLogHandler::SwitchLogLayer()
{
    if (!logLayer)
        return false;
    // Both layer calls read the old state, so the flip must follow them. From off, isActivated is
    // false: the layer gets Show(true, TOP_IN) and ShowCommentArea(true), and only then does the
    // flag become true.
    logLayer->Show(!isActivated, isActivated ? LayerTransitionType::TOP_OUT : LayerTransitionType::TOP_IN);
    logLayer->ShowCommentArea(!isActivated);
    isActivated = !isActivated;
    // The load is not waited for. The scroll reset below serves rows already there, and a first
    // page that arrives later scrolls to the bottom by itself in the list's Init.
    if (isActivated && !model->IsLoaded())
        LoadAndShowChatLog().Forget();
    logLayer->ResetScrollPosition();
    return isActivated;
}

// Like HideIfActivated, this moves the layer without touching isActivated, so a log that was on
// comes back and one that was off stays hidden.
void ParkChatLogHandler::ShowIfActivated()
{
    if (isActivated && logLayer)
        logLayer->Show(true, LayerTransitionType::TOP_IN);
}

void ParkChatLogHandler::HideIfActivated()
{
    if (isActivated && logLayer)
        logLayer->Show(false, LayerTransitionType::TOP_OUT);
}

Task<> ParkChatLogHandler::LoadAndShowChatLog()
{
    // A second caller returns at once, without waiting for the page that the first one is
    // fetching.
    if (loadingFirstPage)
        co_return;
    const auto loading = RaiseFlag(loadingFirstPage);
    const auto comments = co_await model->GetOldChatLogCommentList();
    // Without a result the list stays uninitialised, and it then ignores added rows until a later
    // load succeeds.
    if (comments && logLayer)
        logLayer->InitChatLog(*comments);
}

void ParkChatLogHandler::AddNewComment(const std::string& /*roomId*/, bool first)
{
    // A log that is off and unloaded can skip this, since its first page is fetched when it is
    // switched on. Once loaded it must keep up even while off, because switching on does not load
    // again.
    if (!model->IsLoaded() && !isActivated)
        return;
    AddNewCommentAsync(first).Forget();
}

Task<> ParkChatLogHandler::AddNewCommentAsync(bool first)
{
    const auto comments = co_await model->GetNewChatLogCommentList();
    // The room may have gone while the call ran, and the log with it.
    if (IsDestroyed())
        co_return;
    // Any list that came back, even an empty one, ends the call here; only a missing result leads
    // to the retry.
    if (comments) {
        // Old pictures leave the cache before the rows are added, so they are gone by the time the
        // new rows are drawn.
        RemoveThumbnailCacheIfNeeded(*comments);
        if (logLayer)
            logLayer->AddNewList(*comments);
        co_return;
    }
    if (!first)
        co_return;
    // The message may reach the room before the log's server has stored its comment.
    co_await Delay(RetryNewCommentSeconds, Lifetime());
    // Passing false limits this to one retry, so a message costs two requests at most.
    co_await AddNewCommentAsync(false);
}

void ParkChatLogHandler::OnMore()
{
    LoadMore().Forget();
}

Task<> ParkChatLogHandler::LoadMore()
{
    const auto comments = co_await model->GetOldChatLogCommentList();
    if (IsDestroyed() || !comments || !logLayer)
        co_return;
    RemoveThumbnailCacheIfNeeded(*comments);
    logLayer->AddOldList(*comments);
}

void ParkChatLogHandler::RemoveThumbnailCacheIfNeeded(const ChatLogCommentList& comments)
{
    if (model->MyCodeListForRenewThumbnailCache().empty())
        return;
    // This is a copy because RemoveMyCodeForRenewThumbnail below changes the model's own
    // collection during the loop.
    const std::set<std::string> renew = model->MyCodeListForRenewThumbnailCache();
    std::set<std::string> handled;
    for (const ChatLogComment& comment : comments) {
        const auto& author = comment->user_info();
        // The copy keeps codes already dealt with, so `handled` is what stops repeats: of five
        // comments by one author, the first clears the pictures and the other four are skipped.
        if (!renew.contains(author.mycode()) || !handled.insert(author.mycode()).second)
            continue;
        RawImageLoader& images = parkHandlers.GetAssetHandler().RawImage();
        images.RemoveCache(RawImageLoader::KeyOf(author.hom().thumb_url()));
        images.RemoveCache(RawImageLoader::KeyOf(author.pomlet().thumb_url()));
        // An author without a comment on this page stays registered for a later one.
        model->RemoveMyCodeForRenewThumbnail(author.mycode());
    }
}

void ParkChatLogHandler::DeleteCommentLocally(const std::string& commentId, const std::string& senderMycode)
{
    // Only a comment's author deletes it, whatever another player's message claims.
    const ParkChatLogCache* cache = model->Cache();
    // A comment that was never read has no row to mark.
    if (!cache || !cache->Contains(commentId))
        return;
    for (const ChatLogComment& comment : cache->Comments())
        if (comment->comment_id() == commentId && comment->user_info().mycode() != senderMycode)
            return;
    model->SetCacheDeleteState(commentId);
    if (logLayer)
        logLayer->DeleteComment(commentId);
}

void ParkChatLogHandler::LeaveOutCommentsOf(const std::string& mycode)
{
    // The server leaves them out of every page read from now on; those read already go the same way.
    if (model->SetCacheBlockState(mycode) && logLayer)
        logLayer->LeaveOutBlocked();
}

// Takes effect when a fetched page next holds a comment by this player, not at once.
void ParkChatLogHandler::AddRenewThumbnailMycode(const std::string& mycode)
{
    model->AddMyCodeForRenewThumbnail(mycode);
}

void ParkChatLogHandler::Copy(std::string copyText)
{
    Clipboard::Get().SetText(copyText);
    LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
}

void ParkChatLogHandler::Reply(ParkChatReplyData replyData)
{
    // The room's callbacks are optional: where one is unset, the request simply does nothing.
    if (roomActions.openParkChatInput)
        roomActions.openParkChatInput(std::move(replyData));
}

void ParkChatLogHandler::OpenReportLayer(Ref<const ::chatlog::CommentInfo> commentInfo)
{
    OpenReportLayerAsync(std::move(commentInfo)).Forget();
}

Task<> ParkChatLogHandler::OpenReportLayerAsync(Ref<const ::chatlog::CommentInfo> commentInfo)
{
    const auto form = co_await LayerHandler().AddLayerAsync<AccountReportPopupLayer>(
        LayerType::Middle, SubLayerType::AccountReportPopupLayer);
    if (!form)
        co_return;
    form->Setup(
        {this, [this, form = Weak<AccountReportPopupLayer>(form), commentInfo](::report_enum::ReasonCode reason,
                                                                               std::string text) {
             // The form keeps this callback, so it is captured weakly; a strong reference would
             // have the form hold itself alive.
             if (form)
                 ConfirmReport(Ref<AccountReportPopupLayer>(form), commentInfo, reason, std::move(text)).Forget();
         }});
}

Task<> ParkChatLogHandler::ConfirmReport(Ref<AccountReportPopupLayer> form,
                                         Ref<const ::chatlog::CommentInfo> commentInfo,
                                         ::report_enum::ReasonCode reason, std::string text)
{
    // Further presses are ignored while the question is open or the report is being sent. The
    // guard drops the flag on every way out, so answering No allows another try.
    if (reporting)
        co_return;
    const auto busy = RaiseFlag(reporting);
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // Turns the popup's button callback into something this coroutine can wait for in line.
    TaskCompletionSource<bool> answer;
    popup->SetupSelect(Localize("通報しますか？"), {this, [answer](bool yes) { answer.SetResult(yes); }});
    // No leaves the form open, with what was chosen and written.
    if (!co_await answer.GetTask())
        co_return;
    const bool reported = co_await model->ReportChatLogCommentAsync(commentInfo, reason, std::move(text));
    LayerHandler().AddToast(reported ? Localize("通報が完了しました") : Localize("通報に失敗しました"));
    // The form closes whether or not the report went through; only the toast tells the two apart.
    if (form)
        form->Close();
}

void ParkChatLogHandler::Delete(std::string commentId, std::string roomId)
{
    DeleteAsync(std::move(commentId), std::move(roomId)).Forget();
}

Task<> ParkChatLogHandler::DeleteAsync(std::string commentId, std::string roomId)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    TaskCompletionSource<bool> answer;
    popup->SetupSelect("", Localize("コメントを削除します<size=22><br><br>削除されたコメントは復旧できません"),
                       Localize("削除する"), Localize("キャンセル"),
                       {this, [answer](bool yes) { answer.SetResult(yes); }});
    if (!co_await answer.GetTask())
        co_return;
    ::chatlog::CommentParam request;
    request.set_room_id(std::move(roomId));
    // The id is copied here, not moved, because the callback below still needs it after the
    // request.
    request.set_comment_id(commentId);
    // The comment is marked deleted when the room's delete message comes back, here as for everybody else.
    co_await model->DeleteChatLogAsync(request, {this, [this, commentId] {
                                                     if (roomActions.deleteTextMessage)
                                                         roomActions.deleteTextMessage(commentId);
                                                 }});
}

Task<std::string> ParkChatLogHandler::Translate(std::string text, std::string commentId)
{
    co_return co_await model->OnTranslation(std::move(text), std::move(commentId));
}

void ParkChatLogHandler::PlayTreasureHuntIconAnimation(bool show, float duration)
{
    if (roomActions.playTreasureHuntIconAnim)
        roomActions.playTreasureHuntIconAnim(show, duration);
}

} // namespace Verant::Pomlet::Park
