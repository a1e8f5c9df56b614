#include "clientaction/clientaction.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/state/photo.pb.h"

namespace Sandbox {

SANDBOX_CALL(::client_action::ClientAction::TakePhoto)
{
    // A photo is taken on the device alone; the server counts it for the quests, and the photo tip listed when photo
    // mode opened has now followed a photo.
    QuestRules::Count(call, QuestAct::TakePhoto);
    stored::PhotoTips& tips = call.State<stored::PhotoTips>();
    if (!tips.offered().empty()) {
        tips.add_shown(tips.offered());
        tips.clear_offered();
    }
}

} // namespace Sandbox
