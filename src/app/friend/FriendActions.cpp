/*
 * Runs what a player can do about friends: sending, answering and withdrawing requests, ending a
 * friendship, blocking and unblocking, and opening the friend point panel and the sort popup.
 * Public methods mostly hand their arguments to a coroutine that opens a popup or asks the server,
 * and the popup's callback then makes the changing call. Once the server has taken a change, the
 * row leaves the list it stood in and the caller's success callback runs; a failed call leads to
 * the failed callback instead. Layers, settings and lists live in the shared handler, so a
 * coroutine looks a layer up again after waiting, as it may have closed meanwhile.
 */
#include "app/friend/FriendActions.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/ToastType.h"
#include "app/friend/AutoBlockPopupLayer.h"
#include "app/friend/FriendAcceptingPopupLayer.h"
#include "app/friend/FriendFavoriteCategoryLayer.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/FriendLists.h"
#include "app/friend/FriendRequestPopupLayer.h"
#include "app/friend/FriendSortSelectPopupLayer.h"
#include "app/friend/ProfileFriendPointLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/CallRefusal.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "block/block.client.h"
#include "common/common.pb.h"
#include "enum/user_setting_enum.pb.h"
#include "friend/tag.pb.h"
#include "master/setting_master.pb.h"
#include "profile/profile.client.h"
#include "user/user_setting.client.h"

#include "friend/friend.client.h"
#include "friend/tag.pb.h"

