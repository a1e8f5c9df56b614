#pragma once

#include "app/master/KeyedMasterRepository.h"
#include "app/master/schedules/Periods.h"

#include <algorithm>

namespace Verant::Pomlet {

/// One of the lists that a guest of the members' hotel picks from. Its rows have an order and a period.
template<typename Reply, typename Row>
class VoxHotelMasterRepository : public KeyedMasterRepository<Reply, Row> {
protected:
    MasterRows<Row> InOrder() const
    {
        MasterRows<Row> ordered = this->rows;
        std::ranges::stable_sort(ordered, {}, &Row::order);
        return ordered;
    }

    MasterRows<Row> Offered() const
    {
        return RowsInForce(InOrder(), [](const Row& row, std::int64_t now) {
            return row.start_at() <= now && (IsPermanent(row) || now < row.end_at());
        });
    }

    /// Counts the permanent rows on offer, up to and including the one with that key.
    template<typename KeyOf>
    int NumberOf(std::string_view key, KeyOf keyOf) const
    {
        int number = 0;
        for (const Ref<const Row>& row : Offered()) {
            if (IsPermanent(*row))
                ++number;
            if (std::invoke(keyOf, *row) == key)
                break;
        }
        return number;
    }

private:
    static bool IsPermanent(const Row& row) { return row.end_at() <= 0; }
};

} // namespace Verant::Pomlet
