#include "support/game/GameJourney.h"

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/system/FadeLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/input/Gesture.h"
#include "engine/ui/input/HitTest.h"
#include "engine/ui/input/PointerRouter.h"
#include "support/Environment.h"
#include "support/WindowStandIn.h"

#include <deque>
#include <iostream>
#include <set>
#include <string>

namespace Verant::Pomlet {

namespace {

/// How long the screen may take no touch anywhere, with no curtain or connecting indicator on it, before it counts
/// as locked.
constexpr double LockedSeconds = 20;
/// The touches that a locked screen is tried with, in a grid over the whole screen.
constexpr int ProbeColumns = 9;
constexpr int ProbeRows = 16;
/// A tap aimed at something that takes it is tried at this many random points at most.
constexpr int AimingTries = 40;
/// The actions that a failure lists, the last first.
constexpr std::size_t RememberedActions = 30;
constexpr float LongestDrag = 400;
constexpr double LongestPause = 0.8;
/// Every this many actions, what the window shows is held against a whole draw of the same frame.
constexpr int ShownCheckActions = 10;

/// Whether a touch there reaches something that handles it, or a gesture that watches it.
bool Reaches(Vec2 point)
{
    const Ref<Node> touched = HitTest(point);
    return touched && (PointerRouter::PressTargetAt(point) || touched->GetInParents<Gesture>());
}

/// A curtain or the connecting indicator says that the screen is on its way somewhere.
bool IsOnItsWay()
{
    return !Scenes::FindAll<FadeLayer>().empty() || !Scenes::FindAll<ConnectingLayer>().empty();
}

/// A player who does anything at all, at random: taps anywhere or on what takes a tap, drags, and presses back, with
/// pauses of any length between. The game must never crash, show its system error or stop taking touches.
/// POMLET_MONKEY_ACTIONS and POMLET_MONKEY_SEED ask for a longer or another run, POMLET_MONKEY_WINDOW another look at
/// what a window would show.
class MonkeyJourney : public GameJourney {
protected:
    Vec2 AnyPoint() { return {random.Range(1.0f, Screen::Width - 1.0f), random.Range(1.0f, Screen::Height - 1.0f)}; }

    /// A point where a touch reaches something that takes it, if one is found soon.
    Vec2 AimedPoint()
    {
        for (int attempt = 0; attempt < AimingTries; ++attempt) {
            const Vec2 point = AnyPoint();
            if (PointerRouter::PressTargetAt(point))
                return point;
        }
        return AnyPoint();
    }

    void Act()
    {
        const float roll = random.Value();
        if (roll < 0.3f) {
            TapAt(Remember("tap", AnyPoint()));
        } else if (roll < 0.75f) {
            TapAt(Remember("aimed tap", AimedPoint()));
        } else if (roll < 0.9f) {
            const Vec2 from = Remember("drag", random.Chance(0.5f) ? AimedPoint() : AnyPoint());
            PressPointer(from);
            MovePointer(from + random.InsideUnitCircle() * LongestDrag, random.Range(2, 20));
            ReleasePointer();
        } else {
            actions.push_front("back");
            PressBack();
        }
        if (actions.size() > RememberedActions)
            actions.pop_back();
        Advance(random.Range(0.0f, static_cast<float>(LongestPause)));
    }

    /// Keeps what was touched, for the message of a failure.
    Vec2 Remember(std::string_view what, Vec2 point)
    {
        const Ref<Node> touched = HitTest(point);
        actions.push_front(Format("{0} at {1:.0f}, {2:.0f} on {3}", what, point.x, point.y,
                                  touched ? touched->Path() : std::string("nothing")));
        return point;
    }

    bool TakesSomeTouch()
    {
        for (int row = 0; row < ProbeRows; ++row) {
            for (int column = 0; column < ProbeColumns; ++column) {
                if (Reaches(
                        {(column + 0.5f) * Screen::Width / ProbeColumns, (row + 0.5f) * Screen::Height / ProbeRows}))
                    return true;
            }
        }
        return false;
    }

    /// Ends the test when the game shows its system error or has stopped taking touches for too long.
    void Check(int action)
    {
        if (ShowsText("システムエラー")) {
            Screenshot(Format("seed-{0}-system-error", seed));
            FAIL() << "Action " << action << " of seed " << seed << " led to the system error popup." << Recent();
        }
        const double now = Time::Real();
        const double elapsed = now - std::exchange(lastCheck, now);
        if (TakesSomeTouch() || IsOnItsWay()) {
            lockedSeconds = 0;
            return;
        }
        lockedSeconds += elapsed;
        if (lockedSeconds > LockedSeconds) {
            Screenshot(Format("seed-{0}-locked", seed));
            FAIL() << "After action " << action << " of seed " << seed << " no touch reached anything for "
                   << LockedSeconds << " seconds. " << DescribeState() << Recent();
        }
    }

