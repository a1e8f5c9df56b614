/*
 * Keeps a player's saved outfits in one stored list and answers the calls that show, add to and
 * delete from it. Listing and deleting share a helper that copies the list into the reply and
 * trims it there, while saving answers with slot counts alone.
 */
#include "fashion/coordination.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/OutfitRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

#include <fmt/format.h>

namespace Sandbox {

namespace {

/// How many outfits the book keeps.
constexpr int OutfitBookSlots = 20;

/// The saved outfits are kept as the list that the client is sent; the page number stands for the next id.
::fashion::CoordinateListReply& Book(Call& call)
{
    return call.State<::fashion::CoordinateListReply>("outfit-book");
}

// The trim touches only the reply's copy, so the stored book stays whole: with 20 outfits and a
// limit of 5, the reply loses the last 15. A limit of zero or less sends them all.
void FillBook(Call& call, int limit, ::fashion::CoordinateListReply& reply)
{
    *reply.mutable_coord_infos() = Book(call).coord_infos();
    reply.set_max_coord_slot_count(OutfitBookSlots);
    if (limit > 0 && reply.coord_infos_size() > limit)
        reply.mutable_coord_infos()->DeleteSubrange(limit, reply.coord_infos_size() - limit);
}

} // namespace

SANDBOX_CALL(::fashion::Coordination::GetCoordiBookList)
{
    FillBook(call, request.page_param().limit(), reply);
    // Echoes the request's page; the book's own page number is the id counter and is not sent.
    reply.set_page_no(request.page_param().page_no());
    // Opening the dressing counts as having looked at the new clothes.
    if (request.need_reset_new_items())
        ForgetNewItems(call, call.State<stored::Inventory>(), ::item_enum::fashion);
}

SANDBOX_CALL(::fashion::Coordination::SaveCoordination)
{
    OutfitRules::RequireFaceInRange(request.coordinate().face_adjust());
    auto& book = Book(call);
    reply.set_max_coord_slot_count(OutfitBookSlots);
    if (book.coord_infos_size() >= OutfitBookSlots) {
        // A full book is told by -1 in an ordinary reply, with nothing stored and no quest
        // counted.
        reply.set_curr_coord_slot_count(-1);
        return;
    }
    // Deleting leaves this counter alone, so ids are not reused: after outfit-3 is saved and
    // deleted, the next is outfit-4.
    book.set_page_no(book.page_no() + 1);
    auto& saved = *book.add_coord_infos();
    saved.set_coord_id(fmt::format("outfit-{}", book.page_no()));
    saved.set_thumb_url(request.coord_thumb_url());
    *saved.mutable_coordinate() = request.coordinate();
    reply.set_curr_coord_slot_count(book.coord_infos_size());
    QuestRules::Count(call, QuestAct::SaveOutfit);
}

SANDBOX_CALL(::fashion::Coordination::DeleteCoordination)
{
    auto& list = *Book(call).mutable_coord_infos();
    const auto found = std::find_if(list.begin(), list.end(), [&](const ::fashion::CoordinateInfo& saved) {
        return saved.coord_id() == request.coord_id();
    });
    if (found == list.end())
        throw Refusal("CoordinateNotFound", "{{そのコーデはありません|That outfit isn't saved.|沒有該搭配}}");
    list.erase(found);
    FillBook(call, request.limit(), reply);
}

} // namespace Sandbox
