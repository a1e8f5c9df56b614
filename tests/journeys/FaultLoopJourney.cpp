#include "support/game/GameJourney.h"

#include "app/board/BbsPageLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/care/BioRecordLayer.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/feedshop/FeedShopLayer.h"
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"
#include "app/dressup/DressupScene.h"
#include "app/giftbox/GiftboxBulkPopup.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/gpshop/ZevozuzBonusPopupLayer.h"
#include "app/home/PotScene.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/system/FadeLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/visit/PotVisitScene.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Scenes.h"
#include "fashion/fashion.pb.h"
#include "myshop/myshop.client.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/Environment.h"
#include "support/RecordingDevice.h"
#include "support/UiSearch.h"
#include "support/game/IslandTouch.h"
#include "support/game/SecondPlayer.h"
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
#include <memory>
#include <optional>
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

/// A way for a call to fail: before the server acts, by an error status or a dropped connection, or after it acted and
/// saved, by an answer that is lost on its way back and that the game tries again.
enum class Failure { Status, Drop, LostAnswer };

/// The calls of a run, as the sandbox logged them: gRPC methods only, with how often each came before.
struct Call {
    std::string path;
    int earlier = 0;
};

/// A way through the game whose every call fails in turn, by an error status, by a dropped connection and by an
/// answer lost after the server acted; each run must still reach the way's goal from the screens the game leaves it
/// on, the server must have done each act exactly once, and after the next sign-in the game must hold what the server
/// holds. A way starts on an empty device; its calls are those from the moment it says it begins, so that a way that
/// starts past the sign-up leaves the sign-up's calls to the way that plays it.
/// POMLET_FAULT_STRIDE=1 tries every call (N every Nth), and POMLET_FAULT_CALL only the calls that it lists ("7",
/// "20-30", "3,9,41-54"); without either a sample is tried. POMLET_FAULT_CALLS=FILE gives programs that share the runs
/// one list of calls: the first, which finds no such file, writes its clean run's calls there and tries none; the
/// others read them.
class FaultLoop : public GameJourney, public ::testing::WithParamInterface<int> {
protected:
    /// From the start of the game on an empty device to where the way's calls begin to fail.
    virtual void Begin() {}
    /// Forgets what the last run did, once the way has begun.
    virtual void ResetRun() = 0;
    virtual bool AtTheGoal() = 0;
    virtual const char* NextGoal() const = 0;
    /// One step along the way from the screen shown, once no curtain, popup or title stands in front.
    virtual void StepOn() = 0;
    /// What the game must hold after the next sign-in, besides the wallet and the belongings, and what the server must
    /// have done once.
    virtual void ExpectTheWayHeld(std::string_view run, const IUserModel& model) = 0;
    /// The calls that the sample of ./test tries whatever its stride, by the end of their paths.
    virtual std::vector<std::string_view> KeyCalls() const = 0;
    /// How many tests ./test spreads the way's sample over.
    virtual int SampleShares() const { return 2; }