namespace Verant::Pomlet {

FriendActions::FriendActions(FriendHandler& owner) : FriendConcern(owner) {}

// Requests

FriendActions::OnRequested FriendActions::AnySuccess(Callback<> success)
{
    // Adapts a callback without arguments to one that takes the befriended flag, and drops the
    // flag. The wrapper holds a lambda even when the caller gave no callback, so the check inside
    // it is what guards an empty one.
    return {this, [success = std::move(success)](bool) {
                if (success)
                    success();
            }};
}

// For callers that need only know that the request went through, not whether it made the two
// friends at once.
void FriendActions::RequestFriend(std::string mycode, const std::string& nickname, Callback<> success,
                                  Callback<> failed)
{
    RequestFriendship(std::move(mycode), nickname, AnySuccess(std::move(success)), std::move(failed));
}

// The success callback gets true when the request made the two friends at once, and false when it
// is now waiting for an answer.
void FriendActions::RequestFriendship(std::string mycode, const std::string& nickname, Callback<void(bool)> success,
                                      Callback<> failed)
{
    // Passing std::nullopt for the pictures is what selects the plain popup in RequestFriendFlow.
    RequestFriendFlow(std::move(mycode), Localize("{0}さんに\nフレンド申請しますか？", OthersText(nickname)),
                      std::nullopt, std::move(success), std::move(failed))
        .Forget();
}

// Here the caller supplies the finished question along with two image addresses, and the popup
// with pictures is used.
void FriendActions::RequestFriend(std::string mycode, std::string requestText, std::string homImageUrl,
                                  std::string pomletImageUrl, Callback<> success, Callback<> failed)
{
    RequestFriendFlow(std::move(mycode), std::move(requestText),
                      RequestPictures{std::move(homImageUrl), std::move(pomletImageUrl)},
                      AnySuccess(std::move(success)), std::move(failed))
        .Forget();
}

// Chooses the popup and wires its three outcomes: a chosen message goes to SendRequest, a cancel
// to the failed callback, and an input error to RequestError. The task ends once the popup is set
// up; the request itself is sent later, from the select callback.
Task<> FriendActions::RequestFriendFlow(std::string mycode, std::string question,
                                        std::optional<RequestPictures> pictures, OnRequested success, Callback<> failed)
{
    const auto keep = Keep();
    // With no preset messages in the master data there is nothing to choose from: no popup opens,
    // and neither success nor failed is called.
    const auto& presets = handler.Master().Setting().FriendSetting().invite_messages();
    if (presets.empty())
        co_return;
    // Copied before the first co_await, so that the popup's messages do not hang on a reference
    // into the master data across the wait.
    const std::vector<FriendRequestPopupLayer::InviteMessage> messages(presets.begin(), presets.end());
    // Captures copies of the code and the callbacks, because this coroutine has ended by the time
    // the player makes a choice.
    const FriendRequestPopupLayer::OnSelect select = {
        this, [this, mycode, success, failed](const std::string& messageId, const std::string& message) {
            handler.soundHandler.PlaySystemSe(SeType::OK);
            SendRequest(mycode, messageId, message, success, failed);
        }};
    // A cancelled request counts as failed for the caller, so code waiting for one of the two
    // callbacks hears of it.
    const Callback<> cancel = {this, [failed] {
                                   if (failed)
                                       failed();
                               }};
    const Callback<void(const std::string&)> error = {this, [this](const std::string& text) { RequestError(text); }};
    if (pictures) {
        const auto popup = co_await handler.LayerHandler().AddLayerAsync<FriendRequestImagePopupLayer>(
            LayerType::Middle, SubLayerType::FriendRequestImagePopupLayer);
        popup->SetUp(question, pictures->homImageUrl, pictures->pomletImageUrl, select, cancel, error, messages);
        // Ends here so that the plain popup below is not opened as well.
        co_return;
    }
    const auto popup = co_await handler.LayerHandler().AddLayerAsync<FriendRequestPopupLayer>(
        LayerType::Middle, SubLayerType::FriendRequestPopupLayer);
    popup->SetUp(question, select, cancel, error, messages);
}

// The text that comes with the error is ignored: the player always sees the same toast, asking for
// a message to be entered. No callback of the caller runs.
void FriendActions::RequestError(const std::string&)
{
    handler.LayerHandler().AddToast(Localize("申請する文章を入力してください"));
    handler.soundHandler.PlaySystemSe(SeType::NG);
}

// Makes its own call instead of going through Send, because Send drops the reply and this one must
// be read to learn whether the two became friends.
void FriendActions::SendRequest(const std::string& mycode, const std::string& messageId, const std::string& message,
                                OnRequested success, Callback<> failed)
{
    ::friend_::SendFriendRequestRequest request;
    request.set_mycode(mycode);
    request.set_ap_message_id(messageId);
    // An empty text leaves the field unset, and the request then carries just the message id and
    // the code.
    if (!message.empty())
        request.set_message(message);
    using Reply = ::friend_::SendFriendRequestReply;
    handler.disposable.Add(handler.Network()
                               .AsyncUnaryCallObservable([request](CallInvoker& invoker) {
                                   return ::friend_::FriendClient(invoker).SendFriendRequest(request);
                               })
                               .Listen({this,
                                        [this, mycode, success](const Ref<Reply>& reply) {
                                            // A request to a player who had asked already is their answer: the two are
                                            // friends now.
                                            const bool befriended = reply && reply->accepted();
                                            // The player leaves both the search results and the
                                            // featured list, since either may hold the row. With
                                            // accepted() true, befriended is true: the last
                                            // argument is false, the toast speaks of having become
                                            // friends, and the caller gets success(true). A null
                                            // reply counts as not befriended.
                                            handler.lists->RemoveRecord(mycode, ListType::Search, !befriended);
                                            handler.lists->RemoveRecord(mycode, ListType::Featured, !befriended);
                                            // Told before the caller's step, which may ask the server again: a
                                            // toast is not shown while a call is on its way.
                                            handler.LayerHandler().AddToast(ToastType::FriendRequest,
                                                                            befriended
                                                                                ? Localize("フレンドになりました")
                                                                                : Localize("フレンド申請しました"));
                                            if (success)
                                                success(befriended);
                                        }},
                                       {this, [failed](std::exception_ptr) {
                                            // The error itself is not looked at: no list is
                                            // reloaded and no toast is added here, so telling the
                                            // player is up to the caller.
                                            if (failed)
                                                failed();
                                        }}));
}

// Shared path for calls whose reply holds nothing of interest. The reply type is worked out from
// the builder, so a caller passes just the lambda that makes the call. A list kind in outdated
// names the list to reload if the server refuses.
template<typename Builder>
void FriendActions::Send(Builder builder, Callback<> done, Callback<> failed, std::optional<ListType> outdated)
{
    using Reply = ReplyOf<Builder>;
    handler.disposable.Add(handler.Network()
                               .AsyncUnaryCallObservable(std::move(builder))
                               .Listen({this,
                                        [done](const Ref<Reply>&) {
                                            if (done)
                                                done();
                                        }},
                                       {this, [this, failed, outdated](const std::exception_ptr& error) {
                                            // The reload is started before the caller's failed
                                            // step. It is asked for on each error, but
                                            // ReloadWhenRefused does nothing unless the error was
                                            // a refusal.
                                            if (outdated)
                                                ReloadWhenRefused(IsRefusal(error), *outdated);
                                            if (failed)
                                                failed();
                                        }}));
}

// A refusal means that the list on screen no longer matches the server, for instance when a
// request was withdrawn before it was answered. Other errors say nothing about the list, so it
// stays as it is.
void FriendActions::ReloadWhenRefused(bool refused, ListType kind)
{
    if (!refused)
        return;
    // Done before looking for an open list, so that the friend cache is marked for an update even
    // when no list is showing.
    if (kind == ListType::Friend)
        FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    const auto list = handler.friendListLayer.Lock();
    // The same layer pointer serves several kinds of list, the block list among them. Comparing
    // the kind keeps a refused answer to a request from loading received requests into a list that
    // shows something else.
    if (list && list->Kind() == kind && handler.LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        handler.lists->LoadFriendList(kind);
}

// Answers

void FriendActions::AcceptingFriend(std::string mycode, std::string nickname, Callback<void(bool)> success,
                                    Callback<> failed)
{
    // The flow is not waited for; its outcome reaches the caller through the callbacks, with true
    // for an accepted request and false for a rejected one.
    AcceptingFriendFlow(std::move(mycode), std::move(nickname), std::move(success), std::move(failed)).Forget();
}

// Fetches the request first, because the popup shows the message that was sent with it. The
// popup's answer then goes to AcceptFriend or RejectFriend.
Task<> FriendActions::AcceptingFriendFlow(std::string mycode, std::string nickname, Callback<void(bool)> success,
                                          Callback<> failed)
{
    const auto keep = Keep();
    ::friend_::GetIncomingRequestRequest request;
    request.set_mycode(mycode);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetIncomingRequest(request); });
    if (result.Error) {
        // The request is gone, withdrawn or answered elsewhere: the received list shows so.
        ReloadWhenRefused(IsRefusal(*result.Error), ListType::Accepting);
        if (failed)
            failed();
        co_return;
    }
    // A reply without a request gives an empty message, and the popup still opens.
    const std::string message = result.Result->has_request() ? result.Result->request().message() : std::string();
    const auto popup = co_await handler.LayerHandler().AddLayerAsync<FriendAcceptingPopupLayer>(
        LayerType::Middle, SubLayerType::FriendAcceptingPopupLayer);
    // The translation callback is handed to the popup itself, so it holds a weak reference; a
    // strong one would make the popup keep itself alive.
    const Weak<FriendAcceptingPopupLayer> shown(popup);
    popup->SetUp(
        Localize("{0}さんから\nフレンド申請が届いています。\n承認しますか？", OthersText(nickname)), message,
        {this,
         [this, mycode, success, failed](bool select, bool accept) {
             // Closing the popup without an answer leaves the request pending, and neither
             // callback runs.
             if (!select)
                 return;
             if (accept)
                 AcceptFriend(mycode, success, failed);
             else
                 RejectFriend(mycode, success, failed);
         }},
        {this, [this, shown, mycode](const std::string& text) { TranslateRequest(shown, text, mycode).Forget(); }});
}

