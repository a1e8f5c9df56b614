// Another player's shop: opening it over their island, going on to the next shop, the detail of a product (for every
// product view of the shop event, the player's own included), buying, and marking the shop as a favourite.

#include "app/myshop/MyShopHandler.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/myshop/MyShopPriceInfoView.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/network/CallRefusal.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visitor/VisitHandler.h"
#include "enum/translate_enum.pb.h"
#include "master/item_master.pb.h"
#include "myshop/myshop.client.h"

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

} // namespace

// The load comes first because CheckHomLevel reads the unlock level out of myShopInfo, which
// LoadMyShopInfoAsync fills. The reply is then handed on, so that OpenOtherMyShopLayer does not
// ask the server a second time.
Task<> MyShopHandler::TryOpenOtherMyShopLayer(std::string mycode, bool isAnimation, Pot::VisitType visitType,
                                              std::string homThumbUrl, std::string pomThumbUrl)
{
    const auto shop = co_await LoadMyShopInfoAsync(mycode);
    if (!shop || !CheckHomLevel())
        co_return;
    co_await OpenOtherMyShopLayer(std::move(mycode), isAnimation, visitType, shop, std::move(homThumbUrl),
                                  std::move(pomThumbUrl));
}

// A caller that already holds the shop's data passes it in, and with a null shop the data is
// loaded here. On either path myShopInfo is set before SetupOthersMyShopParameter, which
// dereferences it without a check.
Task<> MyShopHandler::OpenOtherMyShopLayer(std::string mycode, bool isAnimation, Pot::VisitType visitType,
                                           Ref<const ::myshop::MyShopInfoReply> shop, std::string homThumbUrl,
                                           std::string pomThumbUrl)
{
    if (shop)
        myShopInfo = std::move(shop);
    else if (!co_await LoadMyShopInfoAsync(mycode))
        co_return;
    const Ref<MyShopLayer> layer = co_await OpenShopScreen();
    // OpenShopScreen gives null when a shop is already open or opening. The screen that stands
    // there then keeps its own setup.
    if (!layer)
        co_return;
    layer->Setup(SetupOthersMyShopParameter(std::move(homThumbUrl), std::move(pomThumbUrl), visitType));
    PlayOpenAnimation(isAnimation);
    // Not awaited, so the sold-out notice is prepared while the tap block below runs its time.
    CheckOtherShopSoldOut().Forget();
    co_await TapBlockForAWhile(FirstTapBlockDurationMS);
}

// Gathers what the visited shop's screen shows and calls back. myShopInfo must be set before the
// call. The callbacks run later and read otherMyCode and the handlers at that moment, not as they
// were when the screen was set up.
OthersMyShopParameterModel MyShopHandler::SetupOthersMyShopParameter(std::string homThumbUrl, std::string pomThumbUrl,
                                                                     Pot::VisitType visitType)
{
    return {
        .onClose = {this, [this] { CloseMyShopLayer(); }},
        .onHelpPage = {this, [this] { OpenHelpPage().Forget(); }},
        .reloadAll = {this, [this] { OnReloadButton(); }},
        .returnHome = {this, [this] { ReturnMyShopHome(); }},
        .openFriendList = {this, [this] { OpenFriendList(); }},
        .onBackKey = {this, [this] { CloseMyShopLayer(); }},
        .openProfile = {this,
                        [this] {
                            if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
                                profiles->OpenProfile(otherMyCode);
                        }},
        .onMyShopCommentTranslation = {this,
                                       [this](const std::string& text) { TranslateWelcomeMessage(text).Forget(); }},
        .onSelectItem = {this,
                         [this](const ::myshop::ProductInfo& product) {
                             // A sold product is given the view type None, on which OnSelectItem
                             // returns at once, so a tap on it opens nothing.
                             OnSelectItem(product,
                                          product.is_sold() ? ItemDetailViewType::None : ItemDetailViewType::Buy, {},
                                          {})
                                 .Forget();
                         }},
        .shopVisit = {this, [this](Pot::VisitType type) { ShopVisit(type).Forget(); }},
        .isDelete = {this, [this] { return IsRemoveMode(); }},
        .onFavorite = {this, [this](bool favorite) { return OnFavoriteShopAsync(favorite, otherMyCode); }},
        .getDisplayItems = {this,
                            [this](const MyShopProducts& products) { return GetDisplayItems(products, false, 0); }},
        .isFavorite = myShopInfo->is_favorite_shop(),
        .homThumbUrl = std::move(homThumbUrl),
        .pomThumbUrl = std::move(pomThumbUrl),
        .visitType = visitType,
        .myShopInfo = myShopInfo,
    };
}

