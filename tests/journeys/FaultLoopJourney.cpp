#include "support/game/GameJourney.h"

#include "app/dressup/DressupScene.h"
#include "app/home/PotScene.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/system/FadeLayer.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Parse.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "fashion/fashion.pb.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "support/game/IslandTouch.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/wallet/IUserWalletModel.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <iostream>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* BasicShirt = "0-0-000-F";
/// How long one run may take to reach its goal, fault and all, before the screen counts as stuck.
constexpr double RunSeconds = 90;

/// A way for a call to fail.
enum class Failure { Status, Drop };

/// The calls of a run, as the sandbox logged them: gRPC methods only, with how often each came before.
struct Call {
    std::string path;
    int earlier = 0;
};

/// A new player signs up, feeds the main creature an apple and puts a shirt on. Every call on that way fails in
/// turn, once by an error status and once by a dropped connection; each run must still reach its goal from the
/// screens the game leaves it on, and after the next sign-in the game must hold what the server holds.
/// POMLET_FAULT_STRIDE=1 tries every call (N every Nth), and POMLET_FAULT_CALL=N only the Nth; without either a short
/// sample of three is tried.
class FaultLoopJourney : public GameJourney {
protected:
    /// Plays the way from an empty device to the goal, recovering from whatever the game shows. Fails the test when
    /// the goal is not reached in time.
    bool PlayToTheGoal(std::string_view run)
    {
        fed = dressed = false;
        hungerAtStart = -1;
        const double start = Time::Real();
        while (!(fed && dressed)) {
            if (Time::Real() - start > RunSeconds) {
                Screenshot(Format("{0}-stuck", run));
                ADD_FAILURE() << run << ": the goal was not reached; fed " << fed << ", dressed " << dressed
                              << "; the last wait that timed out: " << lastTrouble;
                return false;
            }
            if (ShowsText("システムエラー")) {
                Screenshot(Format("{0}-system-error", run));
                ADD_FAILURE() << run << ": the system error popup";
                return false;
            }
            try {
                Act();
            } catch (const std::exception& error) {
                // A wait that timed out: a popup or another screen stands in the way, and the next round deals with
                // it.
                lastTrouble = error.what();
                std::cerr << "DEBUG " << Time::Real() - start << " " << lastTrouble << "\n";
            }
        }
        return true;
    }

    /// One step along the way, from the screen that is shown.
    void Act()
    {
        Settle();
        if (DismissPopup())
            return;
        if (IsShown("agreeButton")) {
            Tap("agreeButton");
        } else if (IsShown("signupButton")) {
            Tap("signupButton");
        } else if (IsShown("startButton")) {
            Tap("startButton");
        } else if (const auto dressup = Scenes::FindAll<DressupScene>(); !dressup.empty()) {
            Dress();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (!fed)
                Feed();
            else if (!dressed)
                OpenDressup();
        } else {
            Advance(0.5);
        }
    }

    /// Waits while a curtain or the connecting indicator says that the game is on its way somewhere.
    void Settle()
    {
        RunUntil(
            [&] {
                return (Scenes::FindAll<FadeLayer>().empty() && Scenes::FindAll<ConnectingLayer>().empty()) ||
                       IsShown("okButton") || IsShown("yesButton");
            },
            "the curtain and the connecting indicator to go");
    }

    bool IsLoading()
    {
        const auto islands = Scenes::FindAll<PotScene>();
        return islands.empty() || islands.front()->SceneHandler().IsLoading();
    }

    /// Whether a failure's popup stands in front: a tap meant for the screen below would wait in vain.
    bool PopupShown() { return IsShown("okButton") || IsShown("yesButton"); }

    /// Closes a popup that a failure opened, taking the way that tries again where there is one.
    bool DismissPopup()
    {
        // The back key's question whether to leave the island is no failure's: the player stays.
        if (ShowsText("タイトルに戻りますか") && IsShown("noButton")) {
            Tap("noButton");
            return true;
        }
        for (const char* button : {"yesButton", "okButton"}) {
            if (IsShown(button)) {
                Advance(0.3);
                Tap(button);
                Advance(0.5);
                return true;
            }
        }
        return false;
    }

