/*
 * Matches a shop's tabs to its goods: Init pairs the toggles with their kinds, shows the kinds
 * that are sold and listens to the toggles. Turning a tab on leads to SelectCategory, which
 * records the kind, sets the toggles to match and tells the target. Init chooses no kind itself,
 * so the selection stays as it was until SelectCategory runs.
 */
#include "app/derovershop/DeroverShopCategoryTabController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopCategoryTabController);

void DeroverShopCategoryTabController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(tabBar, allToggle, islandToggle, homToggle, pomletToggle);
}

void DeroverShopCategoryTabController::Init(const std::vector<DeroverShopItemRef>& items,
                                            Weak<IDeroverShopSelectCategory> target)
{
    selectCategory = std::move(target);
    tabs = {{DeroverShopItemCategory::All, allToggle},
            {DeroverShopItemCategory::Island, islandToggle},
            {DeroverShopItemCategory::Diz, homToggle},
            {DeroverShopItemCategory::Pomlet, pomletToggle}};
    int kinds = 0;
    for (const Tab& tab : tabs) {
        const DeroverShopItemCategory category = tab.category;
        const bool sold = std::ranges::any_of(
            items, [&](const DeroverShopItemRef& item) { return item && IsInCategory(*item, category); });
        // All is left out of the count, or a shop of one kind would reach two. Goods in Island and
        // Pomlet give 2 and keep the bar; goods in Island alone give 1 and hide it.
        if (category != DeroverShopItemCategory::All) {
            tab.toggle->GetNode().SetActive(sold);
            kinds += sold;
        }
        tab.toggle->OnValueChanged(this, [this, category](bool on) {
            if (on)
                SelectCategory(category);
        });
    }
    // One kind of goods needs no tabs.
    tabBar->SetActive(kinds >= 2);
}

bool DeroverShopCategoryTabController::IsTabBarShown() const
{
    return tabBar->IsActiveSelf();
}

void DeroverShopCategoryTabController::SelectCategory(DeroverShopItemCategory category)
{
    selected = category;
    // A notifying set would run the listeners from Init and could enter this method again.
    for (const Tab& tab : tabs)
        tab.toggle->SetIsOnWithoutNotify(tab.category == category);
    if (const Ref<IDeroverShopSelectCategory> target = selectCategory.Lock())
        target->SelectCategory(category);
}

} // namespace Verant::Pomlet
