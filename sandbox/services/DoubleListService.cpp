#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PrivateListRules.h"
#include "wishlist/wishlist.client.h"

namespace Sandbox {

// Another player's duplicates: the items they hold more than once and may give away, in the order they came, but for
// those they keep private.
SANDBOX_CALL(::wishlist::DoubleList::List)
{
    Require(!request.mycode().empty());
    const Player owner = ListOwner(call, request.mycode());
    const auto& lists = owner.State<stored::Lists>();
    for (const ::item::UserItem& item : owner.State<stored::Inventory>().items()) {
        const auto* row = ItemRow(call, item.id());
        if (row && row->is_present() && item.stock() > 1 && !item.is_hidden() && !IsPrivate(lists, item.id()))
            reply.add_item_id_list(item.id());
    }
}

} // namespace Sandbox
