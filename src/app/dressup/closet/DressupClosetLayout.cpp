/*
 * Shows one page of the closet as a recycling list of item cells or saved-outfit cells. The page
 * owns the entries; cells are made on demand by Create and look their entry up by index through
 * Element, so one cell serves many entries as it scrolls. Setup fixes the kind of cell,
 * UpdateSource replaces the entries within that kind, and UpdateSelect refreshes counts and worn
 * state in place. The delegate has to be set before Setup, since each cell takes a copy when it is
 * made.
 */
#include "app/dressup/closet/DressupClosetLayout.h"

#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "enum/item_enum.pb.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupClosetLayoutNormalItem);
REGISTER_COMPONENT(DressupClosetLayoutCoordItem);
REGISTER_COMPONENT(DressupClosetLayout);

namespace {

constexpr float ThumbnailScale = 1;
constexpr float ResetScrollSeconds = 0.3f;

} // namespace

// An item

void DressupClosetLayoutNormalItem::Describe(Fields& fields)
{
    DressupClosetLayoutItem::Describe(fields);
    FIELDS(cell);
}

// The cell gets a lookup by index, not an item, because it will be given other indexes later.
void DressupClosetLayoutNormalItem::Initialize(Element getElement, const DressupClosetDelegate& given)
{
    element = Trellis::ListElement<Dressup::DisplayItem>(std::move(getElement));
    delegate = given;
    cell->SetDelegate(delegate.selectItem);
    if (RectTransform* thumbnail = cell->ThumbRectTransform())
        thumbnail->GetNode().SetLocalScale(Vec3(ThumbnailScale));
}

bool DressupClosetLayoutNormalItem::UpdateData(int index)
{
    // An index outside the list yields no item, and the cell reports false without touching its
    // picture.
    Dressup::DisplayItem* item = element.Show(GetNode(), index);
    if (!item)
        return false;
    cell->Setup(item->id, item->type, item->category, item->rarity, item->attribute);
    cell->PopThumbnail(ThumbnailScale);
    // Counts and worn state are asked for once per item and kept on the item, so scrolling it out
    // and back in does not ask again. Without the callbacks an item counts as 0 and 0 and as not
    // worn.
    if (!item->cached) {
        item->cached = true;
        item->haveCount = delegate.getHaveCount ? delegate.getHaveCount(item->id) : Dressup::HaveCount{0, 0};
        item->equipped = delegate.isEquipped && delegate.isEquipped(item->id);
    }
    ShowInfo(*item);
    return true;
}

void DressupClosetLayoutNormalItem::UpdateSelect()
{
    Dressup::DisplayItem* item = element.Current();
    if (!item)
        return;
    // The item is updated before drawing, since ShowInfo reads only what is stored on it.
    item->UpdateInfo();
    ShowInfo(*item);
}

void DressupClosetLayoutNormalItem::ShowInfo(const Dressup::DisplayItem& item)
{
    const std::string label = delegate.getCellLabel ? delegate.getCellLabel(item.haveCount) : std::string();
    cell->UpdateInfo(label, item.equipped, item.enableFrame, item.isNew, delegate.showNewItemBadge);
}

// A saved outfit

void DressupClosetLayoutCoordItem::Describe(Fields& fields)
{
    DressupClosetLayoutItem::Describe(fields);
    FIELDS(selectButton, coordIcon, deleteButton, frameObject, syncIconObject);
}

void DressupClosetLayoutCoordItem::Initialize(Element getElement, const DressupClosetDelegate& given)
{
    element = Trellis::ListElement<Dressup::DisplayItem>(std::move(getElement));
    delegate = given;
    // Both handlers look the item up at the moment of the tap. An item captured here would be
    // wrong once the cell is reused for another outfit.
    selectButton->SetOnClick(this, [this] {
        if (const Dressup::DisplayItem* item = element.Current())
            if (delegate.selectCoord && item->coordinate)
                delegate.selectCoord(*item->coordinate);
    });
    deleteButton->SetOnClick(this, [this] {
        if (const Dressup::DisplayItem* item = element.Current())
            if (delegate.deleteCoord)
                delegate.deleteCoord(item->id, item->coordThumbUrl);
    });
}

bool DressupClosetLayoutCoordItem::UpdateData(int index)
{
    const Dressup::DisplayItem* item = element.Show(GetNode(), index);
    if (!item)
        return false;
    // An outfit whose picture cannot be had shows the hanger drawn beneath it.
    coordIcon->SetActive(true);
    // The old picture is cleared before the new one is requested, or a reused cell would show the
    // previous outfit until loading ends.
    coordIcon->SetTexture(nullptr);
    coordIcon->SetTextureAsync(item->coordThumbUrl);
    syncIconObject->SetActive(item->attribute == ::item_enum::SYNC);
    deleteButton->SetActive(item->isDeleteMode);
    frameObject->SetActive(item->isDeleteMode);
    return true;
}

