/*
 * Sets the visibility and on-state of a try-on stage's switches by item category.
 */
#include "app/shop/theme/ShopTryOnSwitches.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

void ShopTryOnSwitches::ShowFor(::item_enum::ItemCategory category, bool homShown, bool pomletShown,
                                const Callback<>& resetBg) const
{
    const bool island = category == ::item_enum::island;
    pomletPanel.SetActive(category == ::item_enum::pomlet_fashion);
    hom.SetActive(island && homShown);
    pomlet.SetActive(island && pomletShown);
    background.SetActive(!island);
    if (category == ::item_enum::fashion) {
        // Turned on though hidden for fashion, since the toggle's state counts apart from its
        // visibility.
        hom.SetIsOn(true);
    } else if (island) {
        pomlet.SetIsOn(true);
        hom.SetIsOn(true);
        // The callback is optional; without one the island tab just switches the toggles.
        if (resetBg)
            resetBg();
    } else if (category == ::item_enum::pomlet_fashion) {
        pomlet.SetIsOn(true);
    }
}

void ShopTryOnSwitches::Hide() const
{
    // Hides the controls and leaves the toggles' on-states as they were.
    pomletPanel.SetActive(false);
    hom.SetActive(false);
    pomlet.SetActive(false);
    background.SetActive(false);
}

} // namespace Verant::Pomlet
