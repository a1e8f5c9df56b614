/*
 * Opens and runs the page of one good. Open fetches the item's record before it adds the layer;
 * Init then lets the view mode choose the visible parts, fills them, and registers for stock polls
 * if the page has a counter. The count lives in the purchase model: the counter changes it through
 * CountUp and CountDown, and the price and buttons are redrawn from it. Buttons that leave the
 * page go through a weak reference to the layer's Close, which reports the way out and the count
 * to the opener before the layer closes.
 */
#include "app/derovershop/DeroverShopItemDetailLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/text/StringExtentions.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ShopDetailInfo.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "common/common_pomlet.pb.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemDetailItemInfoView);
REGISTER_COMPONENT(DeroverShopItemDetailShopInfoView);
REGISTER_COMPONENT(DeroverShopItemDetailButtonController);
REGISTER_COMPONENT(DeroverShopItemDetailPurchaseController);
REGISTER_COMPONENT(DeroverShopItemDetailLayer);

namespace {

/// Puts a text on the clipboard and says so.
void CopyText(ILayerHandler& layers, const std::string& text)
{
    Clipboard::Get().SetText(text);
    layers.AddToast(ToastType::Check, Localize("コピーしました"));
}

} // namespace

// What the good is.

DeroverShopItemDetailItemInfoViewModel::DeroverShopItemDetailItemInfoViewModel(const MasterHandler& master,
                                                                               const IUserModel* userModel,
                                                                               DeroverShopItemRef item)
    : itemData(std::move(item))
{
    const auto row = master.Item().GetOrDefault(itemData->itemId);
    // The master's row goes first; the good's own description stands in when the master has no row
    // for the item.
    description = StringExtentions::WithLineBreaks(row ? row->description() : itemData->description);
    // Moves the count from -1, which means it is not shown, to 0 as the start of the sum below. It
    // comes before the test for a user model, so creature fashion shows 0 even without one.
    if (itemData->category == ::item_enum::pomlet_fashion)
        userUsedCount = 0;
    if (!userModel)
        return;
    userStockCount = std::max(0, userModel->Own().HavingCount(itemData->itemId));
    // Still -1 here means the good is not creature fashion, and the count stays hidden.
    if (userUsedCount < 0)
        return;
    // Counts worn entries, not creatures: one creature with two matching entries and another with
    // one give 3.
    for (const Ref<PomletProperty>& pomlet : userModel->Account().PomletPropertyList())
        userUsedCount += static_cast<int>(
            std::ranges::count_if(pomlet->WearingItems(), [&](const ::common::PomletWearingItem& worn) {
                return worn.id() == itemData->itemId;
            }));
}

std::string DeroverShopItemDetailItemInfoViewModel::ItemTypeName() const
{
    return InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(itemData->type));
}

void DeroverShopItemDetailItemInfoView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemName, description, rarityIcon, categoryIcon, itemTypeText, rarityIcons, categoryIcons);
    // A view that shows the picture its own way has no item picture of this kind.
    OPTIONAL_FIELDS(thumbnail, userStockCount, userUsedCount);
}

void DeroverShopItemDetailItemInfoView::Init(const MasterHandler& master, const IUserModel* userModel,
                                             DeroverShopItemRef item)
{
    // The item is moved into the model, so everything after this reads it from there. SetThumbnail
    // may be overridden and already finds the model filled.
    model.emplace(master, userModel, std::move(item));
    const DeroverShopItemData& good = *model->ItemData();
    SetThumbnail(good);
    const auto raritySprite = rarityIcons->Get(good.rarity);
    rarityIcon->SetSprite(raritySprite);
    // A rarity without a sprite hides its icon rather than leaving an empty picture; the category
    // below does the same.
    rarityIcon->GetNode().SetActive(static_cast<bool>(raritySprite));
    const auto categorySprite = categoryIcons->Get(good.category);
    categoryIcon->SetSprite(categorySprite);
    categoryIcon->GetNode().SetActive(static_cast<bool>(categorySprite));
    itemTypeText->SetText(model->ItemTypeName());
    itemName->SetText(good.name);
    description->SetText(model->Description());
    if (userStockCount)
        userStockCount->SetText(Localize("所持数 : {0}", model->UserStockCount()));
    if (userUsedCount) {
        const int used = model->UserUsedCount();
        // A negative count hides the text, while 0 is a real answer and is shown.
        userUsedCount->GetNode().SetActive(used >= 0);
        if (used >= 0)
            userUsedCount->SetText(Localize("使用中 : {0}", used));
    }
}

