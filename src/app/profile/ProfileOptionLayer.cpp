/*
 * Wires a menu of choices to callbacks supplied through Setup, which also picks the buttons to
 * show from three flags. OnOpen attaches the taps, and each tap looks up its callback when it
 * happens, so Setup can replace the set without wiring the buttons again.
 */
#include "app/profile/ProfileOptionLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileOptionLayer);

void ProfileOptionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, friendPointButton, friendDeleteButton, blockButton, unblockButton, backButton, reportButton);
}

Task<> ProfileOptionLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    backButton->SetOnClick(this, [this] { Close(); });
    // Takes a pointer to a member of Callbacks instead of a copy of the callback, so the tap reads
    // what Setup stored last. An unset callback makes the tap do nothing.
    const auto report = [this](Callback<> Callbacks::* which) {
        return [this, which] {
            if (const Callback<>& action = callbacks.*which)
                action();
        };
    };
    friendPointButton->SetOnClick(this, report(&Callbacks::onFriendPointRequest));
    friendDeleteButton->SetOnClick(this, report(&Callbacks::onFriendDeleteRequest));
    blockButton->SetOnClick(this, report(&Callbacks::onBlockRequest));
    unblockButton->SetOnClick(this, report(&Callbacks::onUnblockRequest));
    reportButton->SetOnClick(this, report(&Callbacks::openReport));
    co_await AbstractSubLayer::OnOpen();
}

void ProfileOptionLayer::Setup(bool isFriend, bool isBlocking, bool isReport, Callbacks given)
{
    callbacks = std::move(given);
    friendPointButton->SetActive(isFriend);
    friendDeleteButton->SetActive(isFriend);
    // Block and unblock exclude each other: isBlocking false shows block and hides unblock.
    blockButton->SetActive(!isBlocking);
    unblockButton->SetActive(isBlocking);
    reportButton->SetActive(isReport);
}

} // namespace Verant::Pomlet
