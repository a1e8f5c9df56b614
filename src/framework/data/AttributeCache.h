#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/Prelude.h"

#include <optional>

namespace Trellis {

/// The data that an enumeration's values carry, such as a path or a wire code, looked up both ways.
template<typename Enum, typename Value>
class AttributeCache {
public:
    /// Throws when a value is given twice.
    AttributeCache(std::initializer_list<std::pair<const Enum, Value>> attributes) : cache(attributes)
    {
        if (cache.size() != attributes.size())
            throw Error("A value of the enumeration has two attributes.");
    }

    /// Throws for a value that carries nothing.
    const Value& operator[](Enum key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw Error("The value {0} of the enumeration has no attribute.", static_cast<int>(key));
    }

    const Value* Find(Enum key) const { return cache.Find(key); }

    /// The first value that carries this.
    std::optional<Enum> TryGetKey(const Value& wanted) const
    {
        for (const auto& [key, value] : cache) {
            if (value == wanted)
                return key;
        }
        return std::nullopt;
    }

private:
    OrderedMap<Enum, Value> cache;
};

} // namespace Trellis
