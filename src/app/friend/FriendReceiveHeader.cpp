/*
 * Turns the two tabs of the header and the button of the footer into callbacks that the owner
 * passes in through Setup. The handlers look up the stored callbacks when they fire, so Setup may
 * come before or after OnOpen, and a later Setup replaces the earlier actions.
 */
#include "app/friend/FriendReceiveHeader.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendReceiveHeader);
REGISTER_COMPONENT(FriendReceiveFooter);

namespace {

void Run(const Callback<>& action)
{
    if (action)
        action();
}

} // namespace

void FriendReceiveHeader::Describe(Fields& fields)
{
    FriendPresentHeader::Describe(fields);
    FIELDS(receiveTab, historyTab);
}

Task<> FriendReceiveHeader::OnOpen()
{
    co_await FriendPresentHeader::OnOpen();
    receiveTab->OnValueChanged(this, [this](bool on) {
        // The off report is ignored, so leaving this tab does not open its list again.
        if (on)
            Run(onOpenReceiveList);
    });
    historyTab->OnValueChanged(this, [this](bool on) {
        if (on)
            Run(onOpenHistory);
    });
}

void FriendReceiveHeader::Setup(Callback<> back, Callback<> history, Callback<> receiveList)
{
    onReturn = std::move(back);
    onOpenHistory = std::move(history);
    onOpenReceiveList = std::move(receiveList);
}

void FriendReceiveFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(allReceiveButton, bg, disable);
}

Task<> FriendReceiveFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    // Wired before the base's opening is awaited, so the handler does not wait for it.
    allReceiveButton->SetOnClick(this, [this] { Run(onAllReceive); });
    co_await AbstractSubLayer::OnOpen();
}

void FriendReceiveFooter::Setup(Callback<> action)
{
    onAllReceive = std::move(action);
}

void FriendReceiveFooter::SetInteractable(bool value, bool reversal)
{
    // With reversal false, a value of true gives true == false, so the button is off; with both
    // true it is on.
    SetSwitchedOn(*allReceiveButton, value == reversal, OffTap::Refused, disable.Get());
}

float FriendReceiveFooter::ContentHeight() const
{
    return Rectangle().FixedSize(AxisY).value_or(Rectangle().Height());
}

} // namespace Verant::Pomlet
