/*
 * Fills four popups about a wandering creature and ties their buttons to the caller's actions. The
 * setup methods store texts and actions, and each OnOpen binds the buttons after the base layer's
 * opening has finished. The handlers capture the popup, not the action, so a tap runs whatever is
 * stored at that moment, and actions may be set or replaced after opening.
 */
#include "app/visit/RunawayPopups.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RunawayPickupPopup);
REGISTER_COMPONENT(RunawayHowToPopup);
REGISTER_COMPONENT(RunawayFoundPopup);
REGISTER_COMPONENT(WanderingPopup);

// The close does not depend on the action: with `close` true, a popup that was given none still
// closes on the tap.
void RunawayPopupBase::Run(const Callback<>& action, bool close)
{
    // Copied first: the action may set up this popup again.
    if (const Callback<> run = action)
        run();
    if (close)
        Close();
}

void RunawayPickupPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, pickupButton, hintButton);
}

void RunawayPickupPopup::Setup(const std::string& text, Callback<> pickup, Callback<> hint)
{
    message->SetText(text);
    onPickup = std::move(pickup);
    onHint = std::move(hint);
}

Task<> RunawayPickupPopup::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    pickupButton->OnClick(this, [this] { Run(onPickup, true); });
    hintButton->OnClick(this, [this] { Run(onHint, true); });
}

void RunawayHowToPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(pickupButton, closeButton);
}

Task<> RunawayHowToPopup::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    pickupButton->OnClick(this, [this] { Run(onPickup, true); });
    closeButton->OnClick(this, [this] { Close(); });
}

void RunawayFoundPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, friendButton, commentButton, islandButton);
}

void RunawayFoundPopup::Setup(bool hideFriendButton, const std::string& pomletName)
{
    friendButton->GetNode().SetActive(!hideFriendButton);
    // The creature's name passes through OthersText before it takes the place of {0}.
    message->SetText(Localize("{0}を見つけました！\nいっしょにおうちへ帰りますか？", OthersText(pomletName)));
}

void RunawayFoundPopup::SetActions(Callback<> friendAction, Callback<> commentAction, Callback<> islandAction)
{
    onFriend = std::move(friendAction);
    onComment = std::move(commentAction);
    onIsland = std::move(islandAction);
}

void RunawayFoundPopup::DisableFriendButton()
{
    SetSwitchedOn(*friendButton, false);
}

Task<> RunawayFoundPopup::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    // None of the three taps closes the popup by itself, so it is still there for
    // DisableFriendButton once a friend request is out; an action that wants it gone has to close
    // it.
    friendButton->OnClick(this, [this] { Run(onFriend, false); });
    commentButton->OnClick(this, [this] { Run(onComment, false); });
    islandButton->OnClick(this, [this] { Run(onIsland, false); });
}

void WanderingPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, okButton, hintButton);
}

void WanderingPopup::Setup(const std::string& text, Callback<> ok, Callback<> hint)
{
    message->SetText(text);
    onOk = std::move(ok);
    onHint = std::move(hint);
}

Task<> WanderingPopup::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    okButton->OnClick(this, [this] { Run(onOk, true); });
    // The hint leaves this popup open, whereas the hint of RunawayPickupPopup closes its own.
    hintButton->OnClick(this, [this] { Run(onHint, false); });
}

} // namespace Verant::Pomlet
