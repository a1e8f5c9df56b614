#include "app/derovershop/DeroverShopItemDetailLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/inventory/ShopDetailInfo.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemDetailLayer);

namespace {

/// The master's descriptions write line breaks as a backslash and an n.
std::string WithLineBreaks(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

void DeroverShopItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(thumbnail, itemName, description, rarityIcon, categoryIcon, itemTypeText, rarityIcons, categoryIcons,
           closeButton, copyButton, wishButton, purchaseContainer, applyContainer, shopInfoContainer, priceController,
           stock, stockRoot, purchaseLimit, addCartButton, purchaseButton, presentButton, applyButton,
           addCartButtonContainer, purchaseButtonContainer, addCartButtonDisableObject, purchaseButtonDisableObject,
           presentButtonDisableObject, counter, shopName, shopPeriodText, shopCopyButton);
    fields.Add(Fields::Need::Optional, "userStockCount, userUsedCount", userStockCount, userUsedCount);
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
    co_return Ref<const ::wishlist::ItemDetailInfo>(&result.Result->item_info(), result.Result.Holder());
}

Task<Ref<DeroverShopItemDetailLayer>> DeroverShopItemDetailLayer::Open(Arguments arguments)
{
    const Ref<IGetDeroverShopHandlers> shop = arguments.handlers;
    if (!shop || !arguments.itemData)
        co_return {};
    const auto record = co_await LoadItemDetailInfo(shop->Network(), arguments.itemData->itemId);
    if (!record || !arguments.handlers.Lock())
        co_return {};
    const auto layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopItemDetailLayer>(
        LayerType::Middle, SubLayerType::DeroverShopItemDetailLayer);
    const ViewMode mode = arguments.mode;
    layer->Init(std::move(arguments), *record);
    if (mode != ViewMode::Info)
        shop->MoveFrontGlobalHeader();
    co_return layer;
}

void DeroverShopItemDetailLayer::Init(Arguments arguments, const ::wishlist::ItemDetailInfo& record)
{
    handlers = arguments.handlers;
    closeHandler = arguments.closeHandler;
    cartProxy = arguments.cartProxy;
    itemData = arguments.itemData;
    mode = arguments.mode;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;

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
    SetupItemView();
    if (purchaseContainer->IsActiveSelf()) {
        purchaseCount = arguments.purchaseCount;
        SetupPurchase(mode == ViewMode::Purchase);
    }
    if (shopInfoContainer->IsActiveSelf())
        SetupShopInfo(record);

    closeButton->SetOnClick(this, [this] { Close(CloseType::None); });
    copyButton->SetOnClick(this, [this] { CopyText(itemData->name); });
    wishButton->Init(shop->UserModel(), shop->LayerHandler(), itemData->itemId, record.wish_count());
    if (arguments.wishUpdateHandler.Lock())
        wishButton->SetWishUpdateHandler(arguments.wishUpdateHandler);
    if (purchaseContainer->IsActiveSelf()) {
        if (DeroverShopStockUpdater* updater = shop->GetStockUpdater()) {
            updater->RegisterTarget(*this);
            registered = true;
        }
    }
}

void DeroverShopItemDetailLayer::SetupItemView()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const DeroverShopItemData& item = *itemData;
    thumbnail->SetItemThumbnailAsync(item.category, IconSize::M, item.itemId);
    const bool rare = item.rarity >= ::item_enum::RARE;
    rarityIcon->SetSprite(rare ? rarityIcons->Get(item.rarity) : nullptr);
    rarityIcon->GetNode().SetActive(rare);
    const auto categorySprite = categoryIcons->Get(item.category);
    categoryIcon->SetSprite(categorySprite);
    categoryIcon->GetNode().SetActive(static_cast<bool>(categorySprite));
    itemTypeText->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(item.type)));
    itemName->SetText(item.name);
    description->SetText(WithLineBreaks(item.description));
    if (userStockCount)
        userStockCount->SetText(
            Localize("所持数 : {0}", std::max(0, shop ? shop->UserModel().Own().HavingCount(item.itemId) : 0)));
    if (userUsedCount) {
        int used = -1;
        if (item.category == ::item_enum::pomlet_fashion && shop) {
            const PomletProperties pomlets = shop->UserModel().Account().PomletPropertyList();
            used = static_cast<int>(std::ranges::count_if(
                pomlets, [&](const Ref<PomletProperty>& pomlet) { return pomlet->IsEquipped(item.itemId); }));
        }
        userUsedCount->GetNode().SetActive(used >= 0);
        if (used >= 0)
            userUsedCount->SetText(Localize("使用中 : {0}", used));
    }
}

