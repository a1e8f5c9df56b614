/*
 * Runs the cart screen of a creator shop, where rows and totals have both a full price and a
 * discount price, and the player's VIP status picks between them. CreatorShopCartLayer joins the
 * list, the controls and the price display over the shop's cart proxy. A row changes the count of
 * its entry and then calls OnUpdateCart on the list. A change of status enters at the layer's
 * OnUpdateVipStatus, which passes it to the list and the price display. The layer is registered
 * for such changes from Init until OnClose.
 */
#include "app/creatorshop/CreatorShopCartLayer.h"

#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopPurchasePrice.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopCartListCellView);
REGISTER_COMPONENT(CreatorShopCartListCell);
REGISTER_COMPONENT(CreatorShopCartListController);
REGISTER_COMPONENT(CreatorShopCartUIController);
REGISTER_COMPONENT(CreatorShopCartLayer);
REGISTER_COMPONENT(CreatorShopCartButtonController);

// A row

std::string CreatorShopCartListCellModel::PriceText() const
{
    return FormatGrouped(ItemData().price);
}

std::string CreatorShopCartListCellModel::DiscountPriceText() const
{
    return FormatGrouped(discountPrice);
}

// Follows the status last given to SetVip; the discount price must have been set by then, which
// Apply sees to.
std::string CreatorShopCartListCellModel::GetViewPriceText() const
{
    return isVip ? DiscountPriceText() : PriceText();
}

void CreatorShopCartListCellView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemInfoView, discountPriceView);
}

void CreatorShopCartListCellView::UpdateItemData(const IGetDeroverShopHandlers& shop, DeroverShopItemRef item)
{
    itemInfoView->Init(shop, std::move(item));
}

// Without the status both texts are the full price, since GetViewPriceText then returns PriceText.
void CreatorShopCartListCellView::UpdateDiscountStatus(bool isVip, const std::string& priceText,
                                                       const std::string& basePriceText)
{
    discountPriceView->SetPrice(priceText, basePriceText, isVip);
}

void CreatorShopCartListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view, counter, deleteButton);
}

// The list comes in twice: as the observer that fills the row and takes its edits, and as the
// source of discount prices. CreateCell passes the same object for both.
void CreatorShopCartListCell::Init(IDeroverShopCartListUpdateObserver& list, CreatorShopCartListController& priceList,
                                   const std::vector<DeroverShopCartItemData>& entries,
                                   Weak<IGetDeroverShopHandlers> handlers)
{
    observer = &list;
    prices = &priceList;
    shop = std::move(handlers);
    model.SetEntries(entries);
    counter->Init(*this);
    deleteButton->SetOnClick(this, [this] { OnClickDelete(); });
}

bool CreatorShopCartListCell::UpdateData(int index)
{
    // A row can be given one index after another, so the model is emptied before the list is
    // asked; only Apply puts an entry into it again.
    model.Reset();
    if (const Ref<IDeroverShopCartListUpdateObserver> list = observer)
        list->OnUpdateIndex(*this, index);
    return ShowCartRow(GetNode(), model.Data());
}

void CreatorShopCartListCell::Apply(DeroverShopCartItemData& entry)
{
    model.SetData(entry);
    if (const Ref<CreatorShopCartListController> list = prices)
        model.SetDiscountPrice(list->DiscountPriceOf(*entry.itemData));
    if (const Ref<IGetDeroverShopHandlers> handlers = shop)
        view->UpdateItemData(*handlers, entry.itemData);
    counter->SetCount(entry.purchaseCount);
    // Comes last because it draws the prices from the entry and the discount price set above. It
    // hands the model its own status back just to redraw.
    UpdateVipStatus(model.IsVip());
}

void CreatorShopCartListCell::UpdateVipStatus(bool vip)
{
    model.SetVip(vip);
    // PriceText reads the item's price, so a row without an entry only takes the status, and Apply
    // draws the prices later.
    if (model.Data())
        view->UpdateDiscountStatus(vip, model.GetViewPriceText(), model.PriceText());
}

void CreatorShopCartListCell::CountUp()
{
    const Ref<IDeroverShopCartListUpdateObserver> cart = observer;
    DeroverShopCartItemData* entry = model.Data();
    if (!cart || !entry)
        return;
    entry->AddCount(1);
    counter->SetCount(entry->purchaseCount);
    // A row at its most still reckons the totals again.
    cart->OnUpdateCart();
}

void CreatorShopCartListCell::CountDown()
{
    const Ref<IDeroverShopCartListUpdateObserver> cart = observer;
    DeroverShopCartItemData* entry = model.Data();
    // When SubCount refuses, the count has not changed, so neither the counter nor the totals are
    // touched.
    if (cart && entry && entry->SubCount(1)) {
        counter->SetCount(entry->purchaseCount);
        cart->OnUpdateCart();
    }
}

