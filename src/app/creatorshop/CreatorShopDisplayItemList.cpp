/*
 * Fills a creator's grid of goods and colours its category tabs. Init makes the cells once; a
 * change of tab narrows the list model, and RefreshCells deals the goods left out to those same
 * cells. A change of status goes straight to the cells, which rewrite their prices without being
 * refilled. A tap runs the other way, from the cell's callback to OpenItemDetail. The grid holds
 * the shop's handler weakly, so refreshing and opening a page do nothing once it is gone.
 */
#include "app/creatorshop/CreatorShopDisplayItemList.h"

#include "app/core/effects/VisualEffects.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopDisplayItemListCellView);
REGISTER_COMPONENT(CreatorShopDisplayItemListCell);
REGISTER_COMPONENT(CreatorShopDisplayItemListController);
REGISTER_COMPONENT(CreatorShopCategoryTabController);

// A good's prices

CreatorShopDisplayItemListCellModel::CreatorShopDisplayItemListCellModel(DeroverShopDisplayItemRef data,
                                                                         const CreatorShopDetail& detail)
    : isVip(detail.IsDiscount())
{
    // The status was copied from the detail just above, so a later change reaches this model only
    // through SetVip.
    SetData(std::move(data));
}

std::string CreatorShopDisplayItemListCellModel::PriceText() const
{
    return DeroverShopItemData::GetPriceText(ItemData().GetPriceByDiscount(false));
}

std::string CreatorShopDisplayItemListCellModel::DiscountPriceText() const
{
    return DeroverShopItemData::GetPriceText(ItemData().GetPriceByDiscount(true));
}

std::string CreatorShopDisplayItemListCellModel::GetViewPriceText() const
{
    // With a full price text of "1,000" and a discount one of "800", a holder of the status is
    // shown "800" and anyone else "1,000".
    return isVip ? DiscountPriceText() : PriceText();
}

// A good's look

void CreatorShopDisplayItemListCellView::Describe(Fields& fields)
{
    DeroverShopPurchasableItemView::Describe(fields);
    FIELDS(discountPriceView, newObject);
}

void CreatorShopDisplayItemListCellView::SetText(const std::string& name, const std::string& /*priceText*/,
                                                 const std::string& /*stockText*/)
{
    DeroverShopPurchasableItemView::SetText(name, {}, {});
}

void CreatorShopDisplayItemListCellView::SetPrices(const CreatorShopDisplayItemListCellModel& model)
{
    // Without the status the first two texts are equal; the flag tells the view which case it has.
    discountPriceView->SetPrice(model.GetViewPriceText(), model.PriceText(), model.IsVip());
}

void CreatorShopDisplayItemListCellView::SetNew(bool isNew)
{
    newObject->SetActive(isNew);
}

// A good's cell

void CreatorShopDisplayItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view, button);
}

void CreatorShopDisplayItemListCell::Init(Callback<void(const DeroverShopItemRef&)> click)
{
    onClick = std::move(click);
    // The model is looked up at the tap, not now: Init runs before the first Apply, when there is
    // none, and a cell refilled for another tab must open the good it shows at that moment.
    button->SetOnClick(this, [this] {
        if (model && onClick)
            onClick(model->Item());
    });
}

void CreatorShopDisplayItemListCell::Apply(DeroverShopDisplayItemRef data, const CreatorShopDetail& detail)
{
    // The model is made anew for each good and reads the status from the detail again. It comes
    // first because all the view calls below read from it.
    model.emplace(std::move(data), detail);
    // The picture opens the good's page as the rest of the cell does.
    view->SetThumbnail(model->ItemId(), model->ItemType(), model->ItemCategory(), model->ItemRarity(),
                       model->ItemAttribute(), {this, [this](const std::string&) {
                                                    if (model && onClick)
                                                        onClick(model->Item());
                                                }});
    // The view's override keeps only the name of these three; SetPrices on the next line writes
    // the prices.
    view->SetText(model->ItemName(), model->PriceText(), model->StockText());
    view->SetPrices(*model);
    view->SetNew(model->IsNew());
}

void CreatorShopDisplayItemListCell::UpdateVipStatus(bool isVip)
{
    // A cell that was never filled has no model to update; Apply will give it the status when its
    // turn comes.
    if (!model)
        return;
    model->SetVip(isVip);
    view->SetPrices(*model);
}

// The goods

void CreatorShopDisplayItemListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cellTemplate, container, scrollRect, bgGradation, packBonusView);
}

