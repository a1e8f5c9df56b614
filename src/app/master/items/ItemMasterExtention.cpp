/*
 * Writes an item's count as text. Both public functions meet in one helper, where the item's
 * category is looked at before the requested style.
 */
#include "app/master/items/ItemMasterExtention.h"

#include "app/core/items/ItemTypeExtension.h"
#include "engine/core/Format.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet::ItemMasterExtention {

namespace {

enum class CountStyle { Simple, Detail };

std::string ToCountString(const ::master::ClientItemMst& item, int count, CountStyle style)
{
    // The style matters in the default branch alone: a function named "Cage" with count 3 reads
    // "Cage +3" and a currency named "dd" reads "3dd", whether simple or detailed.
    switch (item.category()) {
    case ::item_enum::function:
        return Engine::Format("{0} +{1}", item.name(), count);
    case ::item_enum::currency:
        return Engine::Format("{0}{1}", count, item.name());
    default:
        return style == CountStyle::Simple ? ItemTypeExtension::ToSimpleCountString(item.category(), count)
                                           : ItemTypeExtension::ToDetailCountString(item.category(), count);
    }
}

} // namespace

std::string ToSimpleCountString(const ::master::ClientItemMst& item, int count)
{
    return ToCountString(item, count, CountStyle::Simple);
}

std::string ToDetailCountString(const ::master::ClientItemMst& item, int count)
{
    return ToCountString(item, count, CountStyle::Detail);
}

} // namespace Verant::Pomlet::ItemMasterExtention
