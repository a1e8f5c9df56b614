/*
 * Opens bulletin board threads as pages, along with the category list and the text size screen,
 * and routes what those screens report back into the handler. The ways in by player code, thread
 * id, thread type or list choice all end in OpenThread, which fetches the thread, adds the page,
 * wires its callbacks, shows the ticker and restores the scroll position. Methods returning void
 * start a flow and forget it, so their callers learn nothing of its outcome; those returning a
 * Task can be awaited. Closing the page or the category list ends in OnClose, which settles the
 * ticker and drops the preset attachments. The category list cache, item list and item picker sit
 * in the state that all handlers share, so one handler's change is seen by the others.
 */
#include "app/board/BbsHandler.h"

#include "app/board/BbsDropDownLayer.h"
#include "app/board/BbsPageLayer.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/board/lists/BbsCategoryLayer.h"
#include "app/board/lists/BbsGoodReactionListLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileData.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/yamishop/YamiShopHandler.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"
#include "enum/store_enum.pb.h"
#include "master/item_master.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

using namespace BbsDefine;

namespace {

// The board must hold at least one thread, which OpenBbs checks first. The reference points into
// the reply, so it is good only while the reply lives.
const std::string& FirstThreadId(const ::bbs::BbsReply& board)
{
    return board.thread_infos(0).thread_id();
}

} // namespace

BbsHandler::BbsHandler(IAppHandlers& handlers, Ref<YamiShopHandler> yamiShop, PlayerAction openProfile,
                       PlayerAction visit, Ref<ItemAttachHandler> itemAttach, Ref<ProfileHandler> profile)
    : AbstractHandler(handlers),
      OnOpenProfile(std::move(openProfile)),
      mycodeVisit(std::move(visit)),
      yamiShopHandler(std::move(yamiShop)),
      profileHandler(std::move(profile))
{
    // Each new handler replaces the shared picker and starts a new, empty item list; whoever still
    // holds the earlier list keeps that one, apart from the shared state.
    Shared().itemAttachHandler = itemAttach;
    Shared().itemList = MakeShared<BbsItemList>();
    // The picker of this handler's own scene, on whose screens its composer stands.
    openWishList = {this, [picker = Weak<ItemAttachHandler>(itemAttach)](Ref<ProfileData> profile,
                                                                         ItemAttachMainTab tab, BbsItemList items) {
                        // The picker is captured weakly, so this callback does not keep it alive,
                        // and a call after it is gone does nothing.
                        if (const Ref<ItemAttachHandler> shown = picker.Lock())
                            shown->OpenWishlist(std::move(profile), tab, std::move(items)).Forget();
                    }};
}

// Defined here rather than in the header, because destroying the vector of BbsUserInfo needs the
// complete type, which the header itself only forward-declares.
BbsHandler::~BbsHandler() = default;

BbsSharedState& BbsHandler::Shared()
{
    return Global<BbsSharedState>();
}

// Entry points

Task<> BbsHandler::OpenBbs(std::string mycode)
{
    // The player's own code becomes the empty one, so both spellings take the same path: own code
    // "A1" is requested as "" and isMyBbs below comes out true, while another player's "B2" stays
    // as it is and gives false.
    if (mycode == UserModel().Account().Mycode())
        mycode.clear();
    const Ref<const ::bbs::BbsReply> board = co_await RequestGetBbs(mycode);
    // A failed call or a board without threads opens nothing; the second test also guards the
    // access to thread 0 below.
    if (!board || board->thread_infos().empty())
        co_return;
    const bool isMyBbs = mycode.empty();
    const auto owner = Share(board->user_info());
    co_await OpenThread(FirstThreadId(*board), owner, isMyBbs, false);
    // Must come after OpenThread, which sets this field to null on its way; set earlier, the owner
    // would be lost.
    bbsUserInfo = owner;
    if (isMyBbs)
        co_await UserModel().Operator().RemoveNoticeKeys({NoticeType::BbsMyThread});
}

void BbsHandler::OpenBbsWithComment(std::string mycode, std::string text)
{
    OpenBbsWithCommentFlow(std::move(mycode), std::move(text)).Forget();
}

