// The shop handler's core: building it, the checks before a shop opens, opening and closing its screen with the camera
// and the headers, and the figures that the screens ask for.

#include "app/myshop/MyShopHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotCameraHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/myshop/history/MyShopHistoryHandler.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/network/CallRefusal.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visitor/VisitHandler.h"
#include "bbs/bbs.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "master/item_master.pb.h"
#include "myshop/myshop.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

/// How long the camera takes to come to the shop, and to go back.
constexpr float CameraInSeconds = 0.6f;
constexpr float CameraOutSeconds = 0.4f;
/// How far the content header slides down as it comes, and how long it takes.
constexpr float HeaderSlide = -60.0f;
constexpr float HeaderSlideSeconds = 0.4f;
/// The wait before the sales since the last look are shown, so that the screen has settled.
constexpr int SoldCheckDelayMilliseconds = 500;

} // namespace

// Builds the handler for the player's own shop. Only this constructor takes the inventory and the
// board action and creates the history handler, so code shared with a visited shop has to test for
// them.
MyShopHandler::MyShopHandler(IAppHandlers& handlers, OwnShop own)
    : AbstractHandler(handlers),
      cameraHandler(std::move(own.camera)),
      visitHandler(std::move(own.visit)),
      inventoryHandler(std::move(own.inventory)),
      soundHandler(own.sound),
      friendHandler(std::move(own.friends)),
      profileHandler(std::move(own.profiles)),
      hideUi(std::move(own.hideUi)),
      openBbs(std::move(own.openBbs)),
      openGpShop(std::move(own.openGpShop))
{
    // The history handler does not know this class. It reaches profiles, visits, item details, the
    // header and the shop's state through these actions, which come back into this handler.
    myShopHistoryHandler = Make<MyShopHistoryHandler>(
        handlers, MyShopHistoryHandler::Actions{
                      .onProfile = {this,
                                    [this](const std::string& mycode) {
                                        if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
                                            profiles->OpenProfile(mycode);
                                    }},
                      .onVisit = {this, [this](const std::string& mycode) { ShopVisitViaHistory(mycode).Forget(); }},
                      .onItemThumb = {this,
                                      [this](const std::string& itemId) {
                                          Service().ItemDetail().Open(itemId, false, ItemLockStatus::Show);
                                      }},
                      .resetHeader = {this, [this] { ShowContentHeader(true).Forget(); }},
                      .checkEventPeriod = {this, [this] { return CheckEventPeriod(true); }},
                      .getShopState = {this, [this] { return GetShopState(); }},
                      .getSavedOrder = {this,
                                        [this] {
                                            // The order comes from the visit handler, and if that
                                            // is gone the list falls back to ADD_TIME_DESC.
                                            const Ref<VisitHandler> visits = visitHandler.Lock();
                                            return visits ? visits->GetFavoriteShopOrderType()
                                                          : static_cast<int>(::myshop_enum::ADD_TIME_DESC);
                                        }},
                  });
}

// Builds the handler for another player's shop. Setting other makes the item detail use the
// owner's code instead of the player's, and lets a refused favourite end the visit.
MyShopHandler::MyShopHandler(IAppHandlers& handlers, VisitedShop visited)
    : AbstractHandler(handlers),
      other(true),
      otherMyCode(std::move(visited.ownerMycode)),
      cameraHandler(std::move(visited.camera)),
      visitHandler(std::move(visited.visit)),
      soundHandler(visited.sound),
      friendHandler(std::move(visited.friends)),
      profileHandler(std::move(visited.profiles)),
      hideUi(std::move(visited.hideUi)),
      openGpShop(std::move(visited.openGpShop))
{}

MyShopHandler::~MyShopHandler() = default;

