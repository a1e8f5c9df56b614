#include "support/game/GameJourney.h"

#include "account/account.client.h"
#include "q7system/q7system.client.h"

namespace Verant::Pomlet {

namespace {

using TitleJourney = GameJourney;

} // namespace

TEST_F(TitleJourney, ANewPlayerAgreesSignsUpAndIsSignedIn)
{
    StartGame();
    WaitFor("signupButton");
    Screenshot("title");

    Tap("signupButton");
    WaitFor("agreeButton");
    Screenshot("agreement");
    Tap("agreeButton");

    // The island is not in this build: the title says so once everything has loaded.
    WaitForText("この機能はもうすぐ遊べるようになります");
    Advance(1);
    EXPECT_FALSE(IsShown("Connecting"));
    Screenshot("signed-in");
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::Wakeup), 1);
    EXPECT_GE(sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime), 1);
}

TEST_F(TitleJourney, AReturningPlayerTapsAndIsIn)
{
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("この機能はもうすぐ遊べるようになります");

    RestartGame();
    WaitForText("タップしてはじめる");
    EXPECT_FALSE(IsShown("signupButton"));
    Screenshot("returning");
    Tap("startButton");
    WaitForText("この機能はもうすぐ遊べるようになります");
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 2);
}

TEST_F(TitleJourney, TheBackKeyAsksBeforeQuitting)
{
    StartGame();
    WaitFor("signupButton");
    PressBack();
    WaitForText("アプリを終了しますか？");
    Screenshot("quit");
    TapText("いいえ");
    WaitForGone("yesButton");
    EXPECT_TRUE(IsShown("signupButton"));
}

} // namespace Verant::Pomlet
