#include "app/friend/FriendHandler.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendLists.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visit/VisitHandler.h"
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

FriendHandler::FriendHandler(IAppHandlers& handlers, ISoundHandler& sounds) : FriendHandler(handlers, nullptr, sounds)
{}

FriendHandler::~FriendHandler() = default;

Task<> FriendHandler::Unload()
{
    disposable.Clear();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, UnloadedScreens);
}

void FriendHandler::Close()
{
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock()) {
        ticker->RemoveSameLayerTelop(GlobalTelopBar::LayerType::Friend);
        if (ticker->GetStackCount() < 1)
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    LayerHandler().RemoveLayerAsync(LayerType::Middle, ClosedScreens).Forget();
}

void FriendHandler::OnClose()
{
    if (header)
        LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Middle, {SubLayerType::GlobalHeader}).Forget();
    Close();
}

void FriendHandler::OpenHelp()
{
    OpenHelpFlow().Forget();
}

Task<> FriendHandler::OpenHelpFlow()
{
    const auto web = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await web->Setup(helpPage, true, {}, {});
}

std::vector<std::string> FriendHandler::StoredFriendTreeIds() const
{
    return LocalData().GetValue<std::vector<std::string>>(LocalSaveKey::FriendFilterTreeIds);
}

} // namespace Verant::Pomlet
