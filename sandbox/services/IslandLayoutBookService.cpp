/*
 * Keeps a player's saved island layouts in one stored list, adds to it, removes from it and copies
 * it into replies. Both calls and `FillLayoutBook` reach that list through `Book`, so a change
 * made by one is seen by the next. Saving only records a layout; the furniture standing on the
 * island is separate state that nothing here touches.
 */
#include "sandbox/services/IslandLayoutBook.h"

#include "island/coordination.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"

#include <fmt/format.h>

namespace Sandbox {

namespace {

/// How many layouts the book keeps.
constexpr int LayoutBookSlots = 3;

/// The saved layouts are kept as the list that the client is sent; the slot count stands for the next id.
::island::CoordinateListReply& Book(Call& call)
{
    // `page_no` in this stored message is the number last given to a layout, not a page.
    return call.State<::island::CoordinateListReply>("layout-book");
}

} // namespace

// Copies only the layouts and the slot count. The stored `page_no` stays behind, which leaves a
// caller free to set the reply's own.
void FillLayoutBook(Call& call, ::island::CoordinateListReply& reply)
{
    *reply.mutable_coord_list() = Book(call).coord_list();
    reply.set_max_coord_slot_count(LayoutBookSlots);
}

SANDBOX_CALL(::island::Coordination::SaveCoordination)
{
    auto& book = Book(call);
    reply.set_max_coord_slot_count(LayoutBookSlots);
    // A full book is answered with a count of -1 instead of a refusal, and nothing is stored.
    if (book.coord_list_size() >= LayoutBookSlots) {
        reply.set_curr_coord_slot_count(-1);
        return;
    }
    const auto& items = call.State<stored::Inventory>().items();
    for (const ::island::IslandEquipItem& placed : request.coordinate().equip_items()) {
        const auto* row = ItemRow(call, placed.item_id());
        const auto* held = FindRow(items, &::item::UserItem::id, placed.item_id());
        // One held copy is enough to save a layout; copies are counted against the stock when
        // `SaveIslandEquipItem` places one.
        if (!row || row->category() != ::item_enum::island || !held || held->stock() <= 0)
            throw Refusal("IslandItemNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
    }
    // The counter only rises, so a deleted layout's id is not given out again: after saving three
    // and deleting "layout-2", the next save becomes "layout-4", though the list holds three.
    book.set_page_no(book.page_no() + 1);
    auto& saved = *book.add_coord_list();
    saved.set_coord_id(fmt::format("layout-{}", book.page_no()));
    saved.set_thumb_url(request.thumb_url());
    *saved.mutable_coordinate() = request.coordinate();
    reply.set_curr_coord_slot_count(book.coord_list_size());
}

SANDBOX_CALL(::island::Coordination::DeleteCoordination)
{
    auto& list = *Book(call).mutable_coord_list();
    const auto found = std::find_if(list.begin(), list.end(), [&](const ::island::CoordinateInfo& saved) {
        return saved.coord_id() == request.coord_id();
    });
    if (found == list.end())
        throw Refusal("CoordinateNotFound", "{{そのコーデはありません|That layout isn't saved.|沒有該搭配}}");
    list.erase(found);
    FillLayoutBook(call, reply);
    // The limit shortens the reply alone, from its end; the stored book keeps every remaining
    // layout. A limit of 0 or less sends them all.
    if (request.limit() > 0 && reply.coord_list_size() > request.limit())
        reply.mutable_coord_list()->DeleteSubrange(request.limit(), reply.coord_list_size() - request.limit());
}

} // namespace Sandbox
