#pragma once

#include "app/Prelude.h"
#include "sandbox/Server.h"
#include "support/UiTest.h"

#include <string>

namespace Verant::Pomlet {

/// Plays the whole game, from its boot scene, against a sandbox of its own on this machine's loopback.
class GameJourney : public Engine::UiTest {
protected:
    GameJourney();

    /// Boots the game as the program does, with a configuration that points at the sandbox.
    void StartGame();
    /// Ends the run and boots again, with the same device settings and the same server.
    void RestartGame();
    /// Waits for the player to be on the home island, as after signing in.
    void WaitForHome();
    /// Lists beside the island the sample world's events and reminders, which journeys otherwise go without so that
    /// no popup stands in their way when the island opens.
    void ListSampleEventsBesideTheIsland();
    /// Lets the researcher call as the sample world schedules it, which journeys otherwise go without so that no
    /// visitor walks into their taps.
    void ScheduleTheResearchersSampleCalls();

    Sandbox::Server sandbox;

private:
    std::string sampleHomeScreen;
    std::string sampleResearcherCalls;
};

} // namespace Verant::Pomlet
