/*
 * Opens and closes the friend screens and wires their taps to the two objects that do the list
 * work and the requests. Each public Open method starts a coroutine that resets the shared state,
 * shows the ticker, adds the list and its header, hands them callbacks and, on most paths, asks
 * for the first load. Screens are held weakly, so state that must survive them lives in the
 * handler. The ticker has to be shown before the list's padding is worked out, since its height is
 * part of the sum. Close starts the removal and returns, while Unload waits for it.
 */
#include "app/friend/FriendHandler.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/FriendLists.h"
#include "app/friend/FriendSortLayer.h"
#include "app/friend/VisitableListHeader.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/Shared.h"

#include "enum/friend_enum.pb.h"
#include "friend/tag.pb.h"
#include "present/coin_present.pb.h"

namespace Verant::Pomlet {

namespace {

/// The screens that `Close` starts closing, in order.
const std::vector<SubLayerType> ClosedScreens{
    SubLayerType::FriendListHeader,    SubLayerType::FriendListLayer,     SubLayerType::FriendSortLayer,
    SubLayerType::UserSearchLayer,     SubLayerType::FriendReceiveLayer,  SubLayerType::FriendReceiveHeader,
    SubLayerType::VisitableListHeader, SubLayerType::FriendCountLayer,    SubLayerType::FriendListFooter,
    SubLayerType::FriendReceiveFooter, SubLayerType::FriendFavoriteLayer, SubLayerType::FriendFavoriteCategoryLayer,
    SubLayerType::AutoBlockPopupLayer,
};

/// The screens that `Unload` closes by force, in order. The return list's header and footer go here and not in
/// `Close`, which leaves them to the present flow; the hub clears the canvas after both.
const std::vector<SubLayerType> UnloadedScreens{
    SubLayerType::FriendListHeader,    SubLayerType::FriendListLayer,
    SubLayerType::FriendSortLayer,     SubLayerType::UserSearchLayer,
    SubLayerType::FriendReceiveLayer,  SubLayerType::FriendReceiveHeader,
    SubLayerType::VisitableListHeader, SubLayerType::FriendCountLayer,
    SubLayerType::FriendFavoriteLayer, SubLayerType::FriendFavoriteCategoryLayer,
    SubLayerType::AutoBlockPopupLayer, SubLayerType::FriendReturnFooter,
    SubLayerType::FriendReturnHeader,
};

} // namespace

// The two concerns are declared first in the class, so they are made before the shared state and
// destroyed after it. Their constructors may keep the reference to the handler but must not read
// that state yet. The two sort settings start alike but are separate objects, so changing one
// leaves the other as it was. The default tag names count from one while the tag ids count from
// zero: TAGID_0 is the tag named １.
FriendHandler::FriendHandler(IAppHandlers& handlers, Weak<VisitHandler> visits, ISoundHandler& sounds)
    : AbstractHandler(handlers),
      lists(Make<FriendLists>(*this)),
      actions(Make<FriendActions>(*this)),
      visitHandler(std::move(visits)),
      soundHandler(sounds),
      setting(Make<FriendSortSetting>(::friend_enum::FRIEND_DESC, std::nullopt)),
      favoriteSetting(Make<FriendSortSetting>(::friend_enum::FRIEND_DESC, std::nullopt)),
      receiveCoinPresentList(MakeShared<::present::ReceiveCoinPresentList>()),
      searchTextList{{::friend_enum::NICKNAME, "名前"}, {::friend_enum::MYCODE, "ID"}},
      favoriteTagDefaultNameDic{{::friend_enum::TAGID_0, "お気に入り１"},
                                {::friend_enum::TAGID_1, "お気に入り２"},
                                {::friend_enum::TAGID_2, "お気に入り３"},
                                {::friend_enum::TAGID_3, "お気に入り４"},
                                {::friend_enum::TAGID_4, "お気に入り５"}}
{
    friendSearchType = ::friend_enum::NONE;
    friendSearchTypeOverall = ::friend_enum::NONE;
}

// Leaves visitHandler empty, so whoever locks it must expect null.
FriendHandler::FriendHandler(IAppHandlers& handlers, ISoundHandler& sounds) : FriendHandler(handlers, nullptr, sounds)
{}

// Defaulted here, where FriendLists and FriendActions are complete types; the header only declares
// them.
FriendHandler::~FriendHandler() = default;

Task<> FriendHandler::Unload()
{
    // The subscriptions end before the wait below, so none of them can fire while the screens are
    // being taken away.
    disposable.Clear();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, UnloadedScreens);
}

