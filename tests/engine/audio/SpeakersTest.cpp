#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Engine {
namespace {

/// Looks for the sound card as the game does at its start, in a process of its own, and tells every line that reached
/// standard error meanwhile, and whether the game was left silent.
std::string WhatTheSearchForACardPrints(bool& silent)
{
    const std::string path = testing::TempDir() + "speakers-stderr.txt";
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    unsetenv("ALSOFT_DRIVERS"); // The tests' own choice of the null device; the game's start looks for them all.
    AudioDevice::UseSpeakers();
    try {
        AudioDevice::StartRecording(); // Opens the device; only a silent one can be recorded.
        silent = true;
    } catch (...) {
        silent = false;
    }
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    std::fclose(file);
    std::ostringstream printed;
    printed << std::ifstream(path).rdbuf();
    return printed.str();
}

} // namespace

// A machine without a sound card: the game says so in its own one line, and the sound libraries' search for one
// leaves the terminal alone.
TEST(SpeakersTest, AMachineWithoutACardHearsOfItInTheGamesOwnLineAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool silent = false;
            const std::string printed = WhatTheSearchForACardPrints(silent);
            const bool quiet =
                printed.find("ALSA lib") == std::string::npos && printed.find("AL lib") == std::string::npos;
            const bool told = !silent || printed.find("There is no sound device") != std::string::npos;
            std::fputs(printed.c_str(), stderr);
            std::exit(quiet && told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace Engine
