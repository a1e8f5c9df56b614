#pragma once

#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include <memory>
#include <string>

namespace Verant::Pomlet {

/// The player on the island at level 10 with a transfer ID, which trades and presents ask for, and Ben, a friend of
/// the same standing who plays beside them over the protocol, with four pom fruit each. What each holds is counted
/// in the belongings and in the gift box apart, since what changes hands waits in the box first.
class FriendTradeJourney : public GameJourney {
protected:
    static constexpr const char* PomFruit = "6000-1-001-FR";
    /// As Ben typed it: his name shows with its tags.
    static constexpr const char* BensName = "ベン<b>!</b>";

    void SetUp() override;

    /// The pieces of the item in the player's belongings, and in Ben's.
    int MyStock(const std::string& id);
    int BensStock(const std::string& id);
    /// The pieces of the item that wait in the player's gift box from Ben, and in Ben's from the player.
    int MyBoxed(const std::string& id);
    int BensBoxed(const std::string& id);
    /// The friend list's choice button on Ben's row; none while the list does not show him.
    Ref<Node> BensSelectButton();
    /// The button of that name on Ben's row of the list shown; none while the list does not show him.
    Ref<Node> BensRowButton(const std::string& name);

    std::string player;
    std::unique_ptr<SecondPlayer> ben;
};

} // namespace Verant::Pomlet
