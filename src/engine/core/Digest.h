/*
 * Folds words into a 64-bit state in a way that makes the order of the Add calls matter. The
 * overloads reduce floats, vectors and pointers to such words, and Value scrambles a copy of the
 * state, so more can be added afterwards.
 */
#pragma once

#include "engine/core/Math.h"

#include <bit>
#include <cstdint>

namespace Engine {

/// A 64-bit digest of words, mixed as they come: quick, and no defence against chosen input.
class Digest {
public:
    void Add(std::uint64_t word) { state = std::rotl(state + word * Prime2, 31) * Prime1; }
    void Add(float a, float b)
    {
        // The bits count, not the numeric value, so 0.0 and -0.0 give different words.
        Add(std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b));
    }
    void Add(Vec2 value) { Add(value.x, value.y); }
    void Add(Vec3 value)
    {
        Add(value.x, value.y);
        // The 0 fills the word, so a Vec3 adds the same as a Vec4 whose w is 0.
        Add(value.z, 0);
    }
    void Add(Vec4 value)
    {
        Add(value.x, value.y);
        Add(value.z, value.w);
    }
    // The address counts, not what lies there.
    void Add(const void* pointer) { Add(std::bit_cast<std::uintptr_t>(pointer)); }

    std::uint64_t Value() const
    {
        std::uint64_t value = state;
        value = (value ^ (value >> 33)) * Prime2;
        value = (value ^ (value >> 29)) * Prime3;
        return value ^ (value >> 32);
    }

private:
    static constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87;
    static constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4F;
    static constexpr std::uint64_t Prime3 = 0x165667B19E3779F9;

    std::uint64_t state = Prime3;
};

} // namespace Engine
