#pragma once

#include "sandbox/Server.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <string>

namespace Verant::Pomlet {

/// Ann and Ben, two new players of a sandbox of their own who play over the protocol and are friends, each at level 10
/// with a transfer ID and four pom fruit, as presents and trades ask of both sides, and neither gift box marked.
class FriendPairTest : public EngineTest {
protected:
    void SetUp() override;

    /// The pieces of the item in the player's belongings.
    static int Stock(SecondPlayer& player, const std::string& id);
    /// Whether the player's home screen marks the gift box, as the server's notices have it.
    static bool GiftboxMarked(SecondPlayer& player);

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
};

} // namespace Verant::Pomlet
