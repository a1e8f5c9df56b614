/*
 * Plays the whole game against a sandbox server for the tests built on it. The constructor empties
 * or quiets the parts of the sample world that would come between a test and the island, and keeps
 * each as serialized bytes, which a test can have put back by the matching method. StartGame hands
 * the sandbox's configuration to the client and loads the first scene, and from then on each frame
 * moves the sandbox's clock too. The waiting methods look at the live scenes until the game is
 * ready for the next step. Texts that a test looks for are noted on the way and judged in
 * TearDown.
 */
#include "support/game/GameJourney.h"
#include "support/game/InTheirBoxes.h"
#include "support/game/WrappedLines.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/Configuration.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/photo/PhotoHandler.h"
#include "app/photo/screens/PhotoFooterLayer.h"
#include "app/redecoration/PotLayoutScene.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/visit/PotVisitScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"
#include "sandbox/frame/Context.h"
#include "support/RecordingDevice.h"
#include "support/UiSearch.h"

#include "activemenu/activemenu.pb.h"
#include "loginbonus/loginbonus.pb.h"
#include "master/gacha_master.pb.h"
#include "master/setting_master.pb.h"
#include "myisland/myisland.pb.h"
#include "pomlet/pomlet.pb.h"
#include "sale/message/marketshop.pb.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/news.pb.h"
#include "sandbox/state/player.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>

namespace Verant::Pomlet {

namespace {

/// The sample world's folder of what the home screen shows beside the island.
constexpr const char* HomeScreenFolder = "home-screen";
/// The sample world's folder of the news and the alerts.
constexpr const char* NewsFolder = "news";
/// The sample world's folder of what a new account starts with.
constexpr const char* NewPlayerFolder = "new-player";
/// The sample world's folder of the bundle shop and the bundles that the GP shop picks up.
constexpr const char* BundlesFolder = "package-shops";
constexpr const char* GachaPopupsFolder = "masters/gacha-popups";
constexpr const char* ActiveMenusFolder = "active-menus";
constexpr const char* SettingsFolder = "masters/settings";
/// The sample world's folder of the researcher's calls.
constexpr const char* ResearcherFolder = "researcher";
/// How long a picture waits for what is still loading or moving.
constexpr double LongestWaitForRest = 5;

/// The Japanese texts of the game's tables that read otherwise in some other language, as the tables' files hold them.
const std::set<std::string, std::less<>>& TextsThatReadOtherwise()
{
    // Built on the first call and kept for the rest of the process, so the tables are read from
    // the disk once however many tests ask.
    static const std::set<std::string, std::less<>> texts = [] {
        std::set<std::string, std::less<>> found;
        // With an error code, a missing folder gives an iterator that is already at its end
        // instead of an exception: the set is then empty, and no text counts as reading otherwise.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Resources::ContentFolder() / "strings", error)) {
            if (!entry.is_regular_file())
                continue;
            for (const std::string& line : Split(Files::TryRead(entry.path()).value_or(""), "\n")) {
                const std::vector<std::string> cells = Split(line, "\t");
                // A line without a second cell has no other language to compare with, and a line
                // that begins with # is no entry.
                if (cells.size() < 2 || cells[0].starts_with('#'))
                    continue;
                // The files write a line break as a backslash and an n. Both sides are turned into
                // real breaks, so that the set holds the text as a test would look for it.
                const std::string japanese = ReplaceAll(cells[0], "\\n", "\n");
                // One differing cell is enough, and an empty cell does not count as one. A row of
                // "はい", "Yes" and an empty cell is kept; a row of "OK", "OK" and an empty cell is
                // not.
                if (std::ranges::any_of(cells.begin() + 1, cells.end(), [&](const std::string& cell) {
                        return !cell.empty() && ReplaceAll(cell, "\\n", "\n") != japanese;
                    }))
                    found.insert(japanese);
            }
        }
        return found;
    }();
    return texts;
}

} // namespace

