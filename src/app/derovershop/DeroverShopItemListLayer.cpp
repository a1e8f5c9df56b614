#include "app/derovershop/DeroverShopItemListLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopWishButton.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemListCell);
REGISTER_COMPONENT(DeroverShopItemListLayer);

DeroverShopItemListModel DeroverShopItemListModel::From(const StreetShopDetail& detail)
{
    DeroverShopItemListModel model;
    bool island = false;
    bool diz = false;
    bool pomlet = false;
    for (const DeroverShopItemRef& item : detail.Items()) {
        if (item->rarity == ::item_enum::SUPER_RARE)
            model.superRareList.push_back(item);
        else if (item->rarity == ::item_enum::RARE)
            model.rareList.push_back(item);
        else if (item->rarity == ::item_enum::NORMAL)
            model.normalList.push_back(item);
        island |= item->category == ::item_enum::island;
        diz |= item->category == ::item_enum::fashion;
        pomlet |= item->category == ::item_enum::pomlet_fashion;
    }
    for (const auto& [present, word] :
         {std::pair{island, "Island"}, std::pair{diz, "Diz"}, std::pair{pomlet, "Pomlet"}})
        if (present)
            model.categoryText += (model.categoryText.empty() ? "" : " / ") + std::string(word);
    return model;
}

void DeroverShopItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnailButton, thumbnail, ownedMark, nameText, categoryIcon, categoryIcons, typeText, wishButton,
           separator);
}

void DeroverShopItemListCell::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopItemRef good)
{
    handlers = std::move(shopHandlers);
    item = std::move(good);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    thumbnail->SetItemThumbnailAsync(item->category, IconSize::S, item->itemId);
    thumbnailButton->SetOnClick(this, [this] { OpenDetail().Forget(); });
    ownedMark->SetActive(shop && shop->UserModel().Own().HavingCount(item->itemId) > 0);
    nameText->SetText(item->name);
    const auto sprite = categoryIcons->Get(item->category);
    categoryIcon->SetSprite(sprite);
    categoryIcon->GetNode().SetActive(static_cast<bool>(sprite));
    typeText->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(item->type)));
    if (shop)
        wishButton->Init(shop->UserModel(), shop->LayerHandler(), item->itemId, 0);
}

void DeroverShopItemListCell::HideSeparator()
{
    separator->SetActive(false);
}

Task<> DeroverShopItemListCell::OpenDetail()
{
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .wishUpdateHandler = wishButton.Get(),
                                               .itemData = item,
                                               .mode = DeroverShopItemDetailLayer::ViewMode::Info});
}

void DeroverShopItemListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, shopNameText, categoryText, container, cellTemplate, headerTemplate);
    OPTIONAL_FIELDS(seasonalManager);
}

Task<Ref<DeroverShopItemListLayer>> DeroverShopItemListLayer::Open(Weak<IGetDeroverShopHandlers> handlers)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const auto layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopItemListLayer>(
        LayerType::Middle, SubLayerType::DeroverShopItemListLayer);
    layer->Init(handlers);
    shop->MoveFrontGlobalHeader();
    co_return layer;
}

void DeroverShopItemListLayer::Init(Weak<IGetDeroverShopHandlers> handlers)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    closeButton->SetOnClick(this, [this] { Close(); });
    cellTemplate->GetNode().SetActive(false);
    headerTemplate->GetNode().SetActive(false);
    if (!shop)
        return;
    // The headers and rows are copies of the templates: they take the look with them.
    shop->ApplySeasonal(seasonalManager.Get());
    // The shop's name is its owner's.
    shopNameText->SetText(OthersText(shop->GetShopDetail().Name()));
    const DeroverShopItemListModel model = DeroverShopItemListModel::From(shop->GetShopDetail());
    categoryText->SetText(model.categoryText);
    const std::pair<const std::vector<DeroverShopItemRef>*, std::string> groups[] = {
        {&model.superRareList, Localize("スーパーレア")},
        {&model.rareList, Localize("レア")},
        {&model.normalList, Localize("ノーマル")},
    };
    for (const auto& [list, label] : groups) {
        if (list->empty())
            continue;
        const Ref<Engine::Text> header = Instantiate(headerTemplate, container);
        header->SetText(label);
        header->GetNode().SetActive(true);
        Ref<DeroverShopItemListCell> last;
        for (const DeroverShopItemRef& item : *list) {
            last = Instantiate(cellTemplate, container);
            last->GetNode().SetName("list-" + item->productId);
            last->GetNode().SetActive(true);
            last->Init(handlers, item);
        }
        last->HideSeparator();
    }
}

Task<> DeroverShopItemListLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg));
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
