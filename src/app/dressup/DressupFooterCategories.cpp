/*
 * Publishes main tab and item type together and joins the two streams into one change.
 */
#include "app/dressup/DressupFooterCategories.h"

#include "engine/reactive/Streams.h"

namespace Verant::Pomlet {

Observable<DressupFooterCategories::CategoryChange> DressupFooterCategories::CategoryObservable() const
{
    return Streams::Zip(mainCategoryObservable(), detailCategoryObservable()).Select([](const auto& pairs) {
        return CategoryChange{pairs.first, pairs.second};
    });
}

void DressupFooterCategories::Publish(MainCategory mainCategory, ItemType detailCategory)
{
    // Zip pairs by position, so an unchanged value must be sent too, or the streams drift apart.
    currentMainCategory.SetValueAndForceNotify(mainCategory);
    currentDetailCategory.SetValueAndForceNotify(detailCategory);
}

} // namespace Verant::Pomlet
