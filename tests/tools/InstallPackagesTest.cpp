// The install step of ./play, ./test and ./bench (tools/scripts/common.sh), and the share of the machine that a ./test
// takes, on a stand-in system: its release file, the package manager's lock files and the kernel's figures lie in a
// folder of the test's, and apt-get, dpkg-query and sudo are stand-ins on the PATH. The stand-in apt-get takes its
// locks as apt does, with fcntl and without waiting, and fails as apt does when another program holds one; so a script
// that ran it while the package manager was busy would fail here too.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* ListsLock = "var/lib/apt/lists/lock";
constexpr const char* FrontendLock = "var/lib/dpkg/lock-frontend";
constexpr const char* DatabaseLock = "var/lib/dpkg/lock";
constexpr const char* ArchivesLock = "var/cache/apt/archives/lock";

/// apt-get as the install step meets it. It takes the locks of its command as apt does; it logs what it was asked to
/// do; it takes STAND_IN_SECONDS about it; and it removes what it installed from the missing, saying as dpkg does that
/// it sets up each, and each package of the state's upgrades too, halfway waiting for STAND_IN_HALFWAY to say so. A
/// file fail-COMMAND in the state folder makes it fail with the file's words, once where the file is named
/// fail-once-COMMAND. With --simulate it says what an install would do, as apt-get does, and does nothing.
constexpr const char* AptGet = R"py(#!/usr/bin/env python3
import fcntl, os, sys, time
root, state = os.environ["POMLET_SYSTEM_ROOT"], os.environ["STAND_IN_STATE"]
arguments = sys.argv[1:]
while arguments[0] == "-o":
    arguments = arguments[2:]
upgrades_file = os.path.join(state, "upgrades")
upgrades = open(upgrades_file).read().split() if os.path.exists(upgrades_file) else []
wanted = [name for name in arguments[2:] if not name.startswith("-")]
if arguments[0] == "--simulate":
    for name in wanted:
        print(f"Inst {name} (1.0 Debian:12/stable [amd64])")
    for name in upgrades:
        print(f"Inst {name} [0.9] (1.0 Debian:12/stable [amd64])")
    sys.exit(0)
command = arguments[0]
paths = {"update": ["var/lib/apt/lists/lock"],
         "install": ["var/lib/dpkg/lock-frontend", "var/lib/dpkg/lock", "var/cache/apt/archives/lock"]}[command]
held = []
for path in paths:
    lock = open(os.path.join(root, path), "w")
    try:
        fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        print(f"E: Could not get lock {root}/{path}. It is held by another process", file=sys.stderr)
        sys.exit(100)
    held.append(lock)
with open(os.path.join(state, "apt-get.log"), "a") as log:
    log.write(" ".join(arguments) + "\n")
for name in ("fail-once-" + command, "fail-" + command):
    failure = os.path.join(state, name)
    if os.path.exists(failure):
        print(open(failure).read().strip(), file=sys.stderr)
        if "once" in name:
            os.remove(failure)
        sys.exit(100)
time.sleep(float(os.environ.get("STAND_IN_SECONDS", "0")))
if command == "install":
    # Half the packages, and then, where STAND_IN_HALFWAY names a file, the rest once the file says so.
    setups = wanted + upgrades
    for number, name in enumerate(setups, 1):
        print(f"Unpacking {name} (1.0) ...\nSetting up {name} (1.0) ...", flush=True)
        halfway = os.environ.get("STAND_IN_HALFWAY")
        if halfway and number == len(setups) // 2:
            end = time.time() + 20
            while f"{number} of {len(setups)}" not in open(halfway).read() and time.time() < end:
                time.sleep(0.02)
    missing = os.path.join(state, "missing")
    left = [name for name in open(missing).read().split() if name not in arguments[1:]]
    open(missing, "w").write("".join(name + "\n" for name in left))
)py";