    void Feed()
    {
        const std::string uid = MainPomletUid();
        // A feeding that went through before a wait ran out counts too.
        if (hungerAtStart < 0)
            hungerAtStart = ServerSatiation(uid);
        if (ServerSatiation(uid) > hungerAtStart) {
            fed = true;
            CloseCareScreens();
            return;
        }
        const int before = hungerAtStart;
        // The record opens a moment after the tap; another tap meanwhile would count as a second one.
        for (int attempt = 0; attempt < 12 && !IsShown("washButton"); ++attempt) {
            for (const Ref<IslandPomlet>& pomlet : IslandPomlets()) {
                if (pomlet->PomletUid() != uid)
                    continue;
                if (const auto point = CreatureTouchPoint(*pomlet, attempt)) {
                    TapAt(*point);
                    break;
                }
            }
            for (int wait = 0; wait < 6 && !IsShown("washButton"); ++wait) {
                Advance(0.5);
                if (PopupShown())
                    return;
            }
        }
        if (PopupShown())
            return;
        Tap("feedButton");
        WaitForText("あげる");
        Screenshot("dbg1");
        Advance(0.5);
        Screenshot("dbg2");
        if (PopupShown())
            return;
        TapText("あげる");
        RunUntil(
            [&] {
                return ServerSatiation(uid) > before || PopupShown() || IsShown("signupButton") ||
                       IsShown("startButton");
            },
            "the feeding");
        if (ServerSatiation(uid) <= before)
            return;
        fed = true;
        Advance(1);
        CloseCareScreens();
    }

    /// Goes back past the foods and the record to the island.
    void CloseCareScreens()
    {
        for (int step = 0; step < 2 && (IsShown("feedButton") || IsShown("washButton")); ++step) {
            PressBack();
            Advance(0.8);
        }
    }

    void OpenDressup()
    {
        if (PopupShown())
            return;
        Tap("coordToggle");
        Tap("fashionButton");
        WaitFor<DressupScene>();
        Advance(1);
    }

    void Dress()
    {
        if (ServerTops() == BasicShirt) {
            dressed = true;
            return;
        }
        for (const std::string& target : {std::string("CLOTHES"), std::string("Tops"), Format("grid/{0}", BasicShirt),
                                          std::string("applyButton")}) {
            Advance(0.5);
            if (PopupShown())
                return;
            Tap(target);
        }
        RunUntil([&] { return ServerTops() == BasicShirt || PopupShown(); }, "the outfit");
        if (ServerTops() != BasicShirt)
            return;
        WaitForText("着せ替えが完了しました");
        dressed = true;
        Advance(1);
        Tap("toHomeButton");
        WaitForHome();
    }

