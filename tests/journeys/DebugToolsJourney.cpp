#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/Configuration.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/debug/DebugHandler.h"
#include "app/debug/DebugLogLayer.h"
#include "app/debug/TestLoginScene.h"
#include "engine/core/Time.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/develop/DebugContentHandler.h"

#include "engine/device/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RecordingDevice.h"
#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

constexpr Vec2 FirstFinger{200, 700};

/// A developer's game, whose configuration turns the debug tools on.
class DebugToolsJourney : public GameJourney {
protected:
    static Ref<ApplicationManager> Manager() { return Scenes::FindAll<ApplicationManager>().front(); }
    static ILayerHandler& Layers() { return Manager()->Operator()->LayerHandler(); }

    /// Rests three fingers on the screen for so long, then lifts them.
    void HoldThreeFingers(double seconds)
    {
        PressPointer(FirstFinger, 1);
        PressPointer(FirstFinger + Vec2{120, 0}, 2);
        PressPointer(FirstFinger + Vec2{240, 0}, 3);
        Advance(seconds);
        for (int finger = 1; finger <= 3; ++finger)
            ReleasePointer(finger);
        Step(2);
    }

    Ref<DebugDialog> MainDialog() { return Manager()->Debug()->MainDialog(); }

    /// Whether the menu's title bar, with its close button, and its card of entries stand inside the screen.
    bool MenuStandsOnTheScreen()
    {
        const Rect screen = Screen::SafeArea();
        const auto inside = [&](RectTransform& rectangle) {
            const Rect box = rectangle.ScreenBounds();
            return box.x >= screen.x - 0.5f && box.y >= screen.y - 0.5f && box.Max().x <= screen.Max().x + 0.5f &&
                   box.Max().y <= screen.Max().y + 0.5f;
        };
        const auto card = MainDialog()->GetNode().GetInChildren<Trellis::Develop::DebugContentHandler>();
        return card && inside(MainDialog()->Rectangle()) && inside(card->Rectangle());
    }

    /// Boots a developer's game whose configuration starts on the developer's login.
    void StartOnTheDeveloperLogin()
    {
        Time::OverrideUnixMilliseconds(sandbox.Now());
        nlohmann::json configuration = nlohmann::json::parse(sandbox.ClientConfiguration());
        configuration["debug"] = true;
        configuration["defaultSceneType"] = "TestLogin";
        ApplicationManager::SetConfiguration(Configuration::Parse(configuration.dump()));
        Scenes::Load("Start").Forget();
        Step();
        WaitForText("Developer start");
    }
};

TEST_F(DebugToolsJourney, APlayersGameHasNoDebugCanvasAndThreeFingersOpenNothing)
{
    StartOnTheIsland();
    EXPECT_FALSE(Manager()->Debug());
    EXPECT_FALSE(Layers().GetLayerCanvasTransform(LayerType::Debug));
    HoldThreeFingers(1);
    Input::Send(KeyInput{Key::F12});
    Step(3);
    EXPECT_FALSE(ShowsText("Environment"));
}

