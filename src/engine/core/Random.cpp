#include "engine/core/Random.h"

#include "engine/core/Global.h"

#include <mutex>
#include <optional>
#include <random>

namespace Engine {

namespace {

/// What `SeedAll` set. It lives apart from the globals, since resetting them between two starts of the game in one
/// run must not bring back seeds that differ from run to run.
struct Seeding {
    std::mutex mutex;
    std::optional<std::uint64_t> salt;
    /// Gives the seeds of the sources made without one.
    Random seeds{0};
};

Seeding& TheSeeding()
{
    static Seeding seeding;
    return seeding;
}

std::uint64_t Mix(std::uint64_t first, std::uint64_t second)
{
    Random mixed(first ^ (second * 0xD1B54A32D192ED03));
    return (static_cast<std::uint64_t>(mixed.NextBits()) << 32) | mixed.NextBits();
}

std::uint64_t NewSeed()
{
    Seeding& seeding = TheSeeding();
    const std::scoped_lock lock(seeding.mutex);
    if (!seeding.salt)
        return std::random_device()();
    return (static_cast<std::uint64_t>(seeding.seeds.NextBits()) << 32) | seeding.seeds.NextBits();
}

} // namespace

Random::Random() : Random(NewSeed()) {}

Random::Random(std::uint64_t seed) : state(seed) {}

Random& Random::Shared()
{
    return Global<Random>();
}

void Random::SeedAll(std::uint64_t seed)
{
    {
        Seeding& seeding = TheSeeding();
        const std::scoped_lock lock(seeding.mutex);
        seeding.salt = seed;
        seeding.seeds = Random(Mix(seed, 1));
    }
    Shared() = Random();
}

std::uint64_t Random::SaltedSeed(std::uint64_t seed)
{
    Seeding& seeding = TheSeeding();
    const std::scoped_lock lock(seeding.mutex);
    return seeding.salt ? Mix(*seeding.salt, seed) : seed;
}

std::uint32_t Random::NextBits()
{
    // SplitMix64: eight bytes of state, and neighbouring seeds give unrelated numbers.
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((bits ^ (bits >> 31)) >> 32);
}

float Random::Value()
{
    constexpr int floatBits = 24;
    return static_cast<float>(NextBits() >> (32 - floatBits)) / (1 << floatBits);
}

int Random::Range(int min, int limit)
{
    if (limit <= min)
        return min;
    const std::int64_t start = min;
    return static_cast<int>(start + Below(static_cast<std::uint32_t>(limit - start)));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

Vec2 Random::InsideUnitCircle()
{
    while (true) {
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

std::size_t Random::Index(std::size_t count)
{
    return count == 0 ? 0 : Below(static_cast<std::uint32_t>(count));
}

std::uint32_t Random::Below(std::uint32_t limit)
{
    // The lowest values are drawn again, as they would favour small results.
    const std::uint32_t surplus = (0u - limit) % limit;
    std::uint32_t bits = NextBits();
    while (bits < surplus)
        bits = NextBits();
    return bits % limit;
}

} // namespace Engine