    /// Plays the way from where it began to the goal, recovering from whatever the game shows. Fails the test, with
    /// what stood in the way, when the goal is not reached in time.
    bool PlayToTheGoal(std::string_view run)
    {
        popupsSeen = 0;
        attempt = 0;
        lastTrouble = "none";
        ResetRun();
        const double start = Time::Real();
        while (!AtTheGoal()) {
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
        StepOn();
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
    bool PopupShown() { return (IsShown("okButton") || IsShown("yesButton")) && !ShowsOwnDialog(); }

    /// Whether the buttons shown are those of one of the way's own screens, such as a confirmation, rather than of a
    /// failure's popup: the way answers them itself.
    virtual bool ShowsOwnDialog() { return false; }

    /// Closes a popup that a failure opened, taking the way that tries again where there is one.
    bool DismissPopup()
    {
        // The back key's questions whether to leave the island or the game are no failure's: the player stays.
        if ((ShowsText("タイトルに戻りますか") || ShowsText("アプリを終了しますか")) && IsShown("noButton")) {
            TapWhenStill("noButton", Popups::Wait);
            return true;
        }
        // The buttons of the popup in front: a screen behind it may have buttons of the same names.
        for (const char* button : {"yesButton", "okButton"}) {
            if (TouchPointOf(button) && !ShowsOwnDialog()) {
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

    /// Plays the way clean, then once for each call chosen and each way to fail it.
    void RunTheLoop()
    {
        // A long run is the program's alone: the first share plays it, sharded as the environment says.
        if (IsLongRun() && GetParam() != 0)
            GTEST_SKIP() << "a long run plays in the first share";
        StartAfresh();
        ASSERT_TRUE(PlayToTheGoal("the clean run"));
        // The calls of the way, without those of the sign-in that checks what the game holds, when no fault strikes.
        const std::vector<Call> played = LoggedCalls();
        ExpectTheGameToHoldWhatTheServerHolds("the clean run");
        // How many calls the way takes varies a little with timing, so programs that share the runs share one list.
        const char* const sharedList = std::getenv("POMLET_FAULT_CALLS");
        const bool isListGiven = sharedList && *sharedList && Files::Exists(sharedList);
        const std::vector<Call> calls = isListGiven ? ReadCalls(sharedList) : played;
        ASSERT_GT(calls.size(), 5u) << (isListGiven ? sharedList : "the clean run");
        if (sharedList && *sharedList && !isListGiven) {
            WriteCalls(sharedList, calls);
            std::cout << Format("Wrote the {0} calls of the way to {1}.\n", calls.size(), sharedList);
            return;
        }

        // Which calls fail: those listed, every call or every Nth, or by default a sample of every SampleStride-th call
        // with the way's key calls. Each fails in every way.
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
            for (const std::string_view method : KeyCalls()) {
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
            const std::string run = Format("call {0} ({1}, its {2}. time) {3}", index + 1, call.path, call.earlier + 1,
                                           FailureName(failure));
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

    /// Signs in again on the same device and compares what the game holds with what the server holds.
    void ExpectTheGameToHoldWhatTheServerHolds(std::string_view run)
    {
        // A fault meant for a call that came fewer times on this run than on the clean one would strike here instead.
        sandbox.ClearFaults();
        RestartGame();
        Tap("startButton");
        WaitForHome();
        const IUserModel& model = WaitFor<PotScene>()->UserModel();
        const auto wallet = sandbox.State<stored::Wallet>();
        EXPECT_EQ(model.Wallet().TotalVerera().Value(), wallet.free_dd() + wallet.paid_dd()) << run;
        EXPECT_EQ(model.Wallet().FreeVerera().Value(), wallet.free_dd()) << run;
        EXPECT_EQ(model.Wallet().FreeZevozuz().Value(), wallet.free_gp()) << run;
        ExpectTheWayHeld(run, model);
    }

    /// The game's gRPC calls of the sandbox's log, in order, each counted among every call of its method: those of
    /// another player whom the way acts as count too, since a fault strikes the calls in the order they come.
    std::vector<Call> LoggedCalls()
    {
        std::vector<std::string> paths;
        std::vector<bool> own;
        for (const Sandbox::LoggedCall& logged : sandbox.Calls()) {
            // A gRPC path names a service of a package, "/package.Service/Method"; web paths do not.
            const auto second = logged.path.find('/', 1);
            if (second != std::string::npos && logged.path.substr(1, second).find('.') != std::string::npos) {
                paths.push_back(logged.path);
                own.push_back(!othersHeaders.contains(logged.header));
            }
        }
        std::vector<Call> calls;
        const std::vector<Call> numbered = Numbered(paths);
        for (std::size_t index = 0; index < numbered.size(); ++index)
            if (own[index])
                calls.push_back(numbered[index]);
        return calls;
    }

    /// Acts as another player, whose calls are left out of the way's.
    void AsAnother(FunctionRef<void()> act)
    {
        const std::size_t before = sandbox.Calls().size();
        act();
        const auto calls = sandbox.Calls();
        for (std::size_t index = before; index < calls.size(); ++index)
            othersHeaders.insert(calls[index].header);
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

    /// The calls of a list that another program wrote, a call a line: its path, and how often it came before.
    static std::vector<Call> ReadCalls(const Files::Path& file)
    {
        std::vector<Call> calls;
        for (const std::string& line : Split(Files::Read(file), "\n")) {
            const std::vector<std::string> parts = Split(line, " ");
            if (parts.size() == 2)
                calls.push_back({parts[0], static_cast<int>(ParseInt64(parts[1]).value_or(0))});
        }
        return calls;
    }

    static void WriteCalls(const Files::Path& file, const std::vector<Call>& calls)
    {
        std::string text;
        for (const Call& call : calls)
            text += Format("{0} {1}\n", call.path, call.earlier);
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
        Begin();
        sandbox.ClearCalls();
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
            return {GetParam(), SampleShares()};
        const char* text = std::getenv("POMLET_FAULT_SHARD");
        const std::vector<std::string> parts = Split(text ? text : "", "/");
        const auto shard = parts.size() == 2 ? ParseInt64(parts[0]) : std::nullopt;
        const auto shards = parts.size() == 2 ? ParseInt64(parts[1]) : std::nullopt;
        if (!shard || !shards || *shards < 1 || *shard < 0 || *shard >= *shards)
            return {0, 1};
        return {static_cast<int>(*shard), static_cast<int>(*shards)};
    }

    /// The headers of the calls made as another player.
    std::set<std::string> othersHeaders;
    /// What stood in the way last, for the message of a run that got stuck.
    std::string lastTrouble;
    int attempt = 0;
    int idleRounds = 0;
    /// The popups of failures that the run came across.
    int popupsSeen = 0;
    std::string lastPopup;
};

/// A new player signs up, feeds the main creature an apple, buys an apple in the food shop, sends a friend a GP
/// present and puts a shirt on.
class FaultLoopJourney : public FaultLoop {
protected:
    void ResetRun() override
    {
        fed = bought = presented = dressed = false;
        hungerAtStart = -1;
        friendsGpAtStart = FriendsGp();
    }

    bool AtTheGoal() override { return fed && bought && presented && dressed; }

    const char* NextGoal() const override
    {
        if (!fed)
            return "feeding";
        if (!bought)
            return "the purchase";
        return presented ? "the new outfit" : "the present";
    }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/NoAuthSignUp", "/Feed", "/Buy", "/SendCoinPresent", "/UpdateCoordinate"};
    }

    int SampleShares() const override { return 6; }

    void StepOn() override
    {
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

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // Each act once: one apple bought and one eaten, one apple's price paid, one present given.
        EXPECT_EQ(ServerDd(), ddAtStart - ApplePrice) << run;
        EXPECT_EQ(ServerStock(Apple), applesAtStart) << run;
        EXPECT_EQ(FriendsGp(), friendsGpAtStart + PresentGp) << run;
        EXPECT_EQ(model.Own().HavingCount(Apple), ServerStock(Apple)) << run;
        const std::string uid = MainPomletUid();
        for (const Ref<PomletProperty>& property : model.Account().IslandPomletPropertyList())
            if (property->PomletUid() == uid)
                EXPECT_EQ(property->FeedInfo().satiation(), ServerSatiation(uid)) << run;
        const auto coordinates = model.Fashions().Coordinates();
        ASSERT_FALSE(coordinates.empty()) << run;
        EXPECT_EQ(coordinates.front()->wearing().tops().id(), ServerTops()) << run;
    }

    bool fed = false;
    bool bought = false;
    bool presented = false;
    bool dressed = false;
    std::int64_t ddAtStart = 0;
    std::int64_t friendsGpAtStart = 0;
    /// As many as at the goal: one eaten, one bought.
    int applesAtStart = 0;
    int hungerAtStart = -1;
};

TEST_P(FaultLoopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopJourney, ::testing::Range(0, 6));

/// A player with a board: likes the comment that Mimi left on it, writes one of the player's own and answers hers.
class FaultLoopBoardJourney : public FaultLoop {
protected:
    static constexpr const char* OwnWords = "はじめまして";
    static constexpr const char* ReplyWords = "ありがとう";

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& thread = Sandbox::BoardRules::OwnBoard(context, context.PlayerByMycode(mycode));
            threadId = thread.thread_id();
            auto& comment = *thread.add_comments();
            hers = Sandbox::BoardRules::NewCommentId(context);
            comment.set_comment_id(hers);
            comment.set_writer_mycode("MIMI0001");
            comment.set_message("よろしくね");
            comment.set_create_time(context.Now());
        });
    }

    void ResetRun() override {}

    stored::BoardThread Thread()
    {
        stored::BoardThread copy;
        sandbox.Edit([&](Sandbox::Context& context) { copy = Sandbox::BoardRules::RequireThread(context, threadId); });
        return copy;
    }

    /// Mimi's comment, as the server has it.
    stored::BoardComment Hers()
    {
        const stored::BoardThread thread = Thread();
        for (const auto& comment : thread.comments())
            if (comment.comment_id() == hers)
                return comment;
        return {};
    }

    int Likes() { return static_cast<int>(std::ranges::count(Hers().likers(), mycode)); }

    int OwnComments()
    {
        const auto comments = Thread().comments();
        return static_cast<int>(std::ranges::count_if(comments, [&](const auto& comment) {
            return comment.writer_mycode() == mycode && comment.message() == OwnWords;
        }));
    }

    int Replies()
    {
        const auto replies = Hers().replies();
        return static_cast<int>(std::ranges::count_if(replies, [&](const auto& reply) {
            return reply.writer_mycode() == mycode && reply.message() == ReplyWords;
        }));
    }

    bool AtTheGoal() override { return Likes() > 0 && OwnComments() > 0 && Replies() > 0; }

    const char* NextGoal() const override { return "the like, the comment and the reply"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/ReactComment", "/WriteComment", "/WriteChildComment"};
    }

    void StepOn() override
    {
        if (const Ref<BbsCreateCommentLayer> composer = Open<BbsCreateCommentLayer>()) {
            Compose(Open<BbsChildLayer>() ? ReplyWords : OwnWords);
        } else if (const Ref<BbsChildLayer> replies = Open<BbsChildLayer>()) {
            if (Replies() > 0) {
                if (TapWhenStill("BbsChildLayer/closeButton"))
                    StepUntil([&] { return !Open<BbsChildLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("BbsChildLayer/postButton") &&
                       !StepUntil([&] { return Open<BbsCreateCommentLayer>() || PopupShown(); }, 5)) {
                lastTrouble = "the reply's button was tapped, but no composer came";
            }
        } else if (Open<BbsPageLayer>()) {
            OnTheBoard();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (TouchPointOf("myselfButton")) {
                if (TapWhenStill("myselfButton") &&
                    !StepUntil([&] { return Open<BbsPageLayer>() || PopupShown(); }, 10))
                    lastTrouble = "the own board's button was tapped, but no board came";
            } else if (TapWhenStill("bbsToggle")) {
                StepUntil([&] { return TouchPointOf("myselfButton") || PopupShown(); }, 2);
            }
        } else {
            Wander();
        }
    }

    /// On the own board: the like, then the comment, then the reply, each once the last is on the server.
    void OnTheBoard()
    {
        const std::string comment = hers;
        if (Likes() == 0) {
            if (TapWhenStill(comment + "/likeButton") && !StepUntil([&] { return Likes() > 0 || PopupShown(); }, 15))
                lastTrouble = "the like was tapped, but the server never heard";
        } else if (OwnComments() == 0) {
            if (TapWhenStill("BbsPageLayer/postButton") &&
                !StepUntil([&] { return Open<BbsCreateCommentLayer>() || PopupShown(); }, 5))
                lastTrouble = "the board's post button was tapped, but no composer came";
        } else if (TapWhenStill(comment + "/childButton") &&
                   !StepUntil([&] { return Open<BbsChildLayer>() || PopupShown(); }, 10)) {
            lastTrouble = "Mimi's comment's replies were asked for, but none came";
        }
    }

    /// In the composer: the words, as the game may have kept them from a post that failed, and the post.
    void Compose(const char* words)
    {
        const Ref<Q7InputField> field = Find<Q7InputField>("inputDescription");
        if (field && field->GetText() != words)
            Type("inputDescription", words);
        const auto posted = [&] { return words == OwnWords ? OwnComments() > 0 : Replies() > 0; };
        if (TapWhenStill("BbsCreateCommentLayer/postButton") &&
            !StepUntil([&] { return posted() || PopupShown() || !Open<BbsCreateCommentLayer>(); }, 15))
            lastTrouble = "the words were posted, but the server never heard";
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        EXPECT_EQ(Likes(), 1) << run;
        EXPECT_EQ(OwnComments(), 1) << run;
        EXPECT_EQ(Replies(), 1) << run;
        EXPECT_EQ(Hers().likers_size(), 1) << run << ": nobody else liked it";
    }

    std::string mycode;
    std::string threadId;
    std::string hers;
};

TEST_P(FaultLoopBoardJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopBoardJourney, ::testing::Range(0, 2));

/// A player's shop: the player buys a cardigan in Mimi's shop, lists butterfly wings in the own shop, which Kumo buys,
/// is shown the sale and takes the cardigan and the takings out of the gift box.
class FaultLoopShopJourney : public FaultLoop {
protected:
    static constexpr const char* Cardigan = "1001-1-021-F";
    static constexpr const char* Wings = "1001-1-036-F";
    static constexpr const char* GpItem = "9100-0-001-CU";
    static constexpr int WingsPrice = 1000;

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        // Mimi's cardigan is for sale again whoever bought it before, and Kumo has GP to spend.
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& shop = context.PlayerByMycode("MIMI0001").State<stored::MyShop>();
            shop.set_sold_count_today(0);
            for (auto& product : *shop.mutable_products())
                if (product.item_id() == Cardigan) {
                    product.set_is_sold(false);
                    product.set_sold_at(0);
                    cardiganPrice = product.price();
                }
            context.PlayerByMycode("KUMO0003").State<stored::Wallet>().set_free_gp(5000);
        });
        AsAnother([&] { buyer = std::make_unique<SecondPlayer>(*this, sandbox, "kumo"); });
    }

    void ResetRun() override
    {
        sold = false;
        start = Holdings();
    }

    /// What each of the three holds of the cardigan, the wings and GP: in the belongings, the wallet, the gift box and
    /// unsold in a shop.
    struct Holding {
        int cardigans = 0;
        int wings = 0;
        std::int64_t gp = 0;
    };

    std::map<std::string, Holding> Holdings()
    {
        std::map<std::string, Holding> holdings;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const std::string& code : {mycode, std::string("MIMI0001"), std::string("KUMO0003")}) {
                const Sandbox::Player player = context.PlayerByMycode(code);
                Holding& holding = holdings[code];
                const auto count = [&](const std::string& id, std::int64_t quantity) {
                    if (id == Cardigan)
                        holding.cardigans += static_cast<int>(quantity);
                    else if (id == Wings)
                        holding.wings += static_cast<int>(quantity);
                    else if (id == GpItem)
                        holding.gp += quantity;
                };
                for (const auto& item : player.State<stored::Inventory>().items())
                    count(item.id(), item.stock());
                for (const auto& gift : player.State<stored::Giftbox>().gifts())
                    count(gift.item_id(), gift.qty());
                for (const auto& product : player.State<stored::MyShop>().products())
                    count(product.item_id(), product.is_sold() ? 0 : product.qty());
                holding.gp += player.State<stored::Wallet>().free_gp() + player.State<stored::Wallet>().paid_gp();
            }
        });
        return holdings;
    }

