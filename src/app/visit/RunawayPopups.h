#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The popups of a creature that wandered off. Each keeps the actions it is given and binds its buttons when it
/// opens; a missing action is skipped.
class RunawayPopupBase : public ScalePopupLayer {
protected:
    /// Runs `action` if there is one, then closes the popup when asked to.
    void Run(const Callback<>& action, bool close);
};

/// Tells the player that the own creature is away: the way to fetch it, and how that works.
class RunawayPickupPopup final : public RunawayPopupBase {
public:
    void Setup(const std::string& message, Callback<> onPickup, Callback<> onHint);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    /// Only its buttons answer: neither the back key nor the curtain closes it.
    void OnBack(BackReason) override {}

private:
    Ref<Text> message;
    Ref<Q7Button> pickupButton;
    Ref<Q7Button> hintButton;
    Callback<> onPickup;
    Callback<> onHint;
};

/// Explains how a wandering creature is fetched, with the way there.
class RunawayHowToPopup final : public RunawayPopupBase {
public:
    void SetPickupAction(Callback<> action) { onPickup = std::move(action); }
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> pickupButton;
    Ref<Q7Button> closeButton;
    Callback<> onPickup;
};

/// The player found the own creature on the visited island. Only the way home closes it, through its action.
class RunawayFoundPopup final : public RunawayPopupBase {
public:
    /// Names the creature; hides the friend button when a request makes no sense.
    void Setup(bool hideFriendButton, const std::string& pomletName);
    void SetActions(Callback<> onFriend, Callback<> onComment, Callback<> onIsland);
    /// After a request has been sent: the button stays in view, but is no longer tapped.
    void DisableFriendButton();
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}

private:
    Ref<Text> message;
    Ref<Q7Button> friendButton;
    Ref<Q7Button> commentButton;
    Ref<Q7Button> islandButton;
    Callback<> onFriend;
    Callback<> onComment;
    Callback<> onIsland;
};

/// Tells the player that a creature that stayed on the island has gone: home, or on to someone else.
class WanderingPopup final : public RunawayPopupBase {
public:
    void Setup(const std::string& message, Callback<> onOk, Callback<> onHint);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> message;
    Ref<Q7Button> okButton;
    Ref<Q7Button> hintButton;
    Callback<> onOk;
    Callback<> onHint;
};

} // namespace Verant::Pomlet