GameJourney::GameJourney()
{
    device.info.language = "ja";
    // The maintenance page of the sandbox answers 404 while all is well.
    AllowError("maintenance");
    // Each sample is serialized before it is cleared or changed. The other way round, the methods
    // that put the samples back would have nothing to put back.
    sandbox.Edit([this](Sandbox::Context& context) {
        auto& beside = context.EditWorld<::myisland::MyIslandReply>(HomeScreenFolder);
        sampleHomeScreen = beside.SerializeAsString();
        beside.Clear();
        auto& calls = context.EditWorld<stored::ResearcherSchedule>(ResearcherFolder);
        sampleResearcherCalls = calls.SerializeAsString();
        calls.Clear();
        auto& news = context.EditWorld<stored::News>(NewsFolder);
        sampleNews = news.SerializeAsString();
        // The announcements stay in the news and merely stop opening as popups. The bytes were
        // taken before this loop, so GreetWithTheSampleNewsAndAlerts brings the popups back as
        // well.
        for (auto& announcement : *news.mutable_announcements())
            announcement.set_is_popup(false);
        auto& alerts = context.EditWorld<stored::Alerts>(NewsFolder);
        sampleAlerts = alerts.SerializeAsString();
        alerts.Clear();
        auto& pickups = context.EditWorld<::message::PickupProductListReply>(BundlesFolder);
        sampleBundlePickups = pickups.SerializeAsString();
        pickups.Clear();
        auto& gachaPopups = context.EditWorld<::master::ClientGachaPopupMaster>(GachaPopupsFolder);
        sampleGachaPopups = gachaPopups.SerializeAsString();
        gachaPopups.Clear();
        auto& activeMenus = context.EditWorld<::activemenu::ActiveMenuListReply>(ActiveMenusFolder);
        sampleActiveMenus = activeMenus.SerializeAsString();
        activeMenus.Clear();
        // A new player takes part in no calendar, so that none opens before the island; the calendars themselves
        // stay whole, days and gifts, for every screen that shows them.
        auto& taking = context.EditWorld<::loginbonus::UserLogboInfoListReply>(NewPlayerFolder);
        sampleLoginBonuses = taking.SerializeAsString();
        taking.Clear();
    });
}

// Parsing replaces what the message held rather than adding to it, so a second call does not
// double the popups. The same goes for the other methods that put a sample back.
void GameJourney::AnnounceTheSampleGachaPopups()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<::master::ClientGachaPopupMaster>(GachaPopupsFolder).ParseFromString(sampleGachaPopups);
    });
}

void GameJourney::LendTheSampleActiveMenus()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<::activemenu::ActiveMenuListReply>(ActiveMenusFolder).ParseFromString(sampleActiveMenus);
    });
}

// Writes the period and the two paths alone; whatever else the sample settings say of the skin
// stays as it is.
void GameJourney::PutEventInForce(const EventSkin& paths)
{
    sandbox.Edit([&paths](Sandbox::Context& context) {
        auto& skin = *context.EditWorld<::master::ClientSettingMstReply>(SettingsFolder).mutable_event_skin_setting();
        skin.set_start_time(1);
        skin.set_end_time(4102444800000);
        skin.set_island_bgm(paths.islandBgm);
        skin.set_watering_effect(paths.wateringEffect);
    });
}

// Writes to the folder that new accounts start from, and so belongs before the sign-up. For an
// account that exists already there are the two EnterTheSampleLoginBonusesFromTomorrow methods,
// which write into one player's own state.
void GameJourney::GreetWithTheSampleLoginBonuses()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<::loginbonus::UserLogboInfoListReply>(NewPlayerFolder).ParseFromString(sampleLoginBonuses);
    });
}

void GameJourney::EnterTheSampleLoginBonusesFromTomorrow()
{
    sandbox.EditPlayer([this](Sandbox::Player player) {
        player.State<::loginbonus::UserLogboInfoListReply>().ParseFromString(sampleLoginBonuses);
    });
}

// Reaches a given account by its number, for a world that holds more than one player. The folder
// for new accounts stays empty, so players who join later still take part in no calendar.
void GameJourney::EnterTheSampleLoginBonusesFromTomorrow(std::uint64_t mid)
{
    sandbox.Edit([this, mid](Sandbox::Context& context) {
        Sandbox::Player(context, mid).State<::loginbonus::UserLogboInfoListReply>().ParseFromString(sampleLoginBonuses);
    });
}

void GameJourney::OfferTheSampleBundlePickups()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<::message::PickupProductListReply>(BundlesFolder).ParseFromString(sampleBundlePickups);
    });
}

void GameJourney::GreetWithTheSampleNewsAndAlerts()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<stored::News>(NewsFolder).ParseFromString(sampleNews);
        context.EditWorld<stored::Alerts>(NewsFolder).ParseFromString(sampleAlerts);
    });
}

void GameJourney::ListSampleEventsBesideTheIsland()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<::myisland::MyIslandReply>(HomeScreenFolder).ParseFromString(sampleHomeScreen);
    });
}

void GameJourney::ScheduleTheResearchersSampleCalls()
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.EditWorld<stored::ResearcherSchedule>(ResearcherFolder).ParseFromString(sampleResearcherCalls);
    });
}

// Moves the sandbox's clock alone. That is enough before StartGame, which sets the device's clock
// from it; in a running game, SetDateWhilePlaying is the one to use.
void GameJourney::SetDate(DateTime utc)
{
    sandbox.SetTime(utc.UnixMilliseconds());
}

