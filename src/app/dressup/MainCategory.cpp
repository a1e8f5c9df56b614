/*
 * Maps closet tabs to item types and uses that mapping to ask the model for new items.
 */
#include "app/dressup/MainCategory.h"

#include "app/model/ModelOperator.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet::Dressup {

std::vector<::item_type_enum::ItemType> ItemTypesInMainCategory(MainCategory category)
{
    using namespace ::item_type_enum;
    switch (category) {
    case MainCategory::CLOTHES:
        return {ONEPIECE, TOPS, BOTTOMS, SHOES, OUTER, INNER};
    case MainCategory::HAIR:
        return {HAIR, FRONT_HAIR, BACK_HAIR, ACCESSORY_HAIR};
    case MainCategory::ACCESSORY:
        return {ACCESSORY_HEAD, ACCESSORY_FACE, ACCESSORY_RIGHT, ACCESSORY_LEFT,
                ACCESSORY_BODY, ACCESSORY_BACK, ACCESSORY_SKIN};
    case MainCategory::MAKEUP:
        return {EYE, MOUTH, CHEEK, EYE_BROW, NOSE, FACE};
    case MainCategory::POMLETACCESSORY:
        return {POMLET_ACCESSORY};
    // None, WEARING, ALL, PERFUME, COORDBOOK and OTHER end here, so an empty result does not mean
    // an unknown tab.
    default:
        return {};
    }
}

bool ExistsNewItem(const ModelOperator& model, MainCategory category)
{
    // ALL has no type list of its own, so it has to be asked for as the whole fashion category
    // before the mapping is used.
    if (category == MainCategory::ALL)
        return model.ExistsNewItem(::item_enum::fashion);
    return model.ExistsNewItem(ItemTypesInMainCategory(category));
}

} // namespace Verant::Pomlet::Dressup
