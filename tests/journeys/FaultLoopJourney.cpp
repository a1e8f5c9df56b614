#include "support/game/GameJourney.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/feedshop/FeedShopLayer.h"
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"
#include "app/dressup/DressupScene.h"
#include "app/home/PotScene.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/system/FadeLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotVisitScene.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "fashion/fashion.pb.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/Environment.h"
#include "support/RecordingDevice.h"
#include "support/UiSearch.h"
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
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* BasicShirt = "0-0-000-F";
/// What the food shop's first row, an apple, costs.
constexpr std::int64_t ApplePrice = 30;
/// The GP that one present hands a friend.
constexpr std::int64_t PresentGp = 10;
/// How long one run may take to reach its goal, fault and all, before the screen counts as stuck.
constexpr double RunSeconds = 90;
/// Of the calls on the way, ./test fails every this many.
constexpr std::size_t SampleStride = 9;
/// ./test spreads the sample's runs over this many tests, so that each ends well within a test's time on a busy
/// machine.
constexpr int SampleShares = 6;

/// A way for a call to fail: before the server acts, by an error status or a dropped connection, or after it acted and
/// saved, by an answer that is lost on its way back and that the game tries again.
enum class Failure { Status, Drop, LostAnswer };

/// The calls of a run, as the sandbox logged them: gRPC methods only, with how often each came before.
struct Call {
    std::string path;
    int earlier = 0;
};

/// A new player signs up, feeds the main creature an apple, buys an apple in the food shop, sends a friend a GP
/// present and puts a shirt on. Every call on that way fails in turn, by an error status, by a dropped connection and
/// by an answer lost after the server acted; each run must still reach its goal from the screens the game leaves it
/// on, the server must have done each act exactly once, and after the next sign-in the game must hold what the server
/// holds.
/// POMLET_FAULT_STRIDE=1 tries every call (N every Nth), and POMLET_FAULT_CALL only the calls that it lists ("7",
/// "20-30", "3,9,41-54"); without either a sample is tried. POMLET_FAULT_CALLS=FILE gives programs that share the runs
/// one list of calls: the first, which finds no such file, writes its clean run's calls there and tries none; the
/// others read them.
class FaultLoopJourney : public GameJourney, public ::testing::WithParamInterface<int> {
protected:
    /// Plays the way from an empty device to the goal, recovering from whatever the game shows. Fails the test, with
    /// what stood in the way, when the goal is not reached in time.
    bool PlayToTheGoal(std::string_view run)
    {
        fed = bought = presented = dressed = false;
        popupsSeen = 0;
        hungerAtStart = -1;
        friendsGpAtStart = FriendsGp();
        attempt = 0;
        lastTrouble = "none";
        const double start = Time::Real();
        while (!(fed && bought && presented && dressed)) {
            if (Time::Real() - start > RunSeconds) {
                Screenshot(Format("{0}-stuck", run));
                ADD_FAILURE() << run << ": the game got stuck on the way to " << NextGoal()
                              << ". The last step that did not take: " << lastTrouble << ". " << DescribeState();
                return false;
            }
            if (ShowsText("システムエラー")) {
                Screenshot(Format("{0}-system-error", run));
                ADD_FAILURE() << run << ": the system error popup. The screen reads: " << Join(ShownTexts(), " | ");
                return false;
            }
            try {
                Act();
            } catch (const std::exception& error) {
                // A wait that timed out: the next round looks at the screen afresh.
                lastTrouble = error.what();
            }
            // A round in which nothing took still lets time pass.
            Step();
        }
        return true;
    }

