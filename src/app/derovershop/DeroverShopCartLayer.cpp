/*
 * Runs the shopkeeper's cart screen and the button that opens it. The rows, the list, the controls
 * and the price all work on the one cart behind the proxy. A tap on a row changes its entry in
 * place, then the news climbs from row to list to screen, which updates the controls and the
 * price. A removal asks first, then erases the entry and refreshes the list before the totals. A
 * finished purchase empties the cart and closes the screen, and closing drops the entries at 0 and
 * redraws the button's badge.
 */
#include "app/derovershop/DeroverShopCartLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopCartButtonController);
REGISTER_COMPONENT(DeroverShopCartListCell);
REGISTER_COMPONENT(DeroverShopCartListController);
REGISTER_COMPONENT(DeroverShopCartUIController);
REGISTER_COMPONENT(DeroverShopCartLayer);

namespace {

/// The cart's popups are translated under the shop's own source.
std::string Text(std::string_view japanese)
{
    return LocalizeManager::Instance().GetFromPath(japanese, "DeroverShopHandler");
}

} // namespace

// The cart's button

void DeroverShopCartButtonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, badgeObject, count, animator);
}

// Makes this button the proxy's counter, so that a later UpdateCount on the proxy ends in SetCount
// here. The badge starts hidden, whatever the cart holds, until such a call comes.
void DeroverShopCartButtonController::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopCartProxy& proxy)
{
    handlers = std::move(shopHandlers);
    cartProxy = &proxy;
    button->SetOnClick(this, [this] { OnClick().Forget(); });
    proxy.SetCounter(this);
    SetCount(0, false);
}

void DeroverShopCartButtonController::SetCount(std::int64_t pieces, bool isAnimation)
{
    // Without pieces the badge is only hidden: its old number stays in the text, unseen, and the
    // animation is not triggered.
    badgeObject->SetActive(pieces > 0);
    if (pieces < 1)
        return;
    count->SetText(std::to_string(pieces));
    if (isAnimation)
        animator->SetTrigger(TriggerName);
}

Task<> DeroverShopCartButtonController::OnClick()
{
    co_await DeroverShopCartLayer::Open(handlers);
}

// A row

DeroverShopCartItemData* DeroverShopCartListCellModel::Data() const
{
    if (!entries || productId.empty())
        return nullptr;
    // Looked up by product id at each call, because erasing an entry shifts those behind it: a
    // kept pointer or index could then change the neighbour's count. Once the good has left the
    // cart the result is null, and the callers do nothing.
    const auto found = std::ranges::find(
        *entries, productId, [](const DeroverShopCartItemData& entry) { return entry.itemData->productId; });
    return found == entries->end() ? nullptr : const_cast<DeroverShopCartItemData*>(&*found);
}

// The answer tells the list whether the row has something to show. A good with the id "a1" names
// its row "cart-a1"; without an entry no name is passed.
bool ShowCartRow(Node& row, const DeroverShopCartItemData* entry)
{
    // Named by its good, so that each good's row can be told from the others.
    const std::string name = entry ? "cart-" + entry->itemData->productId : std::string();
    Trellis::ShowListCell(row, entry ? &name : nullptr);
    return entry != nullptr;
}

void DeroverShopCartListCell::Describe(Fields& fields)
{
    DeroverShopPurchasableListCellBase::Describe(fields);
    FIELDS(deleteButton);
}

void DeroverShopCartListCell::Init(IDeroverShopCartListUpdateObserver& list,
                                   const std::vector<DeroverShopCartItemData>& entries)
{
    observer = &list;
    model.SetEntries(entries);
    Counter().Init(*this);
    deleteButton->SetOnClick(this, [this] { OnClickDelete(); });
}

// The row does not read the cart by index itself. It asks the list, which calls Apply back with
// the entry, and Apply stores it in the model and redraws.
bool DeroverShopCartListCell::UpdateData(int index)
{
    // Reset comes first because the list calls Apply only for an index within the cart. Otherwise
    // a reused row would go on showing its former good.
    model.Reset();
    if (const Ref<IDeroverShopCartListUpdateObserver> list = observer)
        list->OnUpdateIndex(*this, index);
    return ShowCartRow(GetNode(), model.Data());
}

