#pragma once

#include "app/Prelude.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Toggle;
}

namespace Verant::Pomlet {

/// What a shop's tabs choose the goods for: the grid that shows them.
class IDeroverShopSelectCategory {
public:
    virtual void SelectCategory(DeroverShopItemCategory category) = 0;

protected:
    ~IDeroverShopSelectCategory() = default;
};

/// A street shop's tabs of kinds: all goods, island items, avatar fashion and creature accessories. Only the kinds the
/// shop sells have a tab, and a shop of one kind shows none. A tab answers as it turns on: the group turns the old one
/// off first, and that says nothing.
class DeroverShopCategoryTabController : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const std::vector<DeroverShopItemRef>& items, Weak<IDeroverShopSelectCategory> selectCategory);
    /// Turns that kind's tab on and shows its goods.
    virtual void SelectCategory(DeroverShopItemCategory category);

    DeroverShopItemCategory SelectedCategory() const { return selected; }
    bool IsTabBarShown() const;

protected:
    struct Tab {
        DeroverShopItemCategory category;
        Ref<Engine::Toggle> toggle;
    };
    const std::vector<Tab>& Tabs() const { return tabs; }

private:
    Ref<Node> tabBar;
    Ref<Engine::Toggle> allToggle;
    Ref<Engine::Toggle> islandToggle;
    Ref<Engine::Toggle> homToggle;
    Ref<Engine::Toggle> pomletToggle;
    Weak<IDeroverShopSelectCategory> selectCategory;
    std::vector<Tab> tabs;
    DeroverShopItemCategory selected = DeroverShopItemCategory::All;
};

} // namespace Verant::Pomlet