// Has to run before the shop opens: ZoomIn aims at the position stored here, and CloseMyShopLayer
// brings the camera back to the place and size it had at this call.
void MyShopHandler::SetDefaultValuesForZoom(Vec3 homPos)
{
    if (const Ref<PotCameraHandler> camera = cameraHandler.Lock()) {
        // In the island's frame, where the camera handler moves it, not the world's.
        cameraDefaultPos = camera->TargetCamera()->GetNode().LocalPosition();
        cameraDefaultOrthSize = camera->CurrentOrthographicSize();
    }
    initialHomPos = homPos;
}

Task<> MyShopHandler::TryOpenMyShopLayer(bool animation)
{
    // Fills myShopInfo, on which both CheckHomLevel and GetShopState below depend.
    const auto shop = co_await LoadMyShopInfoAsync(UserModel().Account().Mycode());
    if (!shop || !CheckHomLevel())
        co_return;
    // Once the closing period is over the shop simply does not open.
    const ShopState state = GetShopState();
    // The shop also opens in the item return period, when the event itself is over but its owner
    // can still fetch the items.
    if (state == ShopState::Open || state == ShopState::ItemReturn)
        co_await OpenMyShopLayer(animation);
}

// Needs myShopInfo to be loaded. With an unlock level of 10, a player at level 10 passes, while
// one at level 9 gets the popup and false.
bool MyShopHandler::CheckHomLevel()
{
    if (UserModel().Account().Level() >= myShopInfo->unlock_level())
        return true;
    // Not awaited, so the caller gets its answer at once and does not wait for the popup.
    HomLevelNotEnoughPopup(myShopInfo->unlock_level()).Forget();
    return false;
}

Task<> MyShopHandler::HomLevelNotEnoughPopup(int unlockLevel)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The unlock level takes the place of {0} in the text. The button's label is given here, and
    // the callback's flag tells whether the player chose to go visiting.
    popup->SetupNotify({},
                       Localize("マイショップはホムLv{0}から\nご利用いただけます\nアイランドで水やりをしたり\n"
                                "他の飼い主様の水やりを手伝ったりすると\nホムLvを上げられます",
                                unlockLevel),
                       Localize("きままに"), {this, [this](bool visit) {
                                                  if (!visit)
                                                      return;
                                                  // Leads straight to a random visit, with an empty
                                                  // callback for a search that finds nothing, as there
                                                  // is no blocked shop screen to release.
                                                  if (const Ref<VisitHandler> visits = visitHandler.Lock())
                                                      visits->NextVisit(Pot::VisitType::Random, true, {}).Forget();
                                              }});
}

// Asks the server why the shop is closed to this player. Maintenance gets its own notice, and any
// other reason is explained with the level popup.
Task<> MyShopHandler::MyShopDisableMessagePopupLayer(int unlockLevel)
{
    ::myshop::GetDisableReasonParam request;
    request.set_mycode(UserModel().Account().Mycode());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).GetDisableReason(request); });
    // If the reason cannot be had, no popup is shown, since a guessed one could mislead the
    // player.
    if (result.Error || !result.Result)
        co_return;
    if (result.Result->disable_reason() != ::myshop_enum::DT_IN_MAINTENANCE) {
        co_await HomLevelNotEnoughPopup(unlockLevel);
        co_return;
    }
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(
        {}, Localize("緊急メンテナンス中のため\nマイショップイベントのご利用を\n停止させていただいております"),
        Localize("OK"), {}, false);
}

// Asks for the shop of any player and keeps the reply in myShopInfo, which the checks and figures
// of this class read. On failure it returns null and leaves the former myShopInfo in place.
Task<Ref<const ::myshop::MyShopInfoReply>> MyShopHandler::LoadMyShopInfoAsync(std::string mycode)
{
    ::myshop::MyShopInfoParam request;
    request.set_mycode(std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).MyShopInfo(request); });
    // Null alone does not say why the load failed, so this flag keeps a refusal by the server
    // apart from other errors. It is set anew at each load, so a later success clears it.
    shopInfoRefused = result.Error && IsRefusal(*result.Error);
    if (result.Error || !result.Result)
        co_return nullptr;
    myShopInfo = result.Result;
    co_return myShopInfo;
}