// Takes the popup weakly and the strings by value, as all of them are used across or after a wait
// during which the player may close the popup. A failed translation leaves the popup unchanged.
Task<> FriendActions::TranslateRequest(Weak<FriendAcceptingPopupLayer> popup, std::string text, std::string mycode)
{
    const auto keep = Keep();
    const auto translated =
        co_await LocalizeManager::Instance().SendFriendRequestTranslateRequest(handler.Network(), text, mycode);
    // A translation that comes after the popup closed is dropped.
    if (const auto shown = popup.Lock(); shown && translated)
        shown->SetTranslationText(true, *translated);
}

void FriendActions::AcceptFriend(std::string mycode, Callback<void(bool)> success, Callback<> failed)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    Send([request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).Accept(request); },
         {this,
          [this, mycode, success] {
              // Runs only after the server accepted, so a failed call leaves the row in the
              // received list.
              handler.lists->RemoveRecord(mycode, ListType::Accepting);
              // Told before the caller's step, which may ask the server again: a toast waits for no call.
              handler.LayerHandler().AddToast(ToastType::FriendAccept, Localize("フレンド申請を承認しました"));
              if (success)
                  success(true);
              // The list of friends has grown by one, so the cached copy is marked as out of date.
              // A rejection changes no friend and does without this.
              FriendListCacheProxy::Instance().SetCacheUpdateFlag();
          }},
         std::move(failed), ListType::Accepting);
}