// Three clocks have to agree here: the sandbox's, the server time that the game keeps, and the
// device's. With the first alone moved, the running game would go on reckoning with the old day.
void GameJourney::SetDateWhilePlaying(DateTime utc)
{
    sandbox.SetTime(utc.UnixMilliseconds());
    TimeUtility::UpdateServerTime(sandbox.Now());
    Time::OverrideUnixMilliseconds(sandbox.Now());
}

void GameJourney::AfterFrame()
{
    // The running total is rounded, not each frame, so the error never adds up. Were a frame a
    // sixtieth of a second, the totals would be 17, 33 and 50 and the steps 17, 16 and 17;
    // rounding each frame by itself would give 51 after three. The exchange stores the new total
    // and hands back the one before it.
    const auto milliseconds = std::llround(static_cast<double>(++frames) * FrameSeconds * 1000);
    sandbox.AdvanceClock(std::chrono::milliseconds(milliseconds - std::exchange(framesMilliseconds, milliseconds)));
}

void GameJourney::StartGame()
{
    // The device shows the same day as the servers.
    Time::OverrideUnixMilliseconds(sandbox.Now());
    std::string configuration = sandbox.ClientConfiguration();
    // The configuration is parsed and written anew only when a test asked for a change; otherwise
    // the client gets the sandbox's text untouched.
    if (answerSeconds || debugTools) {
        nlohmann::json edited = nlohmann::json::parse(configuration);
        // Goes to the first server entry alone, which must exist in the sandbox's configuration.
        if (answerSeconds)
            edited["servers"][0]["answerSeconds"] = *answerSeconds;
        if (debugTools)
            edited["debug"] = true;
        configuration = edited.dump();
    }
    // Set before the start scene loads, so that the scene finds this configuration from its first
    // frame. The load itself is not awaited: one step sets it going, and the caller waits for
    // whatever it needs.
    ApplicationManager::SetConfiguration(Configuration::Parse(configuration));
    Scenes::Load("Start").Forget();
    Step();
}

// Plays the closing and reopening of the app: the process's globals are reset, while the sandbox
// is left alone, so what the server has stored outlasts the restart.
void GameJourney::RestartGame()
{
    ResetGlobals();
    StartGame();
}

void GameJourney::WaitForHome()
{
    // The home screen is there before the curtain has gone, and its scene before it is bound to the game's services,
    // which the game's own scene handler is: a visited island shows a reload button of its own until the home
    // island's load has ended. Photo mode carried home keeps the island's buttons hidden.
    RunUntil(
        [&] {
            return !Scenes::FindAll<PotScene>().empty() && !SceneLoads() &&
                   (IsShown("reloadButton") || PhotoHandler::Shared().isModeContinues);
        },
        "the home island");
}

// Taps one button at most on each look and then looks again, since a tap can bring up the next
// popup. It ends at the first look that finds neither button, so the popups have to be up before
// the call, or it returns too early.
void GameJourney::CloseTheTakenPopups()
{
    RunUntil(
        [&] {
            for (const char* button : {"ItemPopupLayer/closeButton", "okButton"})
                if (IsShown(button)) {
                    Tap(button);
                    return false;
                }
            return true;
        },
        "the popups closed");
}

// Finds a row in a list that keeps nodes only for the rows near the view. Rows are tried from the
// first on; one without a cell is scrolled to so that it gets one. The node returned belongs to
// the row only until the list scrolls again, when it may be given to another.
Ref<Node> GameJourney::ScrollToRow(std::string_view list, FunctionRef<bool(const Node& cell)> wanted)
{
    const auto groups = Find(list)->GetAllInChildren<Trellis::LayoutGroup>();
    if (groups.empty()) {
        ADD_FAILURE() << list << " holds no recycling list";
        return nullptr;
    }
    const Ref<Trellis::LayoutGroup>& rows = groups.front();
    const Ref<ScrollView> view = rows->GetNode().GetInParents<ScrollView>();
    for (int index = 0; index < rows->ElementCount(); ++index) {
        Ref<Node> cell = rows->CellAt(index);
        if (!cell && view) {
            // The offset is held within what the view can scroll. If showing a row asked for 900
            // and the range ended at 700, the view would go to 700, where the last rows are in
            // sight anyway.
            view->SetOffset(glm::clamp(rows->OffsetShowing(index), Vec2(0), view->Range()));
            Step(2); // New cells appear at the end of the frame.
            cell = rows->CellAt(index);
        }
        if (cell && wanted(*cell)) {
            // A cell can exist a little outside the view, so even a row found without scrolling is
            // brought into sight before the caller taps it.
            Engine::UiSearch::ScrollTo(*cell);
            Step(2);
            return cell;
        }
    }
    ADD_FAILURE() << "No row of " << list << " is the one wanted";
    return nullptr;
}

