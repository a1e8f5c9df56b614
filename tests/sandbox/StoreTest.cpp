#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "engine/core/Files.h"
#include "engine/net/RpcError.h"
#include "sandbox/SandboxProgram.h"
#include "sandbox/Server.h"
#include "sandbox/frame/StoreHold.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace Verant::Pomlet {
namespace {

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

} // namespace
} // namespace Verant::Pomlet
