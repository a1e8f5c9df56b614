#include "support/Seeds.h"

#include "engine/core/Random.h"
#include "support/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* SeedVariable = "POMLET_TEST_SEED";

std::uint64_t Scramble(std::uint64_t bits)
{
    // SplitMix64's finish: every bit of the input moves about half of the output's.
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

std::uint64_t HashOf(std::string_view text)
{
    // FNV-1a, which is the same on every machine and in every build.
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char letter : text)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001B3;
    return hash;
}

/// The run's seed as the environment gives it, or as drawn once for this process.
std::uint64_t FirstRunSeed()
{
    static const std::uint64_t seed = [] {
        const std::int64_t given = NumberFromEnvironment(SeedVariable, 0);
        if (given > 0)
            return static_cast<std::uint64_t>(given);
        // Small enough to type again.
        const auto drawn = 1 + std::random_device()() % 999'999'999;
        std::printf("%s is unset: this run's seed is %u.\n", SeedVariable, drawn);
        return static_cast<std::uint64_t>(drawn);
    }();
    return seed;
}

/// The folder of tests/ that this program plays: build/check/bin/test_app_care plays tests/app/care.
std::string ProgramFolder()
{
    std::error_code failed;
    std::string name = std::filesystem::read_symlink("/proc/self/exe", failed).filename().string();
    if (failed)
        return {};
    if (name.starts_with("test_"))
        name.erase(0, 5);
    std::ranges::replace(name, '_', '/');
    return name;
}

/// A regular expression for `./test` that matches this name alone.
std::string Exactly(std::string_view name)
{
    std::string pattern = "^";
    for (const char letter : name) {
        if (std::string_view(".[]()*+?^$|\\{}").find(letter) != std::string_view::npos)
            pattern += '\\';
        pattern += letter;
    }
    return pattern + "$";
}

/// Seeds each test before its fixture is made, and names the seed in its output.
class SeedEachTest : public ::testing::EmptyTestEventListener {
    void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override { round = iteration; }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        const std::uint64_t seed = TestSeed(RunSeed(), RunningTestName());
        Random::SeedAll(seed);
        std::printf("Its draws start from seed %llu, of the run's seed %llu.\n", static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(RunSeed()));
        std::fflush(stdout);
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (!test.result()->Failed())
            return;
        const std::string name = RunningTestName();
        std::printf("To play it again with the same draws: %s=%llu ./test '%s'\n", SeedVariable,
                    static_cast<unsigned long long>(RunSeed()), Exactly(name).c_str());
        std::fflush(stdout);
    }

public:
    static inline int round = 0;
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
    return true;
}();

} // namespace

std::uint64_t RunSeed()
{
    const std::uint64_t first = FirstRunSeed();
    if (SeedEachTest::round == 0)
        return first;
    // A number of the same size, which a replay passes as the run's seed.
    return 1 + Scramble(first * 0x9E3779B97F4A7C15 + static_cast<std::uint64_t>(SeedEachTest::round)) % 999'999'999;
}

std::uint64_t TestSeed(std::uint64_t runSeed, std::string_view fullName)
{
    return Scramble(runSeed ^ Scramble(HashOf(fullName)));
}

std::string RunningTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return {};
    static const std::string folder = ProgramFolder();
    return folder + "/" + test->test_suite_name() + "." + test->name();
}

} // namespace Engine
