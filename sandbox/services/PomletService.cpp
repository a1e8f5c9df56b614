#include "pomlet/pomlet.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

SANDBOX_CALL(::pomlet::Pomlet::GetMyIslandPomlet)
{
    for (const ::pomlet::PomletInfo& pomlet : call.State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_list() = pomlet;
    }
}

} // namespace Sandbox