Task<> MyShopHandler::OpenMyShopLayer(bool isAnimation)
{
    // The mode is a member and outlives the screen, so it is set back here. Otherwise a shop left
    // in remove mode would open in it again.
    shopMode = ShopMode::Home;
    // Opening the shop counts as having seen the sales, so the sold notice is taken away first.
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::MyShopSold);
    // TryOpenMyShopLayer has already loaded the data, so the request is sent only for a caller
    // that comes without it.
    if (!myShopInfo && !co_await LoadMyShopInfoAsync(UserModel().Account().Mycode()))
        co_return;
    const Ref<MyShopLayer> layer = co_await OpenShopScreen();
    if (!layer)
        co_return;
    layer->Setup(SetupMyShopParameter());
    PlayOpenAnimation(isAnimation);
    // The shop's state and the two timers are set up only after the layer has its parameters and
    // its opening animation has been started.
    SwitchShopState();
    SetMyShopStateTimer();
    SetReloadTimer();

    co_await DelayMilliseconds(SoldCheckDelayMilliseconds);
    // The player may have closed the shop meanwhile.
    if (myShopLayer)
        co_await CheckMySoldItem(myShopInfo);
}

// The opening steps shared by the player's own shop and a visited one. A null result tells the
// caller to stop without touching the screen that is already there.
Task<Ref<MyShopLayer>> MyShopHandler::OpenShopScreen()
{
    // A second tap while the screen opens, or once it is open, opens no second one.
    if (myShopLayer || isMyShop.Value())
        co_return nullptr;
    // Set before the first wait, because myShopLayer is filled only once the layer has loaded. A
    // tap in between is caught by this flag alone.
    isMyShop.SetValue(true);
    // The argument is whether the interface is to be seen: false hides it here, and
    // CloseMyShopLayer brings it back with true.
    if (hideUi)
        hideUi(false);
    // The headers and the camera are started without waiting, so that they move while the layer
    // loads.
    ShowGlobalHeader(false).Forget();
    ShowContentHeader(true).Forget();
    ZoomIn();
    const Ref<MyShopLayer> layer =
        co_await LayerHandler().AddLayerAsync<MyShopLayer>(LayerType::Middle, SubLayerType::MyShopLayer);
    // The methods that later act on the screen look it up through this member and do nothing when
    // it has gone.
    myShopLayer = layer;
    co_return layer;
}

void MyShopHandler::ZoomIn()
{
    const Ref<PotCameraHandler> camera = cameraHandler.Lock();
    if (!camera)
        return;
    // The camera is centred sideways and takes its height from the stored position plus an offset.
    // This is in the same island frame as the position saved for the way back.
    const Vec3 target{0, initialHomPos.y + CameraHeightOffset, initialHomPos.z};
    camera->FocusCameraTo(target, ZoomedOrthographicSize, CameraInSeconds, {}, true);
}

