#include "app/creatorshop/CreatorShopItemDetailLayer.h"

#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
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
REGISTER_COMPONENT(CreatorShopItemDetailLayer);

void CreatorShopItemDetailUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bg, closeButton, bgGradation, grid);
}

void CreatorShopItemDetailUIController::Init(Weak<IDeroverShopItemDetailClose> sheet,
                                             const CreatorShopColorSettings& colors)
{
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

void CreatorShopItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, thumbnailImage, nameText, descriptionText, ownedText, limitText, discountPriceView, countText,
           countUpButton, countDownButton, addCartButton, addCartButtonDisableObject, purchaseButton,
           purchaseButtonDisableObject, presentButton, presentButtonDisableObject, applyButton);
}

Task<Ref<CreatorShopItemDetailLayer>> CreatorShopItemDetailLayer::Add(CreatorShopHandler& handler)
{
    co_return co_await handler.LayerHandler().AddLayerAsync<CreatorShopItemDetailLayer>(
        LayerType::Middle, SubLayerType::CreatorShopItemDetailLayer);
}

Task<Ref<CreatorShopItemDetailLayer>> CreatorShopItemDetailLayer::Open(CreatorShopHandler& shop,
                                                                       DeroverShopItemRef item)
{
    const Ref<CreatorShopHandler> owner(&shop);
    const Ref<CreatorShopItemDetailLayer> layer = co_await Add(shop);
    const int count = static_cast<int>(std::min<std::int64_t>(1, item->Buyable()));
    layer->Init(*owner, {}, owner->CartProxy(), std::move(item), count, ViewMode::Purchase);
    owner->MoveFrontGlobalHeader();
    co_return layer;
}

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
    count = purchaseCount;
    uiController->Init(Weak<IDeroverShopItemDetailClose>(this), shop.CreatorDetail().ColorSettings());
    countUpButton->SetOnClick(this, [this] { CountUp(); });
    countDownButton->SetOnClick(this, [this] { CountDown(); });
    addCartButton->SetOnClick(this, [this] { Close(CloseType::AddCart); });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    applyButton->SetOnClick(this, [this] { Close(CloseType::Apply); });
    const auto row = shop.Master().Item().GetOrDefault(item->itemId);
    itemName = row ? row->name() : item->itemId;
    nameText->SetText(item->quantity > 1 ? Format("{0} x{1}", itemName, item->quantity) : itemName);
    descriptionText->SetText(row ? row->description() : std::string());
    thumbnailImage->SetItemThumbnailAsync(item->category, IconSize::L, item->itemId);
    ownedText->SetText(Localize("所持数 : {0}", FormatGrouped(shop.UserModel().Own().HavingCount(item->itemId))));
    limitText->SetText(item->HasLimit() ? Localize("ひとり{0}個まで", item->buyLimit) : std::string());
    ShowPrice();
    ApplyButtonState();
    ChangeViewMode(viewMode);
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
}

void CreatorShopItemDetailLayer::ChangeViewMode(ViewMode viewMode)
{
    mode = viewMode;
    const bool purchase = mode == ViewMode::Purchase;
    addCartButton->GetNode().Parent()->SetActive(purchase);
    purchaseButton->GetNode().Parent()->SetActive(purchase);
    presentButton->GetNode().Parent()->SetActive(purchase);
    applyButton->GetNode().SetActive(mode == ViewMode::Present);
}

void CreatorShopItemDetailLayer::ShowPrice()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || !item)
        return;
    // The unit price, whatever the count; the confirmation shows the total.
    const CreatorShopDetail& detail = shop->CreatorDetail();
    discountPriceView->SetPrice(FormatGrouped(detail.PriceOf(*item)), FormatGrouped(item->price), detail.IsDiscount());
}

