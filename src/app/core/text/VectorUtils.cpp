/*
 * Sorts a vector into a direction or a side by the signs of dot and cross products, after scaling
 * it to length one unless the caller says it already is.
 */
#include "app/core/text/VectorUtils.h"

#include <cmath>

namespace Verant::Pomlet::VectorUtils {

namespace {

/// Shorter than this, a vector has no direction worth dividing by.
constexpr float ShortestLength = 0.00001f;

Engine::Vec2 Normalized(Engine::Vec2 vector, bool isNormalized)
{
    if (isNormalized)
        return vector;
    const float length = std::hypot(vector.x, vector.y);
    // A vector this short becomes zero, which passes the >= 0 tests, so IsLeft and IsUp answer
    // true for it.
    return length > ShortestLength ? vector / length : Engine::Vec2(0, 0);
}

float Dot(Engine::Vec2 a, Engine::Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

Direction GetDirection(Engine::Vec2 vector, Engine::Vec2 up, bool isNormalized)
{
    if (vector.x == 0 && vector.y == 0)
        return Direction::None;
    const Engine::Vec2 v = Normalized(vector, isNormalized);
    // The sign of the cross product tells the side: with `up` (0, 1) and v (-1, 0) it is 0 * 0 - 1
    // * -1 = 1, so Left.
    if (std::abs(v.x) > std::abs(v.y))
        return up.x * v.y - up.y * v.x >= 0 ? Direction::Left : Direction::Right;
    return Dot(up, v) >= 0 ? Direction::Up : Direction::Down;
}

bool IsLeft(Engine::Vec2 vector, Engine::Vec2 left, bool isNormalized)
{
    return Dot(Normalized(vector, isNormalized), left) >= 0;
}

bool IsUp(Engine::Vec2 vector, Engine::Vec2 up, bool isNormalized)
{
    return Dot(Normalized(vector, isNormalized), up) >= 0;
}

} // namespace Verant::Pomlet::VectorUtils
