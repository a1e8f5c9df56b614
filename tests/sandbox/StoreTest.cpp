#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/net/RpcError.h"
#include "friend/friend.client.h"
#include "loginbonus/loginbonus.client.h"
#include "present/coin_present.client.h"
#include "present/present.client.h"
#include "sandbox/SandboxProgram.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/StoreHold.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/trade.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "trade/trade.client.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// A store's file as an operator would compare it: its bytes, its mode and what lies beside it.
struct FileAsFound {
    std::optional<std::string> bytes;
    fs::perms mode = fs::perms::none;
    std::set<std::string> besideIt;

    bool operator==(const FileAsFound&) const = default;
};

FileAsFound AsFound(const fs::path& file)
{
    FileAsFound found;
    if (fs::exists(file)) {
        found.bytes = Files::Read(file);
        found.mode = fs::status(file).permissions();
    }
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        found.besideIt.insert(entry.path().filename().string());
    return found;
}

class StoreTest : public EngineTest {
protected:
    /// Signs a new account up on the sandbox at the address, and gives the uid that its device keeps.
    std::string SignUpOn(const std::string& address)
    {
        Q7Interceptor invoker{RpcLogging::Off};
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
        return SignUpAnew(*this, invoker)->uid();
    }

    /// Whether the account that the uid names signs in on the sandbox at the address.
    bool SignsIn(const std::string& address, const std::string& uid)
    {
        Q7Interceptor invoker{RpcLogging::Off};
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
        ::account::SignInRequest request;
        request.set_uid(uid);
        try {
            Await(::account::AccountClient(invoker).NoAuthSignIn(request).Response());
            return true;
        } catch (const RpcError&) {
            return false;
        }
    }

    /// A store that a sandbox served, with an account in it, and closed.
    void MakeStore(const fs::path& file)
    {
        Sandbox::Server server({.database = file});
        SignUpOn(server.RpcAddress());
    }
};

// A sandbox started by hand beside the one that serves a store, or a service started again while the old process
// hangs, is refused before it reads a byte: two servers on one store would each hand out the same account numbers.
TEST_F(StoreTest, ASecondSandboxOnAStoreInUseIsRefusedAndLeavesItAsItWasWhileTheFirstServesOn)
{
    const fs::path store = TemporaryFolder() / "state.sqlite";
    std::optional<SandboxProgram> first(std::in_place, store);
    EXPECT_EQ(fs::status(store).permissions(), Sandbox::StoreHold::Mode) << "the store that it made";
    const std::string before = SignUpOn(first->RpcAddress());
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const FileAsFound asItWas = AsFound(store);

    const auto second = SandboxProgram::RunToItsEnd(store);
    EXPECT_NE(second.status, 0);
    EXPECT_THAT(second.said, HasSubstr("The store " + store.string() + " is in use by another sandbox (process " +
                                       std::to_string(first->Pid()) + ")"));
    EXPECT_EQ(AsFound(store), asItWas);

    const std::string after = SignUpOn(first->RpcAddress());
    EXPECT_TRUE(SignsIn(first->RpcAddress(), before));
    EXPECT_TRUE(SignsIn(first->RpcAddress(), after));

    // A sandbox killed outright leaves nothing behind that keeps the next one out.
    first->Kill();
    const SandboxProgram next(store);
    EXPECT_TRUE(SignsIn(next.RpcAddress(), before));
    EXPECT_TRUE(SignsIn(next.RpcAddress(), after));
}

