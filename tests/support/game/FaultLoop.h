#pragma once

#include "support/game/GameJourney.h"

#include "app/board/BbsPageLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/board/reply/BbsChildLayer.h"
#include "app/care/BioRecordLayer.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/feedshop/FeedShopLayer.h"
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"
#include "app/core/scene/FadeLayer.h"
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
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "fashion/fashion.pb.h"
#include "item/item.pb.h"
#include "myshop/myshop.client.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/board.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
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
#include "app/model/items/UserItemModel.h"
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

inline constexpr const char* Apple = "8000-1-001-FO";
inline constexpr const char* BasicShirt = "0-0-000-F";
/// What the food shop's first row, an apple, costs.
inline constexpr std::int64_t ApplePrice = 30;
/// The GP that one present hands a friend.
inline constexpr std::int64_t PresentGp = 10;
/// How long one run may take to reach its goal, fault and all, before the screen counts as stuck.
inline constexpr double RunSeconds = 90;
/// Of the calls on the way, ./test fails every this many.
inline constexpr std::size_t SampleStride = 9;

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
    /// Before each run's game starts on its empty device: what the servers must be for the way, such as their clock.
    virtual void BeforeTheGame() {}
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
                TapAndWaitGone(button, 5, Popups::Stop);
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

    /// From the island, through the visit menu, to the island of a friend: Mimi's, who is every player's.
    void VisitAFriend()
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

    /// On the friend list: the choice button on the row of the friend of that name, once the row shows.
    void ChooseFriend(std::string_view name)
    {
        for (const Ref<Node>& button : FindAll("selectButton"))
            for (Ref<Node> row = button->Parent(); row; row = row->Parent())
                if (std::ranges::any_of(row->GetAllInChildren<Text>(),
                                        [&](const Ref<Text>& text) { return text->GetText() == name; })) {
                    if (TapWhenStill(*button))
                        StepUntil([&] { return !IsShown("FriendListLayer") || PopupShown(); }, 5);
                    return;
                }
        lastTrouble = Format("the friend list showed no row of {0}", name);
        Advance(0.5);
    }

    /// The sales of the street store of that id standing now, whose stock every player shares: a way that buys there
    /// clears them as each run begins, so that no run finds the goods sold out by the runs before.
    template<typename Act>
    void WithTheStoreSales(std::string_view storeId, Act act)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& store : Sandbox::StreetStoreRules::StandingStores(context))
                if (store.store_id() == storeId)
                    act(context.Shared<stored::StreetStoreSales>("street-store/" + store.term_id()));
        });
    }

    /// How many of a product the street store of that id sold since its sales were cleared.
    int SoldAt(std::string_view storeId, const std::string& product)
    {
        int sold = 0;
        WithTheStoreSales(storeId, [&](stored::StreetStoreSales& sales) {
            const auto found = sales.sold().find(product);
            sold = found == sales.sold().end() ? 0 : found->second;
        });
        return sold;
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
        // The back key's questions whether to leave the island, the park or the game are no failure's: the player
        // stays.
        if ((ShowsText("タイトルに戻りますか") || ShowsText("アプリを終了しますか") ||
             ShowsText("アイランドへ戻りますか")) &&
            IsShown("noButton")) {
            TapWhenStill("noButton", Popups::Wait);
            return true;
        }
        // The buttons of the popup in front: a screen behind it may have buttons of the same names.
        for (const char* button : {"yesButton", "okButton"}) {
            if (TouchPointOf(button) && !ShowsOwnDialog()) {
                ++popupsSeen;
                lastPopup = Join(ShownTexts(), " | ");
                // Another popup may follow at once, with a button of the same name: the wait is for the one tapped.
                Ref<Node> tapped;
                if (TapWhenStill([&] { return TappablePointOf(button, &tapped); }, button, Popups::Wait) && tapped)
                    StepUntil([&] { return !UiSearch::AccessTo(*tapped).point; }, 3);
                return true;
            }
        }
        return false;
    }

    /// Whether a popup that comes up while a tap waits for its target ends the wait: it does, unless the target is on
    /// the popup.
    enum class Popups { Stop, Wait };

    /// Taps the target once a touch reaches it, it takes taps and it holds still, and says whether it did.
    bool TapWhenStill(std::string_view target, Popups popups = Popups::Stop)
    {
        return TapWhenStill([&] { return TappablePointOf(target); }, target, popups);
    }

    bool TapWhenStill(Node& node)
    {
        const Ref<Node> held = node;
        return TapWhenStill([&] { return TakesTaps(*held) ? UiSearch::AccessTo(*held).point : std::nullopt; },
                            node.Path(), Popups::Stop);
    }

    /// Where a touch reaches the target, once the target takes taps; `reached` is the node of the target found there.
    std::optional<Vec2> TappablePointOf(std::string_view target, Ref<Node>* reached = nullptr)
    {
        UiSearch::Touches touches;
        for (const Ref<Node>& node : FindAll(target)) {
            if (const auto point = UiSearch::AccessTo(*node, touches).point; point && TakesTaps(*node)) {
                if (reached)
                    *reached = node;
                return point;
            }
        }
        return std::nullopt;
    }

    /// Taps the button of that name that a touch reaches, as `TapWhenStill` does, and waits until that button is gone
    /// or covered, such as by a question that it asks in a popup. A wait for the name alone would go on while a screen
    /// behind shows a button of the same name.
    bool TapAndWaitGone(std::string_view button, double seconds, Popups popups = Popups::Wait)
    {
        Ref<Node> tapped;
        if (!TapWhenStill([&] { return TappablePointOf(button, &tapped); }, button, popups) || !tapped)
            return false;
        return StepUntil([&] { return !UiSearch::AccessTo(*tapped).point || PopupShown(); }, seconds);
    }

    /// Whether a control takes taps: one that the game greys out for a while, such as a receipt's OK while its rows
    /// count up, or holds back as a player would find, such as photo mode's shutter while the visitor lands, lets them
    /// pass unheard.
    bool TakesTaps(const Node& node)
    {
        const Ref<Selectable> control = node.Get<Selectable>();
        return (!control || control->IsInteractable()) && TapHeldBack(node).empty();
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

    /// Taps a shown text that reads exactly this once a touch reaches it and it holds still, and says whether it did.
    bool TapTextWhenStill(std::string_view text)
    {
        const Ref<Node> node = TextNode(text);
        return node && TapWhenStill(*node);
    }

    /// The node of a shown text that reads exactly this.
    static Ref<Node> TextNode(std::string_view text)
    {
        for (const UiSearch::ShownText& shown : UiSearch::ShownTexts())
            if (shown.text == text)
                return shown.node;
        return nullptr;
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
        ASSERT_GT(calls.size(), 1u) << (isListGiven ? sharedList : "the clean run");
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
        // Every item of the kinds that the game keeps, as many times as the server holds it, and none that it does not
        // hold (the game counts one that it lacks as -1).
        std::map<std::string, int> held;
        const auto inventory = sandbox.State<stored::Inventory>();
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto kept = UserItemModel::KeptCategories();
            for (const auto& item : inventory.items()) {
                const auto* row = Sandbox::ItemRow(context, item.id());
                if (row && std::ranges::find(kept, row->category()) != kept.end())
                    held[item.id()] += item.stock();
            }
        });
        for (const Ref<const ::item::UserItem>& item : model.Own().Items())
            held.try_emplace(item->id(), 0);
        for (const auto& [itemId, stock] : held)
            EXPECT_EQ(std::max(model.Own().HavingCount(itemId), 0), stock) << run << ": the game's count of " << itemId;
        ExpectTheWayHeld(run, model);
    }

    /// The game's gRPC calls of the sandbox's log, in order, each counted among every call of its method: those of
    /// another player whom the way acts as count too, since a fault strikes the calls in the order they come. A stream
    /// of requests is one call, struck at its first.
    std::vector<Call> LoggedCalls()
    {
        std::vector<std::string> paths;
        std::vector<bool> own;
        for (const Sandbox::LoggedCall& logged : sandbox.Calls()) {
            if (logged.isFollowOn)
                continue;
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

    /// Acts as another player, whose calls are left out of the way's. The game's own calls go on meanwhile on their
    /// threads, under the headers that its calls before carried: those stay the game's.
    void AsAnother(FunctionRef<void()> act)
    {
        const std::vector<Sandbox::LoggedCall> before = sandbox.Calls();
        std::set<std::string> earlier;
        for (const Sandbox::LoggedCall& call : before)
            earlier.insert(call.header);
        act();
        const auto calls = sandbox.Calls();
        for (std::size_t index = before.size(); index < calls.size(); ++index)
            if (!earlier.contains(calls[index].header))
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
        BeforeTheGame();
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

} // namespace Verant::Pomlet
