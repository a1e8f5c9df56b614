#include "app/ui/items/ItemListEntryCell.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

bool Has(ItemListShowFlag flags, ItemListShowFlag flag)
{
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

} // namespace

void ItemListEntryCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(stockLabel, wishlistButton, privateButton, wishGraphic, privateGraphic, disableObject);
}

void ItemListEntryCell::OnCreate()
{
    ItemCell::OnCreate();
    // The pictures flip at once; from then on they follow the model, which snaps them back after a refusal.
    wishlistButton->OnClick(this, [this] {
        wishGraphic->Toggle();
        if (actions.onCheckWish)
            actions.onCheckWish(currentItem.IdForWish, wishGraphic->Flag());
    });
    // The picture shows "public": on after a tap means the item was on the private list before it.
    privateButton->OnClick(this, [this] {
        privateGraphic->Toggle();
        if (actions.onCheckPrivate)
            actions.onCheckPrivate(currentItem.IdForWish, privateGraphic->Flag());
    });
}

void ItemListEntryCell::ShowEntry(const ItemListEntry& item, const ItemListCellActions& given,
                                  const ItemCell::Options& options)
{
    currentItem = item;
    actions = given;
    const ::master::ClientItemMst& master = *item.Master;
    ItemCell::Setup(master, {}, options);
    if (Has(item.ShowFlag, ItemListShowFlag::HavingCount) && actions.getCellLabel) {
        const int used = actions.getUseCount ? actions.getUseCount(item.Item->id()) : 0;
        stockLabel->SetText(
            actions.getCellLabel(used, item.Item->stock(), master.category() == ::item_enum::pomlet_fashion));
    } else {
        stockLabel->SetText("");
    }
    wishlistButton->GetNode().SetActive(Has(item.ShowFlag, ItemListShowFlag::WishButton));
    privateButton->GetNode().SetActive(Has(item.ShowFlag, ItemListShowFlag::PrivateButton));
    wishObserver = item.Wished->Subscribe(this, [this](bool wished) { wishGraphic->SetFlag(wished); });
    wishGraphic->SetFlag(item.Wished->Value());
    // The private button shows "public": on while the item is not on the private list.
    privateObserver = item.Privated->Subscribe(this, [this](bool hidden) { privateGraphic->SetFlag(!hidden); });
    privateGraphic->SetFlag(!item.Privated->Value());
    disableObject->SetActive(item.Item->stock() == 0);
}

void Detail::RemakeEntryCells(ItemListEntryCell& cellTemplate, std::size_t count,
                              FunctionRef<void(ItemListEntryCell& cell, std::size_t index)> fill)
{
    cellTemplate.GetNode().SetActive(false);
    const Ref<Node> parent = cellTemplate.GetNode().Parent();
    if (!parent)
        return;
    // The cells of the previous fill go; the template stays.
    for (const Ref<Node>& child : std::vector<Ref<Node>>(parent->Children()))
        if (child != &cellTemplate.GetNode() && child->Get<ItemListEntryCell>())
            child->Destroy();
    for (std::size_t index = 0; index < count; ++index) {
        const Ref<ItemListEntryCell> cell = Instantiate(Ref<ItemListEntryCell>(&cellTemplate), parent);
        cell->GetNode().SetActive(true);
        fill(*cell, index);
    }
}

} // namespace Verant::Pomlet
