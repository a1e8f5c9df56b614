/*
 * Keeps the rows of a scrolling item list and shows them through the inherited list. SetupGrid
 * lays it out with zero rows, ShowRows then swaps in the data, and Refresh redraws what is held.
 * Row objects come from Create and can look up their data by index with GetData.
 */
#include "app/ui/items/ItemListGrid.h"

#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "framework/list/LayoutGroupGrid.h"

namespace Verant::Pomlet {

void ItemListGrid::Describe(Fields& fields)
{
    FIELDS(noItemIcon);
}

Trellis::LayoutGroup::Scroll ItemListGrid::Direction()
{
    return ScrollRect().IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal
                                       : Trellis::LayoutGroup::Scroll::Vertical;
}

void ItemListGrid::SetupGrid(const UiComponent& rowTemplate)
{
    noItemIcon->SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    const Vec2 size = rowTemplate.Rectangle().Size();
    if (auto* grid = dynamic_cast<Trellis::LayoutGroupGrid*>(&List()))
        grid->ApplyPaddingForScreenSize(Direction(), window, size);
    List().Initialize(Direction(), window, 0, size, {this, [this] { return Create(); }});
}

const ItemListRow* ItemListGrid::GetData(int index) const
{
    // With 5 rows, indexes 0 to 4 give a row, while -1 and 5 give null. The pointer is good only
    // until ShowRows replaces the rows.
    return index >= 0 && index < std::ssize(source) ? &source[static_cast<std::size_t>(index)] : nullptr;
}

void ItemListGrid::ShowRows(std::vector<ItemListRow> rows, const UiComponent* rowTemplate, bool keepScroll)
{
    // Stored before the list is updated, so that a row filled during the update finds the new data
    // through GetData.
    source = std::move(rows);
    const int count = static_cast<int>(source.size());
    if (rowTemplate)
        List().InitializeToClear(Direction(), Ref<RectTransform>(ScrollRect().Rectangle()), count,
                                 rowTemplate->Rectangle().Size(), {this, [this] { return Create(); }});
    else
        List().ForceUpdate(count);
    noItemIcon->SetActive(source.empty());
    if (!keepScroll)
        ScrollToTopSoon().Forget();
}

Task<> ItemListGrid::ScrollToTopSoon()
{
    // The jump to the top waits a frame, so it follows the list's update in ShowRows.
    co_await NextFrame(Lifetime());
    ScrollRect().ScrollToTop();
}

void ItemListGrid::Refresh()
{
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