    stored::MyShop OwnShop() { return sandbox.State<stored::MyShop>(); }

    std::optional<::myshop::ProductInfo> ListedWings()
    {
        const stored::MyShop shop = OwnShop();
        for (const auto& product : shop.products())
            if (product.item_id() == Wings)
                return product;
        return std::nullopt;
    }

    bool Bought() { return Holdings()[mycode].cardigans > start[mycode].cardigans; }
    bool Listed() { return ListedWings().has_value(); }
    bool Told()
    {
        const auto wings = ListedWings();
        return wings && wings->is_sold() && !wings->need_sold_effect();
    }
    /// The cardigan and the takings out of the gift box.
    bool Taken()
    {
        const auto gifts = sandbox.State<stored::Giftbox>().gifts();
        return std::ranges::none_of(
            gifts, [](const auto& gift) { return gift.item_id() == Cardigan || gift.item_id() == GpItem; });
    }

    bool AtTheGoal() override { return Bought() && Told() && Taken(); }

    const char* NextGoal() const override { return "the cardigan, the sale and the takings"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/BuyItem", "/UpsertProduct", "/MyShopInfo", "/BulkOpen"};
    }

    bool ShowsOwnDialog() override
    {
        // The first listing of an event tells once which items may be listed.
        if (ShowsText("マイショップで販売するアイテムを選んでください"))
            return true;
        // A failure's popup and the takings' notice are popups of the same kind.
        if (Open<PopupLayer>())
            return ShowsText("プレゼントボックスに格納しました");
        return Open<MyShopItemConfirmLayer>() || Open<MyShopReceiptLayer>() || Open<GiftboxBulkPopup>();
    }