// The store is held by the file itself, not by the name it was given: another name that leads to it, a link, a second
// name of the same file or a path that goes round about, is refused as the store in use.
TEST_F(StoreTest, AStoreInUseIsRefusedUnderEveryNameThatLeadsToIt)
{
    const fs::path folder = TemporaryFolder();
    const fs::path store = folder / "state.sqlite";
    const SandboxProgram first(store);
    const std::string uid = SignUpOn(first.RpcAddress());
    fs::create_symlink(store, folder / "link.sqlite");
    fs::create_hard_link(store, folder / "second-name.sqlite");
    fs::create_directories(folder / "inner");
    for (const fs::path& name :
         {folder / "link.sqlite", folder / "second-name.sqlite", folder / "inner" / ".." / "." / "state.sqlite"}) {
        SCOPED_TRACE(name.string());
        const auto ending = SandboxProgram::RunToItsEnd(name);
        EXPECT_NE(ending.status, 0);
        EXPECT_THAT(ending.said,
                    HasSubstr("is in use by another sandbox (process " + std::to_string(first.Pid()) + ")"));
    }
    EXPECT_EQ(fs::status(store).permissions(), Sandbox::StoreHold::Mode);
    EXPECT_TRUE(SignsIn(first.RpcAddress(), uid));
}

// Two servers of one process are two sandboxes too; the refusal of the second touches nothing of the first's hold.
TEST_F(StoreTest, AStoreThatAServerOfThisProcessHoldsIsRefusedToASecondAndStaysHeld)
{
    const fs::path store = TemporaryFolder() / "state.sqlite";
    Sandbox::Server first({.database = store});
    EXPECT_THAT([&] { const Sandbox::Server second({.database = store}); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("The store " + store.string() + " is in use by another sandbox of this process")));

    const std::string uid = SignUpOn(first.RpcAddress());
    EXPECT_THAT(SandboxProgram::RunToItsEnd(store).said, HasSubstr("is in use by another sandbox"));
    first.Restart();
    EXPECT_TRUE(SignsIn(first.RpcAddress(), uid));
}

// Each store that cannot be served is refused at the start with words that name it, and is left as it was found, its
// bytes, its mode and the folder around it.
TEST_F(StoreTest, AStoreThatCannotBeServedIsRefusedAtTheStartAndLeftAsItWasFound)
{
    constexpr auto Operators =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    constexpr auto ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto Closed = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> make;
        /// Whether the sandbox must heed the modes of files, as root, who runs the test, would not.
        bool heedingModes;
        const char* says;
    };
    const std::vector<Case> cases{
        {"no database",
         [](const fs::path& store) {
             Files::Write(store, std::string(5000, 'x'));
             fs::permissions(store, Operators);
         },
         false, "is not a database"},
        {"cut half-way",
         [this](const fs::path& store) {
             MakeStore(store);
             fs::resize_file(store, fs::file_size(store) / 2);
             fs::permissions(store, Operators);
         },
         false, "malformed"},
        {"cannot be written",
         [this](const fs::path& store) {
             MakeStore(store);
             fs::permissions(store, ReadOnly);
         },
         true, "cannot be written"},
        {"new, in a folder that cannot be written",
         [](const fs::path& store) { fs::permissions(store.parent_path(), Closed); }, true, "cannot be made"},
        {"in a folder that cannot be written",
         [this](const fs::path& store) {
             MakeStore(store);
             fs::permissions(store, fs::perms::all &
                                        ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
             fs::permissions(store.parent_path(), Closed);
         },
         true, "cannot be opened"},
    };
    int number = 0;
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        const fs::path store = TemporaryFolder() / std::to_string(++number) / "state.sqlite";
        fs::create_directories(store.parent_path());
        bad.make(store);
        const FileAsFound asItWas = AsFound(store);

        const auto ending = SandboxProgram::RunToItsEnd(store, {.heedingModes = bad.heedingModes});
        EXPECT_NE(ending.status, 0);
        EXPECT_THAT(ending.said, HasSubstr(store.string()));
        EXPECT_THAT(ending.said, HasSubstr(bad.says));
        EXPECT_EQ(AsFound(store), asItWas);
        fs::permissions(store.parent_path(), fs::perms::owner_all); // So that the test's folder can be removed.
    }
}