Task<> BbsHandler::OpenBbsWithCommentFlow(std::string mycode, std::string text)
{
    co_await OpenBbs(std::move(mycode));
    // OpenBbs returns no result, so success is read from what it leaves behind: an open page and a
    // fetched thread, whose id the composer needs.
    if (!PageLayer() || !threadReply)
        co_return;
    OnOpenComment(threadReply->thread_info().thread_id(), std::move(text), false, Localize("コメントを入力する"),
                  nullptr, {});
}

Task<> BbsHandler::OpenThread(std::string threadId, Ref<const ::bbs::BbsUserInfo> owner, bool isMyBbs,
                              bool attachVertical)
{
    isAttachVertical = attachVertical;
    const Ref<const ::bbs::BbsSummaryInfoReply> summary = co_await RequestGetBbsSummary();
    // The reply is const while the member is not, so the handler keeps its own copy. A failed
    // summary call does not stop the opening; the field is just null.
    bbsSummaryInfoReply = summary ? Share(::bbs::BbsSummaryInfoReply(*summary)) : nullptr;
    // Forgets the owner of the board shown before, so that a thread opened by id is not taken for
    // part of that board. OpenBbs sets the new owner afterwards.
    bbsUserInfo = nullptr;
    const Ref<const ::bbs::ThreadReply> first =
        co_await RequestGetThread(threadId, 0, GetRequestLimitOnThreadOpen(threadId));
    // Replaced even on failure: threadReply is then null, no page is added, and
    // OpenBbsWithCommentFlow sees that there is nothing to comment on.
    threadReply = first ? Share(::bbs::ThreadReply(*first)) : nullptr;
    if (!first)
        co_return;

    const Ref<BbsPageLayer> page =
        co_await LayerHandler().AddLayerAsync<BbsPageLayer>(LayerType::Middle, SubLayerType::BbsPageLayer);
    bbsPageLayer = page;
    const Ref<PomletProperty> mainPomlet = UserModel().Account().GetMainPomletProperty();
    // The callbacks capture threadId and owner by value, since the page calls them after this
    // coroutine and its parameters are gone.
    BbsPageSetup setup{
        .threadReply = first,
        .isMyBbs = isMyBbs,
        .info = owner,
        .onComment = {this,
                      [this](std::string id, BbsPostTarget target, Ref<const ::bbs::BbsUserInfo> mention) {
                          CheckTempComment(std::move(id), target, std::move(mention));
                      }},
        .onMore = {this, [this](Ref<const ::bbs::ThreadReply> reply) { return OnMorePage(std::move(reply)); }},
        .buttonAction = {this, [this](const Ref<BbsCommentInfo>& comment,
                                      BbsPageButtonType type) { OnButtonActionComment(comment, type); }},
        .lastViewCreateTime = GetLastViewCreateTime(isMyBbs, threadId),
        .onSetCreateTime = {this, [this](std::int64_t time) { OnSetLastViewCreateTime(time); }},
        .onYamiShopButtonTapped = {this, [this, threadId, owner] { OnYamiShopButtonTapped(threadId, owner); }},
        .onClose = {this, [this, threadId] { OnPageClosed(threadId); }},
        .myHomThumbUrl = UserModel().Account().HomThumbUrl(),
        .myPomletThumbUrl = mainPomlet ? mainPomlet->ImageUrl() : std::string(),
        .onTranslation = {this,
                          [this](std::string text, std::string thread, std::string comment,
                                 Callback<void(const std::string&)> onResult) {
                              Translate(std::move(text), std::move(thread), std::move(comment), std::move(onResult));
                          }},
        .reading = Reading(),
    };
    // Pinned comments translate through the same callback. The copy has to be made before setup is
    // moved into the page on the next step.
    setup.onTranslationPinnedItem = setup.onTranslation;
    // The task is not awaited here but handed to ApplyLastScrollPositionIfNeeded at the end, so
    // the hidden-shop button and the ticker are dealt with in between.
    Task<> pageSetup = page->Setup(std::move(setup));
    UpdateYamiShopStain(threadId, owner);
    co_await ShowTelopBar();
    co_await ApplyLastScrollPositionIfNeeded(threadId, std::move(pageSetup));
}

Task<> BbsHandler::ShowTelopBar()
{
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::BbsPage);
}

Task<> BbsHandler::OpenThreadMyShop(std::string threadId, BbsItemList items)
{
    // Stored before the thread opens, so that they are in place once the page can ask for a
    // composer. OnClose empties them again.
    defaultAttachItems = std::move(items);
    co_await OpenThread(std::move(threadId), nullptr, false, true);
}

