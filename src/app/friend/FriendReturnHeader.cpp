/*
 * Drives the footer's send button, its count text and a warning balloon. SetReturnCount decides
 * whether the pick is over the limit and sets colour and sound from that, while SetInteractable
 * switches the button separately. The balloon's words are set in Setup, and it is shown when
 * PlayBalloonAnimation is called.
 */
#include "app/friend/FriendReturnHeader.h"

#include "app/localization/LocalizeManager.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendReturnHeader);
REGISTER_COMPONENT(FriendReturnFooter);

void FriendReturnFooter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(receiveButton, bg, disable, overBalloon, overBalloonText, returnCountText);
}

Task<> FriendReturnFooter::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    receiveButton->SetOnClick(this, [this] {
        // Read at tap time; a tap before Setup does nothing.
        if (onOpenReceive)
            onOpenReceive();
    });
    co_await AbstractSubLayer::OnOpen();
}

void FriendReturnFooter::Setup(Callback<> action)
{
    onOpenReceive = std::move(action);
    overBalloonText->SetText(Localize("今日贈れる人数を超えています"));
}

void FriendReturnFooter::SetInteractable(bool interactable)
{
    SetSwitchedOn(*receiveButton, interactable, OffTap::Refused, disable.Get());
}

void FriendReturnFooter::SetReturnCount(int sendCount, int sendLimit)
{
    // Reaching the limit is still allowed: 10 of 10 keeps the default colour, 11 of 10 turns red.
    const bool over = sendCount > sendLimit;
    returnCountText->SetText(Localize("今日贈れる人数:<color={0}>{1}/{2}</color>人",
                                      std::string(over ? errorTextColor : defaultTextColor), sendCount, sendLimit));
    SetButtonSe(over);
    // Back within the limit, an open balloon goes away; going over does not show it here.
    if (!over)
        overBalloon->SetActive(false);
}

void FriendReturnFooter::SetButtonSe(bool over)
{
    receiveButton->SetButtonSound(over ? UISeType::NG : UISeType::Tap);
}

void FriendReturnFooter::PlayBalloonAnimation()
{
    // Shown afresh, the balloon plays its pop from the start.
    overBalloon->SetActive(false);
    overBalloon->SetActive(true);
}

float FriendReturnFooter::ContentHeight() const
{
    return Rectangle().FixedSize(AxisY).value_or(Rectangle().Height());
}

} // namespace Verant::Pomlet
