#include "clientaction/clientaction.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/QuestRules.h"

namespace Sandbox {

SANDBOX_CALL(::client_action::ClientAction::TakePhoto)
{
    // A photo is taken on the device alone; the server only counts it for the quests.
    QuestRules::Count(call, QuestAct::TakePhoto);
}

} // namespace Sandbox