void BbsHandler::OpenInfoThread(::bbs_enum::BbsThreadType type, std::string text)
{
    OpenInfoThreadFlow(type, std::move(text)).Forget();
}

Task<> BbsHandler::OpenInfoThreadFlow(::bbs_enum::BbsThreadType type, std::string text)
{
    BbsSharedState& shared = Shared();
    // Fetched only when no list is cached; OpenCategoryListFlow replaces the cache at each opening
    // of the list. When the fetch fails the cache stays null, and the next call tries again.
    if (!shared.categoryListCache) {
        const Ref<const ::bbs::CategoryListReply> categories = co_await RequestBbsCategory();
        if (!categories)
            co_return;
        shared.categoryListCache = Share(::bbs::CategoryListReply(*categories));
    }
    std::string threadId;
    for (const ::bbs::CategoryInfo& category : shared.categoryListCache->category_infos()) {
        for (const ::bbs::ThreadInfo& thread : category.threads()) {
            if (thread.type() == type) {
                threadId = thread.thread_id();
                // Leaves only the inner loop; the test on threadId below ends the outer one. The
                // first match in list order wins: with categories holding types {1, 2} and {2, 3},
                // a search for 2 yields the second thread of the first category.
                break;
            }
        }
        if (!threadId.empty())
            break;
    }
    if (threadId.empty())
        co_return;
    co_await OpenThread(threadId, nullptr, false, false);
    // Unlike the composer opened from a player's board, this one is marked official by the third
    // argument.
    OnOpenComment(threadId, std::move(text), true, Localize("コメントを入力する"), nullptr, {});
}

void BbsHandler::OpenWateringThread(std::string text)
{
    OpenInfoThread(::bbs_enum::BBS_THREAD_TYPE_CATEGORY_WATER, std::move(text));
}

void BbsHandler::OpenHarvestThread(std::string text)
{
    OpenInfoThread(::bbs_enum::BBS_THREAD_TYPE_CATEGORY_HARVEST, std::move(text));
}

void BbsHandler::OnSelectThread(std::string threadId)
{
    OpenThread(std::move(threadId)).Forget();
}

// Does nothing while no page is open. Without a YamiShopHandler the button is switched off, not
// left as it was. The owner may be null, as for threads opened from the category list.
void BbsHandler::UpdateYamiShopStain(const std::string& threadId, const Ref<const ::bbs::BbsUserInfo>& owner)
{
    // The park and the creator shops have no hidden shop, and their boards never show its stain.
    if (const Ref<BbsPageLayer> page = PageLayer())
        page->SetYamiShopButtunActive(yamiShopHandler && yamiShopHandler->BbsStainLocation(threadId, owner.Get()) !=
                                                             ::store_enum::STAIN_LOCATION_NONE);
}

void BbsHandler::OnYamiShopButtonTapped(const std::string& threadId, Ref<const ::bbs::BbsUserInfo> owner)
{
    // The stain's location is looked up again at the tap, not kept from when the button was shown.
    if (yamiShopHandler)
        yamiShopHandler->OpenYamiShopScene(yamiShopHandler->BbsStainLocation(threadId, owner.Get()));
}

void BbsHandler::Translate(std::string text, std::string threadId, std::string commentId,
                           Callback<void(const std::string&)> onResult)
{
    TranslateFlow(std::move(text), std::move(threadId), std::move(commentId), std::move(onResult)).Forget();
}

Task<> BbsHandler::TranslateFlow(std::string text, std::string threadId, std::string commentId,
                                 Callback<void(const std::string&)> onResult)
{
    const std::optional<std::string> translated = co_await LocalizeManager::Instance().SendBoardContentTranslateRequest(
        Network(), std::move(text), std::move(threadId), std::move(commentId));
    // When no translation came back, onResult is not called at all, so the caller gets no word of
    // the failure.
    if (translated && onResult)
        onResult(*translated);
}

void BbsHandler::OnPageClosed(const std::string& threadId)
{
    // The reading position is saved before bbsPageLayer is cleared, as PageLayer() returns null
    // from then on.
    SaveBbsPageLastReadComment(threadId);
    bbsPageLayer = nullptr;
    OnClose();
}

void BbsHandler::OnClose()
{
    // The bar is closed only when ShowBeforeTelop returns false; a bar that no longer exists is
    // skipped. The attachments below are cleared in either case.
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock(); ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    defaultAttachItems.clear();
}

