#pragma once

#include "app/Prelude.h"
#include "app/dressup/DressupDefine.h"
#include "app/dressup/MainCategory.h"
#include "engine/reactive/ReactiveProperty.h"

#include <utility>

namespace Verant::Pomlet {

/// The tab and the item type that a dressing footer has chosen. Every change is published once, as the previous and
/// the current tab and type, for the scene to fill the closet.
class DressupFooterCategories : public Object {
public:
    using MainCategory = Dressup::MainCategory;
    using ItemType = Dressup::ItemType;
    struct CategoryChange {
        std::pair<MainCategory, MainCategory> main;
        std::pair<ItemType, ItemType> detail;
    };

    /// (previous, current) of the main tab, once for every change.
    Observable<std::pair<MainCategory, MainCategory>> mainCategoryObservable() const
    {
        return currentMainCategory.Pairwise();
    }
    Observable<std::pair<ItemType, ItemType>> detailCategoryObservable() const
    {
        return currentDetailCategory.Pairwise();
    }
    /// Both pairs, once for every change of tab or type; a subscriber made before the setup hears the first one.
    Observable<CategoryChange> CategoryObservable() const;
    MainCategory CurrentMainCategory() const { return currentMainCategory.Value(); }
    ItemType CurrentDetailCategory() const { return currentDetailCategory.Value(); }

protected:
    /// Writes both, the main tab first, and tells even of a value that stays the same.
    void Publish(MainCategory mainCategory, ItemType detailCategory);

private:
    ReactiveProperty<MainCategory> currentMainCategory{MainCategory::None, Notify::OnEveryWrite};
    ReactiveProperty<ItemType> currentDetailCategory{ItemType{}, Notify::OnEveryWrite};
};

} // namespace Verant::Pomlet
