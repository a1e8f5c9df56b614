#include "sandbox/SandboxProgram.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "sandbox/program/SandboxCommand.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// How long the program may take to start serving.
constexpr std::chrono::seconds ServingTime(60);

} // namespace

SandboxProgram::SandboxProgram(const std::filesystem::path& database) : SandboxProgram(database, Conditions{}, true) {}

SandboxProgram::SandboxProgram(const std::filesystem::path& database, const Conditions& conditions)
    : SandboxProgram(database, conditions, true)
{}

SandboxProgram::SandboxProgram(const std::filesystem::path& database, const Conditions& conditions, bool awaitServing)
{
    // A folder of the program's own for its configuration and what it says, which it finds beside no store.
    std::string folderPattern = std::filesystem::temp_directory_path() / "pomlet-sandbox-program-XXXXXX";
    if (!::mkdtemp(folderPattern.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot create a folder like " + folderPattern);
    ownFolder = folderPattern;
    configuration = ownFolder / "configuration.json";
    const std::string said = (ownFolder / "said.txt").string();

    std::vector<std::string> command =
        Sandbox::SandboxCommand(database, configuration, {"--no-residents", "--furnished", "--no-club"});
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    child = ::fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "The sandbox's program could not be started");
    if (child == 0) {
        // Only what is safe between a fork and an exec: the test's other threads are gone in here.
        if (const int output = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); output >= 0)
            ::dup2(output, STDERR_FILENO);
        if (conditions.largestFile) {
            const rlimit limit{*conditions.largestFile, *conditions.largestFile};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit fails, as on a full disk, rather than end the program.
            struct sigaction ignore{};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
        // Out of the bounding set, which a program that root starts takes its powers from.
        if (conditions.heedingModes && ::geteuid() == 0 &&
            (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0))
            ::_exit(126);
        ::execve(arguments[0], arguments.data(), environ);
        ::_exit(127);
    }
    saidFile = said;
    if (!awaitServing)
        return;

    const auto deadline = std::chrono::steady_clock::now() + ServingTime;
    while (address.empty()) {
        try {
            address = Sandbox::AwaitServingAddress(configuration, 0);
        } catch (const Engine::Error&) {
            if (int status = 0; ::waitpid(child, &status, WNOHANG) == child) {
                child = 0;
                throw Engine::Error("The sandbox's program ended before it served: {0}", Engine::Files::Read(saidFile));
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                throw Engine::Error("The sandbox's program did not start serving in time");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

SandboxProgram::~SandboxProgram()
{
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(ownFolder, ignored);
}

SandboxProgram::Ending SandboxProgram::RunToItsEnd(const std::filesystem::path& database)
{
    return RunToItsEnd(database, Conditions{});
}

SandboxProgram::Ending SandboxProgram::RunToItsEnd(const std::filesystem::path& database, const Conditions& conditions)
{
    SandboxProgram program(database, conditions, false);
    return program.AwaitEnd();
}

SandboxProgram::Ending SandboxProgram::AwaitEnd()
{
    // One that serves instead does not end by itself.
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            child = 0;
            return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Files::Read(saidFile)};
        }
        if (std::filesystem::exists(configuration)) {
            Kill();
            return {-1, Engine::Files::Read(saidFile) + "(It served.)\n"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void SandboxProgram::Kill()
{
    if (child == 0)
        return;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    child = 0;
}

} // namespace Verant::Pomlet
