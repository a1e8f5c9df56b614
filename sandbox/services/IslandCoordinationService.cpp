#include "island/coordination.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/IslandLayoutBook.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>

namespace Sandbox {

SANDBOX_CALL(::island::Coordination::GetIslandEquipItemList)
{
    reply = call.State<::island::IslandEquipItemInfo>();
}

SANDBOX_CALL(::island::Coordination::SaveIslandEquipItem)
{
    const auto& items = call.State<stored::Inventory>().items();
    for (const ::island::IslandEquipItem& placed : request.equip_items()) {
        const auto* row = ItemRow(call, placed.item_id());
        const auto* held = FindRow(items, &::item::UserItem::id, placed.item_id());
        // Each copy stands in one place: a layout places no more of an item than the player holds.
        const auto copies =
            std::ranges::count(request.equip_items(), placed.item_id(), &::island::IslandEquipItem::item_id);
        if (!row || row->category() != ::item_enum::island || !held || held->stock() < copies)
            throw Refusal("IslandItemNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
    }
    // An island keeps one tree, which visitors water and harvest: a layout takes away no tree and stands no other
    // item in its place.
    const auto trees =
        std::ranges::count(request.equip_items(), std::string("TREE"), &::island::IslandEquipItem::position);
    const auto tree =
        std::ranges::find(request.equip_items(), std::string("TREE"), &::island::IslandEquipItem::position);
    if (trees != 1 || ItemRow(call, tree->item_id())->type() != ::item_type_enum::TREE)
        throw Refusal("IslandTreeRequired", "{{ツリーは外せません|The tree cannot be taken away.|無法移除樹木}}");
    auto& layout = call.State<::island::IslandEquipItemInfo>();
    // Saving the layout that already stands rearranges nothing.
    const bool rearranged = !google::protobuf::util::MessageDifferencer::Equals(layout, request);
    layout = request;
    // The tree that stands on the island is the player's tree: its waterings and fruit, and what visitors see, follow
    // it from now on.
    for (const ::island::IslandEquipItem& placed : request.equip_items()) {
        if (placed.position() == "TREE")
            call.State<stored::Profile>().set_tree_item_id(placed.item_id());
    }
    if (rearranged)
        QuestRules::Count(call, QuestAct::IslandLayout);
}

SANDBOX_CALL(::island::Coordination::GetCoordiBookList)
{
    FillLayoutBook(call, reply);
    reply.set_page_no(request.page_param().page_no());
    if (!request.need_reset_new_items())
        return;
    // Opening the book counts as having looked at the new island items.
    ForgetNewItems(call, call.State<stored::Inventory>(), ::item_enum::island);
}

} // namespace Sandbox
