/*
 * Opens, closes and unloads the wish list, decides which marks a cell shows, and reads lists and
 * profiles from the server. OpenWishlist removes a list still open, starts a new opening with
 * empty caches and fresh filters, and then adds the layer and connects its callbacks. The number
 * in opening goes up at both opening and closing, which is how FetchOtherList and
 * OnRequestWishList notice that their answer is out of date. Failed reads come back as null.
 */
#include "app/wishlist/WishlistHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/wishlist/WishlistEntries.h"
#include "common/common.pb.h"
#include "profile/profile.client.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {

namespace {

// A scoped enum has no | of its own, so the bits are joined as ints.
WishlistShowFlag Flags(WishlistShowFlag a, WishlistShowFlag b)
{
    return static_cast<WishlistShowFlag>(static_cast<int>(a) | static_cast<int>(b));
}

// Turns a failed call into null, so callers have a single test to make; the error itself goes no
// further.
template<typename Reply>
Ref<const Reply> ReplyOrNothing(const NetworkTaskResult<Reply>& result)
{
    return result.Error ? nullptr : Ref<const Reply>(result.Result);
}

} // namespace

WishlistHandler::WishlistHandler(IAppHandlers& handlers, Opener present, Opener trade)
    : ItemListHandlerBase(handlers), onOpenPresent(std::move(present)), onOpenTrade(std::move(trade))
{}

WishlistHandler::~WishlistHandler() = default;

// The flags do more than choose icons: WishlistEntries::Shown tests WishButton and DoubleIcon when
// it brings entries to the front, so removing one here also switches off that ordering.
WishlistShowFlag WishlistHandler::GetShowFlag(MainTab tab, bool own)
{
    using enum WishlistShowFlag;
    switch (tab) {
    case MainTab::Wearing:
        return own ? None : Flags(WishButton, HavingIcon);
    case MainTab::Wish:
        // DoubleIcon is given on another player's wishes alone, so the givable items can come
        // first there but not on the player's own wishes.
        return own ? Flags(WishButton, HavingIcon) : Flags(WishButton, DoubleIcon);
    case MainTab::Double:
        return own ? Flags(PrivateButton, HavingCount) : Flags(WishButton, HavingIcon);
    }
    return None;
}

std::string WishlistHandler::GetCellLabel(int used, int stock, bool isPomletFashion)
{
    return WishlistEntries::CellLabel(used, stock, isPomletFashion);
}

::wishlist::WishItemCategory WishlistHandler::GetCategory(SubCategory subTab)
{
    switch (subTab) {
    case SubCategory::FASHION_ALL:
        return ::wishlist::FASHION;
    case SubCategory::FACE_ALL:
        return ::wishlist::MAKEUP;
    case SubCategory::POT_ALL:
        return ::wishlist::ISLAND;
    case SubCategory::POMLET_ALL:
        return ::wishlist::POMLET_FASHION;
    default:
        // Any sub tab without a category of its own stands for all kinds, which gives the bulk
        // calls their widest reach.
        return ::wishlist::ALL;
    }
}

// Opening and closing

Task<> WishlistHandler::OpenMyWishlist()
{
    const Ref<const ::profile::ProfileInfo> info = co_await LoadProfileInfo(UserModel().Account().Mycode());
    // If the profile can't be read, no list opens.
    if (!info)
        co_return;
    co_await OpenWishlist(Make<ProfileData>(*info, Master()), MainTab::Wish);
}