/// dpkg-query: every package that the scripts want is installed but those that the state lists as missing.
constexpr const char* DpkgQuery = R"(#!/usr/bin/env bash
grep -v '^#' tools/scripts/packages.txt | xargs -n1 | grep -vxFf "$STAND_IN_STATE/missing" | sed 's/^/installed /'
)";

constexpr const char* Sudo = "#!/bin/sh\nexec \"$@\"\n";

/// A write lock on a file, taken as apt takes its locks, and held until the object goes.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) : descriptor(open(file.c_str(), O_RDWR | O_CREAT, 0640))
    {
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (descriptor < 0 || fcntl(descriptor, F_SETLK, &lock) != 0)
            ADD_FAILURE() << "could not lock " << file;
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { Release(); }

    void Release()
    {
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
    }

private:
    int descriptor;
};

/// Whether the condition came to hold within `seconds`; it is looked at every 20 ms.
bool WaitUntil(const std::function<bool()>& condition, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Read(const fs::path& file)
{
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text,
           fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    fs::permissions(file, permissions);
}

class InstallPackagesTest : public ::testing::Test {
protected:
    /// A script that runs the install step, its output going to a file of its own.
    struct Script {
        pid_t pid = -1;
        fs::path output;
        int status = -1;
    };

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists("tools/scripts/common.sh")) << "the tests run in the project's root";
        std::string pattern = (fs::temp_directory_path() / "install-packages-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Write(System() / "etc/os-release",
              "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_CODENAME=bookworm\n");
        for (const char* lock : {ListsLock, FrontendLock, DatabaseLock, ArchivesLock})
            Write(System() / lock, "");
        fs::create_directories(System() / "run/lock");
        const auto runnable = fs::perms::owner_all;
        Write(folder / "bin/apt-get", AptGet, runnable);
        Write(folder / "bin/dpkg-query", DpkgQuery, runnable);
        Write(folder / "bin/sudo", Sudo, runnable);
        Write(State() / "missing", "ccache\nmold\n");
    }

    void TearDown() override
    {
        for (Script& script : scripts) {
            if (script.status < 0 && script.pid > 0) {
                kill(script.pid, SIGKILL);
                waitpid(script.pid, nullptr, 0);
            }
        }
        fs::remove_all(folder);
    }

    fs::path System() const { return folder / "system"; }
    fs::path State() const { return folder / "state"; }
    fs::path InstallLog() const { return folder / "logs/install.log"; }

    /// Starts a script's install step with its own temporary folder, as a CI job or a shell that sets TMPDIR has; or
    /// another command on the stand-in system.
    Script& Start(const std::string& temporaryFolder, std::map<std::string, std::string> variables = {},
                  std::string command = "set -euo pipefail; . tools/scripts/common.sh; install_packages")
    {
        Script& script = scripts.emplace_back();
        script.output = folder / ("output-" + std::to_string(scripts.size()));
        fs::create_directories(folder / temporaryFolder);
        variables["TMPDIR"] = (folder / temporaryFolder).string();
        variables["POMLET_SYSTEM_ROOT"] = System().string();
        variables.try_emplace("POMLET_INSTALL_LOG", InstallLog().string());
        variables["STAND_IN_STATE"] = State().string();
        variables["PATH"] = (folder / "bin").string() + ":" + getenv("PATH");
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string line = *entry;
            if (!variables.contains(line.substr(0, line.find('='))))
                environment.push_back(line);
        }
        for (const auto& [name, value] : variables)
            environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& line : environment)
            envp.push_back(line.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, script.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv{const_cast<char*>("bash"), const_cast<char*>("-c"), command.data(), nullptr};
        EXPECT_EQ(posix_spawnp(&script.pid, "bash", &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return script;
    }

    /// The script's exit status once it has ended, or -1 when it has not within `seconds`.
    static int Finish(Script& script, double seconds = 20)
    {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(script.pid, &status, WNOHANG) == script.pid; }, seconds))
            return -1;
        script.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return script.status;
    }

    /// Whether the script has said this within `seconds`.
    static bool Says(const Script& script, const std::string& words, double seconds = 10)
    {
        return WaitUntil([&] { return Read(script.output).find(words) != std::string::npos; }, seconds);
    }

    /// What the script said, its lines joined by spaces, as the words of a sentence that it folded.
    static std::string OnOneLine(const Script& script)
    {
        std::string said = Read(script.output);
        std::ranges::replace(said, '\n', ' ');
        return said;
    }

    /// What the install step says of its plan where the state's two upgrades come with ccache and mold.
    static constexpr const char* UpgradesPlan = "That is 4 packages with those that they need, 2 of them upgrades of "
                                                "packages that this machine has, as the new ones need their newer "
                                                "versions: systemd libcurl4";

    /// What the stand-in apt-get was asked to do, a line a call.
    std::string AptGetCalls() const { return Read(State() / "apt-get.log"); }

    static constexpr const char* Installed = "update -qq\ninstall -y -qq --no-install-recommends ccache mold\n";

    fs::path folder;
    /// A deque, whose elements stay where they are as it grows.
    std::deque<Script> scripts;
};

