/*
 * Leads a writer from the press on the comment button to a posted or saved comment.
 * `CheckTempComment` is the way in: it tests the player's level, asks the server whether the
 * writer is blocked, and then looks for a comment saved unsent. Without one the composer opens
 * empty; with one a layer offers to resume it or start afresh. `OpenComposer` connects the
 * composer's callbacks to posting, closing and picking items. The composer is then reached through
 * a weak reference in `Shared()`, so callbacks that arrive after it has gone do nothing. Two
 * flags, `resumingSaved` and then `composerResumedSaved`, carry whether the text came from the
 * saved comment, which decides if posting deletes it.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsDropDownLayer.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/attach/ItemAttachListLayout.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/board/reply/BbsBalloonLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/Q7Define.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/profile/ProfileData.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "bbs/bbs.pb.h"
#include "bbs/child_comment.pb.h"
#include "common/common.pb.h"
#include "engine/core/Shared.h"
#include "profile/profile.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>

// Writing: the composer for a comment on a thread, the comment saved unsent on this device and offered again, and
// the way to the items a comment carries.
namespace Verant::Pomlet {

using namespace BbsDefine;

namespace {

/// The saved items as the device keeps them: `[{"ItemId":"..."}]`.
std::string ItemsToJson(const BbsItemList& items)
{
    // Starting from an array makes an empty list come out as `[]` and not as `null`. Such a text
    // isn't empty, so it reads back as a list without items, which differs from having no list
    // saved.
    nlohmann::json list = nlohmann::json::array();
    for (const ::bbs::BbsItemInfo& item : items)
        list.push_back({{"ItemId", item.item_id()}});
    return list.dump();
}

/// No list for an empty text; what cannot be read, and ids that the masters lack, are left out.
std::optional<BbsItemList> ItemsFromJson(const std::string& text, const ItemMasterRepository& master)
{
    if (text.empty())
        return std::nullopt;
    // With exceptions turned off, broken text gives a discarded value, which isn't an array and so
    // ends as an empty list.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    BbsItemList items;
    if (!parsed.is_array())
        return items;
    // Each entry is judged alone. If three are saved and the second has a number as its `ItemId`,
    // the first and third are still kept, in their order.
    for (const nlohmann::json& each : parsed) {
        if (!each.is_object() || !each.contains("ItemId") || !each["ItemId"].is_string())
            continue;
        const std::string id = each["ItemId"].get<std::string>();
        if (!master.GetOrDefault(id))
            continue;
        ::bbs::BbsItemInfo item;
        item.set_item_id(id);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

// Any type but the normal one counts as official; while no thread is loaded the answer is false.
bool BbsHandler::IsOfficialThread() const
{
    return threadReply && threadReply->thread_info().type() != ::bbs_enum::BBS_THREAD_TYPE_NORMAL;
}

void BbsHandler::CheckTempComment(std::string targetId, BbsPostTarget target, Ref<const ::bbs::BbsUserInfo> mention)
{
    CheckTempCommentFlow(std::move(targetId), target, std::move(mention)).Forget();
}

// True means that writing may go on. Nothing is asked when there is no owner to ask about or when
// the owner is the reader. A failed request also stops the writing, but only a block shows the
// popup from here.
Task<bool> BbsHandler::OwnerTakesComments()
{
    const Ref<const ::bbs::BbsUserInfo> owner = bbsUserInfo;
    if (!owner || owner->is_mine() || owner->mycode().empty() || owner->mycode() == UserModel().Account().Mycode())
        co_return true;
    // The board was read before its owner may have blocked the reader, whose words the server would then refuse at
    // the end: the owner is read again first, and the board repaints as the server now has it.
    const Ref<const ::bbs::BbsReply> now = co_await RequestGetBbs(owner->mycode());
    if (!now)
        co_return false;
    if (!now->user_info().is_block_from())
        co_return true;
    co_await TellUnreachable(Unreachable::Owner);
    co_return false;
}

// Checks the board's owner first and then the people in the conversation, and stops at the first
// refusal, so at most one popup is shown.
Task<bool> BbsHandler::RepliesTaken(std::string commentId, Ref<const ::bbs::BbsUserInfo> mention)
{
    // The reply page was read before the board's owner, the answered comment's writer or the one named may have
    // blocked the reader, whose reply the server would then refuse at the end: each is read again first.
    const bool ownerTakes = co_await OwnerTakesComments();
    if (!ownerTakes)
        co_return false;
    // One request answers for two people: it brings the answered comment with its writer, and the
    // first replies, among which the named player is looked for.
    const Ref<const ::bbs::CommentDetailReply> now =
        co_await RequestGetChild(parentThreadId, std::move(commentId), 0, Define::NUMBER_OF_TIME);
    if (!now)
        co_return false;
    // The writer of the answered comment is compared first, because that player may be the one
    // named as well and need not appear among the replies. A code found in neither place counts as
    // not blocking.
    const auto blocksReader = [&](const std::string& mycode) {
        if (now->parent().user_info().mycode() == mycode)
            return now->parent().user_info().is_block_from();
        return std::ranges::any_of(now->children(), [&](const ::bbs::CommentInfo& reply) {
            return reply.user_info().mycode() == mycode && reply.user_info().is_block_from();
        });
    };
    if (!blocksReader(now->parent().user_info().mycode()) && !(mention && blocksReader(mention->mycode())))
        co_return true;
    co_await TellUnreachable(Unreachable::Writer);
    co_return false;
}

// A block by the owner closes both ways of writing, on the reply page and on the thread page. A
// block by a comment's writer stops the replies alone, and the thread page still takes comments.
Task<> BbsHandler::TellUnreachable(Unreachable who)
{
    if (const Ref<BbsChildLayer> replies = bbsChildLayer.Lock())
        replies->StopReplies();
    if (const Ref<BbsPageLayer> page = PageLayer(); page && who == Unreachable::Owner)
        page->StopPosting();
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("このユーザーは見つかりません"), {}, true);
}

// The level is asked for only when the app runs in Traditional Chinese. In other languages the
// result is 0, and a level of 0 or more passes.
int BbsHandler::PostingLevel()
{
    return LocalizeManager::Instance().CurrentLang() == Q7Define::LanguageChineseTraditional ? Define::PostLevel : 0;
}

// The level is tested first because it needs no request; the server is asked next, and the saved
// comment is read last, so nobody is offered a text they couldn't post. A level that isn't known
// yet doesn't stop the writer.
Task<> BbsHandler::CheckTempCommentFlow(std::string targetId, BbsPostTarget target,
                                        Ref<const ::bbs::BbsUserInfo> mention)
{
    const Ref<const ::common::LevelInfo> level = UserModel().Account().LevelInfo().Value();
    if (level && level->level() < PostingLevel()) {
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("コメント機能はホムLv{0}で使えるようになります", Define::PostLevel), {}, true);
        co_return;
    }
    if (target == BbsPostTarget::Thread && !co_await OwnerTakesComments())
        co_return;
    if (target == BbsPostTarget::Comment && !co_await RepliesTaken(targetId, mention))
        co_return;
    // There is one saved comment for the whole device, and its keys don't say where it was meant
    // to go. A text left on one thread is therefore offered on the next thread or reply, with the
    // saved title telling the reader where it came from.
    const std::string text = LocalData().GetValue<std::string>(LocalSaveKey::BbsTempComment, "");
    const std::string title = LocalData().GetValue<std::string>(LocalSaveKey::BbsTempThreadTitle, "");
    const bool savedOfficial = LocalData().GetValue<bool>(LocalSaveKey::BbsTempThreadIsOfficial, false);
    const std::optional<BbsItemList> items =
        ItemsFromJson(LocalData().GetValue<std::string>(LocalSaveKey::TmpAttachItem, ""), Master().Item());
    const bool reply = target == BbsPostTarget::Comment;
    // A reply page has its own thread to follow, so its official mark is the one noted when that
    // page was opened, not the mark of the thread loaded now.
    const bool official = reply ? parentThreadIsOfficial : IsOfficialThread();
    const std::string header = reply ? Localize("コメントする") : Localize("コメントを入力する");
    // Items saved without any text still count as a saved comment and lead to the offer.
    if (text.empty() && !items) {
        if (reply)
            OnOpenChildComment(targetId, "", official, header, mention, std::nullopt);
        else
            OnOpenComment(targetId, "", official, header, nullptr, defaultAttachItems);
        co_return;
    }
    co_await OpenTempComment(targetId, title, text, savedOfficial, header, official, reply, items);
}

// Shows the saved comment with its title and items and lets the reader choose. The saved title and
// official mark describe where the text was written, while `isOfficial` and `headerText` belong to
// the place it will go now.
Task<> BbsHandler::OpenTempComment(std::string targetId, std::string savedTitle, std::string savedText,
                                   bool savedOfficial, std::string headerText, bool isOfficial, bool reply,
                                   std::optional<BbsItemList> savedItems)
{
    const Ref<BbsTempCommentLayer> offer = co_await LayerHandler().AddLayerAsync<BbsTempCommentLayer>(
        LayerType::Middle, SubLayerType::BbsTempCommentLayer);
    // Everything is captured by value, as the reader chooses after this coroutine has finished. A
    // thread comment takes an empty list where a reply takes no list.
    const auto open = [this, reply, targetId, isOfficial, headerText](std::string text,
                                                                      std::optional<BbsItemList> items) {
        if (reply)
            OnOpenChildComment(targetId, std::move(text), isOfficial, headerText, nullptr, std::move(items));
        else
            OnOpenComment(targetId, std::move(text), isOfficial, headerText, nullptr, items.value_or(BbsItemList{}));
    };
    offer->Setup(savedTitle, savedText, savedOfficial,
                 {this,
                  [this, open, savedText, savedItems] {
                      // Only what was resumed is deleted once it is posted.
                      resumingSaved = true;
                      open(savedText, savedItems);
                  }},
                 {this,
                  [this, open] {
                      // Starting afresh deletes the text and the items. The title and official
                      // mark may stay, since without text or items there is no offer to show them,
                      // and the next save writes them anew.
                      LocalData().DeleteKey({LocalSaveKey::BbsTempComment, LocalSaveKey::TmpAttachItem});
                      open("", std::nullopt);
                  }},
                 savedItems.value_or(BbsItemList{}),
                 {this, [this](const std::string& id) { return Master().Item().GetOrDefault(id); }},
                 LocalData().GetValue<bool>(LocalSaveKey::DisableEmoji, false));
}

// Builds the setup for a comment on a thread. The named player has no use here, and neither has
// the third value that the composer passes when posting. An empty item list is passed on as no
// list.
void BbsHandler::OnOpenComment(std::string threadId, std::string text, bool isOfficial, std::string headerText,
                               Ref<const ::bbs::BbsUserInfo>, BbsItemList items)
{
    OpenComposer(
        {
            .threadId = std::move(threadId),
            .onPostComment = {this,
                              [this](std::string id, std::string comment, const std::string&, BbsItemList attached) {
                                  OnPostComment(std::move(id), std::move(comment), std::move(attached)).Forget();
                              }},
            .defaultText = std::move(text),
            .isOfficial = isOfficial,
            .headerText = std::move(headerText),
            .bbsName = threadReply ? threadReply->thread_info().title() : std::string(),
            .buttonText = Localize("投稿する"),
            .attachItem = items.empty() ? std::nullopt : std::optional(std::move(items)),
            .isAttachVertical = isAttachVertical,
        })
        .Forget();
}

// The last step of every opening that goes through here. The callbacks are filled in before
// `Setup`, which takes the whole structure by move.
Task<> BbsHandler::OpenComposer(BbsComposerSetup setup)
{
    // Taken and cleared before the wait, so the mark counts for this opening alone and can't cling
    // to a later one that starts empty.
    const bool resumed = std::exchange(resumingSaved, false);
    const Ref<BbsCreateCommentLayer> composer = co_await LayerHandler().AddLayerAsync<BbsCreateCommentLayer>(
        LayerType::Middle, SubLayerType::BbsCreateCommentLayer);
    Shared().bbsCreateCommentLayer = composer;
    composerResumedSaved = resumed;
    setup.onClose = {this, [this](std::string name, std::string text, bool official, BbsItemList items) {
                         OnCloseConfirm(std::move(name), std::move(text), official, std::move(items)).Forget();
                     }};
    setup.onAddItem = {
        this, [this](std::string mycode, BbsItemList items) { OpenImageAttach(std::move(mycode), std::move(items)); }};
    setup.onRefused = {this, [this](std::string reason) { LayerHandler().AddToast(std::move(reason)); }};
    setup.OnTapItemThumb = {this, [this](const std::string& id) { OnTapItemThumb(id); }};
    setup.itemSetting = {this, [this](const std::string& id) { return Master().Item().GetOrDefault(id); }};
    co_await composer->Setup(std::move(setup));
}

// The thread is read again only after the composer has gone and the reader has been told, so the
// new comment comes from the server and isn't added by hand.
Task<> BbsHandler::OnPostComment(std::string threadId, std::string text, BbsItemList items)
{
    if (!co_await RequestWriteComment(threadId, text, items))
        co_return; // The composer keeps what was written.
    co_await FinishPost();
    ReloadThread();
}

// Removes the composer, settles the saved comment and tells the reader. It must run only after the
// server has taken the post, since a resumed text has no other copy on the device once its keys
// are deleted.
Task<> BbsHandler::FinishPost()
{
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::BbsCreateCommentLayer});
    // A comment written afresh leaves the one saved unsent where it was.
    if (std::exchange(composerResumedSaved, false))
        LocalData().DeleteKey({LocalSaveKey::BbsTempComment, LocalSaveKey::TmpAttachItem});
    LayerHandler().AddToast(ToastType::Check, Localize("投稿しました"));
}

// Asks what to do with an unfinished text. The first answer saves and closes, the second closes
// without saving, and the last two both return to the composer. Closing without saving leaves an
// earlier saved comment as it was, even the one being resumed.
Task<> BbsHandler::OnCloseConfirm(std::string name, std::string text, bool isOfficial, BbsItemList items)
{
    const Ref<BbsDialogLayer> dialog =
        co_await LayerHandler().AddLayerAsync<BbsDialogLayer>(LayerType::Front, SubLayerType::BbsDialogLayer);
    // Looks the composer up when it runs and not when the dialog opens, so an answer given after
    // the composer has gone changes nothing.
    const auto closeComposer = [] {
        if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock())
            composer->Close();
    };
    const auto goOn = [this] { RevertText(); };
    dialog->Setup(PopupType::EditingPage,
                  {this,
                   [this, name, text, isOfficial, items, closeComposer] {
                       // The four values are written together and replace the comment saved
                       // before. An item list without entries is stored too, so items of the older
                       // comment can't turn up beside the new text.
                       LocalData().SetString(LocalSaveKey::BbsTempThreadTitle, name);
                       LocalData().SetString(LocalSaveKey::BbsTempComment, text);
                       LocalData().SetBool(LocalSaveKey::BbsTempThreadIsOfficial, isOfficial);
                       LocalData().SetString(LocalSaveKey::TmpAttachItem, ItemsToJson(items));
                       closeComposer();
                   }},
                  {this, [closeComposer] { closeComposer(); }}, {this, [goOn] { goOn(); }}, {this, [goOn] { goOn(); }});
}

void BbsHandler::OpenImageAttach(std::string mycode, BbsItemList items)
{
    OpenImageAttachFlow(std::move(mycode), std::move(items)).Forget();
}

// An empty `mycode` means that nobody is named, and the player's own lists open without a
// question.
Task<> BbsHandler::OpenImageAttachFlow(std::string mycode, BbsItemList items)
{
    const std::string own = UserModel().Account().Mycode();
    if (mycode.empty()) {
        co_await OpenItemList(own, std::move(items));
        co_return;
    }
    // A reply that names a player may carry items of the player's own lists or of the named player's.
    const Ref<BbsBalloonLayer> balloon =
        co_await LayerHandler().AddLayerAsync<BbsBalloonLayer>(LayerType::Middle, SubLayerType::BbsBalloonPopupLayer);
    balloon->SetupItemLists({this,
                             [] {
                                 if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock())
                                     composer->CloseBaloon();
                             }},
                            {this, [this, own, items] { OpenItemList(own, items).Forget(); }},
                            {this, [this, mycode, items] { OpenItemList(mycode, items).Forget(); }});
}

// Loads the profile whose lists are to be shown and opens the picker on its wish tab, passing
// along the items given by the composer.
Task<> BbsHandler::OpenItemList(std::string mycode, BbsItemList items)
{
    const Ref<const ::profile::ProfileInfo> info = co_await LoadProfileInfo(std::move(mycode));
    if (!info) {
        // The picker can't open: the composer's text comes back at once.
        RevertText();
        co_return;
    }
    if (openWishList)
        openWishList(Make<ProfileData>(*info, Master()), ItemAttachMainTab::Wish, std::move(items));
}

// The chosen list is stored in `Shared()` even when no composer can take it. The composer gets the
// same list object, not a copy, and only while it hasn't begun to close.
void BbsHandler::AddAttachItem(Ref<BbsItemList> items)
{
    Shared().itemList = items;
    if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock();
        composer && !composer->HasBegunClosing())
        composer->AttachItem(std::move(items));
}

// Brings the composer's text back after a layer that covered it. Several paths may end here for
// one layer, and without an open composer the call does nothing.
void BbsHandler::RevertText()
{
    if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock();
        composer && !composer->HasBegunClosing())
        composer->RevertNativeText();
}

void BbsHandler::OnTapItemThumb(std::string itemId)
{
    ShowItemDetail(std::move(itemId)).Forget();
}

// Also serves taps made with no composer open: there is then no text to hide, and the later call
// to `RevertText` finds nothing to bring back.
Task<> BbsHandler::ShowItemDetail(std::string itemId)
{
    // The composer's field draws above every screen: its text waits hidden while the detail is open, and comes back
    // when the detail closes, or at once when it could not be loaded.
    if (const Ref<BbsCreateCommentLayer> composer = Shared().bbsCreateCommentLayer.Lock();
        composer && !composer->HasBegunClosing())
        composer->HideNativeText();
    const Ref<ItemDetailLayer> detail =
        co_await Service().ItemDetail().OpenForBbs(std::move(itemId), {this, [this] { RevertText(); }}, {}, {});
    if (!detail)
        RevertText();
}

} // namespace Verant::Pomlet