Task<> WishlistHandler::OpenWishlist(Ref<ProfileData> data, MainTab defaultTab)
{
    // A list still on screen is removed, and the removal awaited, before any state is reset, so
    // two of these layers don't stand at once.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::WishlistLayer) && wishlistLayer.Lock()) {
        co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::WishlistLayer});
        filters.Clear();
        wishlistLayer = nullptr;
    }
    // Raised before the caches are emptied, so a reply still on its way for the former list fails
    // its comparison and can't fill them.
    ++opening;
    BeginOpening(std::move(data));
    bundleListCache.clear();
    // No value means not read yet, which differs from an empty list: the first leads to a server
    // read, the second is shown as it is.
    itemListCache = {{MainTab::Wearing, std::nullopt}, {MainTab::Double, std::nullopt}, {MainTab::Wish, std::nullopt}};
    filters.Reset(LayerHandler(), Master().Item(), isMyList, {MainTab::Wearing, MainTab::Wish, MainTab::Double},
                  defaultTab);

    const Ref<WishlistLayer> screen =
        co_await LayerHandler().AddLayerAsync<WishlistLayer>(LayerType::Middle, SubLayerType::WishlistLayer);
    // Until this is set, refreshes and ShowFilterState find no screen and do nothing.
    wishlistLayer = screen;
    // The callbacks return at once; the coroutines they start run on by themselves.
    WishlistSetup setup = OpeningSetup(
        defaultTab, CellActions({this, [this](const WishlistItemData& item) { OnSelectItem(item).Forget(); }},
                                {this, [this](const std::string& id, bool on) { OnCheckWish(id, on).Forget(); }}));
    setup.onChangeTab = {this, [this](MainTab tab, SubCategory subTab) { OnChangeTab(tab, subTab); }};
    setup.onTapFilterButton = {this, [this] { OnTapFilterButton(); }};
    setup.onTapClose = {this, [this] { Close(); }};
    setup.onPublicAll = {this, [this] { OnBulkPrivate(false).Forget(); }};
    setup.onPrivateAll = {this, [this] { OnBulkPrivate(true).Forget(); }};
    setup.onChangePriority = {this, [this](bool enable) { OnChangePriority(enable); }};
    screen->Setup(std::move(setup));
    // Comes after Setup, since it writes the filter state and the sort name onto the layer.
    ShowFilterState();
    co_await ShowTicker();
}

Task<> WishlistHandler::OpenWishlist(Ref<ProfileData> data, WishListTab tab)
{
    // Every value other than Wearing opens the wishes.
    return OpenWishlist(std::move(data), tab == WishListTab::Wearing ? MainTab::Wearing : MainTab::Wish);
}

// Drops the handler's hold on the list but does not remove the layer; Unload does that.
void WishlistHandler::Close()
{
    filters.Clear();
    wishlistLayer = nullptr;
    ++opening; // Reads still under way belong to a list that is gone.
    CloseTicker();
}

Task<> WishlistHandler::Unload()
{
    // The filter's own unloading is awaited before the wish list layer is taken away.
    if (const Ref<Filter::ItemFilterHandler> filter = filters.Handler())
        co_await filter->Unload(LayerType::Middle);
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::WishlistLayer});
}

void WishlistHandler::UpdateWishlist()
{
    // Starts from the top of the list, while UpdateWishListElement below keeps the scroll
    // position, as after the item detail. On another player's list both show cached entries if the
    // tab was already read.
    OnRequestWishList(false).Forget();
}

void WishlistHandler::UpdateWishListElement()
{
    OnRequestWishList(true).Forget();
}

// Server reads

Task<Ref<const ::wishlist::WishListReply>> WishlistHandler::RequestWishList(std::string mycode)
{
    ::wishlist::ItemListRequest request;
    request.set_mycode(mycode);
    // The request is captured by value, so the call does not depend on this function's local
    // variable. The reads below follow the same pattern.
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).List(request); }));
}

Task<Ref<const ::wishlist::ItemListReply>> WishlistHandler::RequestDoubleList(std::string mycode)
{
    ::wishlist::ItemListRequest request;
    request.set_mycode(mycode);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::DoubleListClient(invoker).List(request); }));
}

// The reply holds three lists, for the avatar, the island and the creatures, which FetchOtherList
// joins into one.
Task<Ref<const ::wishlist::EquippedItemListReply>> WishlistHandler::RequestWearingList(std::string mycode)
{
    ::wishlist::ItemListRequest request;
    request.set_mycode(mycode);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::EquipListClient(invoker).List(request); }));
}

Task<Ref<const ::profile::ProfileInfo>> WishlistHandler::LoadProfileInfo(std::string mycode)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    co_return ReplyOrNothing(co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetInfo(request); }));
}

} // namespace Verant::Pomlet
