/*
 * Shows a shop's goods as one list grouped by rarity. DeroverShopItemListLayer::Open adds the
 * layer and calls its Init, which passes the weak shop handle on to the frame and to the list
 * controller. The list controller sorts the goods through DeroverShopItemListModel, dresses one
 * copy of each template for the season, and clones the headings and cells from those copies. The
 * shop is held weakly throughout, so code that needs it first turns the handle into a Ref and
 * tests that.
 */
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
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopItemListCategory);
REGISTER_COMPONENT(DeroverShopItemListCell);
REGISTER_COMPONENT(DeroverShopItemListController);
REGISTER_COMPONENT(DeroverShopItemListUIController);
REGISTER_COMPONENT(DeroverShopItemListLayer);

DeroverShopItemListModel::DeroverShopItemListModel(const std::vector<DeroverShopItemRef>& items)
{
    bool island = false;
    bool diz = false;
    bool pomlet = false;
    for (const DeroverShopItemRef& item : items) {
        if (item->rarity == ::item_enum::SUPER_RARE)
            superRareList.push_back(item);
        else if (item->rarity == ::item_enum::RARE)
            rareList.push_back(item);
        else if (item->rarity == ::item_enum::NORMAL)
            normalList.push_back(item);
        // These run for a good of any rarity, so one that went into none of the three lists still
        // adds its kind to the category text.
        island |= item->category == ::item_enum::island;
        diz |= item->category == ::item_enum::fashion;
        pomlet |= item->category == ::item_enum::pomlet_fashion;
    }
    // The order of this table fixes the order of the words, whatever order the goods came in. With
    // island and pomlet set but not diz, the text grows from empty to "Island" and then to "Island
    // / Pomlet". With none set it stays empty.
    for (const auto& [present, word] :
         {std::pair{island, "Island"}, std::pair{diz, "Diz"}, std::pair{pomlet, "Pomlet"}})
        if (present)
            categoryText += (categoryText.empty() ? "" : " / ") + std::string(word);
}

void DeroverShopItemListCategory::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text);
    OPTIONAL_FIELDS(seasonalManager);
}

void DeroverShopItemListCategory::SetText(const std::string& label)
{
    text->SetText(label);
}

void DeroverShopItemListCategory::ApplySeasonal(const SeasonalCommands& commands)
{
    if (seasonalManager)
        seasonalManager->Apply(commands);
}

void DeroverShopItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, ownedMark, itemName, categoryIcon, categoryIcons, itemType, wishButton, separator);
    OPTIONAL_FIELDS(seasonalManager);
}

void DeroverShopItemListCell::Init(Weak<IGetDeroverShopHandlers> shopHandlers, DeroverShopItemRef good)
{
    handlers = std::move(shopHandlers);
    item = std::move(good);
    // The shop may be gone by now. The cell then still shows the good itself, but the owned mark
    // is off and the wish button is not set up.
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    thumbnail->Setup(item->itemId, static_cast<int>(item->type), item->category, item->rarity, item->attribute,
                     {this, [this](const std::string&) { OpenDetail().Forget(); }},
                     {.isAllRarity = true, .thumbnailSize = IconSize::S});
    ownedMark->SetActive(shop && shop->UserModel().Own().HavingCount(item->itemId) > 0);
    itemName->SetText(item->name);
    const auto sprite = categoryIcons->Get(item->category);
    categoryIcon->SetSprite(sprite);
    // A category without a sprite hides the whole icon node, so that no empty image is left in the
    // row.
    categoryIcon->GetNode().SetActive(static_cast<bool>(sprite));
    itemType->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(item->type)));
    if (shop)
        wishButton->Init(shop->UserModel(), shop->LayerHandler(), item->itemId, 0);
}

void DeroverShopItemListCell::HideSeparator()
{
    separator->SetActive(false);
}