// The text is taken by value because the caller does not wait, and its string may be gone before
// the answer comes.
Task<> MyShopHandler::TranslateWelcomeMessage(std::string text)
{
    const auto translated = co_await LocalizeManager::Instance().SendMyShopTranslateRequest(
        Network(), std::move(text), UserModel().Account().Mycode(), ::translate_enum::MY_SHOP_WELCOME_MESSAGE);
    // A failed or empty translation leaves the message on the screen as it was.
    if (!translated || translated->empty())
        co_return;
    // The screen is looked up only after the answer, since the player may have closed the shop
    // while the request ran.
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->TopLayer().SetMyShopMessageTranslateText(true, *translated);
}

Task<> MyShopHandler::CheckOtherShopSoldOut()
{
    // With a daily limit of 10, a shop that has sold 9 goes on without a notice, while one that
    // has sold 10 is reported as closed for the day.
    if (!myShopInfo || myShopInfo->sold_count_today() < myShopInfo->max_sell_count_day())
        co_return;
    // The notice has a single button, and pressing it closes the shop.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly({}, Localize("本日の販売個数の上限に達したため\nお店は閉店したようです"), Localize("OK"),
                           {this, [this] { CloseMyShopLayer(); }}, false);
}

Task<> MyShopHandler::OpenVisitMenuLayer()
{
    const Ref<MyShopVisitMenuLayer> menu = co_await LayerHandler().AddLayerAsync<MyShopVisitMenuLayer>(
        LayerType::Middle, SubLayerType::MyShopVisitMenuLayer);
    // Kept so that OnNotFind can release the menu's taps when no next shop turns up.
    myShopVisitMenuLayer = menu;
    menu->Setup({this, [this](Pot::VisitType type) { ShopVisit(type).Forget(); }},
                {this, [this] { OpenFriendList(); }});
}

// Serves both the visited shop's screen and the visit menu of the player's own shop. The event
// period is checked before taps are blocked, so a failed check leaves the screen usable.
Task<> MyShopHandler::ShopVisit(Pot::VisitType visitType)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    // Taps stay blocked while the next visit is sought, so that a second tap cannot start another.
    // OnNotFind, handed to NextVisit below, lifts the block again.
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(true);
    if (const Ref<VisitHandler> visits = visitHandler.Lock())
        co_await visits->NextVisit(visitType, false, {this, [this] { OnNotFind(); }});
}

// Undoes the tap block of ShopVisit. The search may have been started from the shop or from the
// menu, and either can be closed by now, so both are looked up and released if they are there.
void MyShopHandler::OnNotFind()
{
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(false);
    if (const Ref<MyShopVisitMenuLayer> menu = myShopVisitMenuLayer.Lock())
        menu->SwitchTapBlock(false);
}

Task<> MyShopHandler::ShopVisitViaHistory(std::string mycode)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    // The visit type is fixed at MyShopNotFriend here, without looking up whether the owner is a
    // friend.
    if (const Ref<VisitHandler> visits = visitHandler.Lock())
        co_await visits->MycodeVisit(std::move(mycode), TimeUtility::GetCurrentUnixTimestampMillis(),
                                     Pot::VisitType::MyShopNotFriend);
}

// Blocks the shop's taps before the way home starts, so that nothing else can be begun from a
// screen that is about to go.
void MyShopHandler::ReturnMyShopHome()
{
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(true);
    if (const Ref<VisitHandler> visits = visitHandler.Lock())
        visits->BackMyHome(false, false, true);
}