void GameJourney::OpenOwnBoard()
{
    Tap("bbsToggle");
    WaitFor("myselfButton");
    Advance(0.5);
    Tap("myselfButton");
    WaitFor("BbsPageLayer");
}

void GameJourney::OpenOwnBoardsComposer()
{
    OpenOwnBoard();
    Advance(1.5);
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
}

// The argument names the button that opens the options, and the screen with that button must be
// showing already. The method ends when the options have gone, and does not look at what the
// server made of the block.
void GameJourney::BlockThroughTheOptions(std::string_view footer)
{
    Tap(footer);
    WaitFor("ProfileOptionLayer");
    Advance(1);
    Tap("blockButton");
    WaitForText("ブロックしますか？");
    Tap("yesButton");
    WaitForGone("ProfileOptionLayer");
}

void GameJourney::OpenMimisProfile()
{
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    WaitForText("ミミ");
    Advance(1);
    // Takes the first row, so Mimi has to head the friend list. The wait for her ID below catches
    // a list in another order, which would open someone else's profile.
    Tap("profileButton[0]");
    WaitFor("ProfileLayer");
    WaitForText("mycodeLable", "ID: MIMI0001");
    Advance(1);
}

void GameJourney::FindPlayerByCode(std::string_view code, std::string_view name)
{
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    WaitFor("searchTab");
    Advance(1);
    Tap("searchTab");
    WaitForText("おすすめ");
    Advance(1);
    Tap("mycodeTypeToggles");
    // The changed hint shows that the field has switched to searching by ID. Typed before that,
    // the code could be taken as a search of the other kind.
    WaitForText("placeholder", "IDで検索");
    Type("searchInputField", std::string(code));
    Input::Send(KeyInput{Key::Enter});
    WaitForText(name);
}

// Does nothing and gives false when the title is not showing, so a test can call it where a return
// to the title is possible but not certain.
bool GameJourney::HomeAgainFromTheTitle()
{
    if (!ShowsText("はじめる"))
        return false;
    Tap("startButton");
    WaitForHome();
    return true;
}

// Asks whichever island is there, the player's own or a visited one. With neither scene present
// the answer is false, so WaitForIslandTaps also waits through a change of scene.
bool GameJourney::IslandTakesTaps()
{
    const auto home = Scenes::FindAll<PotScene>();
    const auto visit = Scenes::FindAll<PotVisitScene>();
    return (!home.empty() && home.front()->TakesIslandTaps()) || (!visit.empty() && visit.front()->TakesIslandTaps());
}

// Gives false as well while the game has no manager or operator yet. A false answer therefore does
// not prove that a scene has arrived, which is why the waits here also look for the scene itself.
bool GameJourney::SceneLoads()
{
    const auto managers = Scenes::FindAll<ApplicationManager>();
    return !managers.empty() && managers.front()->Operator() &&
           managers.front()->Operator()->SceneHandler().IsLoading();
}

void GameJourney::WaitForIslandTaps()
{
    RunUntil([] { return IslandTakesTaps(); }, "the island to take taps");
}

void GameJourney::WaitForVisitedIsland()
{
    // The scene is waited for first, because the last condition asks it whether the visitor's pair
    // is still arriving.
    const Ref<PotVisitScene> visit = WaitFor<PotVisitScene>();
    WaitFor("profileButton");
    RunUntil([&] { return !SceneLoads() && !visit->IsArriving(); }, "the visitor's pair to land");
}

// A sign-up goes through the agreement, while any other arrival starts straight from the title.
// Both end in WaitForHome, so the caller gets a bound and loaded home island.
void GameJourney::StartOnTheIsland(Arrival arrival)
{
    StartGame();
    if (arrival == Arrival::SignUp) {
        Tap("signupButton");
        Tap("agreeButton");
    } else {
        Tap("startButton");
    }
    WaitForHome();
}

Ref<PotLayoutScene> GameJourney::OpenRedecoration(Arrival arrival)
{
    StartOnTheIsland(arrival);
    return RedecorateFromHome();
}

Ref<PotLayoutScene> GameJourney::RedecorateFromHome()
{
    // Goes through the game's scene handler instead of tapping through the menus, so the test does
    // not depend on where the button stands.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::PotLayout);
    const auto scene = WaitFor<PotLayoutScene>();
    WaitFor("RedecorateMainLayer");
    // The layer can be there before the island's items are. An island with fewer than 12 fixed
    // objects would never meet this, and the wait would run out.
    RunUntil([&] { return scene->Layouter().FixedObjects().size() >= 12; }, "the island's items");
    Advance(1);
    return scene;
}