// A disk that fills while players sign up: each save that finds no room fails its call, and every call that was
// answered OK is in the store when a sandbox without the limit opens it, whole. The program's files may grow no
// further than a limit, which fails a write past it as a full disk does.
TEST_F(StoreTest, ASaveThatFindsTheDiskFullFailsItsCallAndNoCallAnsweredOkIsLost)
{
    const fs::path store = TemporaryFolder() / "state.sqlite";
    std::size_t accountsBefore = 0;
    {
        Sandbox::Server server({.database = store});
        server.Edit([&](Sandbox::Context& context) { accountsBefore = context.Players().size(); });
    }
    constexpr std::uint64_t Room = 256 * 1024; // The store's own writes of some ten sign-ups, besides the store.
    std::vector<std::string> made;
    int failed = 0;
    {
        const SandboxProgram filling(store, {.largestFile = fs::file_size(store) + Room});
        Q7Interceptor invoker{RpcLogging::Off};
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{filling.RpcAddress()}));
        for (int attempt = 0; attempt < 200 && failed < 3; ++attempt) {
            try {
                made.push_back(Await(::account::AccountClient(invoker).NoAuthSignUp({}).Response())->uid());
            } catch (const RpcError& error) {
                EXPECT_EQ(error.Code(), RpcStatusCode::Internal);
                ++failed;
            }
        }
    }
    ASSERT_EQ(failed, 3) << "the disk never filled";
    ASSERT_FALSE(made.empty());

    Sandbox::Server reader({.database = store});
    std::size_t accountsAfter = 0;
    reader.Edit([&](Sandbox::Context& context) { accountsAfter = context.Players().size(); });
    EXPECT_EQ(accountsAfter, accountsBefore + made.size()) << "a failed sign-up opened no account";
    for (const std::string& uid : made)
        EXPECT_TRUE(SignsIn(reader.RpcAddress(), uid));
}

// The game's day turns at midnight in Japan, 15:00 UTC, once, whether the sandbox runs across it or is started again
// just before or just after it: the login bonus moves on a cell once, and a friend is sent GP once a day.
TEST_F(StoreTest, TheGameDayTurnsOnceAndOnlyOnceAcrossRestartsJustBeforeAndAfterIt)
{
    const fs::path store = TemporaryFolder() / "state.sqlite";
    Sandbox::Server sandbox(
        {.database = store, .now = Engine::DateTime(2026, 5, 1, 14, 59, 58).UnixMilliseconds(), .clockRuns = false});
    Q7Interceptor invoker{RpcLogging::Off};
    invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    const auto player = SignUpAnew(*this, invoker);
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode("MIMI0001").State<stored::Friends>().add_mycodes(player->mycode());
    });
    const auto welcomeCell = [&] {
        const auto reply = Await(::loginbonus::LoginbonusClient(invoker).ProcessingUserLogboInfoList({}).Response());
        const auto& records = reply->user_logbo_info();
        const auto found = std::ranges::find(records, "LOGBO_WELCOME", &::loginbonus::UserLogboInfo::mst_logbo_id);
        return found == records.end() ? 0 : found->current_cell_no();
    };
    const auto sendsGpToMimi = [&] {
        ::common::MycodeRequest mimi;
        mimi.set_mycode("MIMI0001");
        try {
            Await(::present::CoinPresentClient(invoker).SendCoinPresent(mimi).Response());
            return true;
        } catch (const RpcError&) {
            return false;
        }
    };
    const auto restart = [&] {
        sandbox.Restart();
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    };

    EXPECT_EQ(welcomeCell(), 1);
    EXPECT_TRUE(sendsGpToMimi());
    sandbox.AdvanceClock(1s);
    restart(); // 14:59:59, still the day before.
    EXPECT_EQ(welcomeCell(), 1);
    EXPECT_FALSE(sendsGpToMimi());

    sandbox.AdvanceClock(2s); // The day turns while it runs.
    EXPECT_EQ(welcomeCell(), 2);
    EXPECT_TRUE(sendsGpToMimi());
    restart(); // 15:00:01, just after.
    EXPECT_EQ(welcomeCell(), 2);
    EXPECT_FALSE(sendsGpToMimi());

    // The next turn comes while it is down: it is started again just after.
    sandbox.SetTime(Engine::DateTime(2026, 5, 2, 14, 59, 59).UnixMilliseconds());
    ::account::SignInRequest again; // The access token of the day before has run out.
    again.set_uid(player->uid());
    invoker.SetAccessToken(Await(::account::AccountClient(invoker).NoAuthSignIn(again).Response())->access_token());
    EXPECT_EQ(welcomeCell(), 2);
    sandbox.AdvanceClock(2s);
    restart();
    EXPECT_EQ(welcomeCell(), 3);
    EXPECT_TRUE(sendsGpToMimi());
    restart();
    EXPECT_EQ(welcomeCell(), 3);
    EXPECT_FALSE(sendsGpToMimi());
}

