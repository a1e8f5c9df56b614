#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Precise = glm::dvec3;
using Matrix = glm::dmat4;

/// An axis-aligned rectangle with y upwards: (x, y) is its bottom left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The left and bottom edges are inside, the right and top ones outside.
    bool Contains(Vec2 point) const
    {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const
    {
        const Vec2 min = glm::max(Min(), other.Min());
        return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
    }
    Rect Union(const Rect& other) const
    {
        return FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    bool operator==(const Rect&) const = default;
};

/// Drops the fraction. NaN gives 0 and what is out of range the nearest limit, where a cast would be undefined.
template<typename Integer = int>
Integer TruncateToInt(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

/// Rounds to the nearest whole number, a half to the even one.
inline double RoundHalfToEven(double value)
{
    return std::nearbyint(value);
}

/// Rounds a half to the even number.
inline int RoundToInt(double value)
{
    return TruncateToInt(RoundHalfToEven(value));
}

inline int FloorToInt(double value)
{
    return TruncateToInt(std::floor(value));
}

inline int CeilToInt(double value)
{
    return TruncateToInt(std::ceil(value));
}

inline float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

/// The value `amount` of the way from one to the other; the amount is not clamped.
template<typename T>
T Lerp(const T& from, const T& to, float amount)
{
    return from + (to - from) * amount;
}

/// How far `value` lies from one to the other, from 0 to 1.
inline float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Whether two numbers differ by no more than rounding.
inline bool Approximately(float a, float b)
{
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)) + std::numeric_limits<float>::min();
}

} // namespace Engine
