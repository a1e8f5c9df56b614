/*
 * Switches scenes in a running game and records what the curtain's observable reports. The helpers
 * bring the game to the title with the first switch finished and the record empty, so a test sees
 * just the switches it requests. IsLoading, NextScene and the observable change at different
 * moments, which the tests pin down.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/scene/SceneHandler.h"
#include "engine/device/Application.h"
#include "engine/scene/Scenes.h"

namespace Verant::Pomlet {

namespace {

/// Switches between scenes of the running game and follows the curtain.
class SceneHandlerTest : public GameJourney {
protected:
    SceneHandler& StartOnTitle()
    {
        StartGame();
        return OnTitle();
    }

    SceneHandler& OnTitle()
    {
        WaitFor("signupButton");
        SceneHandler& scenes = Scenes::FindAll<ApplicationManager>().front()->Operator()->Scenes();
        RunUntil([&] { return !scenes.IsLoading(); }, "the first switch");
        curtain = scenes.LoadingObservable().Subscribe(this, [this](bool loading) { loadings.push_back(loading); });
        // Drops anything reported while subscribing, so the list starts with the test's own
        // switch.
        loadings.clear();
        return scenes;
    }

    void WaitForTheEnd(SceneHandler& scenes)
    {
        RunUntil([&] { return !scenes.IsLoading(); }, "the end of the switch");
        WaitFor("signupButton");
    }

    std::vector<bool> loadings;
    // Declared after the list, so it is destroyed first and the callback cannot reach a dead
    // vector.
    ScopedSubscription curtain;
};

} // namespace

TEST_F(SceneHandlerTest, TheCurtainIsUpFromTheFadeInToTheFadeOut)
{
    SceneHandler& scenes = StartOnTitle();
    scenes.LoadScene(SceneType::Title);
    EXPECT_TRUE(scenes.IsLoading());
    // The request counts as loading at once, but its target is taken up with the next frame.
    EXPECT_EQ(scenes.NextScene(), SceneType::Unknown);
    Step();
    EXPECT_EQ(scenes.NextScene(), SceneType::Title);
    EXPECT_TRUE(loadings.empty()) << "The curtain is still coming.";
    WaitForTheEnd(scenes);
    EXPECT_THAT(loadings, testing::ElementsAre(true, false));
    EXPECT_EQ(scenes.BeforeScene(), SceneType::Title);
    EXPECT_EQ(scenes.NextScene(), SceneType::Unknown);
}

TEST_F(SceneHandlerTest, ARequestDuringTheFadeInFollowsBehindTheSameCurtain)
{
    SceneHandler& scenes = StartOnTitle();
    scenes.LoadScene(SceneType::Title);
    scenes.LoadScene(SceneType::Title); // The second of one frame replaces the first.
    Step(3);
    ASSERT_TRUE(loadings.empty());
    // Comes after the fade-in began and before the curtain reported true, so one true and one
    // false cover both requests.
    scenes.LoadScene(SceneType::Title, {{"init_lang", true}});
    WaitForTheEnd(scenes);
    EXPECT_THAT(loadings, testing::ElementsAre(true, false));
    EXPECT_FALSE(scenes.IsLoading());
}

TEST_F(SceneHandlerTest, OnlyTheFirstSceneLoadsWithoutWaitingBetweenFrames)
{
    StartGame();
    // Must come before OnTitle, which returns when the first switch, and its unpaced stretch, is
    // over.
    RunUntil([] { return Application::IsUnpaced(); }, "the first switch behind the curtain");
    SceneHandler& scenes = OnTitle();
    EXPECT_FALSE(Application::IsUnpaced()) << "The title fades in at the target rate.";

    bool wasUnpaced = false;
    scenes.LoadScene(SceneType::Title);
    RunUntil(
        [&] {
            // Collected at each check, as the value after the switch would not reveal an unpaced
            // stretch during it.
            wasUnpaced = wasUnpaced || Application::IsUnpaced();
            return !scenes.IsLoading();
        },
        "the second switch");
    EXPECT_FALSE(wasUnpaced);
}

} // namespace Verant::Pomlet