void DeroverShopCartListCell::Apply(DeroverShopCartItemData& entry)
{
    model.SetData(entry);
    Refresh();
}

void DeroverShopCartListCell::CountUp()
{
    // Both are checked before the count changes: without the list, the totals could not follow the
    // new count.
    const Ref<IDeroverShopCartListUpdateObserver> cart = observer;
    DeroverShopCartItemData* entry = model.Data();
    if (!cart || !entry)
        return;
    const DeroverShopItemData& item = *entry->itemData;
    // At the limit the tap explains itself with a balloon and changes nothing. A good without a
    // limit skips this, and the clamp in AddCount still decides whether the count moves.
    if (item.HasLimit() && item.IsLimitPurchaseCount(entry->purchaseCount)) {
        Counter().ShowBalloon(item.GetBalloonText());
        return;
    }
    if (entry->AddCount(1)) {
        UpdateCounterText();
        cart->OnUpdateCart();
    }
}

void DeroverShopCartListCell::CountDown()
{
    const Ref<IDeroverShopCartListUpdateObserver> cart = observer;
    DeroverShopCartItemData* entry = model.Data();
    // At 0 the row stays, until the cart closes.
    if (cart && entry && entry->SubCount(1)) {
        UpdateCounterText();
        cart->OnUpdateCart();
    }
}

// Only asks for the removal. The list shows a confirmation first, so the entry is still in the
// cart when this returns.
void DeroverShopCartListCell::OnClickDelete()
{
    const Ref<IDeroverShopCartListUpdateObserver> list = observer;
    if (const DeroverShopCartItemData* entry = model.Data(); list && entry)
        list->DeleteItem(*entry->itemData);
}

// The rows

void StreetShopCartListController::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                        std::vector<DeroverShopCartItemData>& entries,
                                        Weak<IDeroverShopCartItemOperator> itemOperator)
{
    handlers = std::move(shopHandlers);
    // Keeps the address of the cart's own vector, not a copy, so changed counts and removed goods
    // are seen here at once. The vector must therefore stay in place as long as the list uses it.
    items = &entries;
    cartItemOperator = std::move(itemOperator);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    // CellSize and CreateCell belong to the derived list, so whatever they read has to be ready
    // before this Init runs.
    List().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, static_cast<int>(items->size()),
                             CellSize(), {this, [this] { return CreateCell(); }});
}

// To be called after entries were added or removed, since the list knows their number only from
// here. Before Init there is no vector and nothing happens.
void StreetShopCartListController::Refresh()
{
    if (items)
        List().ForceUpdate(static_cast<int>(items->size()));
}

// An index outside the cart, as when the cart has just shrunk, leaves the subject without an Apply
// call.
void StreetShopCartListController::OnUpdateIndex(IDeroverShopCartListUpdateSubject& subject, int index)
{
    if (items && index >= 0 && index < static_cast<int>(items->size()))
        subject.Apply((*items)[index]);
}

void StreetShopCartListController::OnUpdateCart()
{
    if (const Ref<IDeroverShopCartItemOperator> screen = cartItemOperator)
        screen->OnUpdateCart();
}

void StreetShopCartListController::DeleteItem(const DeroverShopItemData& item)
{
    // The id is handed over as a string of its own: the flow waits for a popup, and the good's
    // reference need not last that long.
    DeleteItemFlow(item.productId).Forget();
}

Task<> StreetShopCartListController::DeleteItemFlow(std::string productId)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetActiveLine();
    popup->SetupSelect(Text("商品削除確認"), Text("この商品をお買い物カゴから\n削除しますか？"), Text("はい"),
                       Text("いいえ"), {this, [this, productId](bool yes) {
                                            // Looked up when the answer comes, not when the popup
                                            // opens, as the screen may have closed meanwhile. The
                                            // good is searched again by its id too; if it is no
                                            // longer in the cart, a yes does nothing.
                                            const Ref<IDeroverShopCartItemOperator> screen = cartItemOperator;
                                            if (!yes || !screen || !items)
                                                return;
                                            for (const DeroverShopCartItemData& entry : *items)
                                                if (entry.itemData->productId == productId) {
                                                    // The screen erases the entry from the very vector
                                                    // that this loop walks, so the loop must end right
                                                    // after the call.
                                                    screen->DeleteItem(*entry.itemData);
                                                    return;
                                                }
                                        }});
}