void FriendHandler::Close()
{
    // Takes out the friend entries that ShowTicker put in under the same layer type. A count of 1
    // or more afterwards means that other entries are still stacked, so the bar stays; at 0 it is
    // closed.
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock()) {
        ticker->RemoveSameLayerTelop(GlobalTelopBar::LayerType::Friend);
        if (ticker->GetStackCount() < 1)
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    // Not awaited: the screens may still be there when this returns.
    LayerHandler().RemoveLayerAsync(LayerType::Middle, ClosedScreens).Forget();
}

void FriendHandler::OnClose()
{
    // The global header is not among ClosedScreens, so it is removed here, and only if this
    // handler refers to one.
    if (header)
        LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::GlobalHeader}).Forget();
    Close();
}

// Opening the lists

Task<> FriendHandler::ShowTicker(int showType, bool withNotices)
{
    const auto ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    // The notices are passed as a pointer, null when the list is to show none. The Friend layer
    // type marks the entry so that Close can find it again.
    ticker->ShowTelopBar(static_cast<GlobalTelopBar::ShowType>(showType), withNotices ? &UserModel().Notice() : nullptr,
                         GlobalTelopBar::LayerType::Friend);
}

void FriendHandler::BringTickerToFront()
{
    // Asking for the bar again is what brings it forward. The result is dropped because telopBar
    // already refers to it, and with no ticker there is nothing to raise.
    if (telopBar)
        LayerHandler().GetContentsTelopBarAsync().Forget();
}

void FriendHandler::OpenFriendList(OnProfile profile, FriendCategory category, bool fromAllowedBadge,
                                   Callback<> openFinishAction)
{
    // Starts the flow and returns without waiting, as the other Open methods do. The flows take
    // their parameters by value because the coroutine goes on after this call has returned; a
    // reference could then dangle.
    OpenFriendListFlow(std::move(profile), category, fromAllowedBadge, std::move(openFinishAction)).Forget();
}

Task<> FriendHandler::OpenFriendListFlow(OnProfile profile, FriendCategory category, bool fromAllowedBadge,
                                         Callback<> openFinishAction)
{
    // OpenHelp opens whatever page stands here, so each list with a help button sets it before its
    // header is set up.
    helpPage = ExternalUrlPage::HelpFriend;
    openSelectType = FriendDefine::OpenSelectType::None;
    onFriendListOpenFinish = std::move(openFinishAction);
    // The text outlives the screens in the handler, so a search from an earlier opening has to be
    // wiped here.
    searchText.clear();
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Default), true);
    lists->SetSortOption(fromAllowedBadge);
    treeIdListForSave = StoredFriendTreeIds();
    onProfile = std::move(profile);
    // Stored before the header is set up, so that the tab callback finds the list in place when it
    // runs.
    friendListLayer =
        co_await LayerHandler().AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer);
    const auto head =
        co_await LayerHandler().AddLayerAsync<FriendListHeader>(LayerType::Middle, SubLayerType::FriendListHeader);
    friendListHeader = head;
    // The search types are those of the first list too.
    friendSearchType = ::friend_enum::NICKNAME;
    friendSearchTypeOverall = ::friend_enum::NICKNAME;
    // Raised before Setup hands over the tab callback, so that even the first tab change already
    // sees it.
    lists->openingTab = true;
    head->Setup({this, [this] { OnClose(); }}, {this, [this](FriendCategory chosen) { lists->OnChangeList(chosen); }},
                category, {this, [this] { OpenHelp(); }});
    head->SetTitleText(Localize("フレンドリスト"), false);
    // Opening on the friend tab counts as having seen these notices; any other tab leaves them
    // standing. The ticker is raised only after this wait.
    if (category == FriendCategory::Friend)
        co_await UserModel().Operator().RemoveNoticeKeys({NoticeType::FriendAllowed, NoticeType::DuroYellSend,
                                                          NoticeType::DuroYellRecieve, NoticeType::CoinPresentSend});
    BringTickerToFront();
}