// Follows the same path as AcceptFriend, but reports success(false): the callback means that the
// answer was delivered, and its argument tells which answer it was.
void FriendActions::RejectFriend(std::string mycode, Callback<void(bool)> success, Callback<> failed)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    Send([request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).AcceptReject(request); },
         {this,
          [this, mycode, success] {
              handler.lists->RemoveRecord(mycode, ListType::Accepting);
              handler.LayerHandler().AddToast(ToastType::FriendReject, Localize("フレンド申請を断りました"));
              if (success)
                  success(false);
          }},
         std::move(failed), ListType::Accepting);
}

// Withdraws a request the player sent, without asking for confirmation. If the server refuses, for
// instance because the request was already answered, the sent list is reloaded when it is the one
// showing.
void FriendActions::CancelFriendRequest(std::string mycode, Callback<> success, Callback<> failed)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    Send([request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).RequestCancel(request); },
         {this,
          [this, mycode, success] {
              handler.lists->RemoveRecord(mycode, ListType::Applying);
              handler.LayerHandler().AddToast(ToastType::FriendCancel, Localize("フレンド申請を取り下げました"));
              if (success)
                  success();
          }},
         std::move(failed), ListType::Applying);
}

void FriendActions::DeleteFriend(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    DeleteFriendFlow(std::move(mycode), std::move(nickname), std::move(success), std::move(failed)).Forget();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a coroutine takes its arguments by value.
Task<> FriendActions::DeleteFriendFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    // Not a coroutine itself: it hands back the task of the shared flow, into whose by-value
    // parameters the strings are moved.
    return EndFriendshipFlow(
        Ending::Unfriend, std::move(mycode),
        Localize("{0}さんとの\nフレンドを解除しますか？\n\nフレンドを解除した場合、\n相手のフレンドからも解除されます",
                 OthersText(nickname)),
        Localize("解除する"), std::move(success), std::move(failed));
}

/// Asks whether to end the friendship, then ends it on the server, as an unfriending or as a block, and takes the
/// friend's row away once the server took it.
Task<> FriendActions::EndFriendshipFlow(Ending ending, std::string mycode, std::string question, std::string confirm,
                                        Callback<> success, Callback<> failed)
{
    const auto keep = Keep();
    const auto popup = co_await handler.LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(
        {}, question, confirm, Localize("キャンセル"),
        {this, [this, ending, mycode, success, failed](bool yes) {
             // Declining ends the matter without either callback, unlike UnblockUserFlow, where
             // declining counts as failed.
             if (!yes)
                 return;
             ::common::MycodeRequest request;
             request.set_mycode(mycode);
             // One completion step serves both endings, since a block ends the friendship too and
             // the row must leave the friend list either way.
             const Callback<> done{this, [this, ending, mycode, success] {
                                       handler.lists->RemoveRecord(mycode, ListType::Friend);
                                       // Blocking also refreshes the player's items and balance.
                                       // The reload is not waited for, so the caller's success
                                       // step may run before the new values are in.
                                       if (ending == Ending::Block)
                                           ReloadHoldings().Forget();
                                       if (success)
                                           success();
                                       FriendListCacheProxy::Instance().SetCacheUpdateFlag();
                                   }};
             // The two endings differ in the service called and in what a refusal does:
             // unfriending names the friend list as the one to reload, while blocking names none.
             if (ending == Ending::Block)
                 Send([request](CallInvoker& invoker) { return ::block::BlockClient(invoker).Block(request); }, done,
                      failed);
             else
                 Send([request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).Delete(request); },
                      done, failed, ListType::Friend);
         }});
}

// The request lists

Task<Ref<const ::friend_::GetSentRequestListReply>> FriendActions::GetApplyingList(::common::ListParam listParam)
{
    const auto keep = Keep();
    ::friend_::GetSentRequestListRequest request;
    *request.mutable_list_param() = listParam;
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetSentRequestList(request); });
    // Null stands for a failed call, which callers must check; a reply with no entries is not
    // null. The error itself goes no further than this point.
    co_return result.Error ? nullptr : Ref<const ::friend_::GetSentRequestListReply>(result.Result);
}

Task<Ref<const ::friend_::GetIncomingRequestListReply>> FriendActions::GetAcceptingList(::common::ListParam listParam)
{
    const auto keep = Keep();
    ::friend_::GetIncomingRequestListRequest request;
    *request.mutable_list_param() = listParam;
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetIncomingRequestList(request); });
    co_return result.Error ? nullptr : Ref<const ::friend_::GetIncomingRequestListReply>(result.Result);
}

// Called with the last reply received, as that reply holds the offset at which the next page
// starts.
void FriendActions::OnMoreLoadSentRequestList(Ref<const ::friend_::GetSentRequestListReply> reply)
{
    MoreSentRequestsFlow(std::move(reply)).Forget();
}

