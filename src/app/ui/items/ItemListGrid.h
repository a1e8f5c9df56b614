#pragma once

#include "app/model/items/ItemListEntry.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One row of a list of item entries: a single entry, or a bundle that holds a whole outfit.
struct ItemListRow {
    explicit ItemListRow(ItemListEntry item) : Items{std::move(item)} {}
    ItemListRow(std::string thumbUrl, std::string userName, std::vector<ItemListEntry> items)
        : IsBundle(true), ThumbUrl(std::move(thumbUrl)), UserName(std::move(userName)), Items(std::move(items))
    {}

    bool IsBundle = false;
    /// The bundle owner's picture and name; empty for a single row.
    std::string ThumbUrl;
    std::string UserName;
    /// The single entry, or the bundle's entries in order.
    std::vector<ItemListEntry> Items;
};

/// A grid of rows of item entries, recycled as it scrolls, with a notice in place of an empty list. The list that
/// derives makes the row objects.
class ItemListGrid : public Trellis::LayoutGroupScrollRect {
public:
    const ItemListRow* GetData(int index) const;
    std::size_t Count() const { return source.size(); }
    /// Fills the rows in view again from their entries.
    void Refresh();

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}
    /// Lays the grid out, empty, for rows of `rowTemplate`'s size.
    void SetupGrid(const UiComponent& rowTemplate);
    /// Shows `rows` in place of the rows before; with `rowTemplate` given, the rows are of another size and the grid
    /// is laid out anew for it. From the top unless `keepScroll`.
    void ShowRows(std::vector<ItemListRow> rows, const UiComponent* rowTemplate, bool keepScroll);
    /// A row object of the grid, told where to find its row.
    virtual Ref<UiComponent> Create() = 0;

private:
    Trellis::LayoutGroup::Scroll Direction();
    Task<> ScrollToTopSoon();

    Ref<Node> noItemIcon;
    std::vector<ItemListRow> source;
};

} // namespace Verant::Pomlet