    /// One step along the way, from the screen that is shown. A step that does not take leaves a note of why, and the
    /// next round looks again.
    void Act()
    {
        if (!StepUntil([&] { return !IsInTransit() || PopupShown(); }, 20)) {
            lastTrouble = "the curtain or the connecting indicator stayed";
            return;
        }
        if (DismissPopup())
            return;
        for (const char* button : {"agreeButton", "signupButton", "startButton"}) {
            if (IsShown(button)) {
                if (TapWhenStill(button))
                    StepUntil([&] { return !IsShown(button) || PopupShown(); }, 5);
                return;
            }
        }
        if (!Scenes::FindAll<DressupScene>().empty()) {
            Dress();
        } else if (!Scenes::FindAll<PotVisitScene>().empty()) {
            Visit();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (!fed)
                Feed();
            else if (!bought)
                Buy();
            else if (!presented)
                OpenFriendsIsland();
            else if (!dressed)
                OpenDressup();
        } else {
            Wander();
        }
    }

    const char* NextGoal() const
    {
        if (!fed)
            return "feeding";
        if (!bought)
            return "the purchase";
        return presented ? "the new outfit" : "the present";
    }

    /// Somewhere off the way, or on it half-way: waits a little, then goes back.
    void Wander()
    {
        Advance(0.5);
        if (++idleRounds % 8 == 0) {
            lastTrouble = "an unknown screen, left by the back key";
            PressBack();
        }
    }

    /// Whether a curtain or the connecting indicator says that the game is on its way somewhere.
    static bool IsInTransit()
    {
        return !Scenes::FindAll<FadeLayer>().empty() || !Scenes::FindAll<ConnectingLayer>().empty();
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
        // The back key's questions whether to leave the island or the game are no failure's: the player stays.
        if ((ShowsText("タイトルに戻りますか") || ShowsText("アプリを終了しますか")) && IsShown("noButton")) {
            TapWhenStill("noButton", Popups::Wait);
            return true;
        }
        for (const char* button : {"yesButton", "okButton"}) {
            if (IsShown(button)) {
                ++popupsSeen;
                lastPopup = Join(ShownTexts(), " | ");
                if (TapWhenStill(button, Popups::Wait))
                    StepUntil([&] { return !IsShown(button); }, 3);
                return true;
            }
        }
        return false;
    }

    /// Whether a popup that comes up while a tap waits for its target ends the wait: it does, unless the target is on
    /// the popup.
    enum class Popups { Stop, Wait };

    /// Taps the target once a touch reaches it and it holds still, and says whether it did.
    bool TapWhenStill(std::string_view target, Popups popups = Popups::Stop)
    {
        return TapWhenStill([&] { return TouchPointOf(target); }, target, popups);
    }

    bool TapWhenStill(Node& node)
    {
        const Ref<Node> held = node;
        return TapWhenStill([&] { return UiSearch::AccessTo(*held).point; }, node.Path(), Popups::Stop);
    }

    bool TapWhenStill(FunctionRef<std::optional<Vec2>()> touchPoint, std::string_view what, Popups popups)
    {
        constexpr double Seconds = 4;
        const auto isStopped = [&] { return popups == Popups::Stop && PopupShown(); };
        std::optional<Vec2> point;
        const bool isStill = StepUntil(
            [&] {
                // The game drops a tap that follows another too soon.
                const std::optional<Vec2> before = std::exchange(point, touchPoint());
                return (point && point == before && !Q7Button::AnyProcess()) || isStopped();
            },
            Seconds);
        if (!isStill || !point || isStopped()) {
            lastTrouble = Format("no touch reached {0}", what);
            return false;
        }
        TapAt(*point);
        Advance(PauseSeconds);
        return true;
    }

    template<typename Layer>
    static Ref<Layer> Open()
    {
        for (const Ref<Layer>& layer : Scenes::FindAll<Layer>())
            if (layer->IsActiveAndEnabled())
                return layer;
        return nullptr;
    }

