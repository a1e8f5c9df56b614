/*
 * Loads the food products from the store, shows them by tab and carries a purchase through to the
 * refreshed balance and counts. The loaded list is held here and feeds the shop, the tab changes
 * and the quantity dialog, so a purchase updates it in place. The shop, dialog, header and ticker
 * are held weakly: the player may close them during an await, so each is locked again before use.
 * Opening goes from the product request to the shop layer, then to its header and ticker. Buying
 * goes from the dialog's callback to `Purchase`, which changes the held data only after the server
 * has accepted.
 */
#include "app/care/feedshop/FeedShopHandler.h"

#include "app/care/feedshop/FeedShopLayer.h"
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "store/store.client.h"

#include "app/yamishop/YamiShopHandler.h"
#include "enum/store_enum.pb.h"
#include <limits>

namespace Verant::Pomlet {

FeedShopHandler::FeedShopHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers)
{
    yamiShopHandler = Make<YamiShopHandler>(appHandlers);
}

FeedShopHandler::~FeedShopHandler() = default;

namespace {

// A category other than these two becomes None. Such a product stays in the held list, but
// `GetItemDataList` puts it on neither tab.
FeedShopListItemData::Category CategoryOf(::store_enum::ProductCategory category)
{
    switch (category) {
    case ::store_enum::FOOD:
        return FeedShopListItemData::Category::Food;
    case ::store_enum::SPECIAL_FOOD:
        return FeedShopListItemData::Category::SpecialFood;
    default:
        return FeedShopListItemData::Category::None;
    }
}

} // namespace

