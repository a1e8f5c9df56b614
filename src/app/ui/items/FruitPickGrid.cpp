/*
 * Shows rows of fruit in a recycling grid and turns taps into picks. The grid owns the rows, while
 * a cell keeps an index and a lookup into them, so it reads its row afresh on every draw and tap.
 * Pick counts and the overall limit are asked of the screen through the actions, so a changed pick
 * shows once the cells are drawn again. Setup comes first, as it binds the cells that UpdateList
 * redraws.
 */
#include "app/ui/items/FruitPickGrid.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitPickCell);
REGISTER_COMPONENT(FruitPickGrid);

void WireFruitPickerButtons(Object& screen, const FruitPickerActions& actions, const FruitPickerButtons& buttons)
{
    // The handler holds `actions` by reference, so that object must outlive the handlers; an
    // action still empty at the tap is skipped.
    const auto raise = [&actions](Callback<> FruitPickerActions::* action) {
        return [&actions, action] {
            if (actions.*action)
                (actions.*action)();
        };
    };
    buttons.generate.SetOnClick(&screen, raise(&FruitPickerActions::onGenerate));
    buttons.help.SetOnClick(&screen, raise(&FruitPickerActions::onHelp));
    buttons.sort.SetOnClick(&screen, raise(&FruitPickerActions::onSortOpen));
    if (buttons.recipe)
        buttons.recipe->SetOnClick(&screen, raise(&FruitPickerActions::onOpenRecipe));
}

// A fruit of the grid.

void FruitPickCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemImage, itemCountText, selectCountObject, selectCountText, selectButton, selectFlameObject,
           disableObject);
}

void FruitPickCell::Initialize(std::function<const FruitPickData*(int)> element, const FruitPickActions& given)
{
    getElement = std::move(element);
    actions = given;
    // The index is read at the tap, not captured, so a recycled cell picks the fruit it shows now.
    selectButton->SetOnClick(this, [this] {
        const FruitPickData* row = getElement ? getElement(currentIndex) : nullptr;
        if (!row || !actions.onSelect || !actions.getSelectCount || !actions.getIsLimit || actions.getIsLimit())
            return;
        // With mostPicks 3, a fourth tap finds 3 >= 3 and does nothing; with 0 this check is
        // skipped.
        if (row->mostPicks > 0 && actions.getSelectCount(row->itemId) >= row->mostPicks)
            return;
        actions.onSelect(row->itemId);
    });
}

bool FruitPickCell::UpdateData(int index)
{
    currentIndex = index;
    const FruitPickData* row = getElement ? getElement(index) : nullptr;
    if (!row)
        return true;
    const int picked = actions.getSelectCount ? actions.getSelectCount(row->itemId) : 0;
    const bool limit = actions.getIsLimit && actions.getIsLimit();
    itemImage->SetItemThumbnailAsync(::item_enum::fruit, IconSize::S, row->itemId);
    selectCountText->SetText(std::to_string(picked));
    selectCountObject->SetActive(picked > 0);
    selectFlameObject->SetActive(picked > 0);
    itemCountText->SetText("×" + std::to_string(row->markedCount));
    // At the limit a fruit picked once stays unshaded, and one with no picks is shaded.
    disableObject->SetActive(picked == 0 && limit);
    return true;
}

// The grid.

void FruitPickGrid::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate, noItemIcon);
}

void FruitPickGrid::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void FruitPickGrid::Setup(FruitPickList rows, FruitPickActions given)
{
    actions = std::move(given);
    List().Bind(cellTemplate, this, [this](FruitPickCell& cell, int index) {
        cell.Initialize(
            [this](int at) {
                // The pointer leads into `source` and dies when the rows are replaced, so cells
                // must not keep it.
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            actions);
        cell.UpdateData(index);
    });
    UpdateList(std::move(rows));
}

void FruitPickGrid::UpdateList(FruitPickList rows)
{
    // The rows are replaced before the redraw because the cells look them up in `source`.
    source = std::move(rows);
    List().ForceUpdate(static_cast<int>(source.size()));
    noItemIcon->SetActive(source.empty());
    // Back to the top, where it was across.
    ScrollRect().SetOffset({ScrollRect().Offset().x, 0});
}

void FruitPickGrid::UpdateList()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