/// The shirts and the GP of some players, wherever they wait: belongings, gift boxes and the open trades' stakes.
struct Holdings {
    std::int64_t shirts = 0;
    std::int64_t gp = 0;
    /// The shirts that wait in gift boxes.
    std::int64_t shirtsGiven = 0;
    std::vector<stored::Trade> openTrades;
};

constexpr const char* Shirt = "1001-1-022-F"; // Sold in no shop.
constexpr int GpPerPiece = 10;                // The fee of a present and of a trade, for each piece.

Holdings HoldingsOf(Sandbox::Server& server, const std::vector<std::uint64_t>& mids)
{
    Holdings held;
    server.Edit([&](Sandbox::Context& context) {
        for (const std::uint64_t mid : mids) {
            const Sandbox::Player player(context, mid);
            held.gp += player.State<stored::Wallet>().free_gp() + player.State<stored::Wallet>().paid_gp();
            for (const auto& item : player.State<stored::Inventory>().items())
                held.shirts += item.id() == Shirt ? item.stock() : 0;
            for (const auto& gift : player.State<stored::Giftbox>().gifts())
                held.shirtsGiven += gift.item_id() == Shirt ? gift.qty() : 0;
        }
        held.shirts += held.shirtsGiven;
        for (const auto& trade : context.Shared<stored::TradeBook>("trades").trades()) {
            const auto state = trade.data().state();
            if (state != ::trade_enum::REQUESTED && state != ::trade_enum::REPLY)
                continue;
            held.openTrades.push_back(trade);
            for (const auto& item : trade.data().sender_data().item_list())
                held.shirts += item.item_id() == Shirt ? item.qty() : 0;
            if (state == ::trade_enum::REPLY)
                for (const auto& item : trade.data().receiver_data().item_list())
                    held.shirts += item.item_id() == Shirt ? item.qty() : 0;
            held.gp += trade.sender_paid().free_gp() + trade.sender_paid().paid_gp() + trade.receiver_paid().free_gp() +
                       trade.receiver_paid().paid_gp();
        }
    });
    return held;
}

