/*
 * Shows the shop's pickups as a list of cells and reports which one was tapped and where its
 * balloon should stand. The layout drops pickups whose item is unknown, keeps the rest in source
 * and has the list redraw. Each cell then fetches its pickup by index from source and its item
 * from the master. A tap travels from the cell through the layout to the callback given to Setup.
 */
#include "app/shop/top/ShopPickupItemLayout.h"

#include "app/core/items/InventoryDefine.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/shop/top/ShopTitles.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopPickupItemCell);
REGISTER_COMPONENT(ShopPickupItem);
REGISTER_COMPONENT(ShopPickupItemLayout);

std::string PickupTypeName(const ::master::ClientItemMst& master)
{
    return InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(master.type()));
}

std::string PickupItemName(const ::master::ClientItemMst& master)
{
    return ShopPickupName(master.name());
}

void ShopPickupItemCell::Setup(const ::master::ClientItemMst& master)
{
    ItemCell::Setup(master, {}, {.thumbnailSize = IconSize::S});
}

void ShopPickupItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cell, button, categoryLabel, nameLabel, mark, markText, balloonPosition);
}

void ShopPickupItem::Initialize(std::function<const PomletShopPickupData*(int)> getData,
                                const ItemMasterRepository& master, ShopPickupSelect select)
{
    getCellData = std::move(getData);
    itemMaster = &master;
    onSelectItem = std::move(select);
    button->SetOnClick(this, [this] {
        // A cell that has not yet been filled with a pickup ignores the tap.
        if (onSelectItem && currentData)
            onSelectItem(*currentData, balloonPosition->WorldPosition());
    });
}

// Returns false for an index without a pickup or an item without a master entry, leaving the
// cell's earlier contents as they were.
bool ShopPickupItem::UpdateData(int index)
{
    const PomletShopPickupData* data = getCellData ? getCellData(index) : nullptr;
    const Ref<const ::master::ClientItemMst> master = data ? itemMaster->GetOrDefault(data->ItemId) : nullptr;
    if (!master)
        return false;
    // The pickup is copied, so a tap still has its data after the layout replaces source.
    currentData = *data;
    cell->Setup(*master);
    categoryLabel->SetText(PickupTypeName(*master));
    nameLabel->SetText(PickupItemName(*master));
    mark->SetColor(data->MarkColor.WithAlpha(1));
    markText->SetText(data->MarkText);
    return true;
}

void ShopPickupItemLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(itemTemplate);
}

void ShopPickupItemLayout::Setup(std::vector<PomletShopPickupData> list, const ItemMasterRepository& master,
                                 ShopPickupSelect select)
{
    itemMaster = &master;
    onSelect = std::move(select);
    itemTemplate->SetActive(false);
    // The list is bound only once. The bound function reads the layout's members when it runs, so
    // a later Setup only has to replace them.
    if (!bound) {
        bound = true;
        List().Bind(itemTemplate, this, [this](ShopPickupItem& item, int index) {
            // With 3 pickups the indexes 0 to 2 give data, and others give null, which UpdateData
            // turns into false.
            item.Initialize([this](int at) { return at >= 0 && at < std::ssize(source) ? &source[at] : nullptr; },
                            *itemMaster, {this, [this](const PomletShopPickupData& pickup, Vec3 position) {
                                              if (onSelect)
                                                  onSelect(pickup, position);
                                          }});
            item.UpdateData(index);
        });
    }
    UpdateList(std::move(list));
}

void ShopPickupItemLayout::UpdateList(std::vector<PomletShopPickupData> list)
{
    // A pickup whose item the master lacks has no name, kind or rarity to show, so it is left out.
    std::erase_if(list, [this](const PomletShopPickupData& pickup) {
        // Filtering comes before counting, so indexes match the cells: 5 pickups with 1 unknown
        // item make 4 cells without a gap.
        return !itemMaster || !itemMaster->GetOrDefault(pickup.ItemId);
    });
    // The source must be replaced before the update, because the cells read from it as they are
    // filled.
    source = std::move(list);
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