    /// On the island: the creature's record, then its foods, then an apple, each step once it is there.
    void Feed()
    {
        const std::string uid = MainPomletUid();
        if (hungerAtStart < 0) {
            // Feeding is the first act, so what the new player holds now is what the others start from too.
            hungerAtStart = ServerSatiation(uid);
            ddAtStart = ServerDd();
            applesAtStart = ServerStock(Apple);
        }
        // A feeding that went through, though the game may not have heard, counts too.
        const auto hasEaten = [&] { return ServerSatiation(uid) > hungerAtStart; };
        if (hasEaten()) {
            fed = true;
            return;
        }
        if (const Ref<FoodListMenuLayer> foods = Open<FoodListMenuLayer>()) {
            const auto texts = UiSearch::ShownTexts(foods->GetNode());
            const auto give = std::ranges::find(texts, std::string("あげる"), &UiSearch::ShownText::text);
            if (give == texts.end()) {
                lastTrouble = "the foods showed no food to give";
                Advance(0.5);
            } else if (TapWhenStill(*give->node)) {
                if (!StepUntil([&] { return hasEaten() || PopupShown() || !Open<FoodListMenuLayer>(); }, 15))
                    lastTrouble = "the apple was given, but the server never heard";
            }
            return;
        }
        if (const Ref<BioRecordLayer> record = Open<BioRecordLayer>()) {
            const Ref<Node> button = record->GetNode().FindDescendant("feedButton");
            if (button && TapWhenStill(*button) &&
                !StepUntil([&] { return Open<FoodListMenuLayer>() || PopupShown(); }, 5))
                lastTrouble = "the record's feed button was tapped, but no foods came";
            return;
        }
        for (const Ref<IslandPomlet>& pomlet : IslandPomlets()) {
            if (pomlet->PomletUid() != uid)
                continue;
            // Another part of its body each time, in case something stands in front.
            if (const auto point = CreatureTouchPoint(*pomlet, attempt++)) {
                StepUntil([] { return !Q7Button::AnyProcess(); }, 1);
                TapAt(*point);
                if (!StepUntil([&] { return Open<BioRecordLayer>() || PopupShown(); }, 4))
                    lastTrouble = "the main creature was tapped, but its record did not open";
                return;
            }
        }
        lastTrouble = "no touch reached the main creature";
        Advance(0.5);
    }

    /// Whether a screen of an earlier step stands over the island.
    bool ShowsAnEarlierStep()
    {
        return Open<FoodListMenuLayer>() || Open<BioRecordLayer>() || Open<FeedShopLayer>() ||
               Open<FeedShopPurchaseDialogLayer>();
    }

    /// Goes back past the screens of the earlier steps, one a round, and says whether there was one.
    bool LeaveEarlierSteps()
    {
        if (!ShowsAnEarlierStep())
            return false;
        PressBack();
        StepUntil([&] { return !ShowsAnEarlierStep() || PopupShown(); }, 2);
        return true;
    }

    /// From the island, fed: back past the care screens, then the shop's foods, an apple and its purchase.
    void Buy()
    {
        // A purchase that went through, though the game may not have heard, counts too.
        if (ServerDd() < ddAtStart) {
            bought = true;
            return;
        }
        if (Open<FoodListMenuLayer>() || Open<BioRecordLayer>()) {
            LeaveEarlierSteps();
            return;
        }
        if (Open<FeedShopPurchaseDialogLayer>()) {
            if (TapWhenStill("FeedShopPurchaseDialogLayer/purchaseButton") &&
                !StepUntil([&] { return ServerDd() < ddAtStart || PopupShown(); }, 15))
                lastTrouble = "the apple was bought, but the server never heard";
            return;
        }
        if (Open<FeedShopLayer>()) {
            if (TapWhenStill("cell[0]/purchaseButton") &&
                !StepUntil([&] { return Open<FeedShopPurchaseDialogLayer>() || PopupShown(); }, 5))
                lastTrouble = "the apple's button was tapped, but no purchase came";
            return;
        }
        if (TouchPointOf("foodShopButton")) {
            if (TapWhenStill("foodShopButton") && !StepUntil([&] { return Open<FeedShopLayer>() || PopupShown(); }, 10))
                lastTrouble = "the food shop's button was tapped, but no shop came";
            return;
        }
        if (TapWhenStill("shopToggle"))
            StepUntil([&] { return TouchPointOf("foodShopButton") || PopupShown(); }, 2);
    }