void CreatorShopCartListCell::OnClickDelete()
{
    const Ref<IDeroverShopCartListUpdateObserver> list = observer;
    if (const DeroverShopCartItemData* entry = model.Data(); list && entry)
        list->DeleteItem(*entry->itemData);
}

// The rows

void CreatorShopCartListController::Describe(Fields& fields)
{
    StreetShopCartListController::Describe(fields);
    FIELDS(cellTemplate, packBonusView);
}

void CreatorShopCartListController::Init(CreatorShopCartLayer& layer, std::vector<DeroverShopCartItemData>& entries,
                                         const CreatorShopVipInfo& info)
{
    creatorCart = &layer;
    cellTemplate->GetNode().SetActive(false);
    cells.clear();
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    cellInstance->GetNode().SetName("cellInstance");
    isVip = info.IsVip();
    // The overrides of this class read what is set above: CellSize and CreateCell need
    // cellInstance, OnUpdateIndex needs isVip and DiscountPriceOf needs creatorCart. All must be
    // in place before the base starts asking for rows.
    StreetShopCartListController::Init(layer.ShopHandlers(), entries, Weak<IDeroverShopCartItemOperator>(&layer));
    // Follows the base's Init, which receives the entries, because it asks Items() whether the
    // cart is empty.
    UpdatePackBonus(info);
}

Vec2 CreatorShopCartListController::CellSize() const
{
    return {ScrollRect().Rectangle().Width(), cellInstance->Rectangle().Height()};
}

Ref<UiComponent> CreatorShopCartListController::CreateCell()
{
    const Ref<CreatorShopCartListCell> cell = Instantiate(cellInstance, Ref<Node>(List().GetNode()));
    // cellInstance was copied from the template after Init had switched that off, so a new row has
    // to be switched on.
    cell->GetNode().SetActive(true);
    cell->Init(*this, *this, Items(), Handlers());
    // Remembered so that OnUpdateVipStatus can reach the row directly, without waiting for its
    // next index.
    cells.push_back(cell);
    return cell;
}

// Asks the layer, which asks the shop's detail; if either the layer or the shop is gone, the full
// price stands.
int CreatorShopCartListController::DiscountPriceOf(const DeroverShopItemData& item) const
{
    const Ref<CreatorShopCartLayer> layer = creatorCart;
    return layer ? layer->DiscountPriceOf(item) : item.price;
}

void CreatorShopCartListController::OnUpdateIndex(IDeroverShopCartListUpdateSubject& subject, int index)
{
    // Every row of this list is a creator row.
    static_cast<CreatorShopCartListCell&>(subject).UpdateVipStatus(isVip);
    // The status goes in before the base handles the index, so prices drawn during that call
    // already follow it.
    StreetShopCartListController::OnUpdateIndex(subject, index);
}

void CreatorShopCartListController::Refresh()
{
    StreetShopCartListController::Refresh();
    // An empty cart has no discount to tell.
    if (Items().empty())
        packBonusView->Hide();
}

void CreatorShopCartListController::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    isVip = info.IsVip();
    // Walks a copy, so a change to cells during the calls cannot upset the loop.
    for (const Ref<CreatorShopCartListCell>& cell : std::vector(cells))
        if (cell)
            cell->UpdateVipStatus(isVip);
    UpdatePackBonus(info);
}

void CreatorShopCartListController::UpdatePackBonus(const CreatorShopVipInfo& info)
{
    if (!info.IsVip() || Items().empty())
        return;
    packBonusView->SetText(info.ProductDiscount());
    packBonusView->Show();
}

// The controls

void CreatorShopCartUIController::Describe(Fields& fields)
{
    DeroverShopCartUIController::Describe(fields);
    FIELDS(bgGradation);
}

void CreatorShopCartUIController::Init(CreatorShopHandler& shop, DeroverShopCartProxy& cartProxy,
                                       StreetShopCartLayerBase& layer)
{
    // Kept in its own type because the base is given the shop only as IGetDeroverShopHandlers,
    // while the present and thanks card layers need the CreatorShopHandler.
    handler = &shop;
    // The one layer is handed over in three roles: for its visibility, for clearing the cart and
    // for the closing of the present screen.
    DeroverShopCartUIController::Init(Weak<IGetDeroverShopHandlers>(&shop), cartProxy, Weak<ILayerVisible>(&layer),
                                      Weak<IDeroverShopCartItemClear>(&layer),
                                      Weak<IDeroverShopPresentCloseHandler>(&layer));
    const CreatorShopColorSettings& colors = shop.CreatorDetail().ColorSettings();
    bgGradation->SetSourceColor(colors.Theme().GradationTop);
    bgGradation->SetDestinationColor(colors.Theme().GradationBottom);
}

Task<> CreatorShopCartUIController::OpenPresent(DeroverShopPurchaseMap purchaseItems)
{
    // The local Ref holds the shop for as long as the coroutine waits, since the present layer is
    // given a plain reference.
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        co_return;
    co_await CreatorShopPresentLayer::Open(*shop, std::move(purchaseItems), OnClosePresentHandler(), this, true);
}