TEST_F(InstallPackagesTest, InstallsWhatIsMissingAndThenFindsNothingToDo)
{
    Script& first = Start("tmp");
    ASSERT_EQ(Finish(first), 0) << Read(first.output);
    EXPECT_EQ(AptGetCalls(), Installed);
    EXPECT_NE(Read(first.output).find("Installing"), std::string::npos) << Read(first.output);

    Script& again = Start("tmp");
    ASSERT_EQ(Finish(again), 0) << Read(again.output);
    EXPECT_EQ(AptGetCalls(), Installed);
    EXPECT_EQ(Read(again.output), "");
}

TEST_F(InstallPackagesTest, SaysWhatItUpgradesAndHowFarItHasComeAndKeepsDpkgsLinesInTheFileThatItNames)
{
    Write(State() / "upgrades", "systemd\nlibcurl4\n");
    // The script's own output, which the stand-in reads halfway through for the line that says how far it has come.
    const fs::path output = folder / ("output-" + std::to_string(scripts.size() + 1));
    Script& script = Start("tmp", {{"STAND_IN_HALFWAY", output.string()}, {"POMLET_PROGRESS_SECONDS", "1"}});
    ASSERT_EQ(script.output, output);
    ASSERT_EQ(Finish(script), 0) << Read(script.output);
    const std::string said = OnOneLine(script);
    EXPECT_NE(said.find(UpgradesPlan), std::string::npos) << said;
    EXPECT_NE(said.find("The whole of apt-get's output goes to " + InstallLog().string()), std::string::npos) << said;
    EXPECT_NE(said.find("... 2 of 4 packages set up"), std::string::npos) << said;
    EXPECT_NE(said.find(": 4 packages set up."), std::string::npos) << said;
    EXPECT_EQ(said.find("Setting up"), std::string::npos) << "dpkg's lines reached the screen: " << said;
    EXPECT_NE(Read(InstallLog()).find("Setting up systemd (1.0) ..."), std::string::npos) << Read(InstallLog());
    EXPECT_EQ(AptGetCalls(), Installed) << "the simulation installed something";

    // A failure names the file too, where apt-get's words before its error are.
    Write(State() / "missing", "ccache\n");
    Write(State() / "fail-install", "E: Sub-process /usr/bin/dpkg returned an error code (1)");
    Script& failed = Start("tmp");
    EXPECT_EQ(Finish(failed), 100) << Read(failed.output);
    EXPECT_NE(Read(failed.output).find("The whole of apt-get's output is in " + InstallLog().string()),
              std::string::npos)
        << Read(failed.output);
}