void DeroverShopItemDetailItemInfoView::SetThumbnail(const DeroverShopItemData& item)
{
    if (thumbnail)
        thumbnail->SetItemThumbnailAsync(item.category, IconSize::M, item.itemId);
}

// Where it is sold.

void DeroverShopItemDetailShopInfoView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(shopName, shopPeriodText, copyButton);
}

void DeroverShopItemDetailShopInfoView::Init(ILayerHandler& layerHandler, const ShopDetailInfo& sale,
                                             const std::string& streetShopName)
{
    // A plain pointer, used later by the copy button's tap, so the handler has to outlive this
    // view.
    layers = &layerHandler;
    // The shop's name is its owner's, shown as written.
    shownName = sale.IsValid ? sale.ShopName : streetShopName;
    shopName->SetText(OthersText(shownName));
    shopPeriodText->GetNode().SetActive(sale.IsValid);
    if (sale.IsValid)
        shopPeriodText->SetText(TimeUtility::ToPomletDateString(sale.StartTime) + "〜" +
                                TimeUtility::ToPomletDateString(sale.EndTime));
    copyButton->SetOnClick(this, [this] { CopyText(*layers, shownName); });
}

// The page's own buttons.

void DeroverShopItemDetailButtonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, copyButton, wishButton);
}

void DeroverShopItemDetailButtonController::Init(ILayerHandler& layerHandler, IUserModel& userModel,
                                                 Weak<IDeroverShopItemDetailClose> page,
                                                 Weak<IDeroverShopWishUpdateHandler> wishUpdateHandler,
                                                 std::string name, const std::string& itemId, int wishCount)
{
    layers = &layerHandler;
    closer = std::move(page);
    itemName = std::move(name);
    closeButton->SetOnClick(this, [this] {
        // The page is held weakly and looked up at the tap, so a tap after the page has gone does
        // nothing.
        if (const Ref<IDeroverShopItemDetailClose> page = closer)
            page->Close(DeroverShopItemDetailCloseType::None);
    });
    copyButton->SetOnClick(this, [this] { CopyText(*layers, itemName); });
    wishButton->Init(userModel, layerHandler, itemId, wishCount);
    // Tested before the move, so the wish button is given a handler only when one is alive.
    if (wishUpdateHandler.Lock())
        wishButton->SetWishUpdateHandler(std::move(wishUpdateHandler));
}

// The count and what it costs.

DeroverShopItemDetailPurchaseModel::DeroverShopItemDetailPurchaseModel(DeroverShopItemRef item, int count,
                                                                       bool isDiscount)
    : ItemData(std::move(item)), PurchaseCount(count), IsDiscount(isDiscount)
{}

std::int64_t DeroverShopItemDetailPurchaseModel::TotalPrice() const
{
    // The unit price is widened before the multiplication: 2,000,000 at a count of 2,000 gives
    // 4,000,000,000, which 32 bits could not hold.
    return ItemData ? static_cast<std::int64_t>(ItemData->GetPriceByDiscount(IsDiscount)) * PurchaseCount : 0;
}

DeroverShopPurchaseMap DeroverShopItemDetailPurchaseModel::Order() const
{
    DeroverShopPurchaseMap order;
    // A count of 0 would be entered as well; the purchase and present taps test IsZero before they
    // ask for an order.
    if (ItemData)
        order.Set(ItemData->productId, PurchaseCount);
    return order;
}

void DeroverShopItemDetailPurchaseController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceController, stock, stockRoot, purchaseLimit, addCartButton, purchaseButton, presentButton, applyButton,
           addCartButtonContainer, purchaseButtonContainer, addCartButtonDisableObject, purchaseButtonDisableObject,
           presentButtonDisableObject, counter);
}

