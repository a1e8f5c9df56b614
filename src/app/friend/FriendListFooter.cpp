/*
 * Runs the strip at the foot of the friends tab: OnOpen ties its button to a stored callback, and
 * the count set from outside drives the badge.
 */
#include "app/friend/FriendListFooter.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendListFooter);

void FriendListFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(receiveButton, receiveBadgeObject, receiveBadgeText, bg);
}

Task<> FriendListFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    // The callback is looked up at the click, so it may be set or replaced after opening; an empty
    // one does nothing.
    receiveButton->SetOnClick(this, [this] {
        if (onOpenReceive)
            onOpenReceive();
    });
    co_await AbstractSubLayer::OnOpen();
}

void FriendListFooter::Setup(Callback<> action)
{
    onOpenReceive = std::move(action);
}

void FriendListFooter::SetReceiveCount(int count)
{
    receiveBadgeText->SetText(std::to_string(count));
    receiveBadgeObject->SetActive(count > 0);
}

float FriendListFooter::ContentHeight() const
{
    return Rectangle().FixedSize(AxisY).value_or(Rectangle().Height());
}

} // namespace Verant::Pomlet