Task<std::vector<FeedShopListItemData>> FeedShopHandler::RequestFeedShopItemList()
{
    ::store::StoreGetRequest request;
    request.set_store_id(Master().Setting().Store().FeedStoreId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).GetDetail(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    std::vector<FeedShopListItemData> items;
    // A failed call gives the same empty list as a store without products, so callers cannot tell
    // the two apart.
    if (result.Error)
        co_return items;
    for (const ::store::ProductInfo& product : result.Result->product_info_list())
        if (auto item = CreateListItemData(product))
            items.push_back(std::move(*item));
    co_return items;
}

std::optional<FeedShopListItemData> FeedShopHandler::CreateListItemData(const ::store::ProductInfo& product) const
{
    if (product.item_list().empty())
        return std::nullopt;
    // Only the first item of a product is read; it alone supplies the id, name, description and
    // held count.
    const std::string& itemId = product.item_list(0).item_id();
    const Ref<const ::master::ClientItemMst> master = Master().Item().GetOrDefault(itemId);
    if (!master)
        return std::nullopt;
    FeedShopListItemData item{
        .ProductId = product.product_id(),
        .ProductCategory = CategoryOf(product.product_category()),
        .ItemId = itemId,
        .Name = master->name(),
        .Description = StringExtentions::WithLineBreaks(master->description()),
        .Stock = std::max(0, UserModel().Own().HavingCount(itemId)),
        .Price = product.price(),
    };
    // An end time of 0 counts as no end, like a missing term, and leaves `EndDate` at its default.
    if (product.has_term() && product.term().end_time() >= 1)
        item.EndDate = TimeUtility::ServerTimeToUtcDateTime(product.term().end_time()).ToLocal();
    return item;
}

std::vector<FeedShopListItemData> FeedShopHandler::GetItemDataList(FoodTabType tabType) const
{
    const auto wanted = tabType == FoodTabType::Special ? FeedShopListItemData::Category::SpecialFood
                                                        : FeedShopListItemData::Category::Food;
    std::vector<FeedShopListItemData> shown;
    if (feedShopItemDataList)
        for (const FeedShopListItemData& item : *feedShopItemDataList)
            if (item.ProductCategory == wanted)
                shown.push_back(item);
    return shown;
}

void FeedShopHandler::OpenVereraConvert()
{
    // Made once and reused, so the callback given here serves every later exchange.
    if (!vereraConvertHandler)
        vereraConvertHandler =
            Make<VereraConvertHandler>(AppHandlers(), Callback<>{this, [this] { OnVereraConverted(); }});
    vereraConvertHandler->OpenVereraConvert();
}

void FeedShopHandler::OnVereraConverted()
{
    // The exchange can finish after the dialog has gone or while it is closing, and then there is
    // no balance to update.
    if (const Ref<FeedShopPurchaseDialogLayer> dialog = purchaseDialog.Lock(); dialog && !dialog->HasBegunClosing())
        dialog->SetVerera(UserModel().Wallet().TotalVerera().Value());
}

Task<> FeedShopHandler::OpenFeedShop(FoodTabType tabType, const PomletSkinSetting* skin)
{
    // The colours are copied: the flow outlives the call.
    return OpenFeedShop(tabType, skin ? Share(PomletSkinSetting(*skin)) : nullptr);
}

Task<> FeedShopHandler::OpenFeedShop(FoodTabType tabType, Ref<const PomletSkinSetting> colours)
{
    // Requested on every opening, even when a list is already held. If the call fails, the shop
    // still opens, with no products.
    feedShopItemDataList = co_await RequestFeedShopItemList();
    const Ref<FeedShopLayer> shop =
        co_await LayerHandler().AddLayerAsync<FeedShopLayer>(LayerType::Middle, SubLayerType::FeedShopLayer);
    feedShopLayer = shop;
    // The shop gets the whole list together with the tab here, whereas later updates hand it a
    // list already narrowed to one tab.
    shop->Setup(
        *feedShopItemDataList, tabType,
        {.onTabChanged = {this, [this](FoodTabType tab) { OnTabChanged(tab); }},
         .onPurchase = {this, [this](const FeedShopListItemData& item) { OpenPurchaseDialog(item).Forget(); }},
         .onYamiShopButtonTapped = {this, [this] { yamiShopHandler->OpenYamiShopScene(::store_enum::DAVOZERO_FOODS); }},
         .onClose = {this, [this] { LayerHandler().CloseContentsTelopBar(CloseMode::Force); }}},
        colours.Get());
    // Needs `feedShopLayer` to be set, as it reaches the shop through that reference and does
    // nothing without it.
    UpdateYamiShopStain(tabType);
    co_await ShowHeaderAndTicker(shop);
}

// The shop comes in as a weak reference, so that waiting for the header and ticker does not keep a
// closed shop alive.
Task<> FeedShopHandler::ShowHeaderAndTicker(Weak<FeedShopLayer> shop)
{
    const Ref<GlobalHeader> contents = co_await LayerHandler().GetContentsHeaderAsync();
    header = contents;
    contents->ShowTab(GlobalHeader::SHOWTYPE::Verera);
    contents->UpdateVerEraButtonAction({this, [this](HeaderTabType type) {
                                            if (type == HeaderTabType::Verera)
                                                OpenVereraConvert();
                                        }});
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
    // Checked only after both awaits, since the shop may close during either one.
    const Ref<FeedShopLayer> open = shop.Lock();
    if (!open || open->HasBegunClosing()) {
        // The player left while the header came: it goes too.
        contents->Close(CloseMode::Force);
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
        co_return;
    }
    open->OnCloseAction({this, [this] {
                             if (const Ref<GlobalHeader> shown = header.Lock())
                                 shown->Close(CloseMode::Force);
                             // The bar is closed only when `ShowBeforeTelop` returns false; when
                             // it returns true the bar stays open.
                             const Ref<GlobalTelopBar> ticker = telopBar.Lock();
                             if (ticker && !ticker->ShowBeforeTelop())
                                 LayerHandler().CloseContentsTelopBar(CloseMode::Force);
                         }});
}

void FeedShopHandler::OnTabChanged(FoodTabType tabType)
{
    UpdateItemList(tabType);
    UpdateYamiShopStain(tabType);
}

// Runs at opening and on each tab change, so the stain is hidden on leaving the normal tab and
// asked for again on coming back.
void FeedShopHandler::UpdateYamiShopStain(FoodTabType tabType)
{
    // The stain lies among the everyday foods only.
    if (const Ref<FeedShopLayer> shop = feedShopLayer.Lock())
        shop->SetYamiShopButtunActive(tabType == FoodTabType::Normal &&
                                      yamiShopHandler->IsStainActive(::store_enum::DAVOZERO_FOODS));
}

void FeedShopHandler::UpdateItemList(FoodTabType tabType)
{
    if (const Ref<FeedShopLayer> shop = feedShopLayer.Lock())
        shop->UpdateItemDataList(GetItemDataList(tabType));
}

Task<bool> FeedShopHandler::ExistsFeed(std::string itemId)
{
    // A held but empty list is requested again, so an earlier failed call does not settle the
    // answer.
    if (!feedShopItemDataList || feedShopItemDataList->empty())
        feedShopItemDataList = co_await RequestFeedShopItemList();
    co_return std::ranges::any_of(*feedShopItemDataList,
                                  [&](const FeedShopListItemData& item) { return item.ItemId == itemId; });
}

Task<> FeedShopHandler::OpenPurchaseDialog(std::string itemId)
{
    // Unlike in `ExistsFeed`, an empty list counts as loaded here; the loop then finds nothing and
    // no dialog opens.
    if (!feedShopItemDataList)
        feedShopItemDataList = co_await RequestFeedShopItemList();
    for (FeedShopListItemData& item : *feedShopItemDataList) {
        if (item.ItemId != itemId)
            continue;
        // The count may have changed since the list was loaded, so it is read again and kept in
        // the held entry. A negative count becomes 0.
        item.Stock = std::max(0, UserModel().Own().HavingCount(itemId));
        co_await OpenPurchaseDialog(item);
        // Leaving right after the await keeps the loop from going on over a list that may have
        // been replaced while the dialog was opening. The dialog works on its own copy of the
        // item.
        co_return;
    }
}

Task<> FeedShopHandler::OpenPurchaseDialog(FeedShopListItemData item)
{
    // The dialog spends from the whole balance. The island's header may hold some of it back, the dd of droppings
    // that the server has counted and nobody has picked up yet: over the dialog it tells the same figure.
    co_await ShowBalanceInHeaders();
    const Ref<FeedShopPurchaseDialogLayer> dialog = co_await LayerHandler().AddLayerAsync<FeedShopPurchaseDialogLayer>(
        LayerType::Middle, SubLayerType::FeedShopLayerPurchaseDialogLayer);
    purchaseDialog = dialog;
    // The balance and the largest quantity are handed over as they stand now; a later exchange
    // reaches the dialog through `OnVereraConverted`.
    dialog->Setup(UserModel().Wallet().TotalVerera().Value(), Master().Setting().Store().MaxQtyPerSku, std::move(item),
                  {this, [this](const FeedShopListItemData& chosen, int count) { Purchase(chosen, count).Forget(); }});
}

Task<> FeedShopHandler::Purchase(FeedShopListItemData item, int count)
{
    // Multiplied in 64 bits so that a large order cannot wrap. A price of 50,000 times 50,000
    // pieces gives 2,500,000,000, above the 32-bit limit of 2,147,483,647, and is refused below.
    const std::int64_t total = static_cast<std::int64_t>(item.Price) * count;
    // A count below 1, a total too large for the request's 32-bit field and a balance that is too
    // small all end in the same toast, before the server is called. A balance exactly equal to the
    // total is enough.
    if (count < 1 || total > std::numeric_limits<std::int32_t>::max() ||
        UserModel().Wallet().TotalVerera().Value() < total) {
        LayerHandler().AddToast(Localize("ddが足りません"));
        co_return;
    }
    ::store::StoreBuyRequest request;
    (*request.mutable_product_id_to_qty_map())[item.ProductId] = count;
    request.set_total_price(static_cast<std::int32_t>(total));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).Buy(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::CloseTiming);
    // On an error the balance, the counts and the held list stay as they were, and the refresh
    // callback does not run.
    if (result.Error)
        co_return;

    // The balance has to be loaded before the headers are written, because they take their figure
    // from the wallet model.
    co_await UserModel().Operator().LoadBalanceTask();
    co_await ShowBalanceInHeaders();
    // Comes before the loop below, which reads the player's counts back from the model.
    UserModel().Operator().UpsertItem(item.ItemId, count, IslandNotice::No);
    if (feedShopItemDataList) {
        for (FeedShopListItemData& held : *feedShopItemDataList) {
            // Every product is gone through, not just the bought one, as several may share an
            // item. A negative count leaves the old `Stock` in place.
            const int having = UserModel().Own().HavingCount(held.ItemId);
            if (having >= 0)
                held.Stock = having;
        }
    }
    // The list is rebuilt for the tab selected now, which need not be the one the shop was opened
    // on.
    if (const Ref<FeedShopLayer> shop = feedShopLayer.Lock(); shop && !shop->HasBegunClosing())
        shop->UpdateItemDataList(GetItemDataList(shop->SelectedTabType()));
    // The dialog's close is awaited, so the toast and the refresh callback come after it has
    // finished.
    if (const Ref<FeedShopPurchaseDialogLayer> dialog = purchaseDialog.Lock())
        co_await dialog->CloseWait();
    LayerHandler().AddToast(Localize("{0}×{1}を購入しました", item.Name, count));
    feedItemRefreshCallback();
}

Task<> FeedShopHandler::ShowBalanceInHeaders()
{
    // The global header is fetched only if there is one. The shop's own header is looked up after
    // that await, so one that closed meanwhile is skipped.
    if (LayerHandler().HasGlobalHeader()) {
        const Ref<GlobalHeader> global = co_await LayerHandler().GetGlobalHeaderAsync();
        global->VereraTab().SetValueWithoutEffect(UserModel().Wallet().TotalVerera().Value());
    }
    if (const Ref<GlobalHeader> contents = header.Lock())
        contents->VereraTab().SetValueWithoutEffect(UserModel().Wallet().TotalVerera().Value());
}

} // namespace Verant::Pomlet