void FriendHandler::OpenVisitorList(OnProfile profile)
{
    OpenVisitorListFlow(std::move(profile)).Forget();
}

Task<> FriendHandler::OpenVisitorListFlow(OnProfile profile)
{
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Friend), false);
    helpPage = ExternalUrlPage::HelpFootprint;
    openSelectType = FriendDefine::OpenSelectType::None;
    // Drops a callback left over from an earlier friend list, which would otherwise run once this
    // list is shown.
    onFriendListOpenFinish = {};
    onProfile = std::move(profile);
    const auto list = co_await OpenListWithHeader();
    // Without a list there is nothing to pad or load, so the flow ends here.
    if (!list)
        co_return;
    // OpenListWithHeader returns the list alone; the header is picked up from the weak member it
    // filled.
    const auto head = friendListHeader.Lock();
    head->Setup({this, [this] { OnClose(); }}, {this, [this] { OpenHelp(); }});
    head->SetTitleText(Localize("足あとリスト"), false);
    // The heights are added first and cut to a whole number after: a ticker of 60.5 and a title of
    // 90.5 give 151, where cutting each one would give 150.
    list->SetPaddingTop(Inset(TickerHeight() + head->TitleHeight()));
    list->SetPaddingBottom(0);
    // Awaited before the load, so that the time that decides which visits are marked new is
    // settled when the rows are made.
    co_await lists->UpdateOpenVisitTime();
    lists->LoadVisitorList();
    BringTickerToFront();
}

void FriendHandler::OpenOfficialList(OnProfile profile)
{
    OpenOfficialListFlow(std::move(profile)).Forget();
}

Task<> FriendHandler::OpenOfficialListFlow(OnProfile profile)
{
    helpPage = ExternalUrlPage::HelpOfficial;
    openSelectType = FriendDefine::OpenSelectType::None;
    onFriendListOpenFinish = {};
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Friend), false);
    onProfile = std::move(profile);
    const auto list = co_await OpenListWithHeader();
    if (!list)
        co_return;
    const auto head = friendListHeader.Lock();
    // The callbacks name the handler as their owner. They read helpPage and the layers when
    // tapped, not now.
    head->Setup({this, [this] { OnClose(); }}, {this, [this] { OpenHelp(); }});
    list->SetPaddingTop(Inset(TickerHeight() + head->TitleHeight()));
    list->SetPaddingBottom(0);
    head->SetTitleText(Localize("研究所"), true);
    lists->LoadOfficialList();
    BringTickerToFront();
}

void FriendHandler::OpenSelectFriendList(FriendDefine::OpenSelectType selectType, OnProfile profile,
                                         Callback<void(FriendDetailInfo)> onSelect)
{
    OpenSelectFriendListFlow(selectType, std::move(profile), std::move(onSelect)).Forget();
}

