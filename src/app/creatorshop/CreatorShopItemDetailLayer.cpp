#include "app/creatorshop/CreatorShopItemDetailLayer.h"

#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/popup/PopupLayer.h"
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

REGISTER_COMPONENT(CreatorShopItemDetailLayer);

void CreatorShopItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, bgGradation, grid, closeButton, thumbnailImage, nameText, descriptionText, ownedText, limitText,
           discountPriceView, countText, countUpButton, countDownButton, purchaseButton, purchaseButtonDisableObject);
}

Task<Ref<CreatorShopItemDetailLayer>> CreatorShopItemDetailLayer::Open(CreatorShopHandler& handler,
                                                                       std::string productId)
{
    const Ref<CreatorShopItemDetailLayer> layer =
        co_await handler.LayerHandler().AddLayerAsync<CreatorShopItemDetailLayer>(
            LayerType::Middle, SubLayerType::CreatorShopItemDetailLayer);
    layer->Init(handler, std::move(productId));
    co_return layer;
}

const DeroverShopItemData* CreatorShopItemDetailLayer::Item() const
{
    const Ref<CreatorShopHandler> shop = handler;
    return shop && shop->GetShopDetail() ? shop->GetShopDetail()->FindItem(productId).get() : nullptr;
}

void CreatorShopItemDetailLayer::Init(CreatorShopHandler& shop, std::string product)
{
    handler = &shop;
    productId = std::move(product);
    const CreatorShopDetail& detail = *shop.GetShopDetail();
    const auto& colors = detail.ColorSettings();
    bgGradation->SetSourceColor(colors.Theme().GradationTop);
    bgGradation->SetDestinationColor(colors.Theme().GradationBottom);
    grid->SetColor(colors.ItemDetail().BackgroundLine.WithAlpha(grid->GetColor().a));
    closeButton->SetOnClick(this, [this] { Close(); });
    countUpButton->SetOnClick(this, [this] { CountUp(); });
    countDownButton->SetOnClick(this, [this] { CountDown(); });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase(); });
    const DeroverShopItemData* item = Item();
    if (!item)
        return;
    const auto row = shop.Master().Item().GetOrDefault(item->itemId);
    itemName = row ? row->name() : item->itemId;
    nameText->SetText(item->quantity > 1 ? Format("{0} x{1}", itemName, item->quantity) : itemName);
    descriptionText->SetText(row ? row->description() : std::string());
    thumbnailImage->SetItemThumbnailAsync(IconSize::L, item->itemId);
    ownedText->SetText(Localize("所持数 : {0}", FormatGrouped(shop.UserModel().Own().HavingCount(item->itemId))));
    limitText->SetText(item->buyLimit > 0 ? Localize("ひとり{0}個まで", item->buyLimit) : std::string());
    count = std::min<std::int64_t>(1, item->Buyable());
    ShowPrice();
    ApplyButtonState();
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
}

void CreatorShopItemDetailLayer::ShowPrice()
{
    const Ref<CreatorShopHandler> shop = handler;
    const DeroverShopItemData* item = Item();
    if (!shop || !item)
        return;
    // The unit price, whatever the count; the confirmation shows the total.
    const CreatorShopDetail& detail = *shop->GetShopDetail();
    discountPriceView->SetPrice(FormatGrouped(detail.PriceOf(*item)), FormatGrouped(item->price), detail.IsDiscount());
}

void CreatorShopItemDetailLayer::ApplyButtonState()
{
    countText->SetText(std::to_string(count));
    const bool zero = count <= 0;
    purchaseButton->SetInteractable(!zero);
    purchaseButtonDisableObject->SetActive(zero);
}

void CreatorShopItemDetailLayer::CountUp()
{
    const DeroverShopItemData* item = Item();
    if (!item)
        return;
    count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + 1, 0, item->Buyable()));
    ApplyButtonState();
}

void CreatorShopItemDetailLayer::CountDown()
{
    count = std::max(0, count - 1);
    ApplyButtonState();
}

void CreatorShopItemDetailLayer::OnUpdateVipStatus(const CreatorShopVipInfo& /*info*/)
{
    ShowPrice();
}

void CreatorShopItemDetailLayer::OnClickPurchase()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || count <= 0)
        return;
    DeroverShopPurchaseMap order;
    order.Set(productId, count);
    // The unit price times the count: what the player pays now.
    const std::int64_t total = shop->Detail().GetTotalPrice(order);
    DeroverShopPurchaseConfirmPopupLayer::Open(Ref<ILayerHandler>(&shop->LayerHandler()), itemName, total, count,
                                               {this, [this] { StartPurchase(); }})
        .Forget();
}

void CreatorShopItemDetailLayer::StartPurchase()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    DeroverShopPurchaseMap order;
    order.Set(productId, count);
    Make<DeroverShopPurchaseProcessor>(Weak<IGetDeroverShopHandlers>(shop), std::move(order), this, false)->Purchase();
}

void CreatorShopItemDetailLayer::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    const Ref<CreatorShopHandler> shop = handler;
    Close();
    if (shop)
        CreatorShopThanksCardLayer::Open(*shop, purchasedItems, false).Forget();
}

void CreatorShopItemDetailLayer::OnSoldOut()
{
    // The street shop's notice: nothing of the order is left.
    if (const Ref<CreatorShopHandler> shop = handler)
        OpenDeroverShopSoldOutPopup(Ref<ILayerHandler>(&shop->LayerHandler()), false).Forget();
}

Task<> CreatorShopItemDetailLayer::OnOpen()
{
    SafeAreaExpansion(*bg, ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

Task<> CreatorShopItemDetailLayer::OnClose(CloseMode mode)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        if (CreatorShopVipStatusUpdater* updater = shop->GetUpdater())
            updater->UnregisterTarget(*this);
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
