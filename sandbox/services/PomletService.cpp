#include "pomlet/pomlet.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/VisitRules.h"

namespace Sandbox {

SANDBOX_CALL(::pomlet::Pomlet::GetMyIslandPomlet)
{
    for (const ::pomlet::PomletInfo& pomlet : call.State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_list() = pomlet;
    }
    VisitRules::FillRunaway(call, reply);
    VisitRules::FillGuest(call, reply);
}

SANDBOX_CALL(::pomlet::Pomlet::PickUpRunawayPomlet)
{
    auto& runaway = call.State<stored::Runaway>();
    if (runaway.pomlet_uid().empty())
        throw Refusal("NoRunaway",
                      "{{迎えに行くポムレットはいません|No pomlet is waiting to be fetched.|沒有需要接回的波姆雷特}}");
    for (::pomlet::PomletInfo& pomlet : *call.State<stored::Creatures>().mutable_pomlets()) {
        if (pomlet.pomlet_uid() == runaway.pomlet_uid())
            pomlet.set_runaway(false);
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_list() = pomlet;
    }
    runaway.Clear();
    VisitRules::FillGuest(call, reply);
}

} // namespace Sandbox
