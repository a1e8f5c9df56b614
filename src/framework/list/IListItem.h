#pragma once

#include "engine/ui/UiComponent.h"
#include "framework/Prelude.h"

#include <functional>
#include <string>

namespace Trellis {

/// A cell of a recycling list. Its component derives from `UiComponent` and from this.
class IListItem {
public:
    /// Shows the owner's element at `index`, and tells whether the cell is to be visible.
    virtual bool UpdateData(int index) = 0;
    /// Shows the element only so that the list can measure it: what takes long and leaves the size as it is (a picture
    /// to download) may be left out.
    virtual void UpdateDataToMeasure(int index) { UpdateData(index); }

protected:
    ~IListItem() = default;
};

/// Shows `cell` named `*name`, or hides it when there is no name: a cell that has no element to show.
void ShowListCell(Node& cell, const std::string* name);

/// The element of its owner's list that a recycled cell shows, for an element type with an `id`. The cell keeps only
/// the index: the owner may replace its list, so the element is looked up again each time it is wanted.
template<typename Element>
class ListElement {
public:
    /// Finds the owner's element at an index; null past its end.
    using Lookup = std::function<Element*(int index)>;

    ListElement() = default;
    explicit ListElement(Lookup lookup) : lookup(std::move(lookup)) {}

    /// Takes the element at `index` for the cell, which then shows, named after the element's id; when the list has
    /// none there, the cell hides and shows nothing.
    Element* Show(Node& cell, int index)
    {
        Element* element = lookup ? lookup(index) : nullptr;
        current = element ? index : -1;
        ShowListCell(cell, element ? &element->id : nullptr);
        return element;
    }

    /// The element that the cell shows now; null when it shows none.
    Element* Current() const { return lookup && current >= 0 ? lookup(current) : nullptr; }

private:
    Lookup lookup;
    int current = -1;
};

} // namespace Trellis
