#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/FunctionRef.h"
#include "sandbox/Server.h"
#include "support/UiTest.h"

#include <set>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class ILayerHandler;
class IslandPomlet;
class PotLayoutScene;
class PotObject;
class ToastLayer;

/// Plays the whole game, from its boot scene, against a sandbox of its own on this machine's loopback.
class GameJourney : public Engine::UiTest {
protected:
    /// When a journey plays unless it picks its own moment: a spring afternoon in Japan, outside the sample world's
    /// seasonal terms, so that what it sees does not depend on the day it runs.
    static constexpr DateTime JourneyDate = DateTime::FromUnixMilliseconds(1'778'911'200'000); // 2026-05-16 06:00 UTC

    GameJourney();

    /// Moves the servers' clock to a moment of the journey's choosing, from which it runs on with the frames. The
    /// device's clock follows at the next start of the game.
    void SetDate(DateTime utc);
    /// Moves the servers' clock while the game runs, and the device's clock and the game's reckoning of the servers'
    /// time with it, as when the player has waited until then.
    void SetDateWhilePlaying(DateTime utc);

    /// Boots the game as the program does, with a configuration that points at the sandbox.
    void StartGame();
    /// Ends the run and boots again, with the same device settings and the same server.
    void RestartGame();
    /// Waits for the player to be on the home island, as after signing in.
    void WaitForHome();
    /// Closes the popups that taking a gift from the gift box opens, one after the other.
    void CloseTheTakenPopups();
    /// Opens the player's own board from the island's footer.
    void OpenOwnBoard();
    /// Opens the player's own board and on it the screen for writing a comment.
    void OpenOwnBoardsComposer();
    /// Blocks the player of the open profile or card through its options, whose button is `footer`, and waits until
    /// the options have closed.
    void BlockThroughTheOptions(std::string_view footer);
    /// Opens from the island, through the friend list, the profile of Mimi, whom the sample world makes every new
    /// player's friend.
    void OpenMimisProfile();
    /// Opens from the island the friend list's search and finds by ID the player of `code`, until `name` shows.
    void FindPlayerByCode(std::string_view code, std::string_view name);
    /// After a failed call: a failure that the game cannot tell from a lost server sends the player back to the title,
    /// from which the player comes home again. Whether it did.
    bool HomeAgainFromTheTitle();
    /// Waits until the island that is open, the player's own or a visited one, answers a tap.
    void WaitForIslandTaps();
    /// Waits on a visit until the visited island is open, its header last, and the visitor's pair has landed on it,
    /// so that the ways on and out answer. A visit from a visited island keeps its scene, and the island being left
    /// answers as landed until its load goes: the load is waited for to be over.
    void WaitForVisitedIsland();
    /// Whether the island that is open answers a tap now: loaded, with no entrance, care or screen playing out.
    static bool IslandTakesTaps();
    /// Whether a scene loads: from the call that asks for it until the switch to it is over.
    static bool SceneLoads();
    /// How a journey comes in through the title: as a new player who signs up and agrees to the terms, or as the one
    /// who signed up before.
    enum class Arrival { SignUp, SignIn };
    /// Boots the game and plays its title through to the home island.
    void StartOnTheIsland(Arrival arrival = Arrival::SignUp);
    /// Comes in through the title and opens the redecoration of the home island once its placed items are laid out.
    Ref<PotLayoutScene> OpenRedecoration(Arrival arrival = Arrival::SignUp);
    /// Opens the redecoration from the home island once its placed items are laid out.
    Ref<PotLayoutScene> RedecorateFromHome();
    /// Changes the language from the home island as a player does: in its settings, back to the title, which the game
    /// loads again with what the server says in that language, and on to the island. "ja", "en" or "zh-TW".
    void ChangeLanguage(std::string_view language);
    /// The text of the game's tables whose key is this, the Japanese that the code and the templates write, in the
    /// language that the game shows now: what a journey that plays in several languages waits for and taps, so that
    /// its waits hold in each, `WaitForText("titleText", Localized("MINI PROFILE"))`. A key that no table holds fails
    /// the test. A journey that plays in more than one language and looks for a text of the tables as it stands fails
    /// at its end, naming the text.
    std::string Localized(std::string_view key);
    /// Lists beside the island the sample world's events and reminders, which journeys otherwise go without so that
    /// no popup stands in their way when the island opens.
    void ListSampleEventsBesideTheIsland();
    /// Lets the researcher call as the sample world schedules it, which journeys otherwise go without so that no
    /// visitor walks into their taps.
    void ScheduleTheResearchersSampleCalls();
    /// Greets the player on the island with the sample world's news popups and has the sample alert confirmed first,
    /// which journeys otherwise go without; the news list keeps every announcement either way.
    void GreetWithTheSampleNewsAndAlerts();

