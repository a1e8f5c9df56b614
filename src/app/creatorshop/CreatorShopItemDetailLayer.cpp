/*
 * Runs the sheet on which a player looks at one good of a creator's shop, chooses a count and buys
 * it, puts it into the cart or gives it away. The layer's Init hands the good to the view of its
 * words and to the purchase controller, whose model holds the count and the discount flag. The
 * buttons reach the layer's Close through a weak handle, and the close type they pass decides what
 * is done with the count. A change of status arrives at the layer, which passes it on so that the
 * price is redrawn. Both closing flags are set once and never reset, so a sheet serves a single
 * opening.
 */
#include "app/creatorshop/CreatorShopItemDetailLayer.h"

#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopItemDetailUIController);
REGISTER_COMPONENT(CreatorShopItemDetailItemInfoView);
REGISTER_COMPONENT(CreatorShopItemDetailPurchaseView);
REGISTER_COMPONENT(CreatorShopItemDetailPurchaseController);
REGISTER_COMPONENT(CreatorShopItemDetailLayer);

void CreatorShopItemDetailUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bg, closeButton, bgGradation, grid);
}

void CreatorShopItemDetailUIController::Init(Weak<IDeroverShopItemDetailClose> sheet,
                                             const CreatorShopColorSettings& colors)
{
    // The sheet is held weakly, since it holds this controller itself; the close button does
    // nothing once the sheet is gone.
    closer = std::move(sheet);
    bgGradation->SetSourceColor(colors.Theme().GradationTop);
    bgGradation->SetDestinationColor(colors.Theme().GradationBottom);
    // The pattern keeps the template's own transparency.
    grid->SetColor(colors.ItemDetail().BackgroundLine.WithAlpha(grid->GetColor().a));
    closeButton->SetOnClick(this, [this] {
        if (const Ref<IDeroverShopItemDetailClose> target = closer)
            target->Close(DeroverShopItemDetailLayer::CloseType::None);
    });
}

// The good's words.

void CreatorShopItemDetailItemInfoView::Describe(Fields& fields)
{
    DeroverShopItemDetailItemInfoView::Describe(fields);
    FIELDS(thumbnailImage, limitText);
}

void CreatorShopItemDetailItemInfoView::Init(const IGetDeroverShopHandlers& shop, DeroverShopItemRef item)
{
    // The item is moved into the base here, so the good is read back from Model() below, which is
    // filled only after this call.
    DeroverShopItemDetailItemInfoView::Init(shop.Master(), &shop.UserModel(), std::move(item));
    const DeroverShopItemData& good = *Model().ItemData();
    // A set of 3 named "Chair" reads "Chair x3"; a single good keeps the text the base gave it.
    // ItemName() still returns the plain name, and that is what the purchase confirmation
    // receives.
    if (good.quantity > 1)
        ItemNameText().SetText(Format("{0} x{1}", good.name, good.quantity));
    // With a buyLimit of 5 the text says 5 per person. Without a limit it is set to empty, so no
    // text from the template stays behind.
    limitText->SetText(good.HasLimit() ? Localize("ひとり{0}個まで", good.buyLimit) : std::string());
}

void CreatorShopItemDetailItemInfoView::SetThumbnail(const DeroverShopItemData& item)
{
    thumbnailImage->SetItemThumbnailAsync(item.category, IconSize::L, item.itemId);
}

// The price and the veils.

void CreatorShopItemDetailPurchaseView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(discountPriceView, addCartButtonDisableObject, purchaseButtonDisableObject, presentButtonDisableObject);
}

void CreatorShopItemDetailPurchaseView::SetPrice(const std::string& current, const std::string& base, bool discounted)
{
    discountPriceView->SetPrice(current, base, discounted);
}