// The counterpart of SetupOthersMyShopParameter for the player's own shop, with selling, editing,
// removing and the history in place of buying and the favourite mark. myShopInfo is handed over as
// it stands now.
MyShopParameterModel MyShopHandler::SetupMyShopParameter()
{
    return {
        .MyShopInfo = myShopInfo,
        .OnClose = {this, [this] { CloseMyShopLayer(); }},
        .OnHelpPage = {this, [this] { OpenHelpPage().Forget(); }},
        .ReloadAll = {this, [this] { OnReloadButton(); }},
        .OpenBbs = {this, [this] { OpenBbsThread(); }},
        .OpenMyShopEditor = {this, [this] { OpenMyShopEditLayer().Forget(); }},
        .OpenVisitList = {this, [this] { OpenVisitMenuLayer().Forget(); }},
        .SellItem = {this, [this] { SellItem(); }},
        .OpenShopHistory = {this, [this] { OpenShopHistory(); }},
        .OnBackKey = {this, [this] { CloseMyShopLayer(); }},
        .OnTapCloseShop = {this, [this] { OnTapCloseShopButton(); }},
        .RemoveAll = {this, [this] { RemoveAllItem().Forget(); }},
        .RemoveToHomeMode = {this, [this] { HomeToRemoveMode(false); }},
        .ShowWarnPopup = {this, [this] { ShowSellWarnPopup().Forget(); }},
        .OnSelectItem = {this,
                         [this](const ::myshop::ProductInfo& product) {
                             // A sold product opens in a view for clearing it away, and an unsold
                             // one can be edited. In remove mode OnSelectItem removes the product
                             // before the view type plays a part.
                             OnSelectItem(product,
                                          product.is_sold() ? ItemDetailViewType::RemoveSoldOut
                                                            : ItemDetailViewType::Edit,
                                          {}, {})
                                 .Forget();
                         }},
        .OnRemoveItem = {this, [this](const ::myshop::ProductInfo& product) { RemoveAnItem(product).Forget(); }},
        .IsDelete = {this, [this] { return IsRemoveMode(); }},
        .GetSellState = {this, [this] { return GetSellState(); }},
        .GetDisplayItems = {this,
                            [this](const MyShopProducts& products) { return GetDisplayItems(products, false, 0); }},
    };
}

void MyShopHandler::PlayOpenAnimation(bool isAnimation)
{
    // Without the animation the layer is put straight into its waiting pose and skips the opening.
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->PlayAnimation(isAnimation ? "myshop_anime_open" : "myshop_anime_wait");
}

void MyShopHandler::PlayCloseAnimation()
{
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->PlayAnimation("myshop_anime_close");
}

// Shows the shop's own header with the GP tab, or closes it. The history calls it as well, through
// its resetHeader action, to get the header back.
Task<> MyShopHandler::ShowContentHeader(bool show)
{
    if (!show) {
        if (const Ref<GlobalHeader> header = contentHeader.Lock())
            header->Close(CloseMode::Normal);
        // Forgetting the header also stops a show that is still waiting out its frame below,
        // because the header it holds no longer matches this member.
        contentHeader = nullptr;
        co_return;
    }
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    // Stored before the wait, so that the check after it can tell whether this header is still the
    // one in use.
    contentHeader = header;
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    // The action answers only to its own tab type, and only when the handler was given a way to
    // open the GP shop.
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz && openGpShop)
                                               openGpShop();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    co_await DelayFrames(1);
    // The shop may have closed within the frame.
    if (!isMyShop.Value() || contentHeader.Lock() != header)
        co_return;
    // The header's own frame comes down a little from the top edge, where it rests and where the history puts it
    // back: only the header moves, and a second call leaves it where it is.
    if (const Ref<RectTransform> frame = RectTransform::Of(header->GetNode()))
        Tweens::SlideY(frame, HeaderSlide, HeaderSlideSeconds, Ease::OutSine);
}

Task<> MyShopHandler::ShowGlobalHeader(bool show)
{
    // The header is asked for only where there is one, so a scene without it is left as it is.
    if (!LayerHandler().HasGlobalHeader())
        co_return;
    const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
    header->ShowHeader(show, true);
    // Hidden, the header would still peep out at each change of what it shows, from behind the shop's own GP bar.
    if (!show)
        header->GetNode().SetActive(false);
}

// Holds back taps for the given time. The layer is looked up again after the delay and not kept
// across it, since the shop may have been closed in the meantime.
Task<> MyShopHandler::TapBlockForAWhile(int milliseconds)
{
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(true);
    co_await DelayMilliseconds(milliseconds);
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(false);
}