void FriendActions::OnMoreLoadIncomingRequestList(Ref<const ::friend_::GetIncomingRequestListReply> reply)
{
    MoreIncomingRequestsFlow(std::move(reply)).Forget();
}

// Loads the page after the given one and appends it. With a next_offset of 40 and a numberOfTime
// of 20, it asks for 20 entries starting at 40.
Task<> FriendActions::MoreSentRequestsFlow(Ref<const ::friend_::GetSentRequestListReply> last)
{
    const auto keep = Keep();
    ::common::ListParam page;
    page.set_offset(last->next_offset());
    page.set_limit(handler.numberOfTime);
    const auto reply = co_await GetApplyingList(page);
    // Looked up after the wait, not before, so a list closed during the call is noticed and the
    // page is dropped.
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    list->AddList(handler.Master(), reply);
    // Tells the list that the new rows are in, so it must come after AddList. It is not reached
    // when the call failed.
    list->Reloaded();
}

// Counterpart of MoreSentRequestsFlow for received requests, with the same paging and the same
// check after the wait.
Task<> FriendActions::MoreIncomingRequestsFlow(Ref<const ::friend_::GetIncomingRequestListReply> last)
{
    const auto keep = Keep();
    ::common::ListParam page;
    page.set_offset(last->next_offset());
    page.set_limit(handler.numberOfTime);
    const auto reply = co_await GetAcceptingList(page);
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    list->AddList(handler.Master(), reply);
    list->Reloaded();
}

// Blocks

void FriendActions::BlockUser(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    BlockUserFlow(std::move(mycode), std::move(nickname), std::move(success), std::move(failed)).Forget();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a coroutine takes its arguments by value.
Task<> FriendActions::BlockUserFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    // Shares the flow with DeleteFriendFlow; Ending::Block is what turns the confirmed answer into
    // a block instead of an unfriending.
    return EndFriendshipFlow(
        Ending::Block, std::move(mycode),
        Localize("{0}"
                 "さんを\nブロックしますか？\n\n\"ブロックする\"を選択した時点でフレンド登録が解除され、ブロックを解除"
                 "するまで再度フレンドになることができなくなります\n\n※ブロックリストは「設定」->"
                 "「ブロックリスト」から確認できます。",
                 OthersText(nickname)),
        Localize("ブロックする"), std::move(success), std::move(failed));
}

// Loads the items and then the balance, one after the other: the balance is not asked for until
// the item load has finished.
Task<> FriendActions::ReloadHoldings()
{
    const auto keep = Keep();
    co_await handler.UserModel().Operator().ForceLoadUserItemAsync();
    co_await handler.UserModel().Operator().LoadBalanceTask();
}

void FriendActions::UnblockUser(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    UnblockUserFlow(std::move(mycode), std::move(nickname), std::move(success), std::move(failed)).Forget();
}

Task<> FriendActions::UnblockUserFlow(std::string mycode, std::string nickname, Callback<> success, Callback<> failed)
{
    const auto keep = Keep();
    const auto popup = co_await handler.LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(
        Localize("{0}さんの\nブロックを解除しますか？", OthersText(nickname)),
        {this, [this, mycode, success, failed](bool yes) {
             if (!yes) {
                 // Saying no is reported as failed, so a caller cannot tell a declined popup from
                 // a failed call.
                 if (failed)
                     failed();
                 return;
             }
             ::common::MycodeRequest request;
             request.set_mycode(mycode);
             Send([request](CallInvoker& invoker) { return ::block::BlockClient(invoker).Unblock(request); },
                  {this,
                   [this, mycode, success] {
                       // No toast is added here and the friend cache is not marked, since
                       // unblocking does not bring the friendship back.
                       handler.lists->RemoveRecord(mycode, ListType::Blocking);
                       if (success)
                           success();
                   }},
                  failed);
         }});
}

void FriendActions::OpenBlockList(FriendHandler::OnProfile onProfile)
{
    OpenBlockListFlow(std::move(onProfile)).Forget();
}