TEST_F(DebugToolsJourney, ThreeFingersHeldHalfASecondOpenTheMenuOnceAndItsEntriesWork)
{
    debugTools = true;
    StartOnTheIsland();
    ASSERT_TRUE(Layers().GetLayerCanvasTransform(LayerType::Debug));

    HoldThreeFingers(0.4);
    EXPECT_FALSE(MainDialog());
    HoldThreeFingers(0.6);
    ASSERT_TRUE(MainDialog());
    WaitForText("Remove Announce Already");
    for (const char* title :
         {"Environment", "DebugLog", "Island", "DebugDressup", "DebugDressupPomlet", "DebugPotLayout", "DebugPomlet",
          "DebugHom", "DebugAttach", "DebugThumb", "open brim", "TestPush"})
        EXPECT_TRUE(ShowsText(title)) << title;
    EXPECT_EQ(MainDialog()->Title().GetText(), "debug");
    // Under the first finger it would hang off the left edge and the bottom: it comes in just as far as it must.
    EXPECT_TRUE(MenuStandsOnTheScreen());
    EXPECT_NEAR(MainDialog()->Rectangle().ScreenBounds().x, 0, 0.5f);
    EXPECT_GT(MainDialog()->ScreenPosition().y, FirstFinger.y);
    Screenshot("menu");

    // A second gesture neither moves the menu nor adds its buttons again.
    const Vec2 at = MainDialog()->ScreenPosition();
    MainDialog()->AddText("marker");
    PressPointer({500, 300}, 1);
    PressPointer({520, 300}, 2);
    PressPointer({540, 300}, 3);
    Advance(0.6);
    for (int finger = 1; finger <= 3; ++finger)
        ReleasePointer(finger);
    Step(2);
    EXPECT_NEAR(MainDialog()->ScreenPosition().x, at.x, 0.5f);
    EXPECT_TRUE(ShowsText("marker"));

    TapText("Environment");
    Step(2);
    WaitForText("mid: ");
    EXPECT_TRUE(ShowsText("Server : "));
    EXPECT_TRUE(ShowsText("OSVersion : "));
    Screenshot("environment");

    Log::Warning("a line for the log view");
    TapText("DebugLog");
    RunUntil([&] { return bool(Layers().GetLayer<DebugLogLayer>(LayerType::Debug, SubLayerType::DebugLog)); },
             "the log view");
    const auto view = Layers().GetLayer<DebugLogLayer>(LayerType::Debug, SubLayerType::DebugLog);
    Advance(1.1);
    WaitForText("a line for the log view");
    Screenshot("log");

    // Shrunk, it lets touches through; twice, it is as it was.
    Tap("SizeButton");
    EXPECT_FALSE(view->Interact());
    EXPECT_FLOAT_EQ(view->GetNode().Get<CanvasGroup>()->Alpha(), DebugLogLayer::SeeThrough);
    Tap("SizeButton");
    EXPECT_TRUE(view->Interact());
    EXPECT_FLOAT_EQ(view->Rectangle().Size().y, DebugLogLayer::FullHeight);

    Tap("CopyButton");
    EXPECT_NE(device.clipboard.text.find("[Warning] a line for the log view\n"), std::string::npos);

    // One line at a time: a window of the moments, each copying its line with no space after the date.
    const std::string date = Manager()->Debug()->LogCache().back().date;
    const std::string body = Manager()->Debug()->LogCache().back().body;
    Tap("CopySelectButton");
    WaitForText("Tap Copy Log");
    TapText(date);
    EXPECT_EQ(device.clipboard.text, date + body + "\n");

    // Closed, the menu opens again where the developer's key is pressed.
    MainDialog()->Close();
    RunUntil([&] { return !MainDialog(); }, "the menu closes");
    PressPointer({375, 1000});
    ReleasePointer();
    Input::Send(KeyInput{Key::F12});
    RunUntil([&] { return bool(MainDialog()); }, "the menu opens again");
    WaitForText("DebugLog");
    EXPECT_NEAR(MainDialog()->ScreenPosition().x, 375, 1);
    EXPECT_NEAR(MainDialog()->ScreenPosition().y, 1000, 1);
    EXPECT_TRUE(MenuStandsOnTheScreen());

    // The menu's entry closes the view it opened.
    TapText("DebugLog");
    RunUntil([&] { return !Layers().Exists(LayerType::Debug, SubLayerType::DebugLog); }, "the log view closes");
}

TEST_F(DebugToolsJourney, TheDeveloperLoginKeepsNothingOfAFaultyStartAndThenOpensTheTitle)
{
    StartOnTheDeveloperLogin();
    const Ref<TestLoginLayer> login = Find<TestLoginLayer>("TestLoginLayer");
    Screenshot("login");
    const std::string api = nlohmann::json::parse(sandbox.ClientConfiguration())["servers"][0]["api"];
    EXPECT_EQ(login->inputAddress->GetText(), api);

    // A mid that is no number stops the start before the uid is kept.
    Type("uidInput", "developer-uid");
    Type("midInput", "12x");
    TapText("Start");
    WaitForText("mid is not a whole number");
    UserPrefs& prefs = Manager()->Operator()->GetLocalData();
    EXPECT_EQ(prefs.GetValue<std::string>(LocalSaveKey::Uid, ""), "");

    Type("midInput", "0");
    Type("uidInput", "");
    Tap("skipTutorial");
    TapText("Start");
    RunUntil([&] { return Manager()->Operator()->SceneHandler().CurrentScene() == SceneType::Title; }, "the title");
}

} // namespace

} // namespace Verant::Pomlet