// The apply button is not among these, so a present's sheet can still be applied at a count of 0.
void CreatorShopItemDetailPurchaseView::SwitchButtons(bool on, Q7Button& addCart, Q7Button& purchase, Q7Button& present)
{
    SetSwitchedOn(addCart, on, OffTap::Refused, addCartButtonDisableObject.Get());
    SetSwitchedOn(purchase, on, OffTap::Refused, purchaseButtonDisableObject.Get());
    SetSwitchedOn(present, on, OffTap::Refused, presentButtonDisableObject.Get());
}

// The count and the ways on.

void CreatorShopItemDetailPurchaseController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view, addCartButton, purchaseButton, presentButton, applyButton, counter);
}

void CreatorShopItemDetailPurchaseController::Init(CreatorShopHandler& shop, Weak<IDeroverShopItemDetailClose> sheet,
                                                   DeroverShopItemRef good, std::string name, int purchaseCount,
                                                   bool isDiscount)
{
    handler = &shop;
    closer = std::move(sheet);
    itemName = std::move(name);
    // The model must be filled before ShowPrice, which returns without one, and before
    // ApplyButtonState, which reads it unchecked.
    model.emplace(std::move(good), purchaseCount, isDiscount);
    addCartButton->SetOnClick(this, [this] { CloseSheet(CloseType::AddCart); });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    applyButton->SetOnClick(this, [this] { CloseSheet(CloseType::Apply); });
    counter->Init(*this);
    ShowPrice();
    ApplyButtonState();
}

void CreatorShopItemDetailPurchaseController::ChangeViewMode(ViewMode mode)
{
    // The three buttons are switched through their parent nodes, so whatever shares those nodes
    // goes with them; the apply button is switched by its own node. In a mode that is neither
    // Purchase nor Present, such as Info, all four are hidden.
    const bool purchase = mode == ViewMode::Purchase;
    addCartButton->GetNode().Parent()->SetActive(purchase);
    purchaseButton->GetNode().Parent()->SetActive(purchase);
    presentButton->GetNode().Parent()->SetActive(purchase);
    applyButton->GetNode().SetActive(mode == ViewMode::Present);
}

void CreatorShopItemDetailPurchaseController::UpdateDiscountStatus(bool isDiscount)
{
    // Without a model there is no price to redraw. Init takes the discount flag itself, so nothing
    // is lost by returning.
    if (!model)
        return;
    model->IsDiscount = isDiscount;
    ShowPrice();
}

void CreatorShopItemDetailPurchaseController::ShowPrice()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || !model)
        return;
    // The unit price, whatever the count; the confirmation shows the total.
    const DeroverShopItemData& item = *model->ItemData;
    view->SetPrice(FormatGrouped(item.GetPriceByDiscount(model->IsDiscount)), FormatGrouped(item.price),
                   model->IsDiscount);
}

// Brings the model's count to the counter and the buttons; CountUp and CountDown come here after
// each change. The model is read without a check, so a caller must have made sure that it exists.
void CreatorShopItemDetailPurchaseController::ApplyButtonState()
{
    counter->SetCount(model->PurchaseCount);
    view->SwitchButtons(!model->IsZero(), *addCartButton, *purchaseButton, *presentButton);
}

void CreatorShopItemDetailPurchaseController::CountUp()
{
    if (!model)
        return;
    // The count is widened to 64 bits before 1 is added, so even the largest int cannot overflow
    // on its way to the clamp. The good itself sets the upper end.
    model->PurchaseCount = model->ItemData->ClampPurchaseCount(std::int64_t{model->PurchaseCount} + 1);
    ApplyButtonState();
}

void CreatorShopItemDetailPurchaseController::CountDown()
{
    if (!model)
        return;
    // The clamp sets the lower end, not this method: at a count of 0 it is given -1.
    model->PurchaseCount = model->ItemData->ClampPurchaseCount(std::int64_t{model->PurchaseCount} - 1);
    ApplyButtonState();
}

void CreatorShopItemDetailPurchaseController::CloseSheet(CloseType type)
{
    if (const Ref<IDeroverShopItemDetailClose> sheet = closer)
        sheet->Close(type);
}

