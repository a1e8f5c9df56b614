#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Each test starts every random source of the process from a seed of its own, which its output names, so that a
// failure can be replayed with the same draws and a run under another seed draws otherwise. The seed follows from the
// run's (POMLET_TEST_SEED, or one that differs from run to run) and the test's full name alone, so a test draws the
// same whatever ran before it in its process.
namespace Engine {

/// The run's seed: POMLET_TEST_SEED, or one drawn for this process when that is unset. In the `N`th round of
/// `--gtest_repeat` (from 0), a seed that follows from it and N, so that each round draws otherwise.
std::uint64_t RunSeed();

/// The seed of the test with this full name ("app/care/Suite.Name") under the run's seed.
std::uint64_t TestSeed(std::uint64_t runSeed, std::string_view fullName);

/// The full name of the running test, as `./test` names it: its folder, then the suite and the test.
std::string RunningTestName();

} // namespace Engine