// Looks the key up in the language of the moment, so it must be called again after a change of
// language. A missing key fails the test but gives the key itself back, so that the test can go
// on. What is returned is also remembered, which keeps LooksForText from noting it.
std::string GameJourney::Localized(std::string_view key)
{
    const std::optional<std::string> entry = LocalizeManager::Instance().FindEntry(key);
    EXPECT_TRUE(entry) << "no table holds \"" << key << '"';
    localized.insert(entry.value_or(std::string(key)));
    return entry.value_or(std::string(key));
}

// Notes a text only if the tables translate it and Localized has not given it. A text that reads
// the same in every language, or that is in no table, such as a player's name, raises nothing.
void GameJourney::LooksForText(std::string_view text)
{
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    languagesLookedIn.insert(language);
    if (!localized.contains(text) && TextsThatReadOtherwise().contains(text))
        textsAsTheyStand.emplace_back(text, language);
}

void GameJourney::TearDown()
{
    // The verdict waits until the end because only then is it known whether a second language
    // came. A test that stays in Japanese may look for "はじめる" as it stands; if it also looks for
    // anything in English, that text is reported with the language it was looked for in.
    if (languagesLookedIn.size() > 1)
        for (const auto& [text, language] : textsAsTheyStand)
            ADD_FAILURE() << "The journey plays in several languages and looked for \"" << text << "\" in " << language
                          << " as it reads in one: look for Localized(\"" << text
                          << "\"), which reads so in every language.";
    UiTest::TearDown();
}

void GameJourney::ChangeLanguage(std::string_view language)
{
    struct Choice {
        std::string_view language;
        const char* toggle;
    };
    constexpr Choice Choices[] = {{"ja", "jaToggle"}, {"en", "enToggle"}, {"zh-TW", "zhToggle"}};
    const auto choice = std::ranges::find(Choices, language, &Choice::language);
    // An unknown language ends this method before anything is tapped. The assertion returns from
    // here alone, so the calling test goes on in the old language with the failure recorded.
    ASSERT_NE(choice, std::end(Choices)) << language;
    WaitForHome();
    Tap("settingButton");
    Tap("languageButton");
    Tap(choice->toggle);
    Tap("confirmButton");
    Tap("yesButton");
    // Has to come before the next line: Localized reads the current language's entry, and asked
    // too early it would give the old language's word. The game is back at its title by then,
    // hence the start button.
    RunUntil([&] { return LocalizeManager::Instance().CurrentLang() == language; }, "the language to change");
    WaitForText("startText", Localized("はじめる"));
    Tap("startButton");
    WaitForHome();
}

// Gives an empty string when none of the player's creatures is the main one, so a caller that
// needs one should check.
std::string GameJourney::MainPomletUid()
{
    const auto creatures = sandbox.State<stored::Creatures>();
    for (const auto& pomlet : creatures.pomlets())
        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
            return pomlet.pomlet_uid();
    return {};
}

// An item the player has no entry for and one with a stock of 0 both give 0. This is the server's
// count; the game's own may lag behind it.
int GameJourney::ServerStock(const std::string& itemId)
{
    const auto inventory = sandbox.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        if (item.id() == itemId)
            return item.stock();
    return 0;
}

// Changes the folder for new accounts, so it belongs before the sign-up. Of the creatures, only
// those marked as the main one are renamed.
void GameJourney::NameNewPlayersWithMarks()
{
    sandbox.Edit([](Sandbox::Context& context) {
        auto& profile = context.EditWorld<stored::Profile>(NewPlayerFolder);
        profile.set_hom_name(std::string(MarkedHomName));
        profile.set_island_name(std::string(MarkedIslandName));
        for (auto& pomlet : *context.EditWorld<stored::Creatures>(NewPlayerFolder).mutable_pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                pomlet.set_name(std::string(MarkedPomletName));
    });
}

// Sets the number and does not add to it: a stock of 4 set to 9 becomes 9, not 13. An item without
// an entry gets one. Only the server's state changes, and nothing here tells a running game of it.
void GameJourney::SetServerStock(const std::string& itemId, int stock)
{
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& items = *player.State<stored::Inventory>().mutable_items();
        auto found = std::ranges::find_if(items, [&](const auto& item) { return item.id() == itemId; });
        auto& item = found == items.end() ? *items.Add() : *found;
        item.set_id(itemId);
        item.set_stock(stock);
    });
}

// Paid and free GP together: 100 paid and 50 free give 150.
std::int64_t GameJourney::ServerGp()
{
    const auto wallet = sandbox.State<stored::Wallet>();
    return wallet.paid_gp() + wallet.free_gp();
}

