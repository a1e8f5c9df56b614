#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace Verant::Pomlet {

/// A server's date in the device's local time; a value below 1 is unset and gives the earliest date-time.
DateTime ShopLocalDate(std::int64_t serverMilliseconds);

/// Whether a date read by `ShopLocalDate` was set.
inline bool IsShopDateSet(DateTime date)
{
    return date > DateTime::Earliest();
}

} // namespace Verant::Pomlet
