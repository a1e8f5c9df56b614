#pragma once

#include "framework/data/DataSerializer.h"

#include <map>

namespace Trellis {

/// Values that one scene hands to the next. They are kept serialized, so a reader gets a copy of its own, and reading
/// one as another type than it was added as throws.
template<typename Key>
class TemporaryData : public Object {
    static_assert(std::is_enum_v<Key>, "only enum can be used.");

public:
    template<typename T>
    void Add(Key key, const T& value)
    {
        cache[key] = DataSerializer::Serialize(value);
    }

    /// Nothing when the key is not held.
    template<typename T>
    std::optional<T> Find(Key key) const
    {
        const auto found = cache.find(key);
        return found == cache.end() ? std::nullopt : std::optional(DataSerializer::Deserialize<T>(found->second));
    }

    template<typename T>
    StoredAs<T> Get(Key key, T fallback = {}) const
    {
        return Find<StoredAs<T>>(key).value_or(std::move(fallback));
    }

    template<typename T>
    StoredAs<T> Pop(Key key, T fallback = {})
    {
        auto value = Get(key, std::move(fallback));
        Remove(key);
        return value;
    }

    void Remove(Key key) { cache.erase(key); }
    bool ContainsKey(Key key) const { return cache.contains(key); }
    /// Empties the store, which stays usable.
    void Dispose() { cache.clear(); }

private:
    std::map<Key, std::string> cache;
};

} // namespace Trellis