// The amount as the running game has it, which can differ from ServerGp until an answer has
// reached the game. It throws when no game runs, since a 0 could be mistaken for an empty wallet.
std::int64_t GameJourney::GameGp()
{
    const auto managers = Scenes::FindAll<ApplicationManager>();
    if (managers.empty() || !managers.front()->Operator())
        throw Error("The game is not running.");
    return managers.front()->Operator()->UserModel().Wallet().TotalZevozuz().Value();
}

// Waits for the model and the header both. With 100 before and 150 now, a label that still reads
// 120 keeps it waiting. The amount before has to be taken ahead of whatever grants the GP, and a
// change that leaves the sum the same or lower never satisfies it.
void GameJourney::WaitForGpCounted(std::int64_t before)
{
    RunUntil(
        [&] {
            const std::int64_t gp = GameGp();
            return gp > before && TextOf("zevozuzTab/label") == std::to_string(gp);
        },
        "the header to count the new GP");
}

// The header's node may exist while it is slid out of sight, so its bounds are compared with the
// safe area; a partial overlap is enough.
bool GameJourney::StatusHeaderInSight()
{
    return std::ranges::any_of(FindAll("expTab"), [](const Ref<Node>& level) {
        return level->Get<RectTransform>()->ScreenBounds().Overlaps(Screen::SafeArea());
    });
}

// Aims nine units above the tree's own origin, which a tap on the node itself would miss.
Vec2 GameJourney::TreeCrown()
{
    return OnScreen(WaitFor<TreeObject>()->GetNode().WorldPosition() + Vec3(0, 9, 0));
}

void GameJourney::ExpectFoodsOnTheGrass()
{
    const auto foods = FindAll("Food");
    ASSERT_FALSE(foods.empty()) << "no food has fallen";
    const auto avatars = FindAll("Diz");
    ASSERT_FALSE(avatars.empty()) << "no avatar stands on the island";
    // The first avatar's feet stand in for the height of the grass, so one must be on the island.
    // The check above also keeps front() from being called on an empty list.
    const float ground = avatars.front()->WorldPosition().y;
    for (const Ref<Node>& food : foods)
        EXPECT_NEAR(food->WorldPosition().y, ground, 2.0f);
}

// Drops the depth, so a point behind the camera is not told apart from one before it.
Vec2 GameJourney::OnScreen(Vec3 world)
{
    return Vec2(Camera::Main()->WorldToScreen(world));
}

// Nodes of that name without the component are passed over, so the list may be shorter than what
// FindAll gives.
std::vector<Ref<IslandPomlet>> GameJourney::Pomlets()
{
    std::vector<Ref<IslandPomlet>> pomlets;
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const auto pomlet = node->Get<IslandPomlet>())
            pomlets.push_back(pomlet);
    return pomlets;
}

// The node with the template's name may lie below the object it belongs to, so the search climbs
// from it to the nearest PotObject that has an action item. An object without one does not end the
// climb. The result is empty when nothing fits.
Ref<PotObject> GameJourney::FindActionItem(std::string_view templateName)
{
    for (const Ref<Node>& node : FindAll(templateName))
        for (Ref<Node> at = node; at; at = at->Parent())
            if (const auto object = at->Get<PotObject>(); object && object->ActionItem())
                return object;
    return {};
}

// Asks only about what would show in a picture. A call to the server that puts up no mark does not
// count here, whereas StillPending counts it.
bool GameJourney::IsSettling()
{
    if (IsShown("Connecting") || IsShown("loadingImage"))
        return true;
    // On every arrival the curtain lifts and then the status header slides in: the island without its header is the
    // moment before it comes, not what the player is left with.
    if (!Scenes::FindAll<FadeLayer>().empty())
        return true;
    if (std::ranges::any_of(Scenes::FindAll<GlobalHeader>(), [](const Ref<GlobalHeader>& header) {
            return header->GetNode().IsActiveInHierarchy() && !header->IsAtRest();
        }))
        return true;
    const auto moving = [](const Ref<AbstractSubLayer>& screen) { return !screen->IsTransitionFinished(); };
    if (std::ranges::any_of(Scenes::FindAll<AbstractSubLayer>(), moving))
        return true;
    return std::ranges::any_of(Scenes::FindAll<Q7Image>(), [](const Ref<Q7Image>& image) {
        return image->IsActiveAndEnabled() && image->IsLoading();
    });
}

void GameJourney::WaitForToastsPlaced()
{
    // The toasts are gathered once, so one that appears during the wait is not waited for. They
    // are held weakly, so that the wait does not keep a toast alive: one that has gone counts as
    // settled, as does one that is closing.
    std::vector<Weak<ToastLayer>> toasts;
    for (const Ref<ToastLayer>& toast : Scenes::FindAll<ToastLayer>())
        toasts.emplace_back(toast);
    RunUntil(
        [&] {
            return std::ranges::all_of(toasts, [](const Weak<ToastLayer>& toast) {
                return !toast || toast->HasBegunClosing() || toast->IsTransitionFinished();
            });
        },
        "the toasts in their places");
}