void DeroverShopItemListCell::ApplySeasonal(const SeasonalCommands& commands)
{
    if (seasonalManager)
        seasonalManager->Apply(commands);
}

Task<> DeroverShopItemListCell::OpenDetail()
{
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .wishUpdateHandler = wishButton.Get(),
                                               .itemData = item,
                                               .mode = DeroverShopItemDetailLayer::ViewMode::Info});
}

void DeroverShopItemListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cellTemplate, categoryTemplate, container, categoryText);
}

// Meant to run once for a list: it adds rows to the container and removes none. The templates are
// switched off before the shop is tested, so they do not show as rows even when there is no shop.
void DeroverShopItemListController::Init(Weak<IGetDeroverShopHandlers> shopHandlers)
{
    handlers = std::move(shopHandlers);
    cellTemplate->GetNode().SetActive(false);
    categoryTemplate->GetNode().SetActive(false);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    model.emplace(shop->GetShopDetail().Items());
    // One copy of each template wears the season's look, and every row is cloned from it.
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    categoryInstance = Instantiate(categoryTemplate, Ref<Node>(&GetNode()));
    // Has to come before the AddGroup calls, because rows cloned earlier would miss the season's
    // look.
    cellInstance->ApplySeasonal(shop->GetSeasonalCommands());
    categoryInstance->ApplySeasonal(shop->GetSeasonalCommands());
    categoryText->SetText(model->CategoryText());
    AddGroup(::item_enum::SUPER_RARE, model->SuperRareList());
    AddGroup(::item_enum::RARE, model->RareList());
    AddGroup(::item_enum::NORMAL, model->NormalList());
}

// Adds one heading and then a cell for each good. An empty group returns before the heading is
// made, so no rarity stands there without goods.
void DeroverShopItemListController::AddGroup(::item_enum::ItemRarity rarity,
                                             const std::vector<DeroverShopItemRef>& items)
{
    if (items.empty())
        return;
    const Ref<DeroverShopItemListCategory> header = Instantiate(categoryInstance, container);
    header->SetText(InventoryDefine::GetItemRarityName(rarity));
    // The clones descend from a template that Init switched off, so each is switched on here.
    header->GetNode().SetActive(true);
    Ref<DeroverShopItemListCell> last;
    for (const DeroverShopItemRef& item : items) {
        last = Instantiate(cellInstance, container);
        last->GetNode().SetName("list-" + item->productId);
        last->GetNode().SetActive(true);
        last->Init(handlers, item);
    }
    // The group ends here, so its last cell needs no line below it. The early return for an empty
    // group guarantees that last is set.
    last->HideSeparator();
}

void DeroverShopItemListUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, shopName, bg, content);
    OPTIONAL_FIELDS(footer);
}

// Keeps a plain pointer to the layer without owning it, so the layer has to live as long as this
// frame can be clicked.
void DeroverShopItemListUIController::Init(const std::string& name, ILayerVisible& layer)
{
    layerVisible = &layer;
    // The shop's name is its owner's.
    shopName->SetText(OthersText(name));
    closeButton->SetOnClick(this, [this] {
        if (layerVisible)
            layerVisible->CloseLayer();
    });
}

void DeroverShopItemListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, listController);
    OPTIONAL_FIELDS(seasonalManager);
}

// Yields an empty Ref when the shop is already gone, so callers have to test the result. Init runs
// after the layer has been added, and the global header is moved once the layer is filled.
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
    if (shop) {
        shop->ApplySeasonal(seasonalManager.Get());
        uiController->Init(shop->GetShopDetail().Name(), *this);
    }
    // Called even without a shop, because the list controller still has its templates to hide.
    listController->Init(handlers);
}

Task<> DeroverShopItemListLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(uiController->Background()));
    SafeAreaExpansionBottom(*RectTransform::Of(uiController->Content()));
    // The footer is an optional field, hence the pointer and the test, while background and
    // content are required and come as references.
    if (Node* footer = uiController->Footer())
        SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
