#include "popup/popup.client.h"
#include "sandbox/Service.h"
#include "sandbox/state/photo.pb.h"

namespace Sandbox {

/// The sample world's folder of the announcements that follow a photo.
constexpr const char* PhotoPopupFolder = "photo-popups";

SANDBOX_CALL(::popup::Popup::GetPopupData)
{
    // Only the announcements after a photo exist. They come one at a time, in their order: the first running one that
    // no photo has followed yet, so that each photo is followed by one card rather than a run of them.
    if (request.type() != ::popup_enum::PICTURE_SNS_SHARE)
        return;
    stored::PhotoTips& tips = call.State<stored::PhotoTips>();
    tips.clear_offered();
    const std::int64_t now = call.Now();
    for (const auto& popup : call.World<stored::PhotoPopups>(PhotoPopupFolder).popups()) {
        if (popup.start_at() > now || now > popup.end_at() ||
            std::ranges::find(tips.shown(), popup.popupid()) != tips.shown().end())
            continue;
        *reply.add_popup_list() = popup;
        tips.set_offered(popup.popupid());
        return;
    }
}

} // namespace Sandbox