void GameJourney::ExpectToastsAtTheTop(const std::vector<Ref<ToastLayer>>& toasts)
{
    // The box stands at the foot of the toast's own rectangle, whose top is the screen's, and the rectangle is taller
    // by the header's room only where the toast was asked to leave it.
    constexpr float AboveTheBox = 20;
    for (const Ref<ToastLayer>& toast : toasts) {
        const Rect whole = toast->GetNode().Get<RectTransform>()->WorldBounds();
        const float scale = toast->GetNode().WorldScale().y;
        // The distance is divided by the scale to bring it back to the layout's units: with tops
        // at 1000 and 990 and a scale of 0.5 the drop is 20, as expected without the header's
        // room. A scale of 0 gives 0 instead of a division by zero, and the check then fails.
        const float drop = scale > 0 ? (whole.Max().y - toast->BoxBounds().Max().y) / scale : 0;
        const bool room = toast->LeavesHeaderRoom();
        EXPECT_NEAR(drop, AboveTheBox + (room ? ToastLayer::HeaderRoom : 0), 0.5f)
            << "the toast was asked to stand " << (room ? "below the header" : "at the very top");
    }
}

std::vector<Ref<ToastLayer>> GameJourney::ToastsAtRest()
{
    WaitForToastsPlaced();
    // Asked for anew after the wait, so toasts that came meanwhile are included, though those may
    // still be moving. Toasts on their way out are dropped.
    std::vector<Ref<ToastLayer>> shown = Scenes::FindAll<ToastLayer>();
    std::erase_if(shown, [](const Ref<ToastLayer>& toast) { return toast->HasBegunClosing(); });
    return shown;
}

// Counts separate toasts, not frames: a toast that shows the text through a hundred frames counts
// once. The text may be a part of what the toast says, and hidden texts are passed over.
int GameJourney::ToastsTellingUntil(std::string_view text, FunctionRef<bool()> until, std::string_view what)
{
    // Strong references, kept until the end: a toast that has closed stays distinct, and a new one
    // cannot turn up at its address and be taken for it.
    std::vector<Ref<ToastLayer>> telling;
    const auto tells = [text](const Ref<Text>& words) {
        return words->GetNode().IsActiveInHierarchy() && words->PlainText().find(text) != std::string::npos;
    };
    RunUntil(
        [&] {
            for (const Ref<ToastLayer>& toast : Scenes::FindAll<ToastLayer>())
                if (std::ranges::find(telling, toast) == telling.end() &&
                    std::ranges::any_of(toast->GetNode().GetAllInChildren<Text>(), tells))
                    telling.push_back(toast);
            // Asked after the look at the toasts, so those on the last frame are counted too.
            return until();
        },
        what);
    return static_cast<int>(telling.size());
}

// The first toast takes the place so that the second has to queue, and the assertion makes sure
// that it is still queued when act runs. Afterwards the count must be exactly 1: a 0 means that
// act lost the news, a 2 that it was told twice.
void GameJourney::ExpectNewsWaitingItsTurnToldOnceAfter(ILayerHandler& layers, FunctionRef<void()> act)
{
    layers.AddNewsToast(ToastType::ParkDropReward, "はじめのおしらせ");
    layers.AddNewsToast(ToastType::ParkDropReward, "つぎのおしらせ");
    WaitForText("はじめのおしらせ");
    ASSERT_FALSE(ShowsText("つぎのおしらせ"));
    act();
    // The six seconds start here, after act has returned, because the captured end time is worked
    // out when the lambda is made. However long act takes, the whole span is left for watching.
    const auto settled = [&, until = Time::Now() + 6] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("つぎのおしらせ", settled, "the toasts after it"), 1);
}

void GameJourney::OpenAndCloseTheProfileCard()
{
    const Ref<PotMainOperationScene> hub = WaitFor<PotMainOperationScene>();
    // Read before the card opens, since opening it may itself set the key, and the answer would
    // then say that there is no description to close.
    const bool first = !hub->LocalData().HasKey(LocalSaveKey::MyProfileCardVisited);
    hub->OnScheme("qr");
    WaitFor("QRMainLayer");
    if (first) {
        Tap("QRDescriptionPopupLayer/okButton");
        WaitForGone("QRDescriptionPopupLayer");
    }
    Advance(1);
    PressBack();
    WaitForGone("QRMainLayer");
}