// A page

void DressupClosetLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(noItemIcon, normalItemTemplate, coordItemTemplate);
    OPTIONAL_FIELDS(noItemsPicture, noCoordIcon, noWornIcon, basicsWornIcon);
}

void DressupClosetLayout::SetDelegate(DressupClosetDelegate given)
{
    delegate = std::move(given);
}

// The kind and the entries are stored first because the empty picture, the cell size and Create
// all read them. A change of kind has to come through here, as it needs other cells of another
// size.
void DressupClosetLayout::Setup(std::vector<Dressup::DisplayItem> list, bool coordinate)
{
    isCoordinate = coordinate;
    source = std::move(list);
    normalItemTemplate->SetActive(false);
    coordItemTemplate->SetActive(false);
    ShowEmptyPicture();
    ScrollView& view = ScrollRect();
    List().InitializeToClear(view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal
                                                 : Trellis::LayoutGroup::Scroll::Vertical,
                             Ref<RectTransform>(view.Rectangle()), static_cast<int>(source.size()), GetItemSize(),
                             {this, [this] { return Create(); }});
}

// The existing cells stay in use, so the new list must be of the same kind as the one given to
// Setup; the closet layer compares the kinds before it calls this.
void DressupClosetLayout::UpdateSource(std::vector<Dressup::DisplayItem> list)
{
    source = std::move(list);
    ShowEmptyPicture();
    List().ForceUpdate(static_cast<int>(source.size()));
}

void DressupClosetLayout::UpdateSelect()
{
    // Entries out of sight are updated too. They are already marked as cached, so a cell that
    // reaches them later would otherwise draw their old state.
    for (auto& item : source)
        if (!item.isCoordItem)
            item.UpdateInfo();
    // Only then do the cells redraw from those entries; empty places in the list of cells are
    // passed over.
    for (const auto& cell : cells)
        if (cell)
            cell->UpdateSelect();
}

void DressupClosetLayout::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    if (effective)
        return;
    // A list that now fits goes back to the top.
    Tweens::SlideY(List().GetNode(), 0, ResetScrollSeconds, Ease::OutQuart);
}

void DressupClosetLayout::SetEmpty(Empty given)
{
    // The reason is stored even while the page has entries, and shows once a later list is empty.
    empty = given;
    ShowEmptyPicture();
}

void DressupClosetLayout::ShowEmptyPicture()
{
    // The parent follows the list alone, while the pictures inside it are chosen even when it is
    // hidden.
    noItemIcon->SetActive(source.empty());
    // Within it, the words of this page: the book's, the worn list's, or the items' own.
    const bool book = isCoordinate && noCoordIcon;
    // At most one of the three special cases holds: the book needs a coordinate page, the other
    // two an item page and different reasons. A case whose picture is missing from the template is
    // false, so a book page without its own picture falls back to the general one.
    const bool unworn = !isCoordinate && empty == Empty::NothingWorn && noWornIcon;
    const bool basics = !isCoordinate && empty == Empty::BasicsWorn && basicsWornIcon;
    if (noItemsPicture)
        noItemsPicture->SetActive(!book && !unworn && !basics);
    if (noCoordIcon)
        noCoordIcon->SetActive(book);
    if (noWornIcon)
        noWornIcon->SetActive(unworn);
    if (basicsWornIcon)
        basicsWornIcon->SetActive(basics);
}

Vec2 DressupClosetLayout::GetItemSize() const
{
    return isCoordinate ? coordItemTemplate->Rectangle().Size() : normalItemTemplate->Rectangle().Size();
}

// The pointer leads into the page's own list and holds only until Setup or UpdateSource replaces
// it. With five entries, indexes 0 to 4 give an item, and -1 or 5 gives null.
Dressup::DisplayItem* DressupClosetLayout::Element(int index)
{
    return index >= 0 && index < static_cast<int>(source.size()) ? &source[index] : nullptr;
}

Ref<UiComponent> DressupClosetLayout::Create()
{
    // The page is held weakly, so a cell does not keep it alive, and a lookup after the page has
    // gone gives null.
    auto element = [page = Weak(this)](int index) { return page ? page->Element(index) : nullptr; };
    Ref<DressupClosetLayoutItem> made;
    if (isCoordinate) {
        const auto cell = Instantiate(coordItemTemplate, Ref<Node>(List().GetNode()));
        cell->Initialize(element, delegate);
        made = cell;
    } else {
        const auto cell = Instantiate(normalItemTemplate, Ref<Node>(List().GetNode()));
        cell->Initialize(element, delegate);
        made = cell;
    }
    // Each cell is remembered so that UpdateSelect can reach it without going through the list.
    cells.push_back(made);
    return made;
}

} // namespace Verant::Pomlet
