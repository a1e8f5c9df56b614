#pragma once

#include "app/ui/items/ItemCell.h"

namespace Verant::Pomlet {

/// One attached item: its thumbnail and marks, a delete button in the composer's strip, and on the last item a cell
/// shows, when the comment carries more, a cover with how many more there are.
class AttachItem final : public ItemCell {
public:
    void SetupItem(const ::master::ClientItemMst& master, Callback<void(const std::string&)> onDeleteItem,
                   Callback<void(const std::string&)> onItemThumb, bool deleteButtonNeeded, bool disable, int plusNum);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> plusButton;
    Ref<Node> Item;
    Ref<Q7Button> deleteButton;
    Ref<Node> disable;
    Ref<Text> AttachItemPlus;
    Callback<void(const std::string&)> onDeleteItem;
    Callback<> onPlusItem;
};

} // namespace Verant::Pomlet
