/*
 * Fetches the trees, sorts them by `number` and files them by `tree_id`, while fruit is looked up
 * by scanning.
 */
#include "app/master/items/TreeMasterRepository.h"

#include "master/tree.client.h"

#include <algorithm>

namespace Verant::Pomlet {

Ref<const ::master::TreeMasterItem> TreeMasterRepository::GetByFruitId(std::string_view fruitId) const
{
    // The key is the tree's id, so a fruit needs a linear search; of two trees with the same
    // fruit, the earlier row wins.
    const auto found =
        std::ranges::find(rows, fruitId, [](const auto& row) { return std::string_view(row->fruit_id()); });
    return found == rows.end() ? nullptr : *found;
}

void TreeMasterRepository::UpdateMaster(const Ref<const ::master::TreeMasterList>& reply)
{
    if (!TakeVersion(reply->checksum()))
        return;
    // Catalogue order. A tree listed twice keeps its first place and takes the later row.
    auto trees = PartsOf(reply, reply->list());
    // Being stable, the sort leaves trees with equal numbers in the reply's order.
    std::ranges::stable_sort(trees, {}, [](const auto& row) { return row->number(); });
    Fill(std::move(trees), &::master::TreeMasterItem::tree_id);
}

UnaryCall<::master::TreeMasterList> TreeMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TreeMasterClient(invoker).TreeMasterData(VersionedRequest<::master::TreeMasterParam>());
}

} // namespace Verant::Pomlet
