#include "activemenu/activemenu.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::activemenu::ActiveMenu::List)
{
    // The sample world lists no buttons; a test may give some.
    reply = call.World<::activemenu::ActiveMenuListReply>("active-menus");
}

} // namespace Sandbox