// Takes back what OpenShopScreen did: the flag, the global header, the interface, the camera and
// the content header. The layers are not removed here, only the closing animation is played,
// whereas Unload takes them away by force.
void MyShopHandler::CloseMyShopLayer()
{
    // First, so that the island's interface that comes back sees the shop gone.
    isMyShop.SetValue(false);
    ShowGlobalHeader(true).Forget();
    if (hideUi)
        hideUi(true);
    // Goes back to the position and size stored by SetDefaultValuesForZoom, whatever the camera
    // has done since.
    if (const Ref<PotCameraHandler> camera = cameraHandler.Lock())
        camera->FocusCameraTo(cameraDefaultPos, cameraDefaultOrthSize, CameraOutSeconds, {}, true);
    PlayCloseAnimation();
    ShowContentHeader(false).Forget();
    // The detail is a layer of its own and would otherwise stay open over the island.
    if (itemDetailLayer)
        Service().ItemDetail().Close();
    disposables.Clear();
}

void MyShopHandler::OpenBbsThread()
{
    // A handler for a visited shop has no board action, and a shop may have no thread yet. In
    // either case there is nothing to open.
    if (!myShopInfo || myShopInfo->thread_id().empty() || !openBbs)
        return;
    // Each unsold item once, where it first stands.
    std::vector<::bbs::BbsItemInfo> items;
    // For the products A, B (sold), A and C the thread receives A and C: B is skipped as sold, and
    // the second A because it is already in the list.
    for (const auto& product : myShopInfo->product_list()) {
        if (product.is_sold())
            continue;
        if (std::ranges::any_of(items, [&](const auto& item) { return item.item_id() == product.item_id(); }))
            continue;
        items.emplace_back().set_item_id(product.item_id());
    }
    openBbs(myShopInfo->thread_id(), std::move(items));
}

void MyShopHandler::OpenShopHistory()
{
    // The history handler exists only when the handler was built for the player's own shop.
    if (myShopHistoryHandler)
        myShopHistoryHandler->OpenHistory();
}

Task<> MyShopHandler::OpenHelpPage()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::MyShopHelp, true, {}, {});
}

// Drops the shop without animation and without moving the camera or the headers, for cases such as
// LeaveGoneShop where the scene is being left anyway. Clearing the flag lets a shop be opened
// again later.
Task<> MyShopHandler::Unload()
{
    disposables.Clear();
    isMyShop.SetValue(false);
    // A new layer that belongs to the shop has to be added to this list, or it will stay on the
    // screen after the shop has gone.
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle,
        {SubLayerType::MyShopLayer, SubLayerType::MyShopEditLayer, SubLayerType::MyShopEditSoldItemLayer,
         SubLayerType::MyShopEditMessageLayer, SubLayerType::MyShopReceiptLayer, SubLayerType::MyShopItemConfirmLayer,
         SubLayerType::MyShopVisitMenuLayer, SubLayerType::ItemDetail, SubLayerType::MyShopHistoryLayer,
         SubLayerType::MyShopFavoriteEditLayer, SubLayerType::MyShopFavoriteSortLayer});
    // Popups live in the front layer, so they need a call of their own.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front,
                                                  {SubLayerType::MyShopCancelPopupLayer, SubLayerType::Popup});
}

// The figures

ShopState MyShopHandler::StateAt(const ::myshop::MyShopInfoReply& shop, std::int64_t now)
{
    // Each end time already belongs to the next state. With the event ending at 1000 and the
    // return period at 2000, 999 is Open, 1000 and 1999 are ItemReturn, and 2000 is ItemReturnEnd.
    if (now < shop.event_end_at())
        return ShopState::Open;
    if (now < shop.item_return_end_at())
        return ShopState::ItemReturn;
    return ShopState::ItemReturnEnd;
}

ShopState MyShopHandler::GetShopState() const
{
    // Without loaded data the shop counts as over, which keeps TryOpenMyShopLayer from opening it.
    // The end times are compared with the current time in milliseconds.
    return myShopInfo ? StateAt(*myShopInfo, TimeUtility::GetCurrentUnixTimestampMillis()) : ShopState::ItemReturnEnd;
}