void MyShopHandler::OpenFriendList()
{
    const Ref<FriendHandler> friends = friendHandler.Lock();
    // A second tap while the list is open is dropped. The flag is set only once the friend handler
    // is known to be there, since the list's second callback is what clears it.
    if (isFriendListBlock || !friends)
        return;
    isFriendListBlock = true;
    friends->OpenMyShopList({this,
                             [this](const std::string& mycode) {
                                 if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
                                     profiles->OpenProfile(mycode);
                             }},
                            {this, [this] { isFriendListBlock = false; }});
}

// Shared by the player's own shop and a visited one, with the view type telling the uses apart.
// The product is copied because the work goes on after the tap's reference has ended.
Task<> MyShopHandler::OnSelectItem(::myshop::ProductInfo product, ItemDetailViewType viewType,
                                   Callback<> closeInventory, Callback<> updateInventoryList)
{
    if (viewType == ItemDetailViewType::None)
        co_return;
    // In remove mode a tap takes the product out of the shop instead of opening its detail.
    if (IsRemoveMode()) {
        co_await RemoveAnItem(product);
        co_return;
    }
    const auto price = co_await GetProductPriceInfoAsync(product.item_id());
    // Both prices start again from the listed one, so that nothing entered in an earlier detail is
    // carried over to this product.
    confirmedPrice = product.price();
    currentPrice = product.price();
    // Without the price range or the shop's fee the detail cannot be filled, so it is not opened.
    if (!price || !myShopInfo)
        co_return;
    // The callbacks hold their own copies of the product and of closeInventory, because they run
    // after this coroutine has ended. One parameter set covers all the view types, so it carries
    // the actions for selling, editing and buying together.
    MyShopItemDetailViewParam param{
        .OnBackToEdit = {this, [this](Callback<> backToEdit) { OnBackToEdit(std::move(backToEdit)); }},
        .OnMoveToTop = {this,
                        [this, product](bool moved) {
                            // The item id alone would not do, since the same item can stand in the
                            // shop several times. The product index tells which of them is meant.
                            return MoveItemToTopAsync(product.item_id(), product.product_idx(), moved);
                        }},
        .OnRemoveAnItem = {this, [this, product] { RemoveAnItem(product).Forget(); }},
        .OnConfirmChangePrice = {this, [this, product] { OnConfirmChangePrice(product).Forget(); }},
        .OnConfirmSell = {this, [this, product, closeInventory] { OnConfirmSell(product, closeInventory).Forget(); }},
        .OnBuy = {this, [this, product] { OnBuy(product).Forget(); }},
        .ViewType = viewType,
        .SellPrice = product.price(),
        .MinPrice = price->min(),
        .AverageMinPrice = price->avr_min(),
        .AverageMaxPrice = price->avr_max(),
        .ProfitPrice = CalculateProfit(product.price()),
        .Fee = myShopInfo->percent_fee(),
        .MyCode = other ? otherMyCode : UserModel().Account().Mycode(),
    };
    // The last argument is false only for the Sell view and true for the others.
    // QuitSellingConfirmation goes along as a callback for each view type.
    const Ref<ItemDetailLayer> popup = co_await Service().ItemDetail().OpenForMyShop(
        product.item_id(), std::move(param), {this, [this] { QuitSellingConfirmation(); }}, updateInventoryList,
        viewType != ItemDetailViewType::Sell);
    if (!popup)
        co_return;
    // Remembered so that the paths that finish a purchase, leave a gone shop or close the screen
    // know there is a detail to close.
    itemDetailLayer = popup;
    // Price input is bound to the range from GetProductPriceInfoAsync, with one message for a
    // price above it and one for a price below it. An entered price goes to ApplyPriceInput
    // together with the view type.
    popup->PriceInfoView<MyShopPriceInfoView>().Setup(
        {this, [this, viewType](int entered, Callback<void(bool)>) { ApplyPriceInput(entered, viewType); }},
        {this, [](bool) {}}, price->min(), price->max(), Localize("最高販売価格を上回っています"),
        Localize("最低販売価格を下回っています"));
}