void CreatorShopItemDetailLayer::ApplyButtonState()
{
    countText->SetText(std::to_string(count));
    countDownButton->SetInteractable(count > 0);
    const bool zero = count <= 0;
    for (const auto& [button, overlay] :
         {std::pair{addCartButton, addCartButtonDisableObject}, std::pair{purchaseButton, purchaseButtonDisableObject},
          std::pair{presentButton, presentButtonDisableObject}}) {
        button->SetInteractable(!zero);
        overlay->SetActive(zero);
    }
}

void CreatorShopItemDetailLayer::CountUp()
{
    if (!item)
        return;
    count = item->ClampPurchaseCount(std::int64_t{count} + 1);
    ApplyButtonState();
}

void CreatorShopItemDetailLayer::CountDown()
{
    if (!item)
        return;
    count = item->ClampPurchaseCount(std::int64_t{count} - 1);
    ApplyButtonState();
}

void CreatorShopItemDetailLayer::OnUpdateVipStatus(const CreatorShopVipInfo& /*info*/)
{
    ShowPrice();
}

DeroverShopPurchaseMap CreatorShopItemDetailLayer::Order() const
{
    DeroverShopPurchaseMap order;
    if (item)
        order.Set(item->productId, count);
    return order;
}

void CreatorShopItemDetailLayer::Close(CloseType type)
{
    if (std::exchange(closing, true))
        return;
    if (type == CloseType::Apply) {
        if (const Ref<IDeroverShopItemDetailCloseHandler> target = closeHandler)
            target->OnItemDetailClose(*item, count, type);
    } else if (type == CloseType::AddCart && cartProxy && count > 0) {
        // The cart keeps the good within what the player may buy of it.
        cartProxy->Cart().AddCart(item, count);
        cartProxy->UpdateCount(true);
    }
    AbstractSubLayer::Close();
}

void CreatorShopItemDetailLayer::OnClickPurchase()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || count <= 0)
        return;
    // The unit price times the count: what the player pays now.
    const std::int64_t total = shop->Detail().GetTotalPrice(Order());
    DeroverShopPurchaseConfirmPopupLayer::Open(Ref<ILayerHandler>(&shop->LayerHandler()), itemName, total, count,
                                               {this, [this] { StartPurchase(); }})
        .Forget();
}

void CreatorShopItemDetailLayer::StartPurchase()
{
    if (const Ref<CreatorShopHandler> shop = handler)
        Make<DeroverShopPurchaseProcessor>(Weak<IGetDeroverShopHandlers>(shop), Order(), this, false)->Purchase();
}

void CreatorShopItemDetailLayer::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    const Ref<CreatorShopHandler> shop = handler;
    Close(CloseType::Purchase);
    if (shop)
        CreatorShopThanksCardLayer::Open(*shop, purchasedItems, false).Forget();
}

void CreatorShopItemDetailLayer::OnSoldOut()
{
    // The street shop's notice: nothing of the order is left.
    if (const Ref<CreatorShopHandler> shop = handler)
        OpenDeroverShopSoldOutPopup(Ref<ILayerHandler>(&shop->LayerHandler()), false).Forget();
}

Task<> CreatorShopItemDetailLayer::OnClickPresent()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || count <= 0)
        co_return;
    const Weak<CreatorShopItemDetailLayer> self = this;
    if (!co_await StreetShopPresentLayerBase::CanUsePresent(Weak<IGetDeroverShopHandlers>(shop)) || !self.Lock() ||
        closing)
        co_return;
    const DeroverShopPurchaseMap order = Order();
    Close(CloseType::Present);
    co_await CreatorShopPresentLayer::Open(*shop, order, {}, {}, false);
}

Task<> CreatorShopItemDetailLayer::OnOpen()
{
    SafeAreaExpansionBottom(uiController->Background());
    co_await AbstractSubLayer::OnOpen();
}

Task<> CreatorShopItemDetailLayer::OnClose(CloseMode closeMode)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        if (CreatorShopVipStatusUpdater* updater = shop->GetUpdater())
            updater->UnregisterTarget(*this);
    co_await AbstractSubLayer::OnClose(closeMode);
}

} // namespace Verant::Pomlet