// Removes the layers only; fields such as threadReply and defaultAttachItems are not reset here.
Task<> BbsHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle,
        {SubLayerType::BbsCategoryLayer, SubLayerType::AccountReportPopupLayer, SubLayerType::BbsPageLayer,
         SubLayerType::BbsDialogLayer, SubLayerType::BbsDropDownLayer, SubLayerType::BbsCreateCommentLayer,
         SubLayerType::BbsGoodReactionListLayer, SubLayerType::BbsTempCommentLayer, SubLayerType::BbsChildLayer,
         SubLayerType::BbsBookmarkLayer, SubLayerType::BbsBalloonPopupLayer});
}

// The text size of comments

BbsReading BbsHandler::Reading()
{
    // The font size and emoji setting are read once, as the struct is built, so a size saved later
    // reaches only a BbsReading built after it. The callbacks instead run against the handler when
    // called.
    return {
        .itemSetting = {this, [this](const std::string& id) { return Master().Item().GetOrDefault(id); }},
        .OnTapItemThumb = {this, [this](const std::string& id) { OnTapItemThumb(id); }},
        .onOpenFontSizeChangeLayer = {this,
                                      [this](Callback<void(int)> apply) { OpenFontSizeChangeLayer(std::move(apply)); }},
        .onSaveFontSize = {this, [this](int size) { SaveFontSize(size); }},
        .fontSize = GetFontSize(),
        .disableEmoji = LocalData().GetValue<bool>(LocalSaveKey::DisableEmoji, false),
    };
}

int BbsHandler::GetFontSize()
{
    // 0 means that no size has been stored, so the first call saves the default and returns it,
    // and later calls find it stored. A stored 20 comes back as 20.
    const int stored = LocalData().GetValue<int>(LocalSaveKey::BbsFontSize, 0);
    if (stored != 0)
        return stored;
    LocalData().SetInt(LocalSaveKey::BbsFontSize, Define::DEFAULT_BBS_FONT_SIZE);
    return Define::DEFAULT_BBS_FONT_SIZE;
}

void BbsHandler::SaveFontSize(int size)
{
    // A size of 0 must not be passed, because GetFontSize would read it as unset and put the
    // default back.
    LocalData().SetInt(LocalSaveKey::BbsFontSize, size);
    LayerHandler().AddToast(ToastType::None,
                            Localize("投稿文の文字サイズを変更しました\n掲示板を開き直すことで適用されます"));
}

void BbsHandler::OpenFontSizeChangeLayer(Callback<void(int)> applyFontSize)
{
    OpenFontSizeChangeLayerFlow(std::move(applyFontSize)).Forget();
}

Task<> BbsHandler::OpenFontSizeChangeLayerFlow(Callback<void(int)> applyFontSize)
{
    const Ref<BbsFontSizeChangeLayer> screen = co_await LayerHandler().AddLayerAsync<BbsFontSizeChangeLayer>(
        LayerType::Middle, SubLayerType::BbsFontSizeChangeLayer);
    screen->Setup(GetFontSize(), std::move(applyFontSize));
}

// What other parts of the board open

void BbsHandler::OpenCategoryList()
{
    OpenCategoryListFlow().Forget();
}

Task<> BbsHandler::OpenCategoryListFlow()
{
    const Ref<const ::bbs::CategoryListReply> categories = co_await RequestBbsCategory();
    // Every opening refreshes what the information threads are looked up in, also with nothing.
    Shared().categoryListCache = categories ? Share(::bbs::CategoryListReply(*categories)) : nullptr;
    if (!categories)
        co_return;
    const Ref<BbsCategoryLayer> list =
        co_await LayerHandler().AddLayerAsync<BbsCategoryLayer>(LayerType::Middle, SubLayerType::BbsCategoryLayer);
    bbsCategoryLayer = list;
    // A chosen thread opens through OnSelectThread with no owner and not as the player's own
    // board.
    list->Setup(*categories, {this, [this](const std::string& threadId) { OnSelectThread(threadId); }},
                {this, [this] {
                     bbsCategoryLayer = nullptr;
                     OnClose();
                 }});
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    // Shown with the Common layer type, where ShowTelopBar uses BbsPage, so that method cannot
    // stand in here.
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
}

} // namespace Verant::Pomlet