// Tells whether another product can be put up today. The sold-out test comes first, since a shop
// that has sold its daily number would also meet the slot test below and be reported as merely
// full.
SellState MyShopHandler::SellStateOf(const ::myshop::MyShopInfoReply& shop)
{
    const int most = shop.max_sell_count_day();
    if (shop.sold_count_today() >= most)
        return SellState::Sold_Max;
    const auto unsold =
        std::ranges::count_if(shop.product_list(), [](const auto& product) { return !product.is_sold(); });
    // Each unsold product may still be sold today, so it counts against the limit. With a limit of
    // 10, 4 sold today and 6 on offer leave no room for another.
    if (shop.sold_count_today() + unsold >= most)
        return SellState::Slot_Max;
    // Sold products keep their places until they are cleared away.
    if (shop.product_list_size() >= most)
        return SellState::Slot_Max;
    // For a limit of 10, 2 sold today, 5 unsold and 7 products in the list pass all three tests.
    return SellState::Active;
}

SellState MyShopHandler::GetSellState() const
{
    // With no data the strictest state is given, so that selling is not offered on a guess.
    return myShopInfo ? SellStateOf(*myShopInfo) : SellState::Sold_Max;
}

// How many more products the daily limit allows: a limit of 10 with 3 sold today and 5 unsold
// leaves 2. Unlike SellStateOf, it does not count the places that sold products still take up.
int MyShopHandler::RemainingListings(const ::myshop::MyShopInfoReply& shop)
{
    const auto unsold =
        std::ranges::count_if(shop.product_list(), [](const auto& product) { return !product.is_sold(); });
    // The result is not held at zero, so a shop over its limit gives a negative number: 10 less 8
    // sold and 5 unsold is -3.
    return shop.max_sell_count_day() - shop.sold_count_today() - static_cast<int>(unsold);
}

// What the seller keeps after the fee. A price of 1999 at 10 percent gives a fee of 199.9, cut to
// 199, and a profit of 1800, so the fraction falls to the seller.
int MyShopHandler::CalculateProfit(int price, int percentFee)
{
    // In 64 bits, since a dear item at a high fee overflows 32; the fee, truncated, is below the price.
    const std::int64_t fee = static_cast<std::int64_t>(price) * percentFee / 100;
    return static_cast<int>(price - fee);
}

int MyShopHandler::CalculateProfit(int price) const
{
    // While no shop is loaded the fee is taken as 0, and the profit equals the price.
    return CalculateProfit(price, myShopInfo ? myShopInfo->percent_fee() : 0);
}

// Joins each product with its master data and with the player's stock and wish for it. When
// updatePrice is set, the given price replaces that of every item with master data, as the receipt
// needs; otherwise price is ignored.
MyShopDisplayItems MyShopHandler::GetDisplayItems(const MyShopProducts& products, bool updatePrice, int price) const
{
    MyShopDisplayItems items;
    items.reserve(products.size());
    for (const ::myshop::ProductInfo& product : products) {
        const Ref<const ::master::ClientItemMst> master = Master().Item().GetOrDefault(product.item_id());
        if (!master) {
            // A product without master data still gets an empty entry, so that the items keep the
            // same positions as the products they came from.
            items.emplace_back();
            continue;
        }
        MyShopItemData item{
            .SellItemInfo = product,
            .ItemType = master->type(),
            .Category = master->category(),
            .Rarity = master->rarity(),
            .Attribute = master->attribute(),
            .ItemName = master->name(),
            .Stock = UserModel().Own().HavingCount(product.item_id()),
            .Wished = UserModel().Wishlist().GetWishedProperty(product.item_id()),
        };
        // The price is changed in the item's own copy of the product, so the list passed in keeps
        // its listed price.
        if (updatePrice)
            item.SellItemInfo.set_price(price);
        items.emplace_back(std::move(item));
    }
    return items;
}

} // namespace Verant::Pomlet
