#pragma once

#include "app/Prelude.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace Verant::Pomlet {

/// A cache of objects under a fixed set of an enumeration's values, with an optional limit on its size.
template<typename Key, typename Value>
class Repository {
public:
    /// A limit below 1 means none.
    Repository(std::vector<Key> accepted, int limit) : keys(std::move(accepted)), cacheLimit(limit) {}

    bool ContainsKey(Key key) const { return std::ranges::find(keys, key) != keys.end(); }

    /// Empty when nothing is held.
    Ref<Value> TryGet(Key key) const
    {
        const auto slot = std::ranges::find(cache, key, &Slot::key);
        return IsAccepted(key) && slot != cache.end() && slot->value ? slot->value : nullptr;
    }

    /// A new entry takes the place of the one last evicted. Over the limit, the first other entry goes.
    void Add(Key key, Ref<Value> value)
    {
        if (!IsAccepted(key))
            return;
        auto slot = std::ranges::find(cache, key, &Slot::key);
        if (slot == cache.end())
            slot = std::ranges::find(cache, std::optional<Key>(), &Slot::key);
        (slot == cache.end() ? cache.emplace_back() : *slot) = {key, std::move(value)};

        const auto isHeld = [](const Slot& other) { return other.key.has_value(); };
        if (cacheLimit >= 1 && std::ranges::count_if(cache, isHeld) > cacheLimit)
            *std::ranges::find_if(cache, [&](const Slot& other) { return isHeld(other) && other.key != key; }) = {};
    }

private:
    struct Slot {
        std::optional<Key> key;
        Ref<Value> value;
    };

    bool IsAccepted(Key key) const
    {
        if (!ContainsKey(key))
            Log::Warning("{0} : unregistered key.", EnumName(key));
        return ContainsKey(key);
    }

    std::vector<Key> keys;
    std::vector<Slot> cache;
    int cacheLimit;
};

} // namespace Verant::Pomlet
