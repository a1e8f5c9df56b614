#pragma once

#include "engine/ui/UiComponent.h"
#include "framework/Prelude.h"

namespace Trellis {

/// A cell of a recycling list. Its component derives from `UiComponent` and from this.
class IListItem {
public:
    /// Shows the owner's element at `index`, and tells whether the cell is to be visible.
    virtual bool UpdateData(int index) = 0;

protected:
    ~IListItem() = default;
};

} // namespace Trellis
