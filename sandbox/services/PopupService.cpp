#include "popup/popup.client.h"
#include "sandbox/Service.h"
#include "sandbox/state/photo.pb.h"

namespace Sandbox {

/// The sample world's folder of the announcements that follow a photo.
constexpr const char* PhotoPopupFolder = "photo-popups";

SANDBOX_CALL(::popup::Popup::GetPopupData)
{
    // Only the announcements after a photo exist; the client picks those whose period holds.
    if (request.type() != ::popup_enum::PICTURE_SNS_SHARE)
        return;
    for (const auto& popup : call.World<stored::PhotoPopups>(PhotoPopupFolder).popups())
        *reply.add_popup_list() = popup;
}

} // namespace Sandbox