void CreatorShopCartUIController::OpenThanksCard(const DeroverShopPurchaseMap& purchasedItems, bool isPresent)
{
    // The card is started and not waited for.
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopThanksCardLayer::Open(*shop, purchasedItems, isPresent).Forget();
}

// The screen

void CreatorShopCartLayer::Describe(Fields& fields)
{
    StreetShopCartLayerBase::Describe(fields);
    FIELDS(listController, uiController, priceController);
}

Task<Ref<CreatorShopCartLayer>> CreatorShopCartLayer::Open(CreatorShopHandler& shop)
{
    // A shop without a cart proxy opens no screen, and the caller gets an empty Ref.
    DeroverShopCartProxy* proxy = shop.CartProxy();
    if (!proxy)
        co_return {};
    // The parameter is a plain reference, so this Ref keeps the shop alive until the awaited layer
    // has been added.
    const Ref<CreatorShopHandler> owner(&shop);
    const Ref<CreatorShopCartLayer> layer = co_await shop.LayerHandler().AddLayerAsync<CreatorShopCartLayer>(
        LayerType::Back, SubLayerType::CreatorShopCartLayer);
    layer->Init(*owner, *proxy);
    owner->MoveFrontGlobalHeader();
    co_return layer;
}

void CreatorShopCartLayer::Init(CreatorShopHandler& shop, DeroverShopCartProxy& proxy)
{
    // Set before the list is built, because the rows' discount prices come through
    // DiscountPriceOf, which reads it.
    handler = &shop;
    const CreatorShopDetail& detail = shop.CreatorDetail();
    // The rows take the status before the base lays them out.
    shopHandlers = Weak<IGetDeroverShopHandlers>(&shop);
    // The detail must hold its VipInfo by now, as the list takes its first status from it.
    listController->Init(*this, proxy.Cart().Items(), *detail.VipInfo());
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
    // Both totals: the full one, and the status's, which the player pays while the status holds.
    priceController->Init(shop.UserModel(), proxy.Cart().GetTotalPrice(false), proxy.Cart().GetTotalPrice(true),
                          detail.IsDiscount());
    StreetShopCartLayerBase::Init(Weak<IGetDeroverShopHandlers>(&shop), proxy);
}

// The list holds the status for the whole screen, so the answer changes when the list is told.
bool CreatorShopCartLayer::IsVip() const
{
    return listController->IsVip();
}

int CreatorShopCartLayer::DiscountPriceOf(const DeroverShopItemData& item) const
{
    const Ref<CreatorShopHandler> shop = handler;
    return shop ? shop->CreatorDetail().DiscountPriceOf(item) : item.price;
}

void CreatorShopCartLayer::RefreshCartList()
{
    listController->Refresh();
}

void CreatorShopCartLayer::OnUpdateCart()
{
    StreetShopCartLayerBase::OnUpdateCart();
    UpdatePriceTotals();
}

// Gives both totals on each cart change, so the price display can switch between them when only
// the status changes.
void CreatorShopCartLayer::UpdatePriceTotals()
{
    priceController->UpdateTotalPrice(Cart().GetTotalPrice(false), Cart().GetTotalPrice(true));
}

void CreatorShopCartLayer::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    // The list comes first, so that whatever asks IsVip() from here on gets the new status.
    listController->OnUpdateVipStatus(info);
    priceController->UpdateDiscount(info.IsVip());
    // The order is charged at the new prices.
    StreetShopCartLayerBase::OnUpdateCart();
}

// Relies on the handler that Init sets before it runs the base's Init; without a shop the controls
// are not set up.
void CreatorShopCartLayer::InitControls()
{
    if (const Ref<CreatorShopHandler> shop = handler)
        uiController->Init(*shop, CartProxy(), *this);
}

Task<> CreatorShopCartLayer::OnClose(CloseMode mode)
{
    // Leaves the updater before waiting for the base, so it sends no status change to a layer that
    // is closing.
    if (const Ref<CreatorShopHandler> shop = handler)
        if (CreatorShopVipStatusUpdater* updater = shop->GetUpdater())
            updater->UnregisterTarget(*this);
    co_await StreetShopCartLayerBase::OnClose(mode);
}

// The button

void CreatorShopCartButtonController::Init(CreatorShopHandler& shop, DeroverShopCartProxy& cartProxy)
{
    handler = &shop;
    DeroverShopCartButtonController::Init(Weak<IGetDeroverShopHandlers>(&shop), cartProxy);
}

Task<> CreatorShopCartButtonController::OnClick()
{
    // Waits until the cart screen is set up, not until it is closed.
    if (const Ref<CreatorShopHandler> shop = handler)
        co_await CreatorShopCartLayer::Open(*shop);
}

} // namespace Verant::Pomlet