// Builds the block list from the same list and header layers as the friend lists, with its own
// title and help page. The order matters: the setting is needed for the header, and the ticker and
// header heights are needed for the list's padding.
Task<> FriendActions::OpenBlockListFlow(FriendHandler::OnProfile onProfile)
{
    const auto keep = Keep();
    // Asked first, before anything in the handler changes. If the call fails, nothing opens and
    // the state of the screen before stays untouched.
    const auto [ok, autoBlock] = co_await GetAutoBlockSetting();
    if (!ok)
        co_return;
    handler.helpPage = ExternalUrlPage::BlockHelp;
    handler.openSelectType = FriendDefine::OpenSelectType::None;
    handler.autoBlockSetting = autoBlock;
    // Emptied so that a callback set for an earlier opening is not kept for this one.
    handler.onFriendListOpenFinish = {};
    co_await handler.ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Friend), false);
    handler.onProfile = std::move(onProfile);
    ILayerHandler& layers = handler.LayerHandler();
    const auto list = co_await layers.AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer);
    // Must be stored before LoadBlockList runs, because that coroutine finds the list through this
    // pointer.
    handler.friendListLayer = list;
    const auto head =
        co_await layers.AddLayerAsync<FriendListHeader>(LayerType::Middle, SubLayerType::FriendListHeader);
    handler.friendListHeader = head;
    head->Setup({this, [this] { handler.OnClose(); }}, {this, [this] { handler.OpenHelp(); }},
                {this, [this]() -> Task<> { return OnOpenAutoBlockPopupLayer(); }}, handler.autoBlockSetting);
    // The first row starts just below the title and the row of automatic blocking.
    const float ticker = handler.telopBar ? handler.telopBar.Lock()->ContentHeight() : 0.f;
    // Set only now because the title height comes from the header. With a ticker 40 high and a
    // title of 100, the inset is worked out from 140; without a ticker, from 100.
    list->SetPaddingTop(FriendHandler::Inset(ticker + head->TitleHeight()));
    list->SetPaddingBottom(0);
    head->SetTitleText(Localize("ブロックリスト"), false);
    // Not waited for, so the ticker is brought to the front at once and the rows follow when the
    // reply arrives.
    LoadBlockList().Forget();
    handler.BringTickerToFront();
}

// Fetches the first page. The offset is left unset, which protobuf reads as 0.
Task<> FriendActions::LoadBlockList()
{
    const auto keep = Keep();
    ::common::ListParam page;
    page.set_limit(handler.numberOfTime);
    const auto reply = co_await GetBlockList(page);
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    // Setup gives the list its first page together with the step for loading more and the actions
    // of its rows; later pages go through AddList, which takes just the reply.
    list->Setup(reply,
                {this, [this](Ref<const ::block::ListReply> last) { OnMoreLoadBlockList(std::move(last)).Forget(); }},
                handler.lists->RowActions());
    list->Reloaded();
}

// Asks for the page that begins at the last reply's next_offset, and drops it if the list was
// closed meanwhile.
Task<> FriendActions::OnMoreLoadBlockList(Ref<const ::block::ListReply> last)
{
    const auto keep = Keep();
    ::common::ListParam page;
    page.set_offset(last->next_offset());
    page.set_limit(handler.numberOfTime);
    const auto reply = co_await GetBlockList(page);
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    list->AddList(reply);
    list->Reloaded();
}

// The page itself is the request here, with no message wrapped around it. A failed call gives
// null, as with the two request lists.
Task<Ref<const ::block::ListReply>> FriendActions::GetBlockList(::common::ListParam page)
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [page](CallInvoker& invoker) { return ::block::BlockClient(invoker).GetBlockList(page); });
    co_return result.Error ? nullptr : Ref<const ::block::ListReply>(result.Result);
}

// The first value tells whether the call succeeded, the second whether automatic blocking is on.
// So {true, false} means that it is switched off, while {false, false} means that the setting is
// not known.
Task<std::pair<bool, bool>> FriendActions::GetAutoBlockSetting()
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).GetUserSetting({}); });
    if (result.Error)
        co_return std::pair{false, false};
    co_return std::pair{true, result.Result->auto_block_on()};
}

Task<bool> FriendActions::SaveAutoBlockSetting(bool autoBlock)
{
    const auto keep = Keep();
    ::user::SetUserSettingBoolRequest request;
    request.set_key(::user_setting_enum::AUTO_BLOCK);
    request.set_value(autoBlock);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::user::UserSettingClient(invoker).SetUserSettingBool(request); });
    // Two ways to fail: the call itself went wrong, or the server answered but did not accept the
    // value. Both return before the local copy changes, so it keeps the last value known to be
    // accepted.
    if (result.Error || !result.Result->accepted())
        co_return false;
    handler.autoBlockSetting = autoBlock;
    // The header may be gone by now, in which case just the stored value is updated.
    if (const auto head = handler.friendListHeader.Lock())
        head->SetToggleWithoutNotify(autoBlock);
    co_return true;
}

