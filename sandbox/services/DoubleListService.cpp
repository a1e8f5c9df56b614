#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "wishlist/wishlist.client.h"

namespace Sandbox {

// Another player's duplicates: the items they hold more than once and may give away, in the order they came.
SANDBOX_CALL(::wishlist::DoubleList::List)
{
    Require(!request.mycode().empty());
    const Player owner = call.PlayerByMycode(request.mycode());
    for (const ::item::UserItem& item : owner.State<stored::Inventory>().items()) {
        const auto* row = ItemRow(call, item.id());
        if (row && row->is_present() && item.stock() > 1)
            reply.add_item_id_list(item.id());
    }
}

} // namespace Sandbox