// Gives names rather than a yes or no, so that DescribeState can tell in a failure what the game
// was waiting for. An empty list means that nothing is pending.
std::vector<std::string> GameJourney::StillPending()
{
    std::vector<std::string> pending;
    // Makes this stricter than IsSettling: an answer still on its way counts even when no mark on
    // the screen shows it.
    if (BackgroundWork::IsPending())
        pending.emplace_back("an answer from the servers or another thread");
    if (SceneLoads())
        pending.emplace_back("a scene that loads");
    if (IsShown("Connecting"))
        pending.emplace_back("the connecting mark");
    if (!Scenes::FindAll<FadeLayer>().empty())
        pending.emplace_back("a curtain");
    for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>())
        if (!screen->IsTransitionFinished())
            pending.push_back(Format("{0} coming or going", screen->GetNode().Name()));
    if (const auto pictures = std::ranges::count_if(Scenes::FindAll<Q7Image>(), [](const Ref<Q7Image>& image) {
            return image->IsActiveAndEnabled() && image->IsLoading();
        }))
        pending.push_back(Format("{0} pictures on their way", pictures));
    return pending;
}

void GameJourney::WaitForRest()
{
    RunUntil([&] { return StillPending().empty(); }, "the game to wait for nothing");
}

// Adds to the base's description what is still pending and the path of the last call the servers
// logged, which helps to tell a slow answer from a tap that never led to a call.
std::string GameJourney::DescribeState()
{
    const std::vector<std::string> pending = StillPending();
    const std::vector<Sandbox::LoggedCall> calls = sandbox.Calls();
    return Format("{0}\nStill pending: {1}. The servers' last call: {2}.", UiTest::DescribeState(),
                  pending.empty() ? std::string("nothing") : Join(pending, ", "),
                  calls.empty() ? std::string("none") : calls.back().path);
}

// Gives the reason why a tap on the target would be lost now, or an empty string when nothing
// holds it back. Each rule applies only to targets inside the kind of parent it names, so a tap on
// anything else is let through.
std::string GameJourney::TapHeldBack(const Node& target)
{
    // A tap on the island, or on a button, holds every button for a moment, and a button pressed meanwhile does
    // nothing: a player's next tap comes once they take taps again.
    if (target.GetInParents<Q7Button>() && Q7Button::AnyProcess())
        return "Every button is held by the last tap or by what it started.";
    // Photo mode on a visited island opens as the visitor's pair lands, and its buttons pass taps by unheard until it
    // has landed: the shutter pressed meanwhile takes no photo.
    if (target.GetInParents<PhotoFooterLayer>()) {
        const auto visits = Scenes::FindAll<PotVisitScene>();
        if (!visits.empty() && visits.front()->IsArriving())
            return "Photo mode's buttons wait for the visitor's pair to land.";
    }
    return {};
}

void GameJourney::PressBack()
{
    // The wait has a limit, and passing it records a failure without returning: the key is pressed
    // all the same, and the test goes on from there.
    if (!StepUntil([] { return Scenes::FindAll<ConnectingLayer>().empty(); }, LongestWaitForRest))
        ADD_FAILURE() << "The back key was pressed while the game still waits for the server. " << DescribeState();
    UiTest::PressBack();
}

void GameJourney::Screenshot(std::string_view name)
{
    // Running out of time fails the test, but the picture is still taken, so that it can show what
    // had not come to rest.
    if (!StepUntil([&] { return !IsSettling(); }, LongestWaitForRest))
        ADD_FAILURE() << "The picture " << name << " was taken while something still loads or moves. "
                      << DescribeState();
    // A face or a photo from an address comes a moment after its screen, as it does for a player; a picture that
    // cannot come in that time is taken without it, since what is asserted does not wait on pictures.
    // Such a picture hides itself until it comes, so it is looked for beside what stands on the screen.
    const auto isComing = [](const Ref<Q7RawImage>& image) {
        const Ref<Node> parent = image->GetNode().Parent();
        return image->IsLoading() && parent && parent->IsActiveInHierarchy();
    };
    // Unlike the first wait, the result is dropped on purpose, and a late picture fails nothing.
    // Inactive images are included in the search, since one that is loading may have hidden
    // itself.
    StepUntil([&] { return std::ranges::none_of(Scenes::FindAll<Q7RawImage>(Search::IncludeInactive), isComing); },
              LongestWaitForRest);
    // Taken before the checks on the texts and boxes, so that the picture exists for a look when
    // one of them fails.
    UiTest::Screenshot(name);
    // What the game writes there, from its tables, the servers and the players, keeps its words whole.
    ExpectNoWordPartedThatFitsALine(Scenes::FindAll<Text>());
    // Nor does it stand out of the box that holds it.
    ExpectEverythingInItsBox(Scenes::FindAll<Text>(), Scenes::FindAll<Button>(), Format("In the picture {0}", name));
}

} // namespace Verant::Pomlet