    std::string MainPomletUid()
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                return pomlet.pomlet_uid();
        return {};
    }

    int ServerSatiation(const std::string& uid)
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.pomlet_uid() == uid)
                return pomlet.feed_info().satiation();
        return -1;
    }

    int ServerStock(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    std::string ServerTops() { return sandbox.State<::fashion::CoordinateBundle>().hom().wearing().tops().id(); }

    /// Signs in again on the same device and compares what the game holds with what the server holds.
    void ExpectTheGameToHoldWhatTheServerHolds(std::string_view run)
    {
        RestartGame();
        Tap("startButton");
        WaitForHome();
        const IUserModel& model = WaitFor<PotScene>()->UserModel();
        EXPECT_EQ(model.Own().HavingCount(Apple), ServerStock(Apple)) << run;
        EXPECT_EQ(model.Wallet().FreeVerera().Value(), sandbox.State<stored::Wallet>().free_dd()) << run;
        EXPECT_EQ(model.Wallet().FreeZevozuz().Value(), sandbox.State<stored::Wallet>().free_gp()) << run;
        const std::string uid = MainPomletUid();
        for (const Ref<PomletProperty>& property : model.Account().IslandPomletPropertyList())
            if (property->PomletUid() == uid)
                EXPECT_EQ(property->FeedInfo().satiation(), ServerSatiation(uid)) << run;
        const auto coordinates = model.Fashions().Coordinates();
        ASSERT_FALSE(coordinates.empty()) << run;
        EXPECT_EQ(coordinates.front()->wearing().tops().id(), ServerTops()) << run;
    }

    /// The gRPC calls of the sandbox's log, in order.
    std::vector<Call> LoggedCalls()
    {
        std::vector<Call> calls;
        std::map<std::string, int> seen;
        for (const Sandbox::LoggedCall& logged : sandbox.Calls()) {
            // A gRPC path names a service of a package, "/package.Service/Method"; web paths do not.
            const auto second = logged.path.find('/', 1);
            if (second == std::string::npos || logged.path.substr(1, second).find('.') == std::string::npos)
                continue;
            calls.push_back({logged.path, seen[logged.path]++});
        }
        return calls;
    }

    /// Starts from an empty device, as a player who has never played.
    void StartAfresh()
    {
        ResetGlobals();
        Files::Remove(Files::FolderPath(Files::Folder::Data));
        Files::Remove(Files::FolderPath(Files::Folder::Config));
        sandbox.ClearFaults();
        sandbox.ClearCalls();
        StartGame();
    }

    static int Setting(const char* name, int fallback)
    {
        const char* text = std::getenv(name);
        const auto number = text ? ParseInt64(text) : std::nullopt;
        return number && *number > 0 ? static_cast<int>(*number) : fallback;
    }

    bool fed = false;
    bool dressed = false;
    std::string lastTrouble;
    int hungerAtStart = -1;
};

} // namespace

// Each run plays the whole way, so the loop takes minutes: ./test leaves it out, and tools/scripts/fault-loop runs it.
TEST_F(FaultLoopJourney, DISABLED_EachCallOnTheWayToAFedCreatureAndANewOutfitMayFailOnce)
{
    StartGame();
    ASSERT_TRUE(PlayToTheGoal("the clean run"));
    const std::vector<Call> calls = LoggedCalls();
    ASSERT_GT(calls.size(), 10u);
    ExpectTheGameToHoldWhatTheServerHolds("the clean run");

    // Which calls fail, and how: every call or every Nth both ways, one call both ways, or a short sample by default
    // that fails the sign-up, drops the feeding and fails the saving of the outfit.
    std::vector<std::pair<std::size_t, Failure>> runs;
    const int only = Setting("POMLET_FAULT_CALL", 0);
    const int stride = Setting("POMLET_FAULT_STRIDE", 0);
    for (std::size_t index = 0; index < calls.size(); ++index) {
        const bool chosen = only > 0 ? index + 1 == static_cast<std::size_t>(only)
                                     : stride > 0 && index % static_cast<std::size_t>(stride) == 0;
        if (chosen) {
            runs.emplace_back(index, Failure::Status);
            runs.emplace_back(index, Failure::Drop);
        }
    }
    if (only == 0 && stride == 0) {
        const auto first = [&](std::string_view method) {
            const auto found =
                std::ranges::find_if(calls, [&](const Call& call) { return call.path.ends_with(method); });
            EXPECT_NE(found, calls.end()) << method << " was not called on the way";
            return static_cast<std::size_t>(found - calls.begin());
        };
        runs = {{first("/NoAuthSignUp"), Failure::Status},
                {first("/Feed"), Failure::Drop},
                {first("/UpdateCoordinate"), Failure::Status}};
    }

    for (const auto& [index, failure] : runs) {
        if (index >= calls.size())
            continue;
        const Call& call = calls[index];
        const std::string run = Format("call {0} ({1}, its {2}. time) {3}", index + 1, call.path, call.earlier + 1,
                                       failure == Failure::Status ? "failing" : "dropped");
        StartAfresh();
        const Sandbox::Fault fault = failure == Failure::Status
                                         ? Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order")
                                         : Sandbox::Fault::Drop();
        sandbox.Inject(call.path, fault.After(call.earlier));
        if (PlayToTheGoal(run))
            ExpectTheGameToHoldWhatTheServerHolds(run);
    }
}

} // namespace Verant::Pomlet
