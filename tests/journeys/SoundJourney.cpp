#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Scenes.h"

namespace Verant::Pomlet {

namespace {

using SoundJourney = GameJourney;

ISoundHandler& Sound()
{
    return Scenes::FindAll<ApplicationManager>().front()->Operator()->Sound();
}

} // namespace

TEST_F(SoundJourney, ADecisionRingsWithSnowOnlyInWinter)
{
    struct Case {
        DateTime date;
        const char* heard;
        const char* silent;
    };
    const Case cases[] = {
        {JourneyDate, "se_tap_decision", "se_winter_tap_decision"},
        {DateTime(2026, 12, 24, 3), "se_winter_tap_decision", "se_tap_decision"},
    };
    StartOnTheIsland();
    for (const Case& season : cases) {
        SCOPED_TRACE(season.heard);
        SetDate(season.date);
        RestartGame();
        Tap("startButton");
        WaitForHome();
        Tap("visitToggle");
        WaitFor("footprintButton");
        Advance(0.5);

        Tap("footprintButton");
        RunUntil([&] { return Sound().IsPlayingSystemSe(season.heard); }, season.heard);
        EXPECT_FALSE(Sound().IsPlayingSystemSe(season.silent));
    }
}

TEST_F(SoundJourney, TheTitleRingsItsTapAgainAfterTheIslandLeadsBackToIt)
{
    StartOnTheIsland();
    Tap("menuToggle");
    Tap("returnTitleButton");
    WaitFor("startButton");
    Tap("startButton");
    RunUntil([] { return Sound().IsPlayingSystemSe("se_tap_login"); }, "the title's tap");
    WaitForHome();
}

} // namespace Verant::Pomlet