void DeroverShopCartListController::Describe(Fields& fields)
{
    StreetShopCartListController::Describe(fields);
    FIELDS(cellTemplate);
}

// Prepares one hidden-template copy with the seasonal look, from which the rows are then made.
// This has to precede the base Init, because CellSize measures that copy and CreateCell clones it.
void DeroverShopCartListController::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                         std::vector<DeroverShopCartItemData>& entries,
                                         Weak<IDeroverShopCartItemOperator> itemOperator)
{
    cellTemplate->GetNode().SetActive(false);
    cells.clear();
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    cellInstance->GetNode().SetName("cellInstance");
    // shopHandlers is read here, before the last line moves it away.
    if (const Ref<IGetDeroverShopHandlers> shop = shopHandlers)
        cellInstance->ApplySeasonal(shop->GetSeasonalCommands());
    StreetShopCartListController::Init(std::move(shopHandlers), entries, std::move(itemOperator));
}

// As wide as the scroll area and as high as the prepared cell.
Vec2 DeroverShopCartListController::CellSize() const
{
    return {ScrollRect().Rectangle().Width(), cellInstance->Rectangle().Height()};
}

Ref<UiComponent> DeroverShopCartListController::CreateCell()
{
    const Ref<DeroverShopCartListCell> cell = Instantiate(cellInstance, Ref<Node>(List().GetNode()));
    cell->GetNode().SetActive(true);
    // A new row has no good yet; it gets one when UpdateData is called with an index.
    cell->Init(*this, Items());
    cells.push_back(cell);
    return cell;
}

void DeroverShopCartListController::UpdateStock()
{
    // Walks a copy of the vector, so that a change to cells during an update cannot break the
    // loop. Rows that are switched off are passed over.
    for (const Ref<DeroverShopCartListCell>& cell : std::vector(cells))
        if (cell && cell->GetNode().IsActiveSelf())
            cell->UpdateStock();
}

// The controls

void DeroverShopCartUIModel::UpdateTotalPrice()
{
    // The full prices: a shop that discounts shows its discount beside them.
    totalPrice = cartProxy->Cart().GetTotalPrice(false);
}

void DeroverShopCartUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bg, body, footer, emptyText, closeButton, purchaseButton, purchaseButtonDisabled, presentButton,
           presentButtonDisabled);
    // Optional, so Init gives it a tap action only when the scene has this button.
    fields.Add("clearCartButton", clearCartButton, Fields::Need::Optional);
}

void DeroverShopCartUIController::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopCartProxy& proxy,
                                       Weak<ILayerVisible> screen, Weak<IDeroverShopCartItemClear> clear,
                                       Weak<IDeroverShopPresentCloseHandler> presentClose)
{
    handlers = std::move(shopHandlers);
    cartProxy = &proxy;
    layerVisible = std::move(screen);
    cartItemClear = std::move(clear);
    onClosePresent = std::move(presentClose);
    // The model has to exist before OnUpdateCart at the end of Init, which returns early without
    // one. That last call gives the screen its first state.
    model.emplace(proxy);
    closeButton->SetOnClick(this, [this] {
        if (const Ref<ILayerVisible> screen = layerVisible)
            screen->CloseLayer();
    });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase().Forget(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    if (clearCartButton)
        clearCartButton->SetOnClick(this, [this] { OnClickClear().Forget(); });
    OnUpdateCart();
}

// The total is recomputed first, then the view and the buttons follow from the model.
void DeroverShopCartUIController::OnUpdateCart()
{
    if (!model)
        return;
    model->UpdateTotalPrice();
    UpdateView();
    UpdateButtonActive();
}

// Swaps the list and its footer for the empty text: one side is shown at a time.
void DeroverShopCartUIController::UpdateView()
{
    const bool hasEntries = !model->IsEmpty();
    body->SetActive(hasEntries);
    footer->SetActive(hasEntries);
    emptyText->GetNode().SetActive(!hasEntries);
}

void DeroverShopCartUIController::UpdateButtonActive()
{
    const bool usable = model->CanCheckOut();
    SetSwitchedOn(*purchaseButton, usable, OffTap::Refused, purchaseButtonDisabled.Get());
    SetSwitchedOn(*presentButton, usable, OffTap::Refused, presentButtonDisabled.Get());
}

Task<> DeroverShopCartUIController::OnClickClear()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetActiveLine();
    popup->SetupSelect(Text("商品削除確認"), Text("すべての商品をお買い物カゴ\nから削除しますか？"), Text("はい"),
                       Text("いいえ"), {this, [this](bool yes) {
                                            if (!yes)
                                                return;
                                            // The cart's screen is looked up only after a yes,
                                            // since it may be gone by then. ClearItem also
                                            // refreshes the list and the controls.
                                            if (const Ref<IDeroverShopCartItemClear> cart = cartItemClear)
                                                cart->ClearItem();
                                        }});
}

