/*
 * Opens the lists of commented and bookmarked comments and the lists of who likes something, and
 * feeds their layers from server replies kept on the handler. A layer asks for rows through the
 * callbacks given to it at Setup; the answer is stored on the handler and then pushed into the
 * layer, which is looked up again with Lock() because it may have closed during the wait. The like
 * lists for comments and replies share one target, one row list and one next offset, so opening
 * either starts that state afresh. Late answers are checked against the current tab or target
 * before anything is shown.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsCommentInfo.h"
#include "app/board/lists/BbsBookmarkLayer.h"
#include "app/board/lists/BbsGoodReactionListLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "bbs/bbs.client.h"
#include "bbs/child_comment.client.h"
#include "engine/core/Shared.h"

// The lists that gather comments from every board (the ones the player commented on, the ones bookmarked) and the
// lists of who likes a comment or a reply.
namespace Verant::Pomlet {

using namespace BbsDefine;

// Commented and bookmarked comments

void BbsHandler::OpenBbsBookmarkLayer(BbsBookmarkLayerType type)
{
    // Forget() lets the flow run on its own, so this returns before the layer exists.
    OpenBbsBookmarkLayerFlow(type).Forget();
}

// Opens the list layer on the given tab. The reply notices are removed first, then the summary is
// fetched, and only then is the layer added. No rows are requested here: they come when the layer
// calls onReloadReply or onReloadBookmark.
Task<> BbsHandler::OpenBbsBookmarkLayerFlow(BbsBookmarkLayerType type)
{
    co_await UserModel().Operator().RemoveNoticeKeys({NoticeType::BbsReply});
    const Ref<const ::bbs::BbsSummaryInfoReply> summary = co_await RequestGetBbsSummary();
    // The reply is read-only, so the handler keeps its own copy. A failed call leaves this null
    // and the layer opens all the same, so whoever reads the summary must allow for null.
    bbsSummaryInfoReply = summary ? Share(::bbs::BbsSummaryInfoReply(*summary)) : nullptr;
    const Ref<BbsBookmarkLayer> lists =
        co_await LayerHandler().AddLayerAsync<BbsBookmarkLayer>(LayerType::Middle, SubLayerType::BbsBookmarkLayer);
    // Must be set before any tab load returns, since LoadCommentList finds the layer through this
    // member and drops the rows when it is empty.
    bbsBookmarkLayer = lists;
    lists->Setup({
        .buttonAction = {this, [this](const Ref<BbsCommentListInfo>& row,
                                      BbsPageButtonType button) { OnButtonActionBookmark(row, button); }},
        .onReloadReply = {this, [this] { LoadReplyList(); }},
        .onReloadBookmark = {this, [this] { LoadBookmarkList(); }},
        .onClose = {this,
                    [this] {
                        // Emptied before OnClose runs, so that loads and bookmark calls still
                        // under way find no layer to update.
                        bbsBookmarkLayer = nullptr;
                        OnClose();
                    }},
        .onTranslation = {this,
                          [this](std::string text, std::string thread, std::string comment,
                                 Callback<void(const std::string&)> onResult) {
                              Translate(std::move(text), std::move(thread), std::move(comment), std::move(onResult));
                          }},
        .reading = Reading(),
        .tab = type,
    });
    // The ticker is fetched after Setup, so the lists are already usable while it is awaited.
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::BbsPage);
}

void BbsHandler::LoadReplyList()
{
    LoadCommentList(BbsBookmarkLayerType::Reply).Forget();
}

void BbsHandler::LoadBookmarkList()
{
    LoadCommentList(BbsBookmarkLayerType::Favorite).Forget();
}

// Fetches the rows of one tab and shows them if that tab is still the open one. The tab is passed
// by value and compared after the wait, because the player may switch tabs while the call is on
// its way.
Task<> BbsHandler::LoadCommentList(BbsBookmarkLayerType tab)
{
    const Ref<const ::bbs::CommentListReply> list =
        tab == BbsBookmarkLayerType::Favorite ? co_await RequestGetFavoriteList() : co_await RequestGetCommentedList();
    if (!list)
        co_return; // The rows stay as they were.
    // Stored before the tab check, so the member holds the latest answer to arrive, even one that
    // is not shown.
    commentListReply = Share(::bbs::CommentListReply(*list));
    const Ref<BbsBookmarkLayer> lists = bbsBookmarkLayer.Lock();
    // Tab loads are never cancelled: an answer for a tab the player has left is not shown.
    if (!lists || lists->Tab() != tab)
        co_return;
    // The summary is the one held by the handler, not one fetched with the rows, and it may be
    // null.
    lists->SetSummary(bbsSummaryInfoReply.Get());
    lists->SetNodataText(tab == BbsBookmarkLayerType::Favorite ? Localize("ブックマークしたコメントがありません")
                                                               : Localize("参加中のスレッドがありません"));
    lists->UpdateLayoutData(*commentListReply);
}

// Routes a press on a list row. A null row, or a row without its comment data, is ignored, so the
// cases below can use info freely.
void BbsHandler::OnButtonActionBookmark(const Ref<BbsCommentListInfo>& row, BbsPageButtonType type)
{
    const ::bbs::CommentListInfo* info = row ? row->CommentListInfo() : nullptr;
    if (!info)
        return;
    switch (type) {
    case BbsPageButtonType::Profile:
        if (OnOpenProfile)
            OnOpenProfile(info->user_info().mycode());
        return;
    case BbsPageButtonType::Childlist: {
        // The reply page is opened from here without its thread page, so what that page would know
        // about the thread is set from the row. It has to happen before OpenChildListLayer: the
        // opening reads bbsUserInfo to decide whether replies are stopped, and the reply composer
        // later takes parentBbsName.
        const ::bbs::ParentThreadInfo& thread = info->thread_info();
        bbsUserInfo = Share(::bbs::BbsUserInfo(thread.user_info()));
        parentThreadIsOfficial = thread.is_official();
        parentBbsName = thread.title();
        // The last access time is passed on before ClearNewCount is given the row below.
        OpenChildListLayer(thread.thread_id(), info->comment_id(), info->last_access_time());
        if (const Ref<BbsBookmarkLayer> lists = bbsBookmarkLayer.Lock())
            lists->ClearNewCount(*row);
        return;
    }
    case BbsPageButtonType::Bookmark:
        SwitchListBookmark(row).Forget();
        return;
    default:
        return;
    }
}

// Switches the bookmark of one row. The row is held by value so that info, a reference into it,
// stays valid across the wait. The caller has to make sure that CommentListInfo() is not null.
Task<> BbsHandler::SwitchListBookmark(Ref<BbsCommentListInfo> row)
{
    ::bbs::CommentListInfo& info = *row->CommentListInfo();
    // The state passed is the present one, not the wanted one.
    const auto result = co_await SwitchBookmark(info.thread_info().thread_id(), info.comment_id(), info.is_favorite());
    // The local flag is turned only after a success. A row with is_favorite true becomes false
    // here, while after a failure it stays true and the icon is drawn from that.
    if (result)
        info.set_is_favorite(!info.is_favorite());
    const Ref<BbsBookmarkLayer> lists = bbsBookmarkLayer.Lock();
    if (!lists)
        co_return;
    // Also after a failure or a refusal, so that the pressed button shows what is stored.
    lists->UpdateBookmarkIcon(*row);
    if (result)
        lists->SetSummary(bbsSummaryInfoReply.Get());
}

// Who likes

void BbsHandler::OpenGoodReactionListLayer(Ref<BbsCommentInfo> comment)
{
    OpenGoodReactionListFlow(std::move(comment), false).Forget();
}

void BbsHandler::OpenChildGoodReactionListLayer(Ref<BbsCommentInfo> reply)
{
    OpenGoodReactionListFlow(std::move(reply), true).Forget();
}

// Opens the list of who likes a comment, or a reply when the flag is true, and loads its first
// page. The flag picks the loader both for the first page and for the later ones, because the two
// kinds are asked for with different requests.
Task<> BbsHandler::OpenGoodReactionListFlow(Ref<BbsCommentInfo> comment, bool reply)
{
    if (!comment || !comment->CommentInfo())
        co_return;
    // The target, the rows and the offset are reset together before the first wait. A page still
    // on its way for another comment then fails the target check, and the first request starts at
    // offset 0.
    goodReactionBbsCommentInfo = comment;
    goodReactionDataList.clear();
    goodReactionDataListNextOffset = 0;
    const Ref<BbsGoodReactionListLayer> list = co_await LayerHandler().AddLayerAsync<BbsGoodReactionListLayer>(
        LayerType::Middle, SubLayerType::BbsGoodReactionListLayer);
    goodReactionListLayer = list;
    // OnOpenProfile is tested when the row is pressed, not when the list is set up, so a handler
    // set or removed in between is respected.
    const BbsGoodReactionRowAction onProfile{this, [this](const Ref<BbsGoodReactionListLayoutData>& row) {
                                                 if (OnOpenProfile)
                                                     OnOpenProfile(row->MyCode);
                                             }};
    const BbsGoodReactionRowAction onIsland{this, [this](const Ref<BbsGoodReactionListLayoutData>& row) {
                                                if (mycodeVisit)
                                                    mycodeVisit(row->MyCode);
                                            }};
    // The layer gets one callback for more rows and does not need to know whether it lists the
    // likes of a comment or of a reply.
    const Callback<> onMore = reply ? Callback<>{this, [this] { OnMoreChildGoodReactionList(); }}
                                    : Callback<>{this, [this] { OnMoreGoodReactionList(); }};
    // The layer is given the address of the handler's own list, still empty at this point. The
    // total comes from the comment's reaction_num, so it is known before any page has arrived.
    list->Setup(&goodReactionDataList, comment->CommentInfo()->reaction_num(), onProfile, onIsland, onMore);
    // Only the chosen loader is called. It is awaited after Setup, so that the rows reach a layer
    // that is ready for them.
    co_await (reply ? LoadNextChildGoodReactionList() : LoadNextGoodReactionList());
}

// An offset of 0 or below means there is nothing more to ask for. It is also 0 until the first
// page has arrived, so an early scroll to the end sends no second request for that page.
void BbsHandler::OnMoreGoodReactionList()
{
    if (goodReactionDataListNextOffset > 0)
        LoadNextGoodReactionList().Forget();
}

// Follows the same offset rule as the list for comments, since both use the one member.
void BbsHandler::OnMoreChildGoodReactionList()
{
    if (goodReactionDataListNextOffset > 0)
        LoadNextChildGoodReactionList().Forget();
}

// Loads the page of likes at the current offset. The target is copied to a local before the wait
// so that it can be compared with the member afterwards.
Task<> BbsHandler::LoadNextGoodReactionList()
{
    const Ref<BbsCommentInfo> comment = goodReactionBbsCommentInfo;
    if (!comment || !comment->CommentInfo())
        co_return;
    ::bbs::ReactionCommentParam request;
    request.set_thread_id(comment->ThreadId());
    request.set_comment_id(comment->CommentInfo()->comment_id());
    request.set_reaction(::bbs_enum::GOOD);
    request.mutable_list_param()->set_offset(goodReactionDataListNextOffset);
    request.mutable_list_param()->set_limit(Define::GOOD_REACTION_LIST_NUMBER_OF_TIME);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bbs::BbsClient(invoker).GetCommentReactions(request); });
    // The references differ when another comment's list was opened during the wait. Adding this
    // page would then mix the likes of two comments in one list.
    if (result.Error || comment != goodReactionBbsCommentInfo)
        co_return;
    AddGoodReactionPage(*result.Result);
}

// Does the same for a reply. A reply is addressed by three ids: its thread and parent come from
// the reply page's state on the handler, and only the last id comes from the reply itself.
Task<> BbsHandler::LoadNextChildGoodReactionList()
{
    const Ref<BbsCommentInfo> reply = goodReactionBbsCommentInfo;
    if (!reply || !reply->CommentInfo())
        co_return;
    ::bbs::ReactionChildCommentParam request;
    request.mutable_comment()->set_thread_id(parentThreadId);
    request.mutable_comment()->set_parent_id(parentCommentId);
    request.mutable_comment()->set_child_id(reply->CommentInfo()->comment_id());
    request.set_reaction(::bbs_enum::GOOD);
    request.mutable_list_param()->set_offset(goodReactionDataListNextOffset);
    request.mutable_list_param()->set_limit(Define::GOOD_REACTION_LIST_NUMBER_OF_TIME);
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::bbs::ChildCommentClient(invoker).GetChildCommentReactions(request);
    });
    if (result.Error || reply != goodReactionBbsCommentInfo)
        co_return;
    AddGoodReactionPage(*result.Result);
}

// Adds one page to the end of the list and moves the offset on. With 20 rows held and a page of 20
// users whose next_offset is 40, the list grows to 40 rows and the next request starts at 40; a
// next_offset of 0 would end the paging.
void BbsHandler::AddGoodReactionPage(const ::bbs::ReactionListReply& page)
{
    for (const ::bbs::BbsUserInfo& user : page.reaction_user_infos())
        goodReactionDataList.push_back(Make<BbsGoodReactionListLayoutData>(user));
    goodReactionDataListNextOffset = page.next_offset();
    // Growing the vector may move its elements, so the layer is told after each page. The rows and
    // the offset are kept even if the layer has closed.
    if (const Ref<BbsGoodReactionListLayer> list = goodReactionListLayer.Lock())
        list->UpdateDataList(&goodReactionDataList);
}

} // namespace Verant::Pomlet
