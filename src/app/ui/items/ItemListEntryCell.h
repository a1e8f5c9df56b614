#pragma once

#include "app/model/items/ItemListEntry.h"
#include "app/ui/items/ItemCell.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Subscription.h"

#include <string>

namespace Verant::Pomlet {

class ToggledGraphic;

/// What the cells of a list of item entries ask of the list's handler.
struct ItemListCellActions {
    /// The entry tapped.
    Callback<void(const ItemListEntry&)> onSelectItem;
    /// The entry's wish id with the wish's new state.
    Callback<void(const std::string&, bool)> onCheckWish;
    /// The entry's wish id with the new state of the private button's picture: true means public.
    Callback<void(const std::string&, bool)> onCheckPrivate;
    /// The held-count label of (in use, held), for a creature's fashion or not.
    Callback<std::string(int, int, bool)> getCellLabel;
    /// How many of the player's creatures wear an item.
    Callback<int(const std::string&)> getUseCount;
};

/// An entry of a list built like the wish lists: its picture and held count, its wish and private marks, and a cover
/// when the viewer holds none. The marks follow the wish-list model, so a change anywhere shows here. The cell that
/// derives adds its own marks and names itself.
class ItemListEntryCell : public ItemCell {
public:
    const ItemListEntry& Item() const { return currentItem; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    /// Shows `item` with the picture `options` ask for, and answers its taps through `actions`.
    void ShowEntry(const ItemListEntry& item, const ItemListCellActions& actions, const ItemCell::Options& options);
    const ItemListCellActions& EntryActions() const { return actions; }

private:
    Ref<Text> stockLabel;
    Ref<Q7Button> wishlistButton;
    Ref<Q7Button> privateButton;
    Ref<ToggledGraphic> wishGraphic;
    Ref<ToggledGraphic> privateGraphic;
    Ref<Node> disableObject;
    ItemListEntry currentItem;
    ItemListCellActions actions;
    ScopedSubscription wishObserver;
    ScopedSubscription privateObserver;
};

namespace Detail {
void RemakeEntryCells(ItemListEntryCell& cellTemplate, std::size_t count,
                      FunctionRef<void(ItemListEntryCell& cell, std::size_t index)> fill);
}

/// Fills a bundle of entries: destroys the cells that an earlier fill made beside `cellTemplate`, which it hides, and
/// makes a copy of it beside it for each of `count` entries, shown, for `fill` to set up with the entry's index.
template<typename Cell, typename Fill>
void RemakeEntryCells(Cell& cellTemplate, std::size_t count, const Fill& fill)
{
    Detail::RemakeEntryCells(cellTemplate, count, [&fill](ItemListEntryCell& cell, std::size_t index) {
        fill(static_cast<Cell&>(cell), index);
    });
}

} // namespace Verant::Pomlet
