/*
 * Fills the wish list's grid with rows, each either one item's cell or a bundle of cells for an
 * outfit. UpdateSource takes the rows and picks the template; the grid makes row objects through
 * Create, and each row then fetches its data by index when UpdateData is called. The cell actions
 * are handed down from the layout to the row and on to the cell, so Setup has to come before any
 * row is made.
 */
#include "app/wishlist/WishlistLayout.h"

#include "engine/scene/Fields.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(WishListItemCell);
REGISTER_COMPONENT(WishlistLayoutItemBundle);
REGISTER_COMPONENT(WishlistLayoutItem);
REGISTER_COMPONENT(WishlistLayout);

namespace {

// A scoped enum has no & of its own, hence the casts. True when the two share at least one bit.
bool Has(WishlistShowFlag flags, WishlistShowFlag flag)
{
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

} // namespace

// A cell

void WishListItemCell::Describe(Fields& fields)
{
    ItemListEntryCell::Describe(fields);
    FIELDS(doubleIcon);
}

// An entry without master data is not passed on, so the handler can count on having it.
void WishListItemCell::OnSelect()
{
    if (EntryActions().onSelectItem && Item().Master)
        EntryActions().onSelectItem(Item());
}

// The entry must have its master data, which is read here unchecked.
void WishListItemCell::Setup(const WishlistItemData& item, const WishlistCellActions& actions, bool isLocked)
{
    const ::master::ClientItemMst& master = *item.Master;
    // Named by the item shown, which for a hair part is not the id that the viewer holds it under.
    GetNode().SetName(master.id());
    ShowEntry(item, actions,
              {.setNativeSize = true, .isAllRarity = false, .thumbnailSize = IconSize::S, .isLockIconOn = isLocked});
    // The mark needs all three: the list asks for it, the item can be given as a present, and more
    // than one is held. A stock of 1 shows none, a stock of 2 does.
    doubleIcon->SetActive(Has(item.ShowFlag, WishlistShowFlag::DoubleIcon) && master.is_present() &&
                          item.Item->stock() > 1);
}

// A bundle

void WishlistLayoutItemBundle::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
    OPTIONAL_FIELDS(nameLabel);
}

void WishlistLayoutItemBundle::Setup(const WishlistLayoutItemInfo& row, const WishlistCellActions& actions)
{
    // The label is an optional field, so a template may lack it; where there is one, it is kept
    // hidden.
    if (nameLabel)
        nameLabel->SetActive(false);
    RemakeEntryCells(*cellTemplate, row.Items.size(), [&](WishListItemCell& cell, std::size_t index) {
        const WishlistItemData& item = row.Items[index];
        cell.Setup(item, actions, item.Item->is_locked());
    });
}

// A row

void WishlistLayoutItem::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bundle, cell);
}

void WishlistLayoutItem::Initilize(GetCellData cellData, WishlistCellActions given)
{
    getCellData = std::move(cellData);
    actions = std::move(given);
}

// An index without a row, or a single row without items, leaves the object showing what it had. A
// single row shows its first item only. Both bodies are optional fields, so each is tested before
// it is filled.
bool WishlistLayoutItem::UpdateData(int index)
{
    const WishlistLayoutItemInfo* row = getCellData ? getCellData(index) : nullptr;
    if (!row)
        return true;
    if (row->IsBundle) {
        if (bundle)
            bundle->Setup(*row, actions);
    } else if (cell && !row->Items.empty()) {
        cell->Setup(row->Items.front(), actions, row->Items.front().Item->is_locked());
    }
    return true;
}

// The list

void WishlistLayout::Describe(Fields& fields)
{
    ItemListGrid::Describe(fields);
    FIELDS(singleTemplate, bundleTemplate);
}

void WishlistLayout::Setup(WishlistCellActions given)
{
    actions = std::move(given);
    // The templates are scene objects that serve only to be copied, so they are hidden themselves.
    // The grid starts on the single one, in line with isBundle being false at first.
    singleTemplate->GetNode().SetActive(false);
    bundleTemplate->GetNode().SetActive(false);
    SetupGrid(*singleTemplate);
}

Ref<UiComponent> WishlistLayout::Create()
{
    const Ref<WishlistLayoutItem> row = Instantiate(CurrentTemplate(), Ref<Node>(List().GetNode()));
    // The row keeps no data of its own: it asks the layout by index at every fill, so new rows
    // reach existing objects without setting them up again.
    row->Initilize({this, [this](int index) { return GetData(index); }}, actions);
    return row;
}

void WishlistLayout::UpdateSource(bool bundled, std::vector<WishlistLayoutItemInfo> rows, bool isKeepScroll)
{
    // Bundle rows are of another size: a change of kind lays the list out anew with the other template.
    const bool relaid = bundled != isBundle;
    // Set after the comparison above, which needs the old kind, and before CurrentTemplate(),
    // which reads the new one. Going from single items to a bundle passes the bundle template;
    // staying on the same kind passes null and keeps the layout.
    isBundle = bundled;
    ShowRows(std::move(rows), relaid ? CurrentTemplate().Get() : nullptr, isKeepScroll);
}

} // namespace Verant::Pomlet
