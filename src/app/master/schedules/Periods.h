#pragma once

#include "app/core/TimeUtility.h"
#include "app/master/MasterRepository.h"

#include <cstdint>

namespace Verant::Pomlet {

/// Whether a time lies in a period that includes both its ends. All are Unix milliseconds; 0 is no open end.
constexpr bool IsInPeriod(std::int64_t time, std::int64_t start, std::int64_t end)
{
    return start <= time && time <= end;
}

/// The rows for which `isInForce(row, now)` holds, by one reading of the server clock. No rows need no clock.
template<typename Row, typename Rule>
MasterRows<Row> RowsInForce(MasterRows<Row> rows, Rule isInForce)
{
    if (!rows.empty()) {
        const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
        std::erase_if(rows, [&](const Ref<const Row>& row) { return !isInForce(*row, now); });
    }
    return rows;
}

} // namespace Verant::Pomlet