void CreatorShopItemDetailPurchaseController::OnClickPurchase()
{
    const Ref<CreatorShopHandler> shop = handler;
    // closing stays true while the sheet slides out, so a tap during that time opens no popup.
    if (!shop || !model || model->IsZero() || closing)
        return;
    // The unit price times the count: what the player pays now.
    const std::int64_t total = model->TotalPrice();
    // The popup receives the total and the count as they are now, while the order is built from
    // the model in StartPurchase, when the player confirms.
    DeroverShopPurchaseConfirmPopupLayer::Open(Ref<ILayerHandler>(&shop->LayerHandler()), itemName, total,
                                               model->PurchaseCount, {this, [this] { StartPurchase(); }})
        .Forget();
}

void CreatorShopItemDetailPurchaseController::StartPurchase()
{
    // This controller is passed as the result handler: the outcome comes back through OnPurchased
    // or OnSoldOut.
    if (const Ref<CreatorShopHandler> shop = handler)
        Make<DeroverShopPurchaseProcessor>(Weak<IGetDeroverShopHandlers>(shop), model->Order(), this, false)
            ->Purchase();
}

void CreatorShopItemDetailPurchaseController::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    // The shop is taken into a local before the sheet closes, so opening the thanks card needs
    // nothing from this controller afterwards.
    const Ref<CreatorShopHandler> shop = handler;
    CloseSheet(CloseType::Purchase);
    if (shop)
        CreatorShopThanksCardLayer::Open(*shop, purchasedItems, false).Forget();
}

// Only the notice opens; the sheet itself is not closed.
void CreatorShopItemDetailPurchaseController::OnSoldOut()
{
    // The street good's page's notice: nothing of the order is left.
    if (const Ref<CreatorShopHandler> shop = handler)
        DeroverShopItemDetailPurchaseController::OpenSoldOutPopup(Ref<ILayerHandler>(&shop->LayerHandler())).Forget();
}

Task<> CreatorShopItemDetailPurchaseController::OnClickPresent()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || !model || model->IsZero() || closing)
        co_return;
    const Weak<CreatorShopItemDetailPurchaseController> self = this;
    // The sheet may have gone while the check was awaited. self is tested before closing because
    // closing is a member and may be read only if the controller still lives.
    if (!co_await StreetShopPresentLayerBase::CanUsePresent(Weak<IGetDeroverShopHandlers>(shop)) || !self.Lock() ||
        closing)
        co_return;
    // The order is copied before the sheet closes. From CloseSheet on, the coroutine uses only its
    // own locals, so it can go on when the controller is gone.
    const DeroverShopPurchaseMap order = model->Order();
    CloseSheet(CloseType::Present);
    co_await CreatorShopPresentLayer::Open(*shop, order, {}, {}, false);
}

// The sheet.

void CreatorShopItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, itemInfoView, purchaseController);
}

Task<Ref<CreatorShopItemDetailLayer>> CreatorShopItemDetailLayer::Add(CreatorShopHandler& handler)
{
    co_return co_await handler.LayerHandler().AddLayerAsync<CreatorShopItemDetailLayer>(
        LayerType::Middle, SubLayerType::CreatorShopItemDetailLayer);
}

Task<Ref<CreatorShopItemDetailLayer>> CreatorShopItemDetailLayer::Open(CreatorShopHandler& shop,
                                                                       DeroverShopItemRef item)
{
    // The shop comes in as a plain reference and the call suspends while the layer is added; this
    // handle keeps the shop for the steps after it.
    const Ref<CreatorShopHandler> owner(&shop);
    const Ref<CreatorShopItemDetailLayer> layer = co_await Add(shop);
    // Starts at 1, or at 0 if the player can buy no more: Buyable() of 7 gives 1, and 0 gives 0,
    // which switches the three purchase buttons off.
    const int count = static_cast<int>(std::min<std::int64_t>(1, item->Buyable()));
    layer->Init(*owner, {}, owner->CartProxy(), std::move(item), count, ViewMode::Purchase);
    // Called after the layer has been added, so that the header ends up in front of the new sheet.
    owner->MoveFrontGlobalHeader();
    co_return layer;
}