    /// Has the GP shop pick up the sample world's bundles on its sheet when it opens, as it does for a new player;
    /// journeys otherwise go without, so that no sheet stands over the shop.
    void OfferTheSampleBundlePickups();

    /// Has a new player take part in the sample world's calendars, so that a new day's first one opens before the
    /// island; journeys otherwise find them running and the player in none of them.
    void GreetWithTheSampleLoginBonuses();
    /// Has the signed-up player take part in the sample world's calendars from now on, today's login counted
    /// already: they are listed, and none opens before the next day's.
    void EnterTheSampleLoginBonusesFromTomorrow();
    /// The same for the player of the account `mid`, whoever signed up after it.
    void EnterTheSampleLoginBonusesFromTomorrow(std::uint64_t mid);

    /// Greets the player in the gacha shop with the sample world's picture announcements, which journeys otherwise go
    /// without, so that none stands over the shop's news.
    void AnnounceTheSampleGachaPopups();

    /// Has the island's header show the buttons that the sample world lends it, which journeys otherwise go without,
    /// so that none stands where they tap.
    void LendTheSampleActiveMenus();

    /// Puts an event in force from the start of time to the year 2100, with the island music or watering effect that
    /// `paths` gives it (an empty one keeps the everyday one).
    struct EventSkin {
        std::string islandBgm;
        std::string wateringEffect;
    };
    void PutEventInForce(const EventSkin& paths);

    /// Names a player who signs up from now on, their island and their main creature as a player may type names:
    /// with tags, the places of a pattern and an escape, which every screen that greets them shows as typed.
    void NameNewPlayersWithMarks();
    static constexpr std::string_view MarkedHomName = "<b>ポム{0}\\n</b>";
    static constexpr std::string_view MarkedIslandName = "{1}<i>じま</i>";
    static constexpr std::string_view MarkedPomletName = "<color=red>まる</color>";

    /// The uid that the server gives the player's main creature; empty if it knows none.
    std::string MainPomletUid();
    /// How many of the item the server holds for the player.
    int ServerStock(const std::string& itemId);
    /// Has the server hold that many of the item for the player, as a gift or a purchase would have left it.
    void SetServerStock(const std::string& itemId, int stock);
    /// The GP of the player's wallet on the server, paid and free.
    std::int64_t ServerGp();
    /// The GP that the game holds for the player, paid and free.
    std::int64_t GameGp();
    /// Waits until the game holds more GP than `before` and the header counts all of it, as once the coins of a
    /// watering have come in.
    void WaitForGpCounted(std::int64_t before);
    /// Whether the status header stands anywhere on the screen, slid in or peeping (a shop's own GP bar has no level).
    bool StatusHeaderInSight();

    /// Where a point of the world shows on the screen, through the main camera.
    static Vec2 OnScreen(Vec3 world);
    /// Where the crown of the open island's tree shows, above its trunk.
    Vec2 TreeCrown();
    /// Checks that some food has fallen and that each lies on the grass about as low as the avatar stands by the tree,
    /// not up in its crown.
    void ExpectFoodsOnTheGrass();
    /// The creatures on the island now shown, in the order of the scene.
    std::vector<Ref<IslandPomlet>> Pomlets();

    /// The placed item of that template that creatures use (a swing, a toy), or null when none is on the island.
    Ref<PotObject> FindActionItem(std::string_view templateName);