void CreatorShopDisplayItemListController::Init(CreatorShopHandler& shop, const std::vector<DeroverShopItemRef>& items)
{
    handler = &shop;
    const CreatorShopDetail& detail = shop.CreatorDetail();
    model.CreateItemList(items);
    cellTemplate->GetNode().SetActive(false);
    // No tab can show more goods than the shop has, so one cell for each good is enough and none
    // is made later.
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Ref<CreatorShopDisplayItemListCell> cell = Instantiate(cellTemplate, container);
        cell->Init({this, [this](const DeroverShopItemRef& good) { OpenItemDetail(good); }});
        cells.push_back(cell);
    }
    bgGradation->SetSourceColor(detail.ColorSettings().Theme().GradationTop);
    bgGradation->SetDestinationColor(detail.ColorSettings().Theme().GradationBottom);
    UpdatePackBonus(*detail.VipInfo());
    // There may be no updater, and then the grid keeps the status it started with. Registering
    // after the loop means that an update finds every cell in place.
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
    initialized = true;
    RefreshCells();
}

void CreatorShopDisplayItemListController::SelectCategory(DeroverShopItemCategory category)
{
    // A tab chosen before Init is dropped, not remembered.
    if (!initialized)
        return;
    model.SelectCategory(category);
    RefreshCells();
    scrollRect->ScrollToTop();
}

void CreatorShopDisplayItemListController::RefreshCells()
{
    const Ref<CreatorShopHandler> shop = handler.Lock();
    if (!shop)
        return;
    const CreatorShopDetail& detail = shop->CreatorDetail();
    // The chosen tab's goods take the first cells, in the shop's order; the others wait hidden.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // At gives an empty reference past the last good of the tab. With five cells and a tab of
        // two goods, cells 0 and 1 are filled and cells 2 to 4 are hidden.
        const DeroverShopDisplayItemRef shown = model.At(static_cast<int>(index));
        cells[index]->GetNode().SetActive(static_cast<bool>(shown));
        if (shown)
            cells[index]->Apply(shown, detail);
    }
}

void CreatorShopDisplayItemListController::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    // Hidden cells are updated too; those that were filled before still hold a model.
    for (const Ref<CreatorShopDisplayItemListCell>& cell : cells)
        cell->UpdateVipStatus(info.IsVip());
    UpdatePackBonus(info);
}

void CreatorShopDisplayItemListController::UpdatePackBonus(const CreatorShopVipInfo& info)
{
    // The banner comes with the status and stays; without the status nothing changes.
    if (!info.IsVip())
        return;
    packBonusView->SetText(info.ProductDiscount());
    packBonusView->Show();
}

void CreatorShopDisplayItemListController::OpenItemDetail(const DeroverShopItemRef& item)
{
    // The page's task is let go with Forget, as the tap's callback does not wait for it.
    if (const Ref<CreatorShopHandler> shop = handler.Lock(); shop && item)
        CreatorShopItemDetailLayer::Open(*shop, item).Forget();
}

// The tabs

void CreatorShopCategoryTabController::Describe(Fields& fields)
{
    DeroverShopCategoryTabController::Describe(fields);
    FIELDS(all, island, hom, pomlet);
}

void CreatorShopCategoryTabController::Init(const std::vector<DeroverShopItemRef>& items,
                                            Weak<IDeroverShopSelectCategory> selectCategory,
                                            const CreatorShopDetail& detail)
{
    const auto& colors = detail.ColorSettings().Tab();
    // Each modifier gets both backgrounds at once, so SelectCategory has only the texts left to
    // colour.
    for (const Ref<CreatorShopTabColorModifier>& modifier : {all, island, hom, pomlet})
        modifier->SetTabColor(colors.ActiveBackground, colors.InactiveBackground);
    activeTextColor = colors.ActiveText;
    inactiveTextColor = colors.InactiveText;
    // The text colours must be set and the base's Init done before the first SelectCategory, which
    // reads those colours and goes through the tabs.
    DeroverShopCategoryTabController::Init(items, std::move(selectCategory));
    SelectCategory(DeroverShopItemCategory::All);
}

CreatorShopTabColorModifier* CreatorShopCategoryTabController::ModifierOf(const Tab& tab) const
{
    switch (tab.category) {
    case DeroverShopItemCategory::All:
        return all.Get();
    case DeroverShopItemCategory::Island:
        return island.Get();
    case DeroverShopItemCategory::Diz:
        return hom.Get();
    case DeroverShopItemCategory::Pomlet:
        return pomlet.Get();
    }
    // A category outside the four has no modifier; the caller skips a null.
    return nullptr;
}

void CreatorShopCategoryTabController::SelectCategory(DeroverShopItemCategory category)
{
    DeroverShopCategoryTabController::SelectCategory(category);
    // Without the tab bar there are no texts to tell the chosen tab by.
    if (!IsTabBarShown())
        return;
    // Every tab is recoloured, so the one chosen before need not be remembered: choosing Island
    // gives its text the active colour and all the others the inactive one.
    for (const Tab& tab : Tabs())
        if (CreatorShopTabColorModifier* modifier = ModifierOf(tab))
            modifier->SetTextColor(tab.category == category ? activeTextColor : inactiveTextColor);
}

} // namespace Verant::Pomlet