void DeroverShopItemDetailLayer::SetupPurchase(bool isPurchase)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    priceController->Init(shop->UserModel(), TotalPrice());
    addCartButton->SetOnClick(this, [this] { Close(CloseType::AddCart); });
    purchaseButton->SetOnClick(this, [this] { OnClickPurchase().Forget(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    applyButton->SetOnClick(this, [this] { Close(CloseType::Apply); });
    counter->Init(*this);
    addCartButtonContainer->SetActive(isPurchase);
    purchaseButtonContainer->SetActive(isPurchase);
    stockRoot->SetActive(!itemData->isStockUnlimited);
    UpdatePurchaseView();
}

void DeroverShopItemDetailLayer::UpdatePurchaseView()
{
    stock->SetText(itemData->GetStockText());
    purchaseLimit->GetNode().SetActive(itemData->HasLimit());
    purchaseLimit->SetText(itemData->GetLimitCountText());
    priceController->UpdateTotalPrice(TotalPrice());
    counter->SetCount(purchaseCount);
    const std::int64_t total = TotalPrice();
    const bool usable = purchaseCount != 0 && total <= DeroverShopMostTotal;
    for (const Ref<Q7Button>& button : {addCartButton, purchaseButton, presentButton})
        button->SetInteractable(usable);
    for (const Ref<Node>& marker :
         {addCartButtonDisableObject, purchaseButtonDisableObject, presentButtonDisableObject})
        marker->SetActive(!usable);
}

std::int64_t DeroverShopItemDetailLayer::TotalPrice() const
{
    return itemData ? static_cast<std::int64_t>(itemData->price) * purchaseCount : 0;
}

void DeroverShopItemDetailLayer::CountUp()
{
    const DeroverShopItemData& item = *itemData;
    if (item.HasLimit()) {
        const int inCart = cartProxy ? cartProxy->Cart().GetCartItemCount(item.productId) : 0;
        if (item.IsLimitPurchaseCount(static_cast<std::int64_t>(inCart) + purchaseCount)) {
            counter->ShowBalloon(item.GetBalloonText());
            return;
        }
    }
    purchaseCount = item.ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) + 1);
    UpdatePurchaseView();
}

void DeroverShopItemDetailLayer::CountDown()
{
    purchaseCount = itemData->ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) - 1);
    UpdatePurchaseView();
}

void DeroverShopItemDetailLayer::SetupShopInfo(const ::wishlist::ItemDetailInfo& record)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const ShopDetailInfo sale(Ref<const ::wishlist::ItemDetailInfo>(&record, nullptr),
                              shop ? shop->Master().Setting().Store().DefaultSecondaryCurrencyStoreId : std::string());
    // The shop's name is its owner's.
    const std::string name = sale.IsValid ? sale.ShopName : shop ? shop->GetShopDetail().Name() : std::string();
    shopName->SetText(OthersText(name));
    shopPeriodText->GetNode().SetActive(sale.IsValid);
    if (sale.IsValid)
        shopPeriodText->SetText(TimeUtility::ToPomletDateString(sale.StartTime) + "〜" +
                                TimeUtility::ToPomletDateString(sale.EndTime));
    shopCopyButton->SetOnClick(this, [this, name] { CopyText(name); });
}

void DeroverShopItemDetailLayer::CopyText(const std::string& text)
{
    Clipboard::Get().SetText(text);
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        shop->LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
}

Task<> DeroverShopItemDetailLayer::OnClickPurchase()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop || purchaseCount < 1)
        co_return;
    const DeroverShopPurchaseMap purchase{{itemData->productId, purchaseCount}};
    co_await DeroverShopPurchaseConfirmPopupLayer::Open(
        shop->LayerHandler(), itemData->name, TotalPrice(), purchaseCount,
        {this, [this, purchase] { Make<DeroverShopPurchaseProcessor>(handlers, purchase, this, false)->Purchase(); }});
}

Task<> DeroverShopItemDetailLayer::OnClickPresent()
{
    const Weak<DeroverShopItemDetailLayer> self = this;
    const Weak<IGetDeroverShopHandlers> shop = handlers;
    if (purchaseCount < 1 || !co_await DeroverShopPresentLayer::CanUsePresent(shop) || !self.Lock())
        co_return;
    const DeroverShopPurchaseMap purchase{{itemData->productId, purchaseCount}};
    Close(CloseType::Present);
    co_await DeroverShopPresentLayer::Open(shop, purchase, {}, {}, false);
}

void DeroverShopItemDetailLayer::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    Close(CloseType::Purchase);
    DeroverShopThanksCardLayer::Open(handlers, purchasedItems, false).Forget();
}

void DeroverShopItemDetailLayer::OnSoldOut()
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        OpenSoldOutPopup(shop->LayerHandler()).Forget();
}

Task<> DeroverShopItemDetailLayer::OpenSoldOutPopup(Ref<ILayerHandler> layers)
{
    co_await OpenDeroverShopSoldOutPopup(layers, false);
}

void DeroverShopItemDetailLayer::Close(CloseType type)
{
    if (std::exchange(closing, true))
        return;
    if (type != CloseType::None)
        if (const Ref<IDeroverShopItemDetailCloseHandler> handler = closeHandler)
            handler->OnItemDetailClose(*itemData, purchaseCount, type);
    AbstractSubLayer::Close();
}

void DeroverShopItemDetailLayer::UpdateStock(const DeroverShopStockMap& /*stocks*/)
{
    if (itemData && purchaseContainer->IsActiveSelf())
        stock->SetText(itemData->GetStockText());
}

Task<> DeroverShopItemDetailLayer::OnClose(CloseMode mode)
{
    if (registered)
        if (const Ref<IGetDeroverShopHandlers> shop = handlers)
            if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
                updater->UnregisterTarget(*this);
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