Task<> DeroverShopCartUIController::OnClickPurchase()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    // The controls may be destroyed while the popup is awaited, so the weak reference is checked
    // before the model is touched.
    const Weak<DeroverShopCartUIController> self = this;
    co_await DeroverShopPurchaseConfirmPopupLayer::Open(shop->LayerHandler(), false,
                                                        {this, [this] { StartPurchase(); }});
    if (self.Lock())
        model->SetPresent(false);
}

// Takes the counts at the moment of confirming, as a map of its own without the entries at 0. The
// processor is given this object to report back to.
void DeroverShopCartUIController::StartPurchase()
{
    Make<DeroverShopPurchaseProcessor>(handlers, cartProxy->Cart().GetPurchaseItems(), this, true)->Purchase();
}

Task<> DeroverShopCartUIController::OnClickPresent()
{
    const Weak<DeroverShopCartUIController> self = this;
    // The check is awaited first and the weak reference tested after it, because the wait is when
    // the controls can disappear. The cart is read only after both, so the present starts from its
    // current counts.
    if (!co_await StreetShopPresentLayerBase::CanUsePresent(handlers) || !self.Lock())
        co_return;
    co_await OpenPresent(cartProxy->Cart().GetPurchaseItems());
    if (self.Lock())
        model->SetPresent(true);
}

// Passes on the screen's close handler, through which counts come back to the cart in
// OnClosePresent.
Task<> DeroverShopCartUIController::OpenPresent(DeroverShopPurchaseMap purchaseItems)
{
    co_await DeroverShopPresentLayer::Open(handlers, std::move(purchaseItems), onClosePresent, this, true);
}

void DeroverShopCartUIController::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    // Cleared before closing, so that OnClose finds an empty cart and the button's badge
    // disappears. The thanks card needs purchasedItems for this reason: the cart can no longer
    // tell what was bought.
    cartProxy->Cart().Clear();
    if (const Ref<ILayerVisible> screen = layerVisible)
        screen->CloseLayer();
    OpenThanksCard(purchasedItems, model->IsPresent());
}

void DeroverShopCartUIController::OpenThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent)
{
    DeroverShopThanksCardLayer::Open(handlers, purchasedItems, isPresent).Forget();
}

void DeroverShopCartUIController::OnSoldOut()
{
    // The cart keeps its goods: the player may take them out by hand.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        OpenDeroverShopSoldOutPopup(shop->LayerHandler(), true).Forget();
}

// The screen

void StreetShopCartLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    OPTIONAL_FIELDS(seasonalManager);
}

void StreetShopCartLayerBase::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopCartProxy& proxy)
{
    handlers = std::move(shopHandlers);
    cartProxy = &proxy;
    if (const Ref<IGetDeroverShopHandlers> shop = handlers) {
        // Registered until OnClose takes the target out again; the two calls must stay paired. A
        // shop may have no updater, so both places test for null.
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
            updater->RegisterTarget(*this);
        // The rows are copies of the template: they take the look with it.
        shop->ApplySeasonal(seasonalManager.Get());
    }
    RefreshCartList();
    InitControls();
}

