#include "app/board/attach/ItemAttachListLayout.h"

#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "item/user_item.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemAttachCell);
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

// A row

void ItemAttachLayoutItem::Describe(Fields& fields)
{
    FIELDS(cell);
}

void ItemAttachLayoutItem::Initilize(GetCellData cellData, ItemAttachCellActions given)
{
    getCellData = std::move(cellData);
    actions = std::move(given);
}

bool ItemAttachLayoutItem::UpdateData(int index)
{
    const ItemAttachListLayoutItemInfo* row = getCellData ? getCellData(index) : nullptr;
    if (!row || row->Items.empty())
        return false;
    cell->Setup(row->Items.front(), actions);
    return true;
}

// The grid

void ItemAttachListLayout::Describe(Fields& fields)
{
    ItemListGrid::Describe(fields);
    FIELDS(singleTemplate);
}

void ItemAttachListLayout::Setup(ItemAttachCellActions given)
{
    actions = std::move(given);
    singleTemplate->GetNode().SetActive(false);
    SetupGrid(*singleTemplate);
}

Ref<UiComponent> ItemAttachListLayout::Create()
{
    const Ref<ItemAttachLayoutItem> row = Instantiate(singleTemplate, Ref<Node>(List().GetNode()));
    row->Initilize({this, [this](int index) { return GetData(index); }}, actions);
    return row;
}

void ItemAttachListLayout::UpdateSource(bool, std::vector<ItemAttachListLayoutItemInfo> rows)
{
    // The picker lists single items only, so the one row template serves every list.
    ShowRows(std::move(rows), nullptr, false);
}

void ItemAttachListLayout::ClearList()
{
    List().ForceUpdate(0);
}

} // namespace Verant::Pomlet