// Only asks for confirmation: the purchase starts in BuyItemAsync when the confirm layer calls
// back. The price comes from that callback and not from the product, as it may have changed by
// then.
Task<> MyShopHandler::OnBuy(::myshop::ProductInfo product)
{
    const Ref<const ::master::ClientItemMst> master = Master().Item().GetOrDefault(product.item_id());
    // An item without master data cannot be shown for confirmation, so the purchase stops here.
    if (!master)
        co_return;
    const Ref<MyShopItemConfirmLayer> confirm = co_await LayerHandler().AddLayerAsync<MyShopItemConfirmLayer>(
        LayerType::Middle, SubLayerType::MyShopItemConfirmLayer);
    // Kept because BuyItemAsync later closes this layer or turns it to the new price, and
    // FollowRefusal closes it too.
    itemConfirmLayer = confirm;
    confirm->Setup(*master, {}, MyShopItemConfirmLayer::ConfirmType::Buy, product.price(),
                   CalculateProfit(product.price()),
                   {this, [this, product](int price) { BuyItemAsync(product, price).Forget(); }});
}

// Follows a refused purchase or favourite. It sends its own request instead of using
// LoadMyShopInfoAsync, so that a failure is not shown to the player and myShopInfo stays as it is
// until the outcome is known.
Task<> MyShopHandler::FollowRefusal()
{
    // The server refused an act in the shop in its own words, which it does once the shop's owner is out of the
    // visitor's reach, as after a block: the shop is read again, quietly, and one that is no longer there to the
    // visitor is left as a gone player's; otherwise it shows what it holds now.
    ::myshop::MyShopInfoParam request;
    request.set_mycode(otherMyCode);
    const auto shop = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).MyShopInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    // The confirmation is closed in both outcomes, since the product it shows may no longer be on
    // sale.
    if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
        confirm->Close();
    // Only a refusal counts as a gone shop. A plain connection failure falls through to the reload
    // and does not end the visit.
    if (shop.Error && IsRefusal(*shop.Error)) {
        co_await LeaveGoneShop();
        co_return;
    }
    ReloadAll().Forget();
}

// The order matters: the detail closes and taps are blocked before the way home begins, and Unload
// comes last because it removes the very screen that holds the block.
Task<> MyShopHandler::LeaveGoneShop()
{
    // Nor is the owner's island there to the visitor any more: the visit ends, and the player is home.
    if (itemDetailLayer)
        Service().ItemDetail().Close();
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->SwitchTapBlock(true);
    if (const Ref<VisitHandler> visits = visitHandler.Lock())
        visits->BackMyHome(false, false, false);
    co_await Unload();
}

