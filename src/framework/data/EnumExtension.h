#pragma once

#include "engine/core/EnumNames.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Trellis::EnumExtension {

/// Every declared value of the enumeration, in ascending order of their numbers read as unsigned, so that a negative
/// value comes after all the others.
template<typename Enum>
std::vector<Enum> ToEnumerable()
{
    std::vector<Enum> values = Engine::EnumValues<Enum>();
    std::ranges::stable_sort(values, {}, [](Enum value) { return static_cast<std::uint32_t>(value); });
    return values;
}

/// The same values and order, keeping those that `keep` accepts.
template<typename Enum, typename Predicate>
std::vector<Enum> ToEnumerable(Predicate keep)
{
    std::vector<Enum> values = ToEnumerable<Enum>();
    std::erase_if(values, [&](Enum value) { return !keep(value); });
    return values;
}

} // namespace Trellis::EnumExtension