Task<> FriendHandler::OpenSelectFriendListFlow(FriendDefine::OpenSelectType selectType, OnProfile profile,
                                               Callback<void(FriendDetailInfo)> onSelect)
{
    helpPage = ExternalUrlPage::HelpFriend;
    // Kept in the handler because the concerns reach shared state only through it; the other lists
    // set it to None so that a pick mode does not carry over.
    openSelectType = selectType;
    onFriendListOpenFinish = {};
    searchText.clear();
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Friend), false);
    lists->SetSortOption(false);
    treeIdListForSave = StoredFriendTreeIds();
    // The favourites' filter starts out as a copy of the friend list's, and whatever was stored
    // under its key before is overwritten.
    LocalData().SetValue(LocalSaveKey::FriendFavoriteFilterTreeIds, treeIdListForSave);
    onProfile = std::move(profile);
    // Set before the list is added, so that a pick finds its receiver.
    onSelectFriend = std::move(onSelect);
    const auto list = co_await OpenListWithHeader();
    if (!list)
        co_return;
    const auto sort =
        co_await LayerHandler().AddLayerAsync<FriendSortLayer>(LayerType::Middle, SubLayerType::FriendSortLayer);
    // Stored before ShowSortLabel below, so that the label's bar can be reached through the
    // handler.
    friendSortLayer = sort;
    const auto head = friendListHeader.Lock();
    head->Setup({this, [this] { OnClose(); }}, {this, [this] { OpenHelp(); }});
    head->SetTitleText(Localize("フレンド選択"), false);
    sort->Setup({this, [this](const std::string& text) { lists->OnMyFriendSelectSearch(text); }},
                {this, [this] { actions->OnTapSortTypeInSelectMode(); }}, false);
    // The favourite tags are offered only when no special pick mode is on; otherwise the bar is
    // given no callback for them.
    if (openSelectType == FriendDefine::OpenSelectType::None)
        sort->SetOpenFriendFavorite({this, [this] { actions->OnOpenFriendFavorite(); }});
    lists->ShowSortLabel();
    // The ticker, title and sort bar are stacked from the top. With heights of 60, 90 and 80,
    // above is 150, the bar goes to -150 and the list's content starts at 230.
    const float above = TickerHeight() + head->TitleHeight();
    sort->SetPositionY(-above);
    list->SetPaddingTop(Inset(above + sort->ContentHeight()));
    list->SetPaddingBottom(0);
    friendSearchType = ::friend_enum::NICKNAME;
    friendSearchTypeOverall = ::friend_enum::NICKNAME;
    lists->LoadFriendList(ListType::FriendSelect);
    // A null reply leaves the tags fetched earlier in place. The list load has already been
    // started, so the rows do not wait for this request.
    if (const auto tags = co_await actions->GetTagStateListRequest())
        tagStateListReply = tags;
    BringTickerToFront();
}

void FriendHandler::OpenVisitableList(OnProfile profile)
{
    OpenVisitableListFlow(std::move(profile)).Forget();
}

Task<> FriendHandler::OpenVisitableListFlow(OnProfile profile)
{
    helpPage = ExternalUrlPage::HelpPhotoVisitableList;
    openSelectType = FriendDefine::OpenSelectType::None;
    onFriendListOpenFinish = {};
    lists->SetSortOption(false);
    searchText.clear();
    // This list has a header of its own, so a friend list's header must go first, along with any
    // left from an earlier opening. The removals are awaited one by one and finish before the new
    // layers are added.
    for (const SubLayerType type :
         {SubLayerType::FriendListHeader, SubLayerType::FriendReceiveLayer, SubLayerType::VisitableListHeader})
        co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {type});
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Default), true);
    onProfile = std::move(profile);
    friendListLayer =
        co_await LayerHandler().AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer);
    const auto head = co_await LayerHandler().AddLayerAsync<VisitableListHeader>(LayerType::Middle,
                                                                                 SubLayerType::VisitableListHeader);
    visitableListHeader = head;
    treeIdListForSave = StoredFriendTreeIds();
    // Set before Setup for the same reason as in the friend list: the callback given there may
    // switch the list.
    lists->openingTab = true;
    head->Setup({this, [this] { OnClose(); }},
                {this,
                 [this](VisitableListHeader::VisitableCategory chosen) {
                     // Passed on as a plain number, so the enum's values must stay in step with
                     // what OnChangeVisitableList expects.
                     lists->OnChangeVisitableList(static_cast<int>(chosen));
                 }},
                {this, [this] { OpenHelp(); }});
    head->SetTitleText(Localize("行き先リスト"));
    friendSearchType = ::friend_enum::NICKNAME;
    friendSearchTypeOverall = ::friend_enum::NICKNAME;
    BringTickerToFront();
}