void DeroverShopItemDetailPurchaseController::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                                   Weak<IDeroverShopItemDetailClose> page, DeroverShopCartProxy* cart,
                                                   DeroverShopItemRef item, int count, bool isPurchase)
{
    handlers = std::move(shopHandlers);
    closer = std::move(page);
    cartProxy = cart;
    // The street's own page shows full prices.
    model.emplace(std::move(item), count, false);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    priceController->Init(shop->UserModel(), model->TotalPrice());
    addCartButton->SetOnClick(this, [this] { CloseWith(DeroverShopItemDetailCloseType::AddCart); });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase().Forget(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    applyButton->SetOnClick(this, [this] { CloseWith(DeroverShopItemDetailCloseType::Apply); });
    // The counter reports its taps to this controller. It is set up before SetupTexts gives it the
    // first count.
    counter->Init(*this);
    SetupTexts();
    UpdateButtonState();
    // When the page sets a present's count, the cart and purchase buttons are hidden with their
    // containers.
    addCartButtonContainer->SetActive(isPurchase);
    purchaseButtonContainer->SetActive(isPurchase);
    // A good without limit of stock has an empty stock text, so its whole row is hidden.
    stockRoot->SetActive(!model->ItemData->isStockUnlimited);
}

void DeroverShopItemDetailPurchaseController::SetupTexts()
{
    const DeroverShopItemData& item = *model->ItemData;
    UpdateStockText();
    purchaseLimit->GetNode().SetActive(item.HasLimit());
    purchaseLimit->SetText(item.GetLimitCountText());
    priceController->UpdateTotalPrice(model->TotalPrice());
    counter->SetCount(model->PurchaseCount);
}

void DeroverShopItemDetailPurchaseController::UpdateStockText()
{
    // Tested because the page passes stock polls on to this method, and the model exists only
    // after Init.
    if (model)
        stock->SetText(model->ItemData->GetStockText());
}

void DeroverShopItemDetailPurchaseController::UpdateButtonState()
{
    // A total that one order cannot pay is as good as nothing to buy.
    const bool usable = !model->IsZero() && model->TotalPrice() <= DeroverShopMostTotal;
    SetSwitchedOn(*addCartButton, usable, OffTap::Refused, addCartButtonDisableObject.Get());
    SetSwitchedOn(*purchaseButton, usable, OffTap::Refused, purchaseButtonDisableObject.Get());
    SetSwitchedOn(*presentButton, usable, OffTap::Refused, presentButtonDisableObject.Get());
}

// Redraws what depends on the count, after each change of it; the stock and limit texts do not
// depend on it and stay.
void DeroverShopItemDetailPurchaseController::UpdateView()
{
    counter->SetCount(model->PurchaseCount);
    UpdateButtonState();
    priceController->UpdateTotalPrice(model->TotalPrice());
}

void DeroverShopItemDetailPurchaseController::CountUp()
{
    if (!model)
        return;
    const DeroverShopItemData& item = *model->ItemData;
    if (item.HasLimit()) {
        // What the cart holds counts against the limit too; otherwise the cart and this page could
        // together pass it. Without a cart nothing is added.
        const int inCart = cartProxy ? cartProxy->Cart().GetCartItemCount(item.productId) : 0;
        // With a limit of 5 and 2 bought, 3 remain. One in the cart and 2 on the counter reach 3,
        // so the balloon shows and the count stays; with 1 on the counter the sum is 2 and the
        // count goes up.
        if (item.IsLimitPurchaseCount(static_cast<std::int64_t>(inCart) + model->PurchaseCount)) {
            counter->ShowBalloon(item.GetBalloonText());
            return;
        }
    }
    // Added in 64 bits and then clamped, so a good without limit stops at the largest 32-bit count
    // instead of overflowing.
    model->PurchaseCount = item.ClampPurchaseCount(static_cast<std::int64_t>(model->PurchaseCount) + 1);
    UpdateView();
}

void DeroverShopItemDetailPurchaseController::CountDown()
{
    if (!model)
        return;
    // At 0 the step down gives -1, which the clamp returns to 0. The cart plays no part on the way
    // down.
    model->PurchaseCount = model->ItemData->ClampPurchaseCount(static_cast<std::int64_t>(model->PurchaseCount) - 1);
    UpdateView();
}

void DeroverShopItemDetailPurchaseController::CloseWith(DeroverShopItemDetailCloseType type)
{
    if (const Ref<IDeroverShopItemDetailClose> page = closer)
        page->Close(type);
}

Task<> DeroverShopItemDetailPurchaseController::OnClickPurchase()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop || !model || model->IsZero())
        co_return;
    // Taken before the popup opens and copied into its callback, so what is bought is what the
    // player was asked about, even if the counter moves meanwhile.
    const DeroverShopPurchaseMap order = model->Order();
    // The purchase starts only from the popup's callback. This controller goes along as the result
    // handler, so the outcome comes back through OnPurchased or OnSoldOut.
    co_await DeroverShopPurchaseConfirmPopupLayer::Open(
        shop->LayerHandler(), model->ItemData->name, model->TotalPrice(), model->PurchaseCount,
        {this, [this, order] { Make<DeroverShopPurchaseProcessor>(handlers, order, this, false)->Purchase(); }});
}