    /// Scrolls the recycling list at or below `list` through its rows, from the first, until the cell of a row is one
    /// that `wanted` picks, and gives that cell, in view; fails the test when no row is. Such a list makes cells only
    /// for the rows in or near its window, so a row further down has none to be found until the list comes to it.
    Ref<Node> ScrollToRow(std::string_view list, FunctionRef<bool(const Node& cell)> wanted);

    /// Presses Escape once the connecting mark is gone: while it is up, the mark takes the key, as it takes a player's.
    void PressBack();

    /// Saves the screen as a player sees it: once the connecting mark is gone, the pictures on their way have come and
    /// the screens that open or close have come to rest, or a few seconds on if something never does.
    void Screenshot(std::string_view name = {});
    /// Whether the connecting mark is up, some picture still shows what it shows while it loads, or some screen is
    /// still sliding or fading in or out.
    bool IsSettling();
    /// Waits until every toast on screen has slid in to its place.
    void WaitForToastsPlaced();
    /// The toasts on screen once they have slid in, as `WaitForToastsPlaced` waits for, without those that began to
    /// fade out meanwhile.
    std::vector<Ref<ToastLayer>> ToastsAtRest();
    /// Each toast rests at the top of the screen, where it slid in, whatever screen lies under it: its box below the
    /// room for the header where the toast was asked to leave it, and at the very top where it was not.
    void ExpectToastsAtTheTop(const std::vector<Ref<ToastLayer>>& toasts);
    /// Steps until `until` holds and says how many toasts showed words with `text` in them meanwhile, each toast once
    /// however long it stays: news that is told once shows in one toast, neither in none nor in two.
    int ToastsTellingUntil(std::string_view text, FunctionRef<bool()> until, std::string_view what);
    /// Asks for two news toasts three seconds apart, as a drop's reward holds the next toast back, runs `act` as the
    /// first shows, and expects the second, which waited its turn meanwhile, told once in the seconds after.
    void ExpectNewsWaitingItsTurnToldOnceAfter(ILayerHandler& layers, FunctionRef<void()> act);
    /// Opens the profile card by its link, past its description the first time, and closes it with the back key.
    void OpenAndCloseTheProfileCard();

    /// What the game still waits for: an answer, a scene that loads, the connecting mark, a curtain, a screen coming or
    /// going, pictures on their way. Empty when it waits for nothing.
    std::vector<std::string> StillPending();
    /// Waits until the game waits for nothing, as after a trip has played out whole.
    void WaitForRest();

    /// What a wait that timed out adds: the screen, and what the game still waits for.
    std::string DescribeState() override;
    std::string TapHeldBack(const Node& target) override;

    /// Moves the servers' clock with each frame: the servers' time is the game's, however slow the machine.
    void AfterFrame() override;

    /// Its clock keeps time with the game's frames rather than with the real time, so that a moment that the journey
    /// sets comes as many frames later as the game counts, whether the machine is idle or loaded.
    Sandbox::Server sandbox{Sandbox::Options{.now = JourneyDate.UnixMilliseconds(), .clockRuns = false}};
    /// How long the game waits for an answer from the game API, where a journey shortens it; the configuration's own
    /// otherwise.
    std::optional<double> answerSeconds;
    /// Whether the configuration turns the developer's tools on, as a developer's does.
    bool debugTools = false;

    void TearDown() override;
    void LooksForText(std::string_view text) override;

private:
    /// The texts that `Localized` gave, the languages that texts were looked for in, and the texts of the tables looked
    /// for as they stand, each with its language.
    std::set<std::string, std::less<>> localized;
    std::set<std::string, std::less<>> languagesLookedIn;
    std::vector<std::pair<std::string, std::string>> textsAsTheyStand;
    /// The frames stepped so far, and the milliseconds that the servers' clock was moved for them.
    std::int64_t frames = 0;
    std::int64_t framesMilliseconds = 0;
    std::string sampleHomeScreen;
    std::string sampleResearcherCalls;
    std::string sampleNews;
    std::string sampleAlerts;
    std::string sampleLoginBonuses;
    std::string sampleBundlePickups;
    std::string sampleGachaPopups;
    std::string sampleActiveMenus;
};

} // namespace Verant::Pomlet
