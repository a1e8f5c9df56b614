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

namespace {

Player StayingGuestOwner(Call& call)
{
    const auto owner = VisitRules::GuestOwner(call);
    if (!owner)
        throw Refusal("NoGuest", "{{このポムレットはもういません|That pomlet is no longer here.|這隻波姆已經不在了}}");
    return *owner;
}

} // namespace

SANDBOX_CALL(::pomlet::Pomlet::ReportRunawayPomlet)
{
    // The owner learns where it stays; it stays all the same.
    StayingGuestOwner(call).State<stored::Runaway>().set_reported(true);
}

SANDBOX_CALL(::pomlet::Pomlet::EjectRunawayPomlet)
{
    // The lab sends it home to its owner.
    const Player owner = StayingGuestOwner(call);
    if (::pomlet::PomletInfo* pomlet = VisitRules::GuestPomlet(owner))
        pomlet->set_runaway(false);
    owner.State<stored::Runaway>().Clear();
}

} // namespace Sandbox