// A present's sheet has a close handler and no cart: the count goes back through
// OnItemDetailClose, and the null proxy keeps Close from touching the cart. The count is shown as
// given, without a clamp here.
Task<Ref<CreatorShopItemDetailLayer>>
CreatorShopItemDetailLayer::Open(CreatorShopHandler& shop, Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
                                 DeroverShopItemRef item, int count)
{
    const Ref<CreatorShopHandler> owner(&shop);
    const Ref<CreatorShopItemDetailLayer> layer = co_await Add(shop);
    layer->Init(*owner, std::move(closeHandler), nullptr, std::move(item), count, ViewMode::Present);
    owner->MoveFrontGlobalHeader();
    co_return layer;
}

void CreatorShopItemDetailLayer::Init(CreatorShopHandler& shop, Weak<IDeroverShopItemDetailCloseHandler> onClose,
                                      DeroverShopCartProxy* proxy, DeroverShopItemRef good, int purchaseCount,
                                      ViewMode viewMode)
{
    handler = &shop;
    closeHandler = std::move(onClose);
    cartProxy = proxy;
    item = std::move(good);
    mode = viewMode;
    const CreatorShopDetail& detail = shop.CreatorDetail();
    uiController->Init(Weak<IDeroverShopItemDetailClose>(this), detail.ColorSettings());
    // Must come before the purchase controller's Init, which is given ItemName() from the model
    // filled here.
    itemInfoView->Init(shop, item);
    purchaseController->Init(shop, Weak<IDeroverShopItemDetailClose>(this), item, itemInfoView->ItemName(),
                             purchaseCount, detail.IsDiscount());
    purchaseController->ChangeViewMode(mode);
    // Registered last, when the price can already be redrawn; OnClose takes the sheet out again.
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
}

int CreatorShopItemDetailLayer::PurchaseCount() const
{
    return purchaseController->PurchaseCount();
}

void CreatorShopItemDetailLayer::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    // The status and the discount are one and the same here: a frequent buyer pays the discounted
    // price.
    purchaseController->UpdateDiscountStatus(info.IsVip());
}

void CreatorShopItemDetailLayer::Close(CloseType type)
{
    // exchange returns the old value, so the first call gets false and goes on while later ones
    // get true and leave. A double tap on the cart button therefore adds the good once.
    if (std::exchange(closing, true))
        return;
    purchaseController->SetClosing();
    const int count = PurchaseCount();
    // Only Apply and AddCart have work to do here. For Purchase and Present the controller does
    // the work itself, so the sheet merely leaves. Apply reports a count of 0 as well, whereas the
    // cart takes only counts above 0.
    if (type == CloseType::Apply) {
        if (const Ref<IDeroverShopItemDetailCloseHandler> target = closeHandler)
            target->OnItemDetailClose(*item, count, type);
    } else if (type == CloseType::AddCart && cartProxy && count > 0) {
        // The cart keeps the good within what the player may buy of it.
        cartProxy->Cart().AddCart(item, count);
        cartProxy->UpdateCount(true);
    }
    // The base must be named: Close(CloseType) hides its Close() without arguments in this class.
    AbstractSubLayer::Close();
}

Task<> CreatorShopItemDetailLayer::OnOpen()
{
    SafeAreaExpansionBottom(uiController->Background());
    co_await AbstractSubLayer::OnOpen();
}

Task<> CreatorShopItemDetailLayer::OnClose(CloseMode closeMode)
{
    // Unregistered before the closing is awaited, so no status reaches a sheet on its way out. The
    // updater is null once the shop has been disposed.
    if (const Ref<CreatorShopHandler> shop = handler)
        if (CreatorShopVipStatusUpdater* updater = shop->GetUpdater())
            updater->UnregisterTarget(*this);
    co_await AbstractSubLayer::OnClose(closeMode);
}

} // namespace Verant::Pomlet
