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
    for (const ::common::PomletWearingItem& item : request.wearing_items()) {
        const auto* row = ItemRow(call, item.id());
        Require(row != nullptr && row->category() == ::item_enum::pomlet_fashion);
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
