/*
 * Builds a store list's entry from the server's store message, choosing its icon by the store's
 * kind.
 */
#include "app/shopmodel/ShopDisplayRecords.h"

#include "app/shopmodel/ShopDates.h"
#include "store/store.pb.h"

#include <stdexcept>

namespace Verant::Pomlet {

namespace {

ThemeIconType IconOf(::store_enum::StoreType type)
{
    switch (type) {
    case ::store_enum::LUCKY_BAG:
        return ThemeIconType::LuckyBag;
    case ::store_enum::BRAND_STORE:
        return ThemeIconType::BrandStore;
    default:
        // Thrown while `Types` is being initialised, so no `ThemeItem` comes into being; a new
        // kind of store needs its own case first.
        throw std::invalid_argument("A store of that kind has no theme icon.");
    }
}

} // namespace

ThemeItem::ThemeItem(const ::store::StoreInfo& store)
    : Id(store.id()),
      Name(store.name()),
      Thumbnail(store.thumbnail()),
      Types{{IconOf(store.type()), false}},
      EndDate(ShopLocalDate(store.end_date())),
      IsLastDay(store.is_last_day())
{}

} // namespace Verant::Pomlet