Task<> FriendActions::OnOpenAutoBlockPopupLayer()
{
    const auto keep = Keep();
    const auto popup = co_await handler.LayerHandler().AddLayerAsync<AutoBlockPopupLayer>(
        LayerType::Middle, SubLayerType::AutoBlockPopupLayer);
    handler.autoBlockPopupLayer = popup;
    // The popup starts from the stored value and gets a callback that returns a task, so it can
    // wait for the result of the save.
    popup->SetUp(handler.autoBlockSetting,
                 {this, [this](bool autoBlock) -> Task<bool> { return SaveAutoBlockSetting(autoBlock); }});
}

// Friend points

void FriendActions::OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode,
                                    const Row& profileData)
{
    // Without profile data there is no name or picture to show, so nothing opens and no call is
    // made.
    if (!profileData)
        return;
    OpenFriendPoint(std::move(mycode), screenSrcCode, profileData->homName, profileData->homThumbUrl,
                    profileData->pomletThumbUrl, profileData->friendPointRank);
}

void FriendActions::OpenFriendPoint(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode,
                                    std::string homName, std::string homThumbUrl, std::string pomletThumbUrl,
                                    ::friend_enum::FriendPointRank friendPointRank)
{
    // The three point counts are not named here and start from their defaults; OpenFriendPointFlow
    // fills them in from the reply.
    OpenFriendPointFlow(std::move(mycode), screenSrcCode,
                        {.HomName = std::move(homName),
                         .HomThum = std::move(homThumbUrl),
                         .PomletThum = std::move(pomletThumbUrl),
                         .FriendPointRank = friendPointRank})
        .Forget();
}

Task<Ref<const ::profile::GetFriendPointReply>>
FriendActions::LoadFriendPointData(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode)
{
    const auto keep = Keep();
    ::profile::GetFriendPointRequest request;
    request.set_mycode(mycode);
    request.set_screen_src_code(screenSrcCode);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetFriendPoint(request); });
    co_return result.Error ? nullptr : Ref<const ::profile::GetFriendPointReply>(result.Result);
}

// Loads the points before opening the panel, so a failed call leaves the screen as it was instead
// of showing an empty panel.
Task<> FriendActions::OpenFriendPointFlow(std::string mycode, ::profile_enum::ScreenSrcCode screenSrcCode,
                                          ProfileFriendPointLayer::Info info)
{
    const auto keep = Keep();
    const auto reply = co_await LoadFriendPointData(mycode, screenSrcCode);
    if (!reply)
        co_return;
    // A reply without points counts as none of each kind.
    if (reply->has_friend_point()) {
        info.WaterHarvest = reply->friend_point().water_harvest();
        info.Gift = reply->friend_point().gift();
        info.Bbs = reply->friend_point().bbs();
    }
    const auto panel = co_await handler.LayerHandler().AddLayerAsync<ProfileFriendPointLayer>(
        LayerType::Middle, SubLayerType::ProfileFriendPointLayer);
    // These references are taken after the last wait and used at once, so they never have to stay
    // valid across a suspension.
    const auto& setting = handler.Master().Setting().FriendSetting();
    const auto& ranks = setting.friend_point_rank();
    panel->Setup(info, ranks.min_normal(), ranks.min_regular(), ranks.min_loyal(),
                 setting.friend_point_aggregate_days());
}

// The sort popup

void FriendActions::OnTapSortType(ListType listType)
{
    // The kind of list goes along because the answer is applied to that list once the player has
    // chosen.
    OpenSortPopup(false, listType).Forget();
}

void FriendActions::OnTapSortTypeInSelectMode()
{
    OpenSortPopup(true, ListType::None).Forget();
}

void FriendActions::OnTapFriendFavoriteSort()
{
    // While the tag list is open, the popup takes the editor's setting and answers to it.
    OpenSortPopup(true, ListType::None).Forget();
}

