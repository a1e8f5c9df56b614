// The game's program, started as a player starts it: it opens the game's library and hands it the command line.

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "sandbox/Server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing::Not;

struct Ran {
    int status = -1;
    std::string output;
};

Ran Start(const std::filesystem::path& program, const std::string& arguments)
{
    Ran ran;
    FILE* const pipe = ::popen((program.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ran.output = "The shell could not be started to run " + program.string();
        return ran;
    }
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        ran.output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

const std::filesystem::path Program = Engine::Resources::BuildFolder() / "bin" / "pomlet-island";

} // namespace

TEST(Program, HandsTheCommandLineToTheGame)
{
    const Ran help = Start(Program, "--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_THAT(help.output, HasSubstr("raise small creatures on an island of your own"));
    EXPECT_THAT(help.output, HasSubstr("--measure-start"));

    const Ran wrong = Start(Program, "--no-such-option");
    EXPECT_NE(wrong.status, 0);
    EXPECT_THAT(wrong.output, HasSubstr("--no-such-option"));
}

TEST(Program, SaysSoWhenTheGameIsMissing)
{
    // A copy of the program with no game's library beside it, as in an install that lost it.
    const auto folder = std::filesystem::temp_directory_path() / ("pomlet-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::copy_file(Program, folder / "bin" / "pomlet-island");

    const Ran ran = Start(folder / "bin" / "pomlet-island", "--help");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ran.status, 1);
    EXPECT_THAT(ran.output, HasSubstr("pomlet-island: the game could not be started"));
    EXPECT_THAT(ran.output, HasSubstr("libpomlet_main.so"));
}

/// The game started to its title with the loader telling which libraries it opens and why.
Ran StartToTheTitleUnderTheLoadersLog()
{
    Sandbox::Server sandbox;
    const auto folder = std::filesystem::temp_directory_path() / ("pomlet-start-" + std::to_string(::getpid()));
    Engine::Files::Write(folder / "configuration.json", sandbox.ClientConfiguration());
    Ran ran =
        Start("LD_DEBUG=files " + Program.string(), "--data " + (folder / "data").string() + " --config " +
                                                        (folder / "configuration.json").string() + " --measure-start");
    std::filesystem::remove_all(folder);
    return ran;
}

TEST(Program, ShowsTheTitleBeforeTheNetworkLibraryIsOpened)
{
    // The network and web parts, and the libraries they bring, are loaded when the game first needs them.
    const Ran ran = StartToTheTitleUnderTheLoadersLog();
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_THAT(ran.output, HasSubstr("first-frame"));
    EXPECT_THAT(ran.output, HasSubstr("libpomlet_main.so")) << "The loader's log is missing.";
    for (const char* library : {"libpomlet_online.so", "libgrpc", "libcurl", "liblitehtml", "libZXing"})
        EXPECT_THAT(ran.output, Not(HasSubstr(library)));
}

TEST(Program, OpensTheCipherLibraryAndTheImageDecodersItselfRatherThanWithTheGame)
{
    // The loader opens what the game's libraries need on the main thread before the game can start anything; these
    // the engine opens on a worker while the window opens, and the title still shows.
    const Ran ran = StartToTheTitleUnderTheLoadersLog();
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_THAT(ran.output, HasSubstr("first-frame"));
    for (const std::string library : {"libcrypto.so.3", "libSDL2_image-2.0.so.0"}) {
        EXPECT_THAT(ran.output, HasSubstr("file=" + library + " [0];  dynamically loaded by")) << library;
        EXPECT_THAT(ran.output, Not(HasSubstr("file=" + library + " [0];  needed by"))) << library;
    }
}