TEST_F(InstallPackagesTest, ThePreviewNamesWhatIsMissingAndWhatAptUpgradesWithItAndInstallsNothing)
{
    Write(State() / "upgrades", "systemd\nlibcurl4\n");
    const std::string preview = "set -euo pipefail; tools/scripts/install-preview";
    Script& script = Start("tmp", {}, preview);
    ASSERT_EQ(Finish(script), 0) << Read(script.output);
    const std::string said = OnOneLine(script);
    EXPECT_NE(said.find("The scripts would install these 2 packages of tools/scripts/packages.txt, which this machine "
                        "lacks: ccache mold"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(UpgradesPlan), std::string::npos) << said;
    EXPECT_EQ(AptGetCalls(), "") << "the preview installed something";
    EXPECT_EQ(Read(State() / "missing"), "ccache\nmold\n");

    // With every package installed, apt would upgrade nothing for the scripts, whatever it would for the others.
    Write(State() / "missing", "");
    Script& complete = Start("tmp", {}, preview);
    ASSERT_EQ(Finish(complete), 0) << Read(complete.output);
    EXPECT_EQ(Read(complete.output), "Every package of tools/scripts/packages.txt is installed: the scripts install "
                                     "nothing and upgrade nothing.\n");
}

TEST_F(InstallPackagesTest, WaitsWhileAnotherProgramHoldsALockOfThePackageManagerSayingWhichAndGoesOnOnceItIsFree)
{
    const std::vector<std::pair<const char*, const char*>> locks{
        {ListsLock, "apt's package lists"},
        {FrontendLock, "dpkg's database"},
        {DatabaseLock, "dpkg's database"},
        {ArchivesLock, "apt's downloaded packages"},
    };
    for (const auto& [lock, guarded] : locks) {
        SCOPED_TRACE(lock);
        Write(State() / "missing", "ccache\nmold\n");
        fs::remove(State() / "apt-get.log");
        HeldLock held(System() / lock);
        Script& script = Start("tmp");
        ASSERT_TRUE(Says(script, (System() / lock).string() + ", the lock on " + guarded)) << Read(script.output);
        EXPECT_NE(Read(script.output).find("Waiting for the package manager to be free"), std::string::npos);
        EXPECT_EQ(AptGetCalls(), "") << "apt-get ran while the package manager was busy";
        held.Release();
        ASSERT_EQ(Finish(script), 0) << Read(script.output);
        EXPECT_EQ(AptGetCalls(), Installed);
    }
}

TEST_F(InstallPackagesTest, WaitsBesideAnotherAptGetUpdate)
{
    // Another program's apt-get update, such as the system's daily one: it holds the lists' lock for a while.
    Script& update = Start("tmp", {{"STAND_IN_SECONDS", "1.5"}}, "apt-get update");
    ASSERT_TRUE(WaitUntil([&] { return !AptGetCalls().empty(); }, 10)) << Read(update.output);
    Script& script = Start("tmp");
    ASSERT_TRUE(Says(script, "(process " + std::to_string(update.pid) + ") holds " + (System() / ListsLock).string()))
        << Read(script.output);
    ASSERT_EQ(Finish(update), 0) << Read(update.output);
    ASSERT_EQ(Finish(script), 0) << Read(script.output);
    EXPECT_EQ(AptGetCalls(), "update\n" + std::string(Installed));
}

TEST_F(InstallPackagesTest, TwoScriptsWithTheirOwnTemporaryFoldersTakeTurns)
{
    Script& first = Start("first", {{"STAND_IN_SECONDS", "1"}});
    ASSERT_TRUE(WaitUntil([&] { return !AptGetCalls().empty(); }, 10)) << Read(first.output);
    Script& second = Start("second");
    ASSERT_TRUE(Says(second, "Waiting for another ./play, ./test or ./bench")) << Read(second.output);
    ASSERT_EQ(Finish(first), 0) << Read(first.output);
    ASSERT_EQ(Finish(second), 0) << Read(second.output);
    EXPECT_EQ(AptGetCalls(), Installed);
}

TEST_F(InstallPackagesTest, ALockTakenJustBeforeAptGetTakesItIsWaitedForToo)
{
    Write(State() / "fail-once-update",
          "E: Could not get lock " + (System() / ListsLock).string() + ". It is held by process 4321 (apt-get)");
    Script& script = Start("tmp");
    ASSERT_EQ(Finish(script), 0) << Read(script.output);
    EXPECT_EQ(AptGetCalls(), "update -qq\n" + std::string(Installed));
    EXPECT_NE(
        Read(script.output).find("Waiting for the package manager to be free: apt-get said \"E: Could not get lock"),
        std::string::npos)
        << Read(script.output);
}

TEST_F(InstallPackagesTest, ARealFailureStopsTheScriptWithAptGetsOwnWords)
{
    for (const auto& [command, calls] :
         {std::pair<std::string, std::string>{"update", "update -qq\n"}, {"install", Installed}}) {
        SCOPED_TRACE(command);
        fs::remove(State() / "apt-get.log");
        Write(State() / ("fail-" + command), "E: The repository is not signed.");
        Script& script = Start("tmp");
        EXPECT_EQ(Finish(script), 100) << Read(script.output);
        const std::string said = Read(script.output);
        EXPECT_NE(said.find("E: The repository is not signed.\napt-get " + command + " failed (status 100)."),
                  std::string::npos)
            << said;
        EXPECT_EQ(AptGetCalls(), calls) << "tried once";
        fs::remove(State() / ("fail-" + command));
    }
}

TEST_F(InstallPackagesTest, AnotherSystemHearsOfEveryPackageWhoseContentsItLacksWhateverItHas)
{
    Write(System() / "etc/os-release", "PRETTY_NAME=\"Another system\"\nVERSION_CODENAME=other\n");
    fs::create_directories(folder / "no-modules");
    Script& script = Start("tmp", {{"PKG_CONFIG_LIBDIR", (folder / "no-modules").string()}});
    EXPECT_EQ(Finish(script), 1) << Read(script.output);
    const std::string said = Read(script.output);
    EXPECT_NE(said.find("This is not Debian 12"), std::string::npos) << said;
    // A library that pkg-config does not know, a header and a font that the system lacks: each is named.
    for (const char* package : {"libsdl2-dev", "libgrpc++-dev", "nlohmann-json3-dev", "fonts-mplus"})
        EXPECT_NE(said.find(package), std::string::npos) << package << " is not named in: " << said;
    // What the system has is not: this machine has the compiler that the build takes.
    EXPECT_EQ(said.find("clang-19 "), std::string::npos) << said;
    EXPECT_EQ(AptGetCalls(), "");
}

TEST_F(InstallPackagesTest, WhereItCanNeitherBeRootNorUseSudoItSaysWhatToInstallAndHow)
{
    if (system("command -v sudo >/dev/null") == 0)
        GTEST_SKIP() << "this machine has sudo, which the stand-in system cannot hide";
    fs::remove(folder / "bin/sudo");
    Write(folder / "bin/id", "#!/bin/sh\n[ \"$1\" = -u ] && echo 1000 || exec /usr/bin/id \"$@\"\n",
          fs::perms::owner_all);
    Script& script = Start("tmp");
    EXPECT_EQ(Finish(script), 1) << Read(script.output);
    const std::string said = Read(script.output);
    EXPECT_NE(said.find("These packages are missing: ccache mold"), std::string::npos) << said;
    EXPECT_NE(said.find("Run it again as root, or install them by hand: apt-get install ccache mold"),
              std::string::npos)
        << said;
    EXPECT_EQ(AptGetCalls(), "");
}

/// The number of test programs that ./test runs at once, on a stand-in machine of 16 cores, 11 GiB free and no load,
/// so that memory alone bounds them whatever cores the test itself is given.
class TestJobsTest : public InstallPackagesTest {
protected:
    void SetUp() override
    {
        InstallPackagesTest::SetUp();
        Write(System() / "proc/meminfo", "MemTotal: 24000000 kB\nMemAvailable: 11534336 kB\n");
        Write(System() / "proc/loadavg", "0.00 0.00 0.00 1/100 1\n");
        Write(folder / "bin/nproc", "#!/bin/sh\necho 16\n", fs::perms::owner_all);
    }

    /// Starts a run that takes its share and says it, and, with `Holding::UntilTold`, goes on until `LetGo`.
    enum class Holding { No, UntilTold };
    Script& StartRun(Holding holding)
    {
        // The number that the run of these tests was itself given is not the stand-in machine's.
        std::string command =
            "unset TEST_JOBS; set -euo pipefail; . tools/scripts/common.sh; test_jobs; echo \"jobs $jobs\"";
        if (holding == Holding::UntilTold)
            command += "; while [ ! -e \"$STAND_IN_STATE/go\" ]; do sleep 0.02; done";
        return Start("tmp", {}, command);
    }
    void LetGo() const { Write(State() / "go", ""); }
};

TEST_F(TestJobsTest, ARunStartedBesideAnotherFindsTheMemoryThatTheOtherTookAndAllOfItOnceTheOtherHasEnded)
{
    Script& first = StartRun(Holding::UntilTold);
    ASSERT_TRUE(Says(first, "jobs 6")) << Read(first.output); // 11 GiB, half of it at 0.85 GiB each
    Script& second = StartRun(Holding::No);
    ASSERT_EQ(Finish(second), 0) << Read(second.output);
    EXPECT_EQ(Read(second.output), "jobs 3\n"); // the 5.9 GiB that the first did not take, halved

    LetGo();
    ASSERT_EQ(Finish(first), 0) << Read(first.output);
    Script& third = StartRun(Holding::No);
    ASSERT_EQ(Finish(third), 0) << Read(third.output);
    EXPECT_EQ(Read(third.output), "jobs 6\n");
}

TEST_F(TestJobsTest, ARunKilledOutrightHoldsNoShare)
{
    Script& killed = StartRun(Holding::UntilTold);
    ASSERT_TRUE(Says(killed, "jobs 6")) << Read(killed.output);
    kill(killed.pid, SIGKILL);
    ASSERT_EQ(Finish(killed), 128 + SIGKILL);
    Script& next = StartRun(Holding::No);
    ASSERT_EQ(Finish(next), 0) << Read(next.output);
    EXPECT_EQ(Read(next.output), "jobs 6\n");
}

// A run that ends takes its line away without waiting for the lock, so a run that starts then may find the line named
// and then gone: a line that cannot be read counts for nothing.
TEST_F(TestJobsTest, ALineThatCannotBeReadAsARunStartsCountsForNothing)
{
    Script& other = StartRun(Holding::UntilTold);
    ASSERT_TRUE(Says(other, "jobs 6")) << Read(other.output);
    std::vector<fs::path> lines;
    for (const fs::path& runs : {System() / "run/lock/pomlet-island-tests", System() / "tmp/pomlet-island-tests"})
        if (fs::is_directory(runs))
            for (const fs::directory_entry& entry : fs::directory_iterator(runs))
                if (entry.path().filename().string().starts_with("run-"))
                    lines.push_back(entry.path());
    ASSERT_EQ(lines.size(), 1U);
    // Still named, as the other's process lives on, but no longer there to read.
    fs::remove(lines.front());
    fs::create_directory(lines.front());
    Script& next = StartRun(Holding::No);
    ASSERT_EQ(Finish(next), 0) << Read(next.output);
    EXPECT_EQ(Read(next.output), "jobs 6\n");
    fs::remove(lines.front());
    LetGo();
    EXPECT_EQ(Finish(other), 0) << Read(other.output);
}

} // namespace
