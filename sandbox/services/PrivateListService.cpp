/*
 * Keeps items the caller holds off the lists that others see, one at a time or by category. Hide
 * and Show change two places together: the flag on the inventory item and its row in the hidden
 * list. The single calls answer with the whole hidden list as it then stands; the bulk calls leave
 * their reply unfilled.
 */
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PrivateListRules.h"
#include "wishlist/wishlist.client.h"

namespace Sandbox {

namespace {

void FillHidden(const stored::Lists& lists, ::wishlist::WishListReply& reply)
{
    *reply.mutable_item_list() = lists.hidden();
}

/// Whether an item falls under a category of the wish-list screens.
bool IsIn(const ::master::ClientItemMst& row, ::wishlist::WishItemCategory category)
{
    // Makeup is fashion whose type lies from FACE to CHEEK, both included, so this rests on the
    // enum's order: a CHEEK item falls under MAKEUP, not FASHION.
    const bool isMakeup = row.type() >= ::item_type_enum::FACE && row.type() <= ::item_type_enum::CHEEK;
    switch (category) {
    case ::wishlist::ALL:
        return row.category() == ::item_enum::fashion || row.category() == ::item_enum::island ||
               row.category() == ::item_enum::pomlet_fashion;
    case ::wishlist::FASHION:
        return row.category() == ::item_enum::fashion && !isMakeup;
    case ::wishlist::MAKEUP:
        return row.category() == ::item_enum::fashion && isMakeup;
    case ::wishlist::ISLAND:
        return row.category() == ::item_enum::island;
    case ::wishlist::POMLET_FASHION:
        return row.category() == ::item_enum::pomlet_fashion;
    default:
        return false;
    }
}

// Applies the change to the caller's inventory rows in place, so it must not add or remove any.
// Items without a master row are passed over.
template<typename Change>
void ChangeCategory(Call& call, ::wishlist::WishItemCategory category, Change change)
{
    for (item::UserItem& item : *call.State<stored::Inventory>().mutable_items()) {
        const auto* row = ItemRow(call, item.id());
        if (row && IsIn(*row, category))
            change(item);
    }
}

} // namespace

SANDBOX_CALL(::wishlist::PrivateList::List)
{
    FillHidden(call.State<stored::Lists>(), reply);
}

SANDBOX_CALL(::wishlist::PrivateList::Regist)
{
    auto& item = RequireRow(*call.State<stored::Inventory>().mutable_items(), &item::UserItem::id, request.item_id());
    auto& lists = call.State<stored::Lists>();
    Hide(lists, item, call.Now());
    FillHidden(lists, reply);
}

SANDBOX_CALL(::wishlist::PrivateList::Unregist)
{
    auto& item = RequireRow(*call.State<stored::Inventory>().mutable_items(), &item::UserItem::id, request.item_id());
    auto& lists = call.State<stored::Lists>();
    Show(lists, item);
    FillHidden(lists, reply);
}

SANDBOX_CALL(::wishlist::PrivateList::BulkRegist)
{
    auto& lists = call.State<stored::Lists>();
    // An item already hidden keeps its row and first add time, so a repeated call makes no
    // duplicates.
    ChangeCategory(call, request.category(), [&](item::UserItem& item) { Hide(lists, item, call.Now()); });
}

SANDBOX_CALL(::wishlist::PrivateList::BulkUnregist)
{
    auto& lists = call.State<stored::Lists>();
    ChangeCategory(call, request.category(), [&](item::UserItem& item) { Show(lists, item); });
}

} // namespace Sandbox
