/*
 * Checks which sound effects the game plays for a tap, and how loudly, by season, by screen and by
 * the player's own setting. SoundCheck compares the effects heard during one action with an
 * expected set, while the title's cases poll the sound handler until the tap's effect is playing.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Slider.h"
#include "support/SoundCheck.h"

namespace Verant::Pomlet {

namespace {

using SoundJourney = GameJourney;

// Looks the handler up on every call, so nothing is kept across a restart. An ApplicationManager
// must exist, as front() on an empty result is undefined.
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
    };
    // The same effect name serves as the expected sound and as the trace that tells which season
    // failed.
    const Case cases[] = {{JourneyDate, "se_tap_decision"}, {DateTime(2026, 12, 24, 3), "se_winter_tap_decision"}};
    StartOnTheIsland();
    SoundCheck sound(*this);
    for (const Case& season : cases) {
        SCOPED_TRACE(season.heard);
        // Set before the restart, so that the game starts up under the season's date.
        SetDate(season.date);
        RestartGame();
        Tap("startButton");
        WaitForHome();
        Tap("visitToggle");
        WaitFor("footprintButton");
        Advance(0.5);

        // The footer's toggle turns itself off as the menu closes, with its own sound.
        sound.Expect(season.heard, [&] { Tap("footprintButton"); }, {{season.heard, 1}, {"se_tap_positive", 1}});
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

// The title takes touches while its curtain still fades, before it has opened.
TEST_F(SoundJourney, TheTitleRingsATapThatComesAsSoonAsItTakesTouches)
{
    StartGame();
    std::optional<Vec2> point;
    // The condition stores the touch point as it polls, so the tap lands at the first moment the
    // button can be touched, and point holds a value once the wait ends.
    RunUntil([&] { return (point = TouchPointOf("signupButton")).has_value(); }, "a way to touch the sign-up");
    TapAt(*point);
    RunUntil([] { return Sound().IsPlayingSystemSe("se_tap_login"); }, "the title's tap");
    EXPECT_FALSE(WasLogged("before the manifest was loaded"));
}

TEST_F(SoundJourney, TheEffectsSliderSetsTheLevelOfTheNextTap)
{
    StartGame();
    Tap("settingButton");
    Tap("soundButton");
    Tap("seSlider");
    const float chosen = Find<Slider>("seSlider")->Value();
    // Near full level, a slider that changed nothing could pass unnoticed, so the case stops
    // unless the tap moved it below 0.9.
    ASSERT_LT(chosen, 0.9f);
    SoundCheck sound(*this);
    // Closing the settings makes the sound under test: one decision tap, at the slider's value
    // converted to decibels.
    sound.Expect("close", [&] { Tap("closeButton"); }, {{"se_tap_decision", {1, SoundCheck::Decibels(chosen)}}});
}

} // namespace Verant::Pomlet