    /// From the island, with the apple bought: through the visit menu to a friend's island.
    void OpenFriendsIsland()
    {
        if (LeaveEarlierSteps())
            return;
        if (TouchPointOf("PomletMainVisitMenu/friendButton")) {
            if (TapWhenStill("PomletMainVisitMenu/friendButton") &&
                !StepUntil([&] { return !Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10))
                lastTrouble = "the friend's button was tapped, but no visit came";
            return;
        }
        if (TapWhenStill("visitToggle"))
            StepUntil([&] { return TouchPointOf("PomletMainVisitMenu/friendButton") || PopupShown(); }, 2);
    }

    /// On the friend's island: the GP present once it may be sent; or, sent, home again.
    void Visit()
    {
        // A present that went through, though the game may not have heard, counts too.
        if (FriendsGp() > friendsGpAtStart)
            presented = true;
        if (presented || !fed || !bought) {
            if (TapWhenStill("backButton"))
                StepUntil([&] { return Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10);
            return;
        }
        if (!IsShown("profileButton")) {
            lastTrouble = "the friend's island has not opened yet";
            Advance(0.5);
            return;
        }
        if (TapWhenStill("gpButton") && !StepUntil([&] { return FriendsGp() > friendsGpAtStart || PopupShown(); }, 15))
            lastTrouble = "the present was sent, but the server never heard";
    }

    /// From the island, with all else done: through the outfits menu to the dress-up.
    void OpenDressup()
    {
        if (LeaveEarlierSteps())
            return;
        if (TouchPointOf("fashionButton")) {
            if (TapWhenStill("fashionButton") &&
                !StepUntil([&] { return !Scenes::FindAll<DressupScene>().empty() || PopupShown(); }, 10))
                lastTrouble = "the dress-up button was tapped, but no dress-up came";
            return;
        }
        if (TapWhenStill("coordToggle"))
            StepUntil([&] { return TouchPointOf("fashionButton") || PopupShown(); }, 2);
    }

    /// In the dress-up: the shirt from the tops, applied; or, dressed, home again.
    void Dress()
    {
        if (ServerTops() == BasicShirt) {
            dressed = true;
            if (!(fed && bought && presented) && TapWhenStill("toHomeButton"))
                WaitForHome();
            return;
        }
        for (const std::string& target : {std::string("CLOTHES"), std::string("Tops"), Format("grid/{0}", BasicShirt),
                                          std::string("applyButton")}) {
            if (!TapWhenStill(target))
                return;
        }
        if (!StepUntil([&] { return ServerTops() == BasicShirt || PopupShown(); }, 15))
            lastTrouble = "the outfit was applied, but the server never heard";
    }

    int ServerSatiation(const std::string& uid)
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.pomlet_uid() == uid)
                return pomlet.feed_info().satiation();
        return -1;
    }

