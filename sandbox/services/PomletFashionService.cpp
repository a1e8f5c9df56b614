#include "pomlet/fashion.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

namespace {

::pomlet::PomletInfo& OwnPomlet(Call& call, const std::string& pomletUid)
{
    return RequireRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid, pomletUid);
}

} // namespace

SANDBOX_CALL(::pomlet::Fashion::UpdateCoordinate)
{
    ::pomlet::PomletInfo& pomlet = OwnPomlet(call, request.pomlet_uid());
    const auto& held = call.State<stored::Inventory>().items();
    for (const ::common::PomletWearingItem& item : request.wearing_items()) {
        const auto* row = ItemRow(call, item.id());
        const auto* owned = FindRow(held, &::item::UserItem::id, item.id());
        if (!row || row->category() != ::item_enum::pomlet_fashion || !owned || owned->stock() <= 0)
            throw Refusal("FashionNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
    }
    *pomlet.mutable_wearing_items() = request.wearing_items();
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
    }
}

} // namespace Sandbox