Task<> DeroverShopItemDetailPurchaseController::OnClickPresent()
{
    // The page may go away during the wait below, so the shop is copied to a local and the
    // controller is watched through a weak reference.
    const Weak<DeroverShopItemDetailPurchaseController> self = this;
    const Weak<IGetDeroverShopHandlers> shop = handlers;
    // The order of the tests matters: the model is read before the wait, and after it no member is
    // touched until the controller is known to be alive.
    if (!model || model->IsZero() || !co_await DeroverShopPresentLayer::CanUsePresent(shop) || !self.Lock())
        co_return;
    // The page goes first; the present screen opens over the screen below it.
    const DeroverShopPurchaseMap order = model->Order();
    // The order is built before this call, and only locals are used after it, because closing may
    // take the controller down with its page.
    CloseWith(DeroverShopItemDetailCloseType::Present);
    co_await DeroverShopPresentLayer::Open(shop, order, {}, {}, false);
}

void DeroverShopItemDetailPurchaseController::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    // Copied before the page closes, so the thanks card does not depend on this controller any
    // longer. The close also tells the opener that the good was bought.
    const Weak<IGetDeroverShopHandlers> shop = handlers;
    CloseWith(DeroverShopItemDetailCloseType::Purchase);
    DeroverShopThanksCardLayer::Open(shop, purchasedItems, false).Forget();
}

void DeroverShopItemDetailPurchaseController::OnSoldOut()
{
    // Only the notice opens here; the page stays, so the player can still change the count or
    // leave.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        OpenSoldOutPopup(shop->LayerHandler()).Forget();
}

Task<> DeroverShopItemDetailPurchaseController::OpenSoldOutPopup(Ref<ILayerHandler> layers)
{
    co_await OpenDeroverShopSoldOutPopup(layers, false);
}

// The page.

void DeroverShopItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemView, buttonController, purchaseController, shopView, purchaseContainer, applyContainer,
           shopInfoContainer);
    OPTIONAL_FIELDS(seasonalManager);
}

Task<Ref<const ::wishlist::ItemDetailInfo>> DeroverShopItemDetailLayer::LoadItemDetailInfo(Ref<INetworkHandler> network,
                                                                                           std::string itemId)
{
    ::wishlist::ItemActionRequest request;
    request.set_item_id(itemId);
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).DetailInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error || !result.Result)
        co_return {};
    // Points at the record inside the response and shares the response's holder, so the whole
    // response lives as long as the returned reference.
    co_return Ref<const ::wishlist::ItemDetailInfo>(&result.Result->item_info(), result.Result.Holder());
}

Task<Ref<DeroverShopItemDetailLayer>> DeroverShopItemDetailLayer::Open(Arguments arguments)
{
    const Ref<IGetDeroverShopHandlers> shop = arguments.handlers;
    if (!shop || !arguments.itemData)
        co_return {};
    // The record is awaited before any layer is added, so a failed request leaves no half-filled
    // page behind; the caller gets an empty reference.
    const auto record = co_await LoadItemDetailInfo(shop->Network(), arguments.itemData->itemId);
    if (!record || !arguments.handlers.Lock())
        co_return {};
    const auto layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopItemDetailLayer>(
        LayerType::Middle, SubLayerType::DeroverShopItemDetailLayer);
    const ViewMode mode = arguments.mode;
    // The record is lent for this call only: Init passes on what it needs and keeps no reference
    // to it.
    layer->Init(arguments, *record);
    // The page that only tells where a good is sold leaves the global header where it is; the two
    // modes with a counter bring it forward.
    if (mode != ViewMode::Info)
        shop->MoveFrontGlobalHeader();
    co_return layer;
}

