#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// A cache over a fixed set of keys that holds at most `cacheLimit` values (none below 1). Past the limit it drops the
/// oldest entry but the newest; a new entry then takes the slot that was freed last.
template<typename Key, typename Value>
class Repository {
public:
    Repository(std::vector<Key> keys, int cacheLimit) : keys(std::move(keys)), cacheLimit(cacheLimit) {}

    bool ContainsKey(Key key) const { return std::ranges::find(keys, key) != keys.end(); }

    /// Nothing for a key outside the set, with a warning, or one that holds nothing.
    std::optional<Value> TryGet(Key key) const
    {
        if (!Accepts(key))
            return std::nullopt;
        const auto slot = Find(key);
        if (slot == slots.end() || !(*slot)->second)
            return std::nullopt;
        return (*slot)->second;
    }

    /// Gives back the entry that made room for it, if one did.
    std::optional<std::pair<Key, Value>> Add(Key key, Value value)
    {
        if (!Accepts(key))
            return std::nullopt;
        if (const auto slot = Find(key); slot != slots.end()) {
            (*slot)->second = std::move(value);
            return std::nullopt;
        }
        std::size_t added = slots.size();
        if (!freed.empty()) {
            added = freed.back();
            freed.pop_back();
            slots[added].emplace(key, std::move(value));
        } else {
            slots.emplace_back(std::in_place, key, std::move(value));
        }
        if (cacheLimit < 1 || Count() <= static_cast<std::size_t>(cacheLimit))
            return std::nullopt;
        for (std::size_t index = 0; index < slots.size(); ++index) {
            if (index != added && slots[index]) {
                std::optional<std::pair<Key, Value>> evicted = std::exchange(slots[index], std::nullopt);
                freed.push_back(index);
                return evicted;
            }
        }
        return std::nullopt;
    }

    std::size_t Count() const
    {
        return static_cast<std::size_t>(
            std::ranges::count_if(slots, [](const auto& slot) { return slot.has_value(); }));
    }

    /// The keys held, in the cache's order.
    std::vector<Key> HeldKeys() const
    {
        std::vector<Key> held;
        for (const auto& slot : slots) {
            if (slot)
                held.push_back(slot->first);
        }
        return held;
    }

private:
    bool Accepts(Key key) const
    {
        if (ContainsKey(key))
            return true;
        Engine::Log::Warning("{0} : unregistered key.", Engine::EnumName(key));
        return false;
    }

    auto Find(Key key) const
    {
        return std::ranges::find_if(slots, [key](const auto& slot) { return slot && slot->first == key; });
    }
    auto Find(Key key)
    {
        return std::ranges::find_if(slots, [key](const auto& slot) { return slot && slot->first == key; });
    }

    std::vector<Key> keys;
    int cacheLimit;
    std::vector<std::optional<std::pair<Key, Value>>> slots;
    /// Freed slots, the last freed at the back.
    std::vector<std::size_t> freed;
};

} // namespace Verant::Pomlet
