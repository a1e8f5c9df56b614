#include "support/game/FaultLoop.h"

#include "app/core/scene/FadeLayer.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotVisitScene.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "item/item.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "support/Environment.h"
#include "support/UiSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>

namespace Verant::Pomlet {

namespace {

/// The calls, with how often each came before.
std::vector<FaultLoop::Call> Numbered(const std::vector<std::string>& paths)
{
    std::vector<FaultLoop::Call> calls;
    std::map<std::string, int> seen;
    for (const std::string& path : paths)
        calls.push_back({path, seen[path]++});
    return calls;
}

/// The calls of a list that another program wrote, a call a line: its path, and how often it came before.
std::vector<FaultLoop::Call> ReadCalls(const Files::Path& file)
{
    std::vector<FaultLoop::Call> calls;
    for (const std::string& line : Split(Files::Read(file), "\n")) {
        const std::vector<std::string> parts = Split(line, " ");
        if (parts.size() == 2)
            calls.push_back({parts[0], static_cast<int>(ParseInt64(parts[1]).value_or(0))});
    }
    return calls;
}

void WriteCalls(const Files::Path& file, const std::vector<FaultLoop::Call>& calls)
{
    std::string text;
    for (const FaultLoop::Call& call : calls)
        text += Format("{0} {1}\n", call.path, call.earlier);
    Files::Write(file, text);
}

const char* FailureName(FaultLoop::Failure failure)
{
    switch (failure) {
    case FaultLoop::Failure::Status:
        return "failing";
    case FaultLoop::Failure::Drop:
        return "dropped";
    case FaultLoop::Failure::LostAnswer:
        return "answered, but the answer lost";
    }
    return "";
}

Sandbox::Fault FaultOf(FaultLoop::Failure failure)
{
    switch (failure) {
    case FaultLoop::Failure::Status:
        return Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order");
    case FaultLoop::Failure::Drop:
        return Sandbox::Fault::Drop();
    case FaultLoop::Failure::LostAnswer:
        return Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling();
    }
    return {};
}

/// Whether the environment asks for a longer run than ./test's sample, or for a share of one.
bool IsLongRun()
{
    return std::ranges::any_of(
        std::array{"POMLET_FAULT_SHARD", "POMLET_FAULT_CALLS", "POMLET_FAULT_CALL", "POMLET_FAULT_STRIDE"},
        [](const char* name) {
            const char* value = std::getenv(name);
            return value && *value;
        });
}

} // namespace

bool FaultLoop::PlayToTheGoal(std::string_view run)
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

void FaultLoop::Act()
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

void FaultLoop::Wander()
{
    Advance(0.5);
    if (++idleRounds % 8 == 0) {
        lastTrouble = "an unknown screen, left by the back key";
        PressBack();
    }
}

void FaultLoop::VisitAFriend()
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

void FaultLoop::ChooseFriend(std::string_view name)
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

void FaultLoop::WithTheStoreSales(std::string_view storeId, FunctionRef<void(stored::StreetStoreSales&)> act)
{
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const auto& store : Sandbox::StreetStoreRules::StandingStores(context))
            if (store.store_id() == storeId)
                act(context.Shared<stored::StreetStoreSales>("street-store/" + store.term_id()));
    });
}

int FaultLoop::SoldAt(std::string_view storeId, const std::string& product)
{
    int sold = 0;
    WithTheStoreSales(storeId, [&](stored::StreetStoreSales& sales) {
        const auto found = sales.sold().find(product);
        sold = found == sales.sold().end() ? 0 : found->second;
    });
    return sold;
}

bool FaultLoop::IsInTransit()
{
    return !Scenes::FindAll<FadeLayer>().empty() || !Scenes::FindAll<ConnectingLayer>().empty();
}

bool FaultLoop::IsLoading()
{
    const auto islands = Scenes::FindAll<PotScene>();
    return islands.empty() || islands.front()->SceneHandler().IsLoading();
}

bool FaultLoop::DismissPopup()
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

bool FaultLoop::TapWhenStill(std::string_view target, Popups popups)
{
    return TapWhenStill([&] { return TappablePointOf(target); }, target, popups);
}

bool FaultLoop::TapWhenStill(Node& node)
{
    const Ref<Node> held = node;
    return TapWhenStill([&] { return TakesTaps(*held) ? UiSearch::AccessTo(*held).point : std::nullopt; }, node.Path(),
                        Popups::Stop);
}

std::optional<Vec2> FaultLoop::TappablePointOf(std::string_view target, Ref<Node>* reached)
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

bool FaultLoop::TapAndWaitGone(std::string_view button, double seconds, Popups popups)
{
    Ref<Node> tapped;
    if (!TapWhenStill([&] { return TappablePointOf(button, &tapped); }, button, popups) || !tapped)
        return false;
    return StepUntil([&] { return !UiSearch::AccessTo(*tapped).point || PopupShown(); }, seconds);
}

bool FaultLoop::TakesTaps(const Node& node)
{
    const Ref<Selectable> control = node.Get<Selectable>();
    return (!control || control->IsInteractable()) && TapHeldBack(node).empty();
}

bool FaultLoop::TapWhenStill(FunctionRef<std::optional<Vec2>()> touchPoint, std::string_view what, Popups popups)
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

bool FaultLoop::TypeWhenStill(std::string_view field, const std::string& text)
{
    if (!TapWhenStill(field, Popups::Stop))
        return false;
    Input::Send(KeyInput{Key::SelectAll});
    Input::Send(KeyInput{Key::Backspace});
    Input::SendText(text);
    Advance(PauseSeconds);
    return true;
}

bool FaultLoop::TapTextWhenStill(std::string_view text)
{
    const Ref<Node> node = TextNode(text);
    return node && TapWhenStill(*node);
}

Ref<Node> FaultLoop::TextNode(std::string_view text)
{
    for (const UiSearch::ShownText& shown : UiSearch::ShownTexts())
        if (shown.text == text)
            return shown.node;
    return nullptr;
}

void FaultLoop::RunTheLoop()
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

void FaultLoop::ExpectTheGameToHoldWhatTheServerHolds(std::string_view run)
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

std::vector<FaultLoop::Call> FaultLoop::LoggedCalls()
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

void FaultLoop::AsAnother(FunctionRef<void()> act)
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

std::pair<int, int> FaultLoop::Shard() const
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

void FaultLoop::StartAfresh()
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

} // namespace Verant::Pomlet