void DeroverShopItemDetailLayer::Init(const Arguments& arguments, const ::wishlist::ItemDetailInfo& record)
{
    handlers = arguments.handlers;
    closeHandler = arguments.closeHandler;
    cartProxy = arguments.cartProxy;
    itemData = arguments.itemData;
    mode = arguments.mode;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    shop->ApplySeasonal(seasonalManager.Get());
    // Has to come before the views are filled: HasPurchase and the test of the shop container
    // below read which containers this leaves active.
    SetupViewMode();
    itemView->Init(shop->Master(), &shop->UserModel(), itemData);
    if (HasPurchase())
        purchaseController->Init(handlers, Weak<IDeroverShopItemDetailClose>(this), cartProxy, itemData,
                                 arguments.purchaseCount, mode == ViewMode::Purchase);
    if (shopInfoContainer->IsActiveSelf()) {
        // Wraps the record without a holder, so this reference does not keep it alive. That is
        // enough here, as the sale is a local used before Init returns.
        const ShopDetailInfo sale(Ref<const ::wishlist::ItemDetailInfo>(&record, nullptr),
                                  shop->Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
        shopView->Init(shop->LayerHandler(), sale, shop->GetShopDetail().Name());
    }
    buttonController->Init(shop->LayerHandler(), shop->UserModel(), Weak<IDeroverShopItemDetailClose>(this),
                           arguments.wishUpdateHandler, itemData->name, itemData->itemId, record.wish_count());
    if (HasPurchase()) {
        // Only a page with a counter shows the stock, so only such a page listens to the polls.
        // The mark makes OnClose unregister just what was registered here.
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater()) {
            updater->RegisterTarget(*this);
            registered = true;
        }
    }
}

void DeroverShopItemDetailLayer::SetupViewMode()
{
    // Containers are only ever switched off, so the template must have them active. Info keeps the
    // shop's part, Purchase keeps the counter, and Present keeps the counter with the apply part.
    switch (mode) {
    case ViewMode::Info:
        purchaseContainer->SetActive(false);
        applyContainer->SetActive(false);
        break;
    case ViewMode::Purchase:
        applyContainer->SetActive(false);
        shopInfoContainer->SetActive(false);
        break;
    case ViewMode::Present:
        shopInfoContainer->SetActive(false);
        break;
    }
}

bool DeroverShopItemDetailLayer::HasPurchase() const
{
    // The container's own flag serves as the record of whether the page has a counter, so nothing
    // else may toggle it while the page is open.
    return purchaseContainer->IsActiveSelf();
}

int DeroverShopItemDetailLayer::PurchaseCount() const
{
    // The purchase controller's model is filled only on a page with a counter, so it must not be
    // read on any other.
    return HasPurchase() && itemData ? purchaseController->Model().PurchaseCount : 0;
}

std::int64_t DeroverShopItemDetailLayer::TotalPrice() const
{
    return HasPurchase() && itemData ? purchaseController->Model().TotalPrice() : 0;
}

void DeroverShopItemDetailLayer::Close(CloseType type)
{
    // Only the first call goes through. A second tap, or a close that arrives while the page is
    // already leaving, neither tells the opener twice nor closes again.
    if (std::exchange(closing, true))
        return;
    if (type != CloseType::None)
        if (const Ref<IDeroverShopItemDetailCloseHandler> handler = closeHandler)
            handler->OnItemDetailClose(*itemData, PurchaseCount(), type);
    AbstractSubLayer::Close();
}

void DeroverShopItemDetailLayer::UpdateStock(const DeroverShopStockMap& /*stocks*/)
{
    // The poll has written the stock into the good already.
    if (HasPurchase())
        purchaseController->UpdateStockText();
}

Task<> DeroverShopItemDetailLayer::OnClose(CloseMode closeMode)
{
    // Unregistered before the closing is awaited, so no poll reaches the page while it goes away.
    // A shop that has already gone is skipped.
    if (registered)
        if (const Ref<IGetDeroverShopHandlers> shop = handlers)
            if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
                updater->UnregisterTarget(*this);
    co_await AbstractSubLayer::OnClose(closeMode);
}

} // namespace Verant::Pomlet