// The sandbox's program killed outright while presents are on their way and a trade waits for its answer: each
// present that the store holds was paid once, no shirt is made or lost, and the trade, whole, goes on after the start.
TEST_F(StoreTest, ASandboxKilledWithPresentsOnTheirWayAndATradeOpenLeavesNothingHalfMade)
{
    const fs::path store = TemporaryFolder() / "state.sqlite";
    struct Friend {
        Q7Interceptor invoker{RpcLogging::Off};
        Ref<::account::SignInReply> session;
    };
    Friend ann;
    Friend ben;
    Holdings before;
    {
        Sandbox::Server server({.database = store});
        for (Friend* player : {&ann, &ben}) {
            player->invoker.Attach(Make<RpcChannel>(RpcChannelSettings{server.RpcAddress()}));
            player->session = SignUpAnew(*this, player->invoker);
            server.Edit([&](Sandbox::Context& context) {
                const Sandbox::Player edited(context, player->session->mid());
                edited.State<stored::Profile>().mutable_level()->set_level(10);
                edited.Account().set_login_id("id-" + std::to_string(edited.Mid()));
                edited.State<stored::Wallet>().set_free_gp(3000);
                auto* shirts = edited.State<stored::Inventory>().add_items();
                shirts->set_id(Shirt);
                shirts->set_stock(10);
            });
        }
        ::friend_::SendFriendRequestRequest ask;
        ask.set_mycode(ben.session->mycode());
        ask.set_ap_message_id("1");
        Await(::friend_::FriendClient(ann.invoker).SendFriendRequest(ask).Response());
        ::common::MycodeRequest accept;
        accept.set_mycode(ann.session->mycode());
        Await(::friend_::FriendClient(ben.invoker).Accept(accept).Response());
        before = HoldingsOf(server, {ann.session->mid(), ben.session->mid()});
    }
    const std::vector<std::uint64_t> mids{ann.session->mid(), ben.session->mid()};
    {
        SandboxProgram program(store);
        for (Friend* player : {&ann, &ben})
            player->invoker.Attach(Make<RpcChannel>(RpcChannelSettings{program.RpcAddress()}));
        ::trade::TradeRequestParam offer;
        offer.set_mycode(ben.session->mycode());
        auto& offered = *offer.add_item_list();
        offered.set_item_id(Shirt);
        offered.set_qty(1);
        offer.set_commission_total(GpPerPiece);
        Await(::trade::TradeClient(ann.invoker).SendTradeRequest(offer).Response());

        ::present::SendPresentRequest present;
        present.set_mycode(ben.session->mycode());
        auto& item = *present.add_item_list();
        item.set_id(Shirt);
        item.set_cnt(1);
        present.set_price(GpPerPiece);
        present.set_message("どうぞ");
        std::vector<UnaryCall<::common::Empty>> onTheirWay;
        for (int sent = 0; sent < 8; ++sent)
            onTheirWay.push_back(::present::PresentClient(ann.invoker).SendPresent(present));
        try {
            Await(onTheirWay.front().Response());
        } catch (const RpcError&) {
        }
        program.Kill(); // While the others are on their way.
    }

    Sandbox::Server reader({.database = store});
    const Holdings after = HoldingsOf(reader, mids);
    EXPECT_EQ(after.shirts, before.shirts);
    EXPECT_EQ(after.gp, before.gp - GpPerPiece * after.shirtsGiven) << "each present that came was paid once";
    ASSERT_EQ(after.openTrades.size(), 1U);

    // The trade goes on: Ben answers it with a shirt of his own, Ann completes it, and it is done once.
    for (Friend* player : {&ann, &ben})
        player->invoker.Attach(Make<RpcChannel>(RpcChannelSettings{reader.RpcAddress()}));
    const auto& trade = after.openTrades.front().data();
    ::trade::ReplyTradeRequestParam answer;
    answer.set_trade_id(trade.trade_id());
    answer.set_mycode(ann.session->mycode());
    answer.set_partner_mycode(ann.session->mycode());
    auto& answered = *answer.add_item_list();
    answered.set_item_id(Shirt);
    answered.set_qty(1);
    answer.set_commission_total(GpPerPiece);
    Await(::trade::TradeClient(ben.invoker).ReplyTradeRequest(answer).Response());
    ::trade::TradeRequest complete;
    complete.set_trade_id(trade.trade_id());
    complete.set_partner_mycode(ben.session->mycode());
    Await(::trade::TradeClient(ann.invoker).Trade(complete).Response());
    EXPECT_THROW(Await(::trade::TradeClient(ann.invoker).Trade(complete).Response()), RpcError);
    const Holdings done = HoldingsOf(reader, mids);
    EXPECT_EQ(done.shirts, before.shirts);
    EXPECT_EQ(done.gp, after.gp - 2 * GpPerPiece);
    EXPECT_TRUE(done.openTrades.empty());
}

} // namespace
} // namespace Verant::Pomlet
