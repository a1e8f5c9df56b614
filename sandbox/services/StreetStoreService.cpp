#include "sandbox/Service.h"
#include "streetstore/streetstore.client.h"

namespace Sandbox {

// The stores of the streets that are announced, open or still standing closed now.
SANDBOX_CALL(::streetstore::StreetStore::GetStreetStoreSchedule)
{
    for (const auto& store : call.World<::streetstore::StreetStoreScheduleReply>("street-stores").store_info_list())
        if (store.pre_start_at() <= call.Now() && call.Now() < store.complete_end_at())
            *reply.add_store_info_list() = store;
}

} // namespace Sandbox