    void StepOn() override
    {
        // Kumo buys the wings as soon as they stand in the shop.
        if (!sold) {
            if (const auto wings = ListedWings(); wings && !wings->is_sold()) {
                ::myshop::BuyItemParam buy;
                buy.set_mycode(mycode);
                buy.set_product_idx(wings->product_idx());
                buy.set_item_id(Wings);
                buy.set_price(wings->price());
                AsAnother([&] { buyer->Send(::myshop::MyShopClient(buyer->Invoker()).BuyItem(buy)); });
                sold = true;
            }
        }
        if (ShowsOwnDialog()) {
            AnswerDialog();
        } else if (const Ref<GiftboxListLayer> box = Open<GiftboxListLayer>()) {
            if (Taken() || !Told()) {
                if (TapWhenStill("GiftboxListLayer/closeButton"))
                    StepUntil([&] { return !Open<GiftboxListLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("bulkButton") && !StepUntil([&] { return Taken() || PopupShown(); }, 15)) {
                lastTrouble = "the gifts were asked for, but the server never gave them";
            }
        } else if (!Scenes::FindAll<PotVisitScene>().empty()) {
            InMimisShop();
        } else if (Open<MyShopLayer>()) {
            InOwnShop();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (!Bought())
                OpenMimisIsland();
            else if (!Told())
                OpenShop("myShopButton");
            else if (TapWhenStill("menuColumn/giftboxButton"))
                StepUntil([&] { return Open<GiftboxListLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// The way's own confirmations and notices: yes to a purchase or a listing, past a receipt, OK to a notice.
    void AnswerDialog()
    {
        for (const char* button : {"okButton", "yesButton", "skipButton"}) {
            if (IsShown(button)) {
                if (TapWhenStill(button, Popups::Wait))
                    StepUntil([&] { return !IsShown(button) || PopupShown(); }, 5);
                return;
            }
        }
        Advance(0.5);
    }

    void OpenShop(const char* button)
    {
        if (TapWhenStill(button) && !StepUntil([&] { return Open<MyShopLayer>() || PopupShown(); }, 10))
            lastTrouble = "the shop's button was tapped, but no shop came";
    }

    void OpenMimisIsland()
    {
        if (TouchPointOf("PomletMainVisitMenu/friendButton")) {
            if (TapWhenStill("PomletMainVisitMenu/friendButton") &&
                !StepUntil([&] { return !Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10))
                lastTrouble = "the friend's button was tapped, but no visit came";
            return;
        }
        if (TapWhenStill("visitToggle"))
            StepUntil([&] { return TouchPointOf("PomletMainVisitMenu/friendButton") || PopupShown(); }, 2);
    }

    /// On Mimi's island: her shop, the cardigan and its purchase; or, bought, home again.
    void InMimisShop()
    {
        const bool shopOpen = static_cast<bool>(Open<MyShopLayer>());
        if (Bought()) {
            if (shopOpen) {
                if (TapWhenStill("MyShopLayer/closeButton"))
                    StepUntil([&] { return !Open<MyShopLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("backButton")) {
                StepUntil([&] { return Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10);
            }
            return;
        }
        if (!shopOpen) {
            if (!IsShown("myShopButton")) {
                lastTrouble = "Mimi's island has not opened yet";
                Advance(0.5);
                return;
            }
            OpenShop("myShopButton");
            return;
        }
        if (IsShown("buyButton")) {
            if (TapWhenStill("buyButton") &&
                !StepUntil([&] { return Open<MyShopItemConfirmLayer>() || Bought() || PopupShown(); }, 10))
                lastTrouble = "the cardigan's purchase was tapped, but nothing came";
            return;
        }
        if (TapWhenStill(Cardigan))
            StepUntil([&] { return IsShown("buyButton") || PopupShown(); }, 5);
    }

    /// In the own shop: the wings listed at their price; or, listed and sold, the receipt; then out again.
    void InOwnShop()
    {
        if (Told()) {
            if (TapWhenStill("MyShopLayer/closeButton"))
                StepUntil([&] { return !Open<MyShopLayer>() || PopupShown(); }, 5);
            return;
        }
        if (Listed()) {
            // The sale shows at the shop's next look.
            if (TapWhenStill("reloadButton"))
                StepUntil([&] { return Told() || ShowsOwnDialog() || PopupShown(); }, 10);
            return;
        }
        // A detail left half done by a failure is closed, and the listing starts again from the belongings.
        if (IsShown("confirmSellButton")) {
            PressBack();
            return;
        }
        if (TouchPointOf(Wings)) {
            // The price is typed as the player types it, once the keyboard's cover is tapped away.
            Tap(Wings);
            WaitFor("hideButton");
            Advance(0.5);
            Tap("hideButton");
            Type("priceInput/field", Format("{0}", WingsPrice));
            Input::Send(KeyInput{Key::Enter});
            Advance(0.5);
            if (TapWhenStill("confirmSellButton"))
                StepUntil([&] { return Open<MyShopItemConfirmLayer>() || Listed() || PopupShown(); }, 10);
            return;
        }
        if (TapWhenStill("sellButton"))
            StepUntil([&] { return TouchPointOf(Wings) || ShowsOwnDialog() || PopupShown(); }, 10);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // The cardigan goes from Mimi to the player and the wings from the player to Kumo, each paid for once, less the
        // shop's tenth that is gone.
        auto end = Holdings();
        const auto takings = [](std::int64_t price) { return price - price / 10; };
        EXPECT_EQ(end[mycode].cardigans, start[mycode].cardigans + 1) << run;
        EXPECT_EQ(end["MIMI0001"].cardigans, start["MIMI0001"].cardigans - 1) << run;
        EXPECT_EQ(end[mycode].wings, start[mycode].wings - 1) << run;
        EXPECT_EQ(end["KUMO0003"].wings, start["KUMO0003"].wings + 1) << run;
        EXPECT_EQ(end[mycode].gp, start[mycode].gp - cardiganPrice + takings(WingsPrice)) << run;
        EXPECT_EQ(end["MIMI0001"].gp, start["MIMI0001"].gp + takings(cardiganPrice)) << run;
        EXPECT_EQ(end["KUMO0003"].gp, start["KUMO0003"].gp - WingsPrice) << run;
        EXPECT_EQ(model.Own().HavingCount(Cardigan), ServerStock(Cardigan)) << run;
        EXPECT_EQ(model.Own().HavingCount(Wings), ServerStock(Wings)) << run;
    }

    std::string mycode;
    std::int64_t cardiganPrice = 0;
    std::unique_ptr<SecondPlayer> buyer;
    bool sold = false;
    std::map<std::string, Holding> start;
};

TEST_P(FaultLoopShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopShopJourney, ::testing::Range(0, 2));

/// The GP shop: a player buys the smallest pack of GP through the device's store and exchanges 100 GP for dd.
class FaultLoopGpShopJourney : public FaultLoop {
protected:
    /// What the smallest pack holds, and what the exchange's first row costs.
    static constexpr std::int64_t PackGp = 100;
    static constexpr std::int64_t ExchangedGp = 100;

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    void ResetRun() override
    {
        popupsHeard = 0;
        mustReopen = reopened = false;
        const auto wallet = sandbox.State<stored::Wallet>();
        gpAtStart = wallet.paid_gp() + wallet.free_gp();
        ddAtStart = wallet.paid_dd() + wallet.free_dd();
    }

    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_dd() + wallet.free_dd();
    }

    int Redeemed() { return sandbox.State<stored::StorePurchases>().redeemed_transactions_size(); }
    bool Bought() { return Redeemed() > 0; }
    std::int64_t ServerGp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
    }

    /// GP goes only to the pack and the exchange on this way; dd comes from the island's droppings too.
    bool Exchanged() { return Bought() && ServerGp() <= gpAtStart + PackGp - ExchangedGp; }
    bool AtTheGoal() override { return Bought() && Exchanged(); }
    const char* NextGoal() const override { return "the GP bought and exchanged"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/Reserve", "/Redeem", "/Charge"}; }

    bool ShowsOwnDialog() override
    {
        // The exchange's question, and what a purchase brings: the thanks or the tier that it reached.
        return ShowsText("GPを100ddに") || static_cast<bool>(Open<ZevozuzBonusPopupLayer>()) ||
               ShowsText("GPのご購入ありがとうございます");
    }

    void StepOn() override
    {
        if (ShowsOwnDialog()) {
            for (const char* button : {"PopupLayer/yesButton", "ZevozuzBonusPopupLayer/okButton", "okButton"})
                if (TouchPointOf(button)) {
                    if (TapWhenStill(button, Popups::Wait))
                        StepUntil([&] { return !IsShown(button) || PopupShown(); }, 10);
                    return;
                }
            Advance(0.5);
        } else if (IsShown("AgeVerifyPopup/age3TierButton")) {
            if (TapWhenStill("AgeVerifyPopup/age3TierButton"))
                StepUntil([&] { return Bought() || ShowsOwnDialog() || PopupShown(); }, 15);
        } else if (IsShown("ZevozuzShopLayer/shopItems[0]/buyButton")) {
            // A purchase whose grant was not confirmed is handed over again when the shop opens anew, as its notice
            // says: the player closes the shop and opens it again rather than buy a second time.
            if (std::exchange(popupsHeard, popupsSeen) < popupsSeen &&
                lastPopup.find("ひらきなおすと") != std::string::npos)
                mustReopen = true;
            if (reopened && !Bought()) {
                reopened = false;
                if (!StepUntil([&] { return Bought() || PopupShown(); }, 15))
                    lastTrouble = "the shop opened anew, but the purchase was not handed over";
                return;
            }
            if (Bought() || mustReopen) {
                reopened = std::exchange(mustReopen, false);
                if (TapWhenStill("ZevozuzShopLayer/closeButton"))
                    StepUntil([&] { return !IsShown("ZevozuzShopLayer/closeButton") || PopupShown(); }, 5);
            } else if (!IsShown("Connecting") && TapWhenStill("ZevozuzShopLayer/shopItems[0]/buyButton")) {
                StepUntil([&] { return IsShown("AgeVerifyPopup/age3TierButton") || PopupShown(); }, 5);
            }
        } else if (IsShown("VereraConvertLayer/itemPrefab[0]/convertButton")) {
            if (!Bought() || Exchanged()) {
                if (TapWhenStill("VereraConvertLayer/closeButton"))
                    StepUntil([&] { return !IsShown("VereraConvertLayer/closeButton") || PopupShown(); }, 5);
            } else if (TapWhenStill("VereraConvertLayer/itemPrefab[0]/convertButton")) {
                StepUntil([&] { return ShowsOwnDialog() || PopupShown(); }, 5);
            }
        } else if (IsShown("reloadButton") && !IsLoading()) {
            const char* tab = Bought() ? "vereraTab/button" : "zevozuzTab/button";
            if (TapWhenStill(tab))
                StepUntil(
                    [&] {
                        return IsShown("ZevozuzShopLayer/shopItems[0]/buyButton") ||
                               IsShown("VereraConvertLayer/itemPrefab[0]/convertButton") || PopupShown();
                    },
                    10);
        } else {
            Wander();
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        // One pack granted once, and 100 GP exchanged once.
        EXPECT_EQ(Redeemed(), 1) << run;
        EXPECT_EQ(ServerGp(), gpAtStart + PackGp - ExchangedGp) << run;
        EXPECT_GE(ServerDd(), ddAtStart + ExchangedGp) << run;
        EXPECT_LT(ServerDd(), ddAtStart + 2 * ExchangedGp) << run << ": the exchange was made once";
    }

    std::int64_t gpAtStart = 0;
    std::int64_t ddAtStart = 0;
    int popupsHeard = 0;
    bool mustReopen = false;
    bool reopened = false;
};

TEST_P(FaultLoopGpShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopGpShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
