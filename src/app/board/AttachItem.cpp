/*
 * Adds a delete button and a "+N" cover to the item cell it derives from. SetupItem fills the cell
 * through the inherited Setup and stores the delete callback, which the handler wired in OnCreate
 * looks up at the tap.
 */
#include "app/board/AttachItem.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AttachItem);

void AttachItem::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(Item, deleteButton, disable, AttachItemPlus);
    OPTIONAL_FIELDS(plusButton);
}

void AttachItem::OnCreate()
{
    ItemCell::OnCreate();
    if (plusButton)
        plusButton->OnClick(this, [this] {
            if (onPlusItem)
                onPlusItem();
        });
    // The owner hears the id before the node is destroyed, while the cell can still tell it.
    // Without a callback the cell still goes.
    deleteButton->OnClick(this, [this] {
        if (onDeleteItem)
            onDeleteItem(CurrentItemId());
        GetNode().Destroy();
    });
}

void AttachItem::SetupItem(const ::master::ClientItemMst& master, Callback<void(const std::string&)> onDelete,
                           Callback<void(const std::string&)> onItemThumb, bool deleteButtonNeeded, bool covered,
                           int plusNum)
{
    Setup(master, std::move(onItemThumb), {.isAllRarity = true, .thumbnailSize = IconSize::S});
    onDeleteItem = std::move(onDelete);
    deleteButton->GetNode().SetActive(deleteButtonNeeded);
    disable->SetActive(covered);
    // Written whether or not the cover shows; a plusNum of 3 reads "+3".
    AttachItemPlus->SetText("+" + std::to_string(plusNum));
    Item->SetActive(true);
}

} // namespace Verant::Pomlet
