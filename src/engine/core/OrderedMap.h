#pragma once

#include <cstddef>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that is walked in the order its keys were first added. Entries never move.
template<typename Key, typename Value>
class OrderedMap {
public:
    using Entry = std::pair<const Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> initial) { Append(initial); }
    OrderedMap(const OrderedMap& other) { Append(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept
    {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    /// The key's value; a default one is added at the end if there is none.
    Value& operator[](const Key& key)
    {
        if (Value* value = Find(key))
            return *value;
        return Add(key, Value());
    }

    /// Replaces the key's value in its place, or adds it at the end.
    Value& Set(const Key& key, Value value)
    {
        Value* held = Find(key);
        return held ? *held = std::move(value) : Add(key, std::move(value));
    }

    Value* Find(const Key& key)
    {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return index.contains(key); }

    /// Tells whether the key was there.
    bool Remove(const Key& key)
    {
        const auto found = index.extract(key);
        if (found)
            entries.erase(found.mapped());
        return !found.empty();
    }

    void Clear() { *this = OrderedMap(); }
    void Reserve(std::size_t count) { index.reserve(count); }

    /// A copy of the keys, safe to walk while the map changes.
    std::vector<Key> Keys() const
    {
        std::vector<Key> keys;
        for (const Entry& entry : entries)
            keys.push_back(entry.first);
        return keys;
    }

    /// A copy of the values, safe to walk while the map changes.
    std::vector<Value> Values() const
    {
        std::vector<Value> values;
        for (const Entry& entry : entries)
            values.push_back(entry.second);
        return values;
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    Value& Add(const Key& key, Value value)
    {
        const auto entry = entries.emplace(entries.end(), key, std::move(value));
        index.emplace(key, entry);
        return entry->second;
    }

    template<typename Range>
    void Append(const Range& range)
    {
        for (const auto& [key, value] : range)
            Set(key, value);
    }

    std::list<Entry> entries;
    std::unordered_map<Key, typename std::list<Entry>::iterator> index;
};

} // namespace Engine
