#pragma once

// The street air lottery's draw: its published chances as weights, and each player's own generator.

#include "sandbox/services/GachaRules.h"
#include "sandbox/state/airlottery.pb.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace Sandbox::AirLotteryRules {

/// A published chance, such as "12.5", in thousandths of a percent; 0 for a text that is no number.
inline std::int64_t Weight(const std::string& ratio)
{
    double percent = 0;
    const auto [end, error] = std::from_chars(ratio.data(), ratio.data() + ratio.size(), percent);
    if (error != std::errc() || end != ratio.data() + ratio.size() || !std::isfinite(percent) || percent <= 0)
        return 0;
    return std::llround(percent * 1000);
}

/// The next number of a splitmix64 generator, which moves on.
inline std::uint64_t NextRandom(std::uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t number = state;
    number = (number ^ (number >> 30)) * 0xBF58476D1CE4E5B9ULL;
    number = (number ^ (number >> 27)) * 0x94D049BB133111EBULL;
    return number ^ (number >> 31);
}

/// The next number of the player's own generator, kept with the draws so that a restart goes on from it. It starts
/// from the world's seed and the player.
inline std::uint64_t NextRandom(Context& context, stored::AirLotteryDraws& draws, std::uint64_t mid)
{
    std::uint64_t state = draws.generator();
    if (state == 0)
        state = (Engine::Random::SaltedSeed(GachaThemes(context).seed()) ^ (mid * 0xD1B54A32D192ED03ULL)) | 1;
    const std::uint64_t number = NextRandom(state);
    draws.set_generator(state);
    return number;
}

} // namespace Sandbox::AirLotteryRules
