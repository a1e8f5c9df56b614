#pragma once

#include "app/master/MasterRepository.h"
#include "engine/core/Shared.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Verant::Pomlet {

/// A master table whose rows are found by a key. Rows and text keys point into the reply; nothing is copied.
template<typename Reply, typename Row, typename Key = std::string_view>
class KeyedMasterRepository : public IMasterRepository<Reply> {
public:
    /// The row with that key; empty when there is none.
    Ref<const Row> GetOrDefault(Key key) const
    {
        const auto found = positions.find(key);
        return found == positions.end() ? nullptr : rows[found->second];
    }

    /// A copy of the list of all rows, in the table's order.
    MasterRows<Row> Settings() const { return rows; }

protected:
    using IMasterRepository<Reply>::IMasterRepository;

    /// Takes a reply: with a version, its rows become the table; without one, the table stays and is fresh again.
    template<typename List, typename KeyOf>
    void Take(const Ref<const Reply>& reply, const std::string& version, const List& list, KeyOf keyOf)
    {
        if (this->TakeVersion(version))
            Fill(PartsOf(reply, list), keyOf);
    }

    /// Fills the table. Of two rows with one key, the later takes the place of the earlier.
    template<typename KeyOf>
    void Fill(MasterRows<Row> incoming, KeyOf keyOf)
    {
        positions.reserve(incoming.size());
        rows.reserve(incoming.size());
        for (Ref<const Row>& row : incoming) {
            const auto [entry, isNew] = positions.try_emplace(std::invoke(keyOf, *row), rows.size());
            if (isNew)
                rows.emplace_back();
            rows[entry->second] = std::move(row);
        }
    }

    bool IsLoaded() const override { return !rows.empty(); }

    void ClearRows() override
    {
        positions.clear();
        rows.clear();
    }

    MasterRows<Row> rows;

private:
    std::unordered_map<Key, std::size_t> positions;
};

} // namespace Verant::Pomlet