    /// Shows the frame after each action in the window, which draws only what changed since its buffer showed last,
    /// and, every `shownCheckActions`, ends the test when what it shows differs from what drawing everything gives:
    /// something left on the screen that should be gone, or missing that should show.
    void CheckShown(int action)
    {
        if (!window)
            return;
        const bool isLooked = action % shownCheckActions == 0;
        window->ShowNextFrame(isLooked ? WindowStandIn::Look::AlsoWholeDraw : WindowStandIn::Look::Shown);
        Step();
        if (!isLooked)
            return;
        if (const std::size_t differing = WindowStandIn::DifferingPixels(window->Shown(), window->WholeDraw())) {
            const auto folder = Resources::BuildFolder().parent_path() / "screenshots" / "MonkeyJourney";
            Files::Write(folder / Format("seed-{0}-{1}-shown.png", seed, action), window->Shown().EncodePng());
            Files::Write(folder / Format("seed-{0}-{1}-whole.png", seed, action), window->WholeDraw().EncodePng());
            FAIL() << "After action " << action << " of seed " << seed << " the window showed " << differing
                   << " pixels that a whole draw does not." << Recent();
        }
    }

    void TearDown() override
    {
        // Its buffers go before the graphics context does.
        window = nullptr;
        GameJourney::TearDown();
    }

    std::string Recent() const
    {
        std::string text = "\nThe last actions, the last first:";
        for (const std::string& action : actions)
            text += "\n  " + action;
        return text;
    }

    std::uint64_t seed = static_cast<std::uint64_t>(NumberFromEnvironment("POMLET_MONKEY_SEED", 1));
    Random random{seed};
    std::deque<std::string> actions;
    double lockedSeconds = 0;
    double lastCheck = 0;
    /// POMLET_MONKEY_WINDOW=N holds what the window shows against a whole draw every N actions; 0 leaves it out.
    int shownCheckActions = static_cast<int>(NumberFromEnvironment("POMLET_MONKEY_WINDOW", ShownCheckActions));
    Ref<WindowStandIn> window;
    /// The screens that the run opened over the scenes, such as the friend list, by their layers' names.
    std::set<std::string> screens;
};

} // namespace

TEST_F(MonkeyJourney, RandomTapsDragsAndBackKeysNeverCrashShowTheSystemErrorOrLockTheScreen)
{
    const auto actionCount = static_cast<int>(NumberFromEnvironment("POMLET_MONKEY_ACTIONS", 300));
    Random::Shared() = Random(seed);
    StartOnTheIsland();
    lastCheck = Time::Real();
    if (shownCheckActions > 0)
        window = Make<WindowStandIn>();

    for (int action = 1; action <= actionCount; ++action) {
        Act();
        if (Application::IsQuitting()) {
            // The player left the game, and comes back.
            const bool hadWindow = static_cast<bool>(window);
            window = nullptr;
            RestartGame();
            if (hadWindow)
                window = Make<WindowStandIn>();
            lastCheck = Time::Real();
            continue;
        }
        Check(action);
        for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>())
            screens.insert(screen->GetNode().Name());
        if (!HasFatalFailure())
            CheckShown(action);
        if (HasFatalFailure())
            return;
        if (action % 1000 == 0)
            Screenshot(Format("seed-{0}-{1}", seed, action));
    }
    Screenshot(Format("seed-{0}-last", seed));
    // Where the run went, so that a clean seed says what it played.
    std::set<std::string> scenes;
    for (const std::string& line : LinesLogged("loaded ")) {
        const std::size_t name = line.find("loaded ") + std::string_view("loaded ").size();
        // The scene handler's lines, not the bundles' ("loaded AssetBundleManifest.") or others'.
        if (const std::string scene = line.substr(name, line.find(' ', name) - name);
            !scene.empty() && scene.back() != '.' && scene != "selector")
            scenes.insert(scene);
    }
    std::string reached;
    for (const std::string& scene : scenes)
        reached += (reached.empty() ? "" : ", ") + scene;
    std::string opened;
    for (const std::string& screen : screens)
        opened += (opened.empty() ? "" : ", ") + screen;
    std::cout << "Seed " << seed << " went through " << reached << ".\n";
    std::cout << "Seed " << seed << " opened " << opened << ".\n";
}

} // namespace Verant::Pomlet
