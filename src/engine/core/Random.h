#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace Engine {

/// A pseudo-random source that draws the same numbers from the same seed on every machine. It is a plain value:
/// copy it to save its state, assign the copy to restore it. Not for secrets.
class Random {
public:
    /// Starts from a seed that differs from run to run, or, once `SeedAll` has been called, from the next of the
    /// seeds that follow from its seed.
    Random();
    explicit Random(std::uint64_t seed);

    /// The source that the whole game draws from. A test makes a run repeatable by assigning a seeded one to it.
    static Random& Shared();

    /// Starts every source of the process anew from `seed`, so that a run under the same seed draws the same again
    /// and one under another draws otherwise: the shared source now (also when it is made anew after the globals are
    /// reset), those made later without a seed, and those that `Salted` makes later. A source made from a seed of its
    /// own is left as it is. It holds until the next call, whatever the globals.
    static void SeedAll(std::uint64_t seed);

    /// A seed that is fixed data, such as a resident's or a draw's of the servers: as it stands until `SeedAll` is
    /// called, then mixed with `SeedAll`'s seed, so that each such seed still gives numbers of its own.
    static std::uint64_t SaltedSeed(std::uint64_t seed);
    /// A source from `SaltedSeed(seed)`.
    static Random Salted(std::uint64_t seed) { return Random(SaltedSeed(seed)); }

    std::uint32_t NextBits();
    /// A number from 0 up to, but not including, 1.
    float Value();
    /// A whole number from `min` up to, but not including, `limit`; `min` when there is none.
    int Range(int min, int limit);
    /// A number between `min` and `max`.
    float Range(float min, float max);
    /// True with the given probability, from 0 to 1.
    bool Chance(float probability) { return Value() < probability; }
    Vec2 InsideUnitCircle();

    /// A position in a collection of `count` elements; 0 when it is empty.
    std::size_t Index(std::size_t count);

    /// One element of `items`. Throws when there is none.
    decltype(auto) Pick(const auto& items) { return items.at(Index(std::size(items))); }

    /// Puts `items` in a random order. Unlike the standard shuffle, the order does not depend on the library.
    void Shuffle(auto& items)
    {
        for (std::size_t remaining = std::size(items); remaining > 1; --remaining)
            std::swap(items[remaining - 1], items[Index(remaining)]);
    }

    bool operator==(const Random&) const = default;

private:
    std::uint32_t Below(std::uint32_t limit);

    std::uint64_t state;
};

} // namespace Engine
