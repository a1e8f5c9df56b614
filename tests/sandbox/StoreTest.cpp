#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/net/RpcError.h"
#include "loginbonus/loginbonus.client.h"
#include "present/coin_present.client.h"
#include "sandbox/SandboxProgram.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/StoreHold.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"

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

} // namespace
} // namespace Verant::Pomlet