void FriendHandler::OpenMyShopList(OnProfile profile, Callback<> onClose)
{
    OpenMyShopListFlow(std::move(profile), std::move(onClose)).Forget();
}

Task<> FriendHandler::OpenMyShopListFlow(OnProfile profile, Callback<> onShopClose)
{
    onProfile = std::move(profile);
    openSelectType = FriendDefine::OpenSelectType::None;
    onFriendListOpenFinish = {};
    searchText.clear();
    // Fetched before any screen is added, so the tags are at hand when the list appears; a null
    // reply keeps the earlier ones.
    if (const auto tags = co_await actions->GetTagStateListRequest())
        tagStateListReply = tags;
    co_await ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Default), true);
    lists->SetSortOption(false);
    treeIdListForSave = StoredFriendTreeIds();
    const auto list = co_await OpenListWithHeader();
    if (!list)
        co_return;
    const auto head = friendListHeader.Lock();
    // This header gets a close callback and no help, which is why the flow sets no helpPage. The
    // caller's callback is captured by copy, as the button may be tapped long after the flow has
    // ended, and it runs before the screens start closing.
    head->Setup({this, [this, onShopClose] {
                     if (onShopClose)
                         onShopClose();
                     OnClose();
                 }});
    head->SetTitleText(Localize("開店中のフレンドリスト"), false);
    BringTickerToFront();
    const auto sort =
        co_await LayerHandler().AddLayerAsync<FriendSortLayer>(LayerType::Middle, SubLayerType::FriendSortLayer);
    friendSortLayer = sort;
    // Only sorting is handed over here, with no search callback as in the pick-a-friend list.
    sort->Setup({this, [this] { actions->OnTapSortType(ListType::MyShopSort); }});
    sort->SetOpenFriendFavorite({});
    lists->ShowSortLabel();
    // All three heights are needed, so this waits until the sort bar exists; the load comes last,
    // when the space above the rows is settled.
    list->SetPaddingTop(Inset(TickerHeight() + head->TitleHeight() + sort->ContentHeight()));
    list->SetPaddingBottom(0);
    lists->LoadFriendList(ListType::MyShopOpenFriend);
}

Task<Ref<FriendListLayer>> FriendHandler::OpenListWithHeader()
{
    const auto list =
        co_await LayerHandler().AddLayerAsync<FriendListLayer>(LayerType::Middle, SubLayerType::FriendListLayer);
    // Both screens are kept weakly: once one has been destroyed, locking its member gives null
    // instead of a dangling pointer. The list is returned as a strong reference, so the calling
    // flow can go on using it.
    friendListLayer = list;
    friendListHeader =
        co_await LayerHandler().AddLayerAsync<FriendListHeader>(LayerType::Middle, SubLayerType::FriendListHeader);
    co_return list;
}

float FriendHandler::TickerHeight() const
{
    const auto ticker = telopBar.Lock();
    // With no ticker alive the height counts as 0, and the layout closes up under the title.
    return ticker ? ticker->ContentHeight() : 0.f;
}

void FriendHandler::OpenHelp()
{
    OpenHelpFlow().Forget();
}

Task<> FriendHandler::OpenHelpFlow()
{
    const auto web = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    // Read after the popup has been added, so the page in force at that moment is the one shown.
    co_await web->Setup(helpPage, true, {}, {});
}

std::vector<std::string> FriendHandler::StoredFriendTreeIds() const
{
    // Reads the store anew on each call; the flows keep the result in treeIdListForSave as their
    // working copy.
    return LocalData().GetValue<std::vector<std::string>>(LocalSaveKey::FriendFilterTreeIds);
}

} // namespace Verant::Pomlet