// The price is the one the player confirmed, which can differ from product.price() after a price
// change. A purchase that succeeds ends with the receipt, a reload of the shop and a fresh
// balance.
Task<> MyShopHandler::BuyItemAsync(::myshop::ProductInfo product, int price)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    // The wallet must hold what is paid now: after a change of price, the new price.
    if (!co_await CheckGp(price))
        co_return;
    ::myshop::BuyItemParam request;
    request.set_mycode(otherMyCode);
    request.set_product_idx(product.product_idx());
    request.set_item_id(product.item_id());
    // The confirmed price goes to the server, which can answer BR_PRICE_CHANGED with the new price
    // instead of selling at another one unasked.
    request.set_price(price);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).BuyItem(request); });
    // A refusal is an error too, so it has to be tested before the general error check below,
    // which would end the purchase without following it up.
    if (result.Error && IsRefusal(*result.Error)) {
        co_await FollowRefusal();
        co_return;
    }
    // On any other failure the confirmation stays open, and the player can try again from there.
    if (result.Error || !result.Result)
        co_return;
    switch (result.Result->result_code()) {
    case ::myshop_enum::BR_SUCCESS: {
        LayerHandler().AddToast(ToastType::MyShop, Localize("商品を購入しました"));
        // The confirmation and the detail go before the receipt is added, as both still offer a
        // product that has just been bought.
        if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
            confirm->Close();
        if (itemDetailLayer)
            Service().ItemDetail().Close();
        const Ref<MyShopReceiptLayer> receipt = co_await LayerHandler().AddLayerAsync<MyShopReceiptLayer>(
            LayerType::Middle, SubLayerType::MyShopReceiptLayer);
        // The receipt's item is built with the paid price put over the listed one. If a product
        // listed at 100 was bought at 120 after a change, the receipt shows 120 both for the item
        // and as the total.
        receipt->Setup({
            .itemData = GetDisplayItems({product}, true, price),
            .onMyShopThanksTranslation = {this,
                                          [this](const std::string& text) { TranslateThanksMessage(text).Forget(); }},
            .shopName = myShopInfo ? myShopInfo->shop_name() : std::string(),
            .time = TimeUtility::GetCurrentUnixTimestampMillis(),
            .totalPrice = price,
            .thanksText = myShopInfo ? myShopInfo->thank_you_message() : std::string(),
            .type = ReceiptType::Buy,
            .onSelect = {this,
                         [this](const std::string& itemId) {
                             Service().ItemDetail().Open(itemId, false, ItemLockStatus::Hide);
                         }},
            .playSystemSE = {this,
                             [this](const std::string& key) {
                                 if (soundHandler)
                                     soundHandler->PlaySystemSe(key, Playback::Once);
                             }},
            .calculateProfit = {this, [this](int paid) { return CalculateProfit(paid); }},
        });
        // The reload runs by itself, while the balance is awaited as the last step of the
        // purchase.
        ReloadAll().Forget();
        co_await UserModel().Operator().LoadBalanceTask();
        co_return;
    }
    case ::myshop_enum::BR_PRICE_CHANGED:
        // The same confirm layer now shows the old and the new price. Its callback from OnBuy
        // still leads here, so agreeing again repeats the event and balance checks with the price
        // it passes.
        if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
            confirm->ToPriceChangeConfirm(product.price(), result.Result->new_price());
        co_return;
    case ::myshop_enum::BR_DONE:
    case ::myshop_enum::BR_IS_PROCESSING:
        // Nothing was bought, so the confirmation and the detail are closed once the player has
        // answered the notice. Both are looked up at that moment, since either may have gone while
        // the notice stood.
        ShowNotice(Localize("対象の商品設定に変更があったため\n購入をキャンセルしました"),
                   {this,
                    [this] {
                        if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
                            confirm->Close();
                        if (itemDetailLayer)
                            Service().ItemDetail().Close();
                    }})
            .Forget();
        // Does not wait for the notice, so the shop behind it is already being refreshed.
        ReloadAll().Forget();
        co_return;
    default:
        co_return;
    }
}

Task<> MyShopHandler::TranslateThanksMessage(std::string text)
{
    const auto translated = co_await LocalizeManager::Instance().SendMyShopTranslateRequest(
        Network(), std::move(text), UserModel().Account().Mycode(), ::translate_enum::MY_SHOP_THANK_YOU_MESSAGE);
    if (!translated || translated->empty())
        co_return;
    // The receipt is not kept as a member, so it is looked up among the open layers once the
    // translation has come. If it has been closed, the text is dropped.
    if (const Ref<MyShopReceiptLayer> receipt =
            LayerHandler().GetLayer<MyShopReceiptLayer>(LayerType::Middle, SubLayerType::MyShopReceiptLayer))
        receipt->SetMyShopThanksTranslateText(true, *translated);
}

// The result tells the screen whether the server accepted the change. It is false when the event
// check fails, on an error and on an empty reply.
Task<bool> MyShopHandler::OnFavoriteShopAsync(bool favorite, std::string mycode)
{
    if (!co_await CheckEventPeriod(false))
        co_return false;
    ::myshop::ModifyFavoriteShopParam request;
    request.set_is_favorite(favorite);
    // The request takes a list of shops, here with a single entry.
    request.add_mycode_list(mycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).ModifyFavoriteShop(request); });
    // FollowRefusal reads the shop of otherMyCode again and may end the visit, so it is started
    // only when this handler shows a visited shop and the refused mark was for that very shop.
    if (result.Error && IsRefusal(*result.Error) && other && mycode == otherMyCode)
        FollowRefusal().Forget();
    co_return !result.Error && result.Result;
}

} // namespace Verant::Pomlet