    std::string ServerTops() { return sandbox.State<::fashion::CoordinateBundle>().hom().wearing().tops().id(); }

    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    /// The GP of the sample players, whom presents go to, with what waits for them to receive. Zero before anyone has
    /// signed up.
    std::int64_t FriendsGp()
    {
        std::int64_t gp = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players())
                if (player.IsNeighbour()) {
                    gp += player.State<stored::Wallet>().free_gp();
                    for (const auto& present : player.State<stored::CoinPresents>().presents())
                        gp += present.received() ? 0 : present.coin();
                }
        });
        return gp;
    }

    /// Signs in again on the same device and compares what the game holds with what the server holds.
    void ExpectTheGameToHoldWhatTheServerHolds(std::string_view run)
    {
        // A fault meant for a call that came fewer times on this run than on the clean one would strike here instead.
        sandbox.ClearFaults();
        RestartGame();
        Tap("startButton");
        WaitForHome();
        const IUserModel& model = WaitFor<PotScene>()->UserModel();
        // Each act once: one apple bought and one eaten, one apple's price paid, one present given.
        EXPECT_EQ(ServerDd(), ddAtStart - ApplePrice) << run;
        EXPECT_EQ(ServerStock(Apple), applesAtStart) << run;
        EXPECT_EQ(FriendsGp(), friendsGpAtStart + PresentGp) << run;
        EXPECT_EQ(model.Own().HavingCount(Apple), ServerStock(Apple)) << run;
        EXPECT_EQ(model.Wallet().TotalVerera().Value(), ServerDd()) << run;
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
        std::vector<std::string> paths;
        for (const Sandbox::LoggedCall& logged : sandbox.Calls()) {
            // A gRPC path names a service of a package, "/package.Service/Method"; web paths do not.
            const auto second = logged.path.find('/', 1);
            if (second != std::string::npos && logged.path.substr(1, second).find('.') != std::string::npos)
                paths.push_back(logged.path);
        }
        return Numbered(paths);
    }

    /// The calls, with how often each came before.
    static std::vector<Call> Numbered(const std::vector<std::string>& paths)
    {
        std::vector<Call> calls;
        std::map<std::string, int> seen;
        for (const std::string& path : paths)
            calls.push_back({path, seen[path]++});
        return calls;
    }

    /// The calls of a list that another program wrote, a path a line.
    static std::vector<Call> ReadCalls(const Files::Path& file)
    {
        std::vector<std::string> paths;
        for (std::string& line : Split(Files::Read(file), "\n")) {
            if (!line.empty())
                paths.push_back(std::move(line));
        }
        return Numbered(paths);
    }

    static void WriteCalls(const Files::Path& file, const std::vector<Call>& calls)
    {
        std::string text;
        for (const Call& call : calls)
            text += call.path + "\n";
        Files::Write(file, text);
    }

    static const char* FailureName(Failure failure)
    {
        switch (failure) {
        case Failure::Status:
            return "failing";
        case Failure::Drop:
            return "dropped";
        case Failure::LostAnswer:
            return "answered, but the answer lost";
        }
        return "";
    }

    static Sandbox::Fault FaultOf(Failure failure)
    {
        switch (failure) {
        case Failure::Status:
            return Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order");
        case Failure::Drop:
            return Sandbox::Fault::Drop();
        case Failure::LostAnswer:
            return Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling();
        }
        return {};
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

    /// Whether the environment asks for a longer run than ./test's sample, or for a share of one.
    static bool IsLongRun()
    {
        return std::ranges::any_of(
            std::array{"POMLET_FAULT_SHARD", "POMLET_FAULT_CALLS", "POMLET_FAULT_CALL", "POMLET_FAULT_STRIDE"},
            [](const char* name) {
                const char* value = std::getenv(name);
                return value && *value;
            });
    }

    /// Which share of the runs this test takes, and of how many: the sample's share that the test stands for, or in a
    /// long run the one that POMLET_FAULT_SHARD gives the whole program.
    std::pair<int, int> Shard() const
    {
        if (!IsLongRun())
            return {GetParam(), SampleShares};
        const char* text = std::getenv("POMLET_FAULT_SHARD");
        const std::vector<std::string> parts = Split(text ? text : "", "/");
        const auto shard = parts.size() == 2 ? ParseInt64(parts[0]) : std::nullopt;
        const auto shards = parts.size() == 2 ? ParseInt64(parts[1]) : std::nullopt;
        if (!shard || !shards || *shards < 1 || *shard < 0 || *shard >= *shards)
            return {0, 1};
        return {static_cast<int>(*shard), static_cast<int>(*shards)};
    }

    bool fed = false;
    bool bought = false;
    bool presented = false;
    bool dressed = false;
    std::int64_t ddAtStart = 0;
    std::int64_t friendsGpAtStart = 0;
    /// As many as at the goal: one eaten, one bought.
    int applesAtStart = 0;
    /// What stood in the way last, for the message of a run that got stuck.
    std::string lastTrouble;
    int hungerAtStart = -1;
    int attempt = 0;
    int idleRounds = 0;
    /// The popups of failures that the run came across.
    int popupsSeen = 0;
    std::string lastPopup;
};

} // namespace

