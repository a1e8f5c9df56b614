/*
 * Checks the retry loop that fetches the server time: each refused call brings up a message, its
 * OK sends the next call, and the task ends once a call succeeds.
 */
#include "support/game/GameJourney.h"

#include "app/title/TitleScene.h"
#include "app/title/TitleTimeUpdater.h"
#include "engine/scene/Scenes.h"
#include "q7system/q7system.client.h"
#include "sandbox/frame/Fault.h"

namespace Verant::Pomlet {

namespace {

using TitleTimeUpdaterTest = GameJourney;

} // namespace

TEST_F(TitleTimeUpdaterTest, EachFailureOffersAnotherTryUntilTheTimeIsThere)
{
    StartGame();
    WaitFor("signupButton");
    sandbox.Inject(::q7system::Q7System::NoAuthGetServerTime,
                   Sandbox::Fault::Refuse("TimeBusy", "混み合っています").Times(3));
    const auto updater = Make<TitleTimeUpdater>(*Scenes::FindAll<TitleScene>().front());
    // The task is started here but awaited only after the loop, because it cannot finish before
    // the taps below.
    const Task<> update = updater->UpdateTimeAsync();
    for (int failure = 0; failure < 3; ++failure) {
        WaitForText("時間の更新に失敗しました");
        EXPECT_FALSE(update.IsDone());
        TapText("OK");
        // The first call precedes the first message, so the OK for failure 0 brings the count to
        // 2, and the OK for failure 2 brings it to 4, the first call past the three faults.
        RunUntil([&] { return sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime) == failure + 2; },
                 "the next try");
    }
    Await(update);
    EXPECT_EQ(sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime), 4);

    // With a fresh clock it asks nothing.
    Await(updater->UpdateTimeAsync());
    EXPECT_EQ(sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime), 4);
}

} // namespace Verant::Pomlet
