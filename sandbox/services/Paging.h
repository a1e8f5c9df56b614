#pragma once

#include <algorithm>
#include <cstdint>

namespace Sandbox {

/// Where a page of `limit` rows from `offset` ends among `count` rows. The sum is reckoned wide, so that no offset or
/// limit that a request names can wrap it.
inline int PageEnd(int count, int offset, int limit)
{
    return static_cast<int>(std::min<std::int64_t>(count, std::int64_t{offset} + limit));
}

} // namespace Sandbox