// Hands this screen to the controls in three roles: what the close button closes, what the clear
// button empties, and what hears of a closed present.
void StreetShopCartLayerBase::InitControls()
{
    UIController().Init(handlers, *cartProxy, Weak<ILayerVisible>(this), Weak<IDeroverShopCartItemClear>(this),
                        Weak<IDeroverShopPresentCloseHandler>(this));
}

void StreetShopCartLayerBase::OnUpdateCart()
{
    UIController().OnUpdateCart();
}

// The entry goes first, then the list learns the new number of rows, and last the totals and
// buttons are updated from what remains.
void StreetShopCartLayerBase::DeleteItem(const DeroverShopItemData& item)
{
    Cart().DeleteItem(item);
    RefreshCartList();
    OnUpdateCart();
}

void StreetShopCartLayerBase::ClearItem()
{
    Cart().Clear();
    RefreshCartList();
    OnUpdateCart();
}

// Takes over the counts from the present screen, then drops what is at 0. With A at 3 and B at 2,
// a map that names only A leaves B at 2.
void StreetShopCartLayerBase::OnClosePresent(const DeroverShopPurchaseMap& items)
{
    Cart().UpdateCart(items);
    Cart().Refresh();
    RefreshCartList();
    OnUpdateCart();
}

Task<> StreetShopCartLayerBase::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(UIController().ExpandTarget()));
    SafeAreaExpansionBottom(*RectTransform::Of(UIController().ExpandBottomTarget()));
    co_await AbstractSubLayer::OnOpen();
}

Task<> StreetShopCartLayerBase::OnClose(CloseMode mode)
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
            updater->UnregisterTarget(*this);
    // The entries that were counted down to 0 leave the cart here, and the badge gets the new
    // total without animation. A screen closed before its Init has no proxy and skips this.
    if (cartProxy) {
        Cart().Refresh();
        cartProxy->UpdateCount(false);
    }
    co_await AbstractSubLayer::OnClose(mode);
}

// The shopkeeper's cart

void DeroverShopCartLayer::Describe(Fields& fields)
{
    StreetShopCartLayerBase::Describe(fields);
    FIELDS(listController, priceController, uiController);
}

// Gives an empty reference when the shop or its cart is gone. The layer has to be added before
// Init can wire it, and the global header is moved to the front afterwards, since the new layer
// has just been put in.
Task<Ref<DeroverShopCartLayer>> DeroverShopCartLayer::Open(Weak<IGetDeroverShopHandlers> handlers)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop || !shop->CartProxy())
        co_return {};
    // Over the shop's main screen, on its layer.
    const auto layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopCartLayer>(
        LayerType::Back, SubLayerType::DeroverShopCartLayer);
    layer->Init(handlers, *shop->CartProxy());
    shop->MoveFrontGlobalHeader();
    co_return layer;
}

void DeroverShopCartLayer::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopCartProxy& proxy)
{
    // The list comes before the base Init, which refreshes it; without its vector that refresh
    // would do nothing. The price gets its first total here, because the base Init updates only
    // the controls and does not call this screen's OnUpdateCart.
    listController->Init(shopHandlers, proxy.Cart().Items(), Weak<IDeroverShopCartItemOperator>(this));
    if (const Ref<IGetDeroverShopHandlers> shop = shopHandlers)
        priceController->Init(shop->UserModel(), proxy.Cart().GetTotalPrice(false));
    StreetShopCartLayerBase::Init(std::move(shopHandlers), proxy);
}

void DeroverShopCartLayer::RefreshCartList()
{
    listController->Refresh();
}

void DeroverShopCartLayer::OnUpdateCart()
{
    // The base call comes first: it makes the controls recompute the total before the price is
    // shown.
    StreetShopCartLayerBase::OnUpdateCart();
    priceController->UpdateTotalPrice(TotalPrice());
}

// The map itself is not read: the call only tells the active rows to update their stock.
void DeroverShopCartLayer::UpdateStock(const DeroverShopStockMap& /*stocks*/)
{
    listController->UpdateStock();
}

} // namespace Verant::Pomlet