TEST_P(FaultLoopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    // A long run is the program's alone: the first share plays it, sharded as the environment says.
    if (IsLongRun() && GetParam() != 0)
        GTEST_SKIP() << "a long run plays in the first share";
    StartGame();
    ASSERT_TRUE(PlayToTheGoal("the clean run"));
    ExpectTheGameToHoldWhatTheServerHolds("the clean run");
    // How many calls the way takes varies a little with timing, so programs that share the runs share one list.
    const char* const sharedList = std::getenv("POMLET_FAULT_CALLS");
    const bool isListGiven = sharedList && *sharedList && Files::Exists(sharedList);
    const std::vector<Call> calls = isListGiven ? ReadCalls(sharedList) : LoggedCalls();
    ASSERT_GT(calls.size(), 10u) << (isListGiven ? sharedList : "the clean run");
    if (sharedList && *sharedList && !isListGiven) {
        WriteCalls(sharedList, calls);
        std::cout << Format("Wrote the {0} calls of the way to {1}.\n", calls.size(), sharedList);
        return;
    }

    // Which calls fail: those listed, every call or every Nth, or by default a sample of every SampleStride-th call
    // with the sign-up, the feeding and the saving of the outfit. Each fails both ways.
    const std::vector<std::int64_t> listed = NumbersFromEnvironment("POMLET_FAULT_CALL", {});
    const auto stride = static_cast<std::size_t>(NumberFromEnvironment("POMLET_FAULT_STRIDE", 0));
    std::set<std::size_t> chosen;
    for (const std::int64_t number : listed)
        chosen.insert(static_cast<std::size_t>(number - 1));
    for (std::size_t index = 0; listed.empty() && index < calls.size(); ++index) {
        if (index % (stride > 0 ? stride : SampleStride) == 0)
            chosen.insert(index);
    }
    if (listed.empty() && stride == 0) {
        for (const std::string_view method :
             {"/NoAuthSignUp", "/Feed", "/Buy", "/SendCoinPresent", "/UpdateCoordinate"}) {
            const auto found =
                std::ranges::find_if(calls, [&](const Call& call) { return call.path.ends_with(method); });
            EXPECT_NE(found, calls.end()) << method << " was not called on the way";
            chosen.insert(static_cast<std::size_t>(found - calls.begin()));
        }
    }
    // Every Nth of those runs from the Kth on, so that N tests or programs (POMLET_FAULT_SHARD=K/N) can share them.
    const auto [shard, shards] = Shard();
    std::vector<std::pair<std::size_t, Failure>> runs;
    int number = 0;
    for (const std::size_t index : chosen) {
        for (const Failure failure : {Failure::Status, Failure::Drop, Failure::LostAnswer}) {
            if (number++ % shards == shard)
                runs.emplace_back(index, failure);
        }
    }

    for (const auto& [index, failure] : runs) {
        if (index >= calls.size())
            continue;
        const Call& call = calls[index];
        const std::string run =
            Format("call {0} ({1}, its {2}. time) {3}", index + 1, call.path, call.earlier + 1, FailureName(failure));
        StartAfresh();
        sandbox.Inject(call.path, FaultOf(failure).After(call.earlier));
        if (!PlayToTheGoal(run))
            continue;
        // The game tries a lost answer again with the same key, and the server answers as it did: the player never
        // hears of it.
        if (failure == Failure::LostAnswer)
            EXPECT_EQ(popupsSeen, 0) << run << ": a popup told of an answer that the game should have had again: "
                                     << lastPopup;
        ExpectTheGameToHoldWhatTheServerHolds(run);
    }
    std::cout << Format("Tried {0} runs over {1} calls.\n", runs.size(), calls.size());
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopJourney, ::testing::Range(0, SampleShares));

} // namespace Verant::Pomlet
