/*
 * Fills the closet's grid with item cells or saved-outfit cells cloned from two hidden templates,
 * and slides the page in when asked. SetDelegate comes first, since it hides the templates and
 * stores the callbacks that UpdateList hands to the cells. UpdateList keeps its own list and the
 * item cells made from it; UpdateSelect later refreshes those cells in place by matching ids,
 * without rebuilding the grid.
 */
#include "app/dressup/DressupClosetLayer.h"

#include "app/assets/SpriteWaiter.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupCoordCell);
REGISTER_COMPONENT(DressupClosetLayer);

namespace {

constexpr float PageSlideSeconds = 0.3f;
constexpr float PageSlideDistance = 750;

} // namespace

void DressupCoordCell::Describe(Fields& fields)
{
    FIELDS(selectButton, coordIcon, deleteButton, syncIconObject, frameObject);
}

void DressupCoordCell::Show(const Dressup::DisplayItem& item, Callback<> onSelect, Callback<> onDelete)
{
    GetNode().SetName(item.id);
    coordIcon->SetTextureAsync(item.coordThumbUrl);
    deleteButton->SetActive(item.isDeleteMode);
    frameObject->SetActive(item.isDeleteMode);
    syncIconObject->SetActive(item.attribute == ::item_enum::SYNC);
    selectButton->OnClick(std::move(onSelect));
    deleteButton->OnClick(std::move(onDelete));
}

void DressupClosetLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(grid, itemTemplate, coordTemplate, itemName, coordCountText, noItemIcon, page);
}

void DressupClosetLayer::SetDelegate(Delegate given, bool showNewBadge)
{
    delegate = std::move(given);
    showNewItemBadge = showNewBadge;
    itemTemplate->SetActive(false);
    coordTemplate->SetActive(false);
    // An empty list clears the grid and shows the no-item icon until the scene sends a real one;
    // direction 0 keeps the page still.
    UpdateList({}, 0);
}

void DressupClosetLayer::UpdateList(std::vector<Dressup::DisplayItem> list, int direction, bool isCoordinate)
{
    items = std::move(list);
    itemCells.clear();
    // Walks a copy of the children, because destroying a child can change the grid's own list
    // during the loop. The templates are spared, as later pages are cloned from them.
    for (const auto& child : std::vector(grid->Children()))
        if (child.Get() != &itemTemplate->GetNode() && child.Get() != &coordTemplate->GetNode())
            child->Destroy();
    for (auto& item : items) {
        if (isCoordinate) {
            const auto cell = Instantiate(coordTemplate, grid);
            cell->GetNode().SetActive(true);
            // The callbacks capture the outfit's own values, not a reference to the item, which is
            // gone once the next UpdateList replaces the list.
            cell->Show(item, {this, [this, coordinate = item.coordinate] { delegate.selectCoord(coordinate); }},
                       {this, [this, id = item.id, url = item.coordThumbUrl] { delegate.deleteCoord(id, url); }});
            continue;
        }
        // A cell reads its count and worn state the first time it shows the item.
        if (!item.cached) {
            item.haveCount = delegate.getHaveCount ? delegate.getHaveCount(item.id) : Dressup::HaveCount{0, 0};
            item.equipped = delegate.isEquipped && delegate.isEquipped(item.id);
            item.cached = true;
        }
        const auto cell = Instantiate(itemTemplate, grid);
        cell->GetNode().SetActive(true);
        cell->GetNode().SetName(item.id);
        cell->Setup(item.id, item.type, item.category, item.rarity, item.attribute);
        cell->SetDelegate(delegate.selectItem);
        cell->UpdateInfo(Label(item), item.equipped, item.enableFrame, item.isNew, showNewItemBadge);
        itemCells.push_back(cell);
    }
    noItemIcon->SetActive(items.empty());
    itemName->SetActive(!isCoordinate);
    coordCountText->SetActive(isCoordinate);
    if (direction == 0)
        return;
    // The new page slides in from the side it lies on.
    const auto rectangle = page->Get<RectTransform>();
    if (!rectangle)
        return;
    Tweens::Kill(page);
    // Dropping x and keeping y gives the resting place even if the killed slide stopped half way:
    // from (-300, 40) the rest is (0, 40), and a positive direction starts again at (-750, 40).
    const Vec2 rest = rectangle->AnchoredPosition() * Vec2(0, 1);
    rectangle->SetAnchoredPosition(rest + Vec2(direction > 0 ? -PageSlideDistance : PageSlideDistance, 0));
    Tweens::Slide(page, rest, PageSlideSeconds, Ease::OutQuart);
}

std::string DressupClosetLayer::Label(const Dressup::DisplayItem& item) const
{
    return delegate.getCellLabel ? delegate.getCellLabel(item.haveCount) : std::string();
}

void DressupClosetLayer::UpdateItemName(const std::string& name)
{
    itemName->SetText(name);
}

void DressupClosetLayer::UpdateCoordIndicator(int count, int limit)
{
    coordCountText->SetText(Format("{0}/{1}", count, limit));
}

void DressupClosetLayer::UpdateSelect()
{
    // This reads through DisplayItem's static functions and not through the delegate; while they
    // are unset, an item falls back to a count of (0, 0) and not worn.
    for (auto& item : items)
        if (!item.isCoordItem)
            item.UpdateInfo();
    // After a page of saved outfits there are no item cells, so this loop does nothing.
    for (const auto& cell : itemCells) {
        if (!cell)
            continue;
        const auto found =
            std::ranges::find_if(items, [&](const auto& item) { return item.id == cell->CurrentItemId(); });
        if (found != items.end())
            cell->UpdateInfo(Label(*found), found->equipped, found->enableFrame, found->isNew, showNewItemBadge);
    }
}

} // namespace Verant::Pomlet