// One popup serves three cases: the favorite editor, the select mode and the normal list. The case
// decides which saved trees and which sort setting the popup starts from, and which method
// receives the choice.
Task<> FriendActions::OpenSortPopup(bool selectMode, ListType listType)
{
    const auto keep = Keep();
    // The trees offered are those of the friends, whatever the list shows now. They come before the popup opens, so
    // that none of its choices can be touched before it is set up.
    ::friend_::FriendListParam request;
    *request.mutable_list_param() = ListPage(0, handler.numberOfReceiveLimit);
    const auto friends = co_await handler.lists->GetListData(std::move(request), listType);
    const auto popup = co_await handler.LayerHandler().AddLayerAsync<FriendSortSelectPopupLayer>(
        LayerType::Middle, SubLayerType::FriendSortSelectPopupLayer);
    handler.sortSelectPopupLayer = popup;
    // Read once and captured below, so that the answer goes to the case the popup was opened for,
    // even if the handler's flag changes while it is open.
    const bool favorites = handler.isUseFavoriteSetting;
    // Select mode and the favorite editor share one saved set of trees, but not the sort setting.
    // With selectMode true and favorites false, the trees come from FriendFavoriteFilterTreeIds
    // while the sort setting shown is the handler's normal one.
    const auto trees = handler.LocalData().GetValue<std::vector<std::string>>(
        selectMode || favorites ? LocalSaveKey::FriendFavoriteFilterTreeIds : LocalSaveKey::FriendFilterTreeIds);
    const FriendSortSetting& shown = favorites ? *handler.favoriteSetting : *handler.setting;
    popup->Setup({this,
                  [this, selectMode, favorites, listType](Ref<FriendSortSetting> chosen, std::vector<std::string> ids) {
                      // Favorites are tested first, because the editor may open the popup with
                      // selectMode true as well; the other way round, its choice would go to the
                      // select mode's method.
                      if (favorites)
                          OnChangeFriendFavoriteSort(std::move(chosen), std::move(ids));
                      else if (selectMode)
                          handler.lists->OnChangeSortTypeInSelectMode(std::move(chosen), std::move(ids));
                      else
                          handler.lists->OnChangeSortType(std::move(chosen), std::move(ids), listType);
                  }},
                 handler.tagStateListReply ? &handler.tagStateListReply->tag_state_list() : nullptr, shown,
                 friends.Get(), &handler.Master(), trees, {this, [this] { AddToastFriendListTree(); }});
}

// Given to the popup as its last callback; the toast tells the player that at most 10 can be
// selected.
void FriendActions::AddToastFriendListTree()
{
    handler.LayerHandler().AddToast(Localize("最大10個まで選択できます"));
}

void FriendActions::OnChangeFriendFavoriteSort(Ref<FriendSortSetting> chosen, std::vector<std::string> ids)
{
    // Saved before the ids are moved away on the next line; in the other order an emptied list
    // could be stored.
    handler.LocalData().SetValue(LocalSaveKey::FriendFavoriteFilterTreeIds, ids);
    handler.treeIdListForSave = std::move(ids);
    // An equal choice keeps the setting object already in place. The tree ids were stored above in
    // either case, as they are not part of this comparison.
    if (!handler.favoriteSetting->IsEqual(*chosen))
        handler.favoriteSetting = std::move(chosen);
    const auto editor = handler.friendFavoriteCategoryLayer.Lock();
    // With the editor closed, the choice is still kept in the handler and in the local data; there
    // is just nothing to redraw.
    if (!editor)
        return;
    editor->SetupSortType(FriendDefine::GetOrderTypeName(handler.favoriteSetting->OrderType()),
                          handler.favoriteSetting->IsOrderTypeAsc(), handler.favoriteSetting->IsOnFilter());
    ReloadFavoriteEditor().Forget();
}

// Fetches the first page again under the new sort setting and refills the editor with it.
Task<> FriendActions::ReloadFavoriteEditor()
{
    const auto keep = Keep();
    ::friend_::FriendListParam request;
    request.mutable_list_param()->set_limit(handler.numberOfTime);
    const auto page = co_await handler.lists->GetListData(std::move(request), ListType::FriendFavorite);
    const auto editor = handler.friendFavoriteCategoryLayer.Lock();
    if (!page || !editor)
        co_return;
    // Adds just the friends not seen before. If a friend is already listed with one tag and the
    // page brings another, the entry stays as it was in both maps, so a reload does not overwrite
    // what the editor holds.
    for (const auto& info : page->friend_infos())
        if (!handler.memberFavoriteInfoDic.Contains(info.user_info().mycode())) {
            handler.memberFavoriteInfoDic.Set(info.user_info().mycode(), info.user_info().friend_tag_id());
            handler.newMemberFavoriteDic.Set(info.user_info().mycode(), info.user_info().friend_tag_id());
        }
    // Comes after the loop, so that the map handed over has an entry for the friends this page has
    // just brought in.
    editor->Setup(page, handler.newMemberFavoriteDic);
}

} // namespace Verant::Pomlet
