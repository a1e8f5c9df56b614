#include "app/board/attach/ItemAttachListLayout.h"

#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "item/user_item.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemAttachCell);
REGISTER_COMPONENT(ItemAttachtLayoutItemBundle);
REGISTER_COMPONENT(ItemAttachLayoutItem);
REGISTER_COMPONENT(ItemAttachListLayout);

// A cell

void ItemAttachCell::Describe(Fields& fields)
{
    ItemListEntryCell::Describe(fields);
    FIELDS(flameImage);
}

void ItemAttachCell::OnSelect()
{
    if (actions.entry.onSelectItem && Item().Item)
        actions.entry.onSelectItem(Item());
    OnFrame();
}

void ItemAttachCell::OnFrame()
{
    // The pick runs first, so the frame follows the selection: refused at the limit, it stays hidden.
    if (actions.getSelectItem && !actions.getSelectItem()) {
        flameImage->SetActive(false);
        return;
    }
    flameImage->SetActive(!flameImage->IsActiveSelf());
}

void ItemAttachCell::Setup(const AttachlistItemData& item, const ItemAttachCellActions& given)
{
    actions = given;
    const std::string& id = item.Item->id();
    GetNode().SetName(id);

    bool picked = false;
    if (actions.getAttachItem) {
        const std::vector<::bbs::BbsItemInfo> chosen = actions.getAttachItem();
        picked = std::ranges::any_of(chosen, [&](const ::bbs::BbsItemInfo& info) { return info.item_id() == id; });
    }
    flameImage->SetActive(picked);
    // The marks that the list offers: wishes on another player's items and on the wish list, the private mark on
    // the player's own duplicates.
    ShowEntry(item, actions.entry, {.setNativeSize = true, .isAllRarity = false, .thumbnailSize = IconSize::S});
}

// A bundle

void ItemAttachtLayoutItemBundle::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
    OPTIONAL_FIELDS(nameLabel);
}

void ItemAttachtLayoutItemBundle::Setup(const ItemAttachListLayoutItemInfo& row, const ItemListCellActions& actions)
{
    if (nameLabel)
        nameLabel->SetActive(false);
    RectTransform& rectangle = Rectangle();
    Insets padding = rectangle.Padding();
    padding.top = 0;
    rectangle.SetPadding(padding);
    // Not asked what is picked, the cells show no frame.
    RemakeEntryCells(*cellTemplate, row.Items.size(), [&](ItemAttachCell& cell, std::size_t index) {
        cell.Setup(row.Items[index], {.entry = actions});
    });
}

// A row

void ItemAttachLayoutItem::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bundle, cell);
}

void ItemAttachLayoutItem::Initilize(GetCellData cellData, ItemAttachCellActions given)
{
    getCellData = std::move(cellData);
    actions = std::move(given);
}

bool ItemAttachLayoutItem::UpdateData(int index)
{
    const ItemAttachListLayoutItemInfo* row = getCellData ? getCellData(index) : nullptr;
    if (!row)
        return true;
    if (row->IsBundle) {
        if (bundle)
            bundle->Setup(*row, actions.entry);
    } else if (cell && !row->Items.empty()) {
        cell->Setup(row->Items.front(), actions);
    }
    return true;
}

// The grid

void ItemAttachListLayout::Describe(Fields& fields)
{
    ItemListGrid::Describe(fields);
    FIELDS(singleTemplate, bundleTemplate);
}

void ItemAttachListLayout::Setup(ItemAttachCellActions given)
{
    actions = std::move(given);
    singleTemplate->GetNode().SetActive(false);
    bundleTemplate->GetNode().SetActive(false);
    SetupGrid(*singleTemplate);
}

Ref<UiComponent> ItemAttachListLayout::Create()
{
    const Ref<ItemAttachLayoutItem> row = Instantiate(CurrentTemplate(), Ref<Node>(List().GetNode()));
    row->Initilize({this, [this](int index) { return GetData(index); }}, actions);
    return row;
}

void ItemAttachListLayout::UpdateSource(bool bundled, std::vector<ItemAttachListLayoutItemInfo> rows)
{
    // Bundle rows are of another size: a change of kind lays the grid out anew with the other template.
    const bool relaid = bundled != isBundle;
    isBundle = bundled;
    ShowRows(std::move(rows), relaid ? CurrentTemplate().Get() : nullptr, false);
}

void ItemAttachListLayout::ClearList()
{
    List().ForceUpdate(0);
}

} // namespace Verant::Pomlet
