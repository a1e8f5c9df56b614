#include "pomlet/fashion.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

#include <google/protobuf/util/message_differencer.h>

#include <set>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

::pomlet::PomletInfo& OwnPomlet(Call& call, const std::string& pomletUid)
{
    return RequireRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid, pomletUid);
}

/// How many items a creature wears at most.
constexpr int MostWornItems = 8;

/// Refuses a worn list that the game could not show as sent: more items than a creature wears, or one item twice.
void RequireWornListAsTheGameKeepsIt(const google::protobuf::RepeatedPtrField<::common::PomletWearingItem>& worn)
{
    if (worn.size() > MostWornItems)
        throw Refusal("InvalidParameter",
                      "{{アクセサリは8個まで装着できます|Up to 8 accessories can be worn.|飾品最多可戴8個}}");
    std::set<std::string> ids;
    for (const ::common::PomletWearingItem& item : worn)
        if (!ids.insert(item.id()).second)
            throw Refusal::BadRequest();
}

/// Numbers the worn items 1, 2, 3... in the order they are worn, as the game does after each change, so that every
/// reader attaches them alike.
void NumberInWearingOrder(google::protobuf::RepeatedPtrField<::common::PomletWearingItem>& worn)
{
    std::vector<::common::PomletWearingItem*> byOrder;
    for (::common::PomletWearingItem& item : worn)
        byOrder.push_back(&item);
    std::ranges::stable_sort(byOrder, {}, &::common::PomletWearingItem::order);
    int order = 0;
    for (::common::PomletWearingItem* item : byOrder)
        item->set_order(++order);
}

} // namespace

SANDBOX_CALL(::pomlet::Fashion::UpdateCoordinate)
{
    RequireWornListAsTheGameKeepsIt(request.wearing_items());
    ::pomlet::PomletInfo& pomlet = OwnPomlet(call, request.pomlet_uid());
    const auto& held = call.State<stored::Inventory>().items();
    const auto& creatures = call.State<stored::Creatures>().pomlets();
    for (const ::common::PomletWearingItem& item : request.wearing_items()) {
        const auto* row = ItemRow(call, item.id());
        const auto* owned = FindRow(held, &::item::UserItem::id, item.id());
        // Each copy is worn by one creature at a time, and once: the copies named here and those that the other
        // creatures wear are all held.
        const auto sameItem = [&](const ::common::PomletWearingItem& worn) { return worn.id() == item.id(); };
        auto copies = std::ranges::count_if(request.wearing_items(), sameItem);
        for (const ::pomlet::PomletInfo& other : creatures)
            if (other.pomlet_uid() != request.pomlet_uid())
                copies += std::ranges::count_if(other.wearing_items(), sameItem);
        if (!row || row->category() != ::item_enum::pomlet_fashion ||
            row->type() != ::item_type_enum::POMLET_ACCESSORY || !owned || owned->stock() < copies)
            throw Refusal("FashionNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
    }
    const ::pomlet::PomletInfo before = pomlet;
    *pomlet.mutable_wearing_items() = request.wearing_items();
    NumberInWearingOrder(*pomlet.mutable_wearing_items());
    // Putting on what the creature already wears dresses nobody up.
    if (!google::protobuf::util::MessageDifferencer::Equals(before, pomlet))
        QuestRules::Count(call, QuestAct::DressupPomlet);
}

SANDBOX_CALL(::pomlet::Fashion::RemoveItem)
{
    Require(!request.pomlet_uid_list().empty() && request.pomlet_uid_list_size() <= 5);
    for (const std::string& pomletUid : request.pomlet_uid_list()) {
        auto& worn = *OwnPomlet(call, pomletUid).mutable_wearing_items();
        worn.erase(
            std::remove_if(worn.begin(), worn.end(),
                           [&](const ::common::PomletWearingItem& item) { return item.id() == request.item_id(); }),
            worn.end());
        NumberInWearingOrder(worn);
    }
}

SANDBOX_CALL(::pomlet::Fashion::RemoveNewItemFlags)
{
    // Opening a creature's dressing counts as having looked at the new creature items.
    ForgetNewItems(call, call.State<stored::Inventory>(), ::item_enum::pomlet_fashion);
}

} // namespace Sandbox
