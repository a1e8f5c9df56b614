#pragma once

#include "engine/ui/UiComponent.h"

namespace Verant::Pomlet {

/// The price block of the item detail popup, which the shop that sells the item fills: the popup only asks whether a
/// price has been entered, and asks before it closes once one has.
class ItemPriceEntry : public UiComponent {
public:
    /// False until the first accepted price.
    virtual bool IsPriceEntered() const = 0;
};

} // namespace Verant::Pomlet
