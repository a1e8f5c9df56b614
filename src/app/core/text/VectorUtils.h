#pragma once

#include "engine/core/Math.h"

/// Four-way directions of a flick or a walk on the screen, y upwards.
namespace Verant::Pomlet::VectorUtils {

enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

/// The side to which the vector points most, seen with `up` as up. A tie goes to up or down.
Direction GetDirection(Engine::Vec2 vector, Engine::Vec2 up = {0, 1}, bool isNormalized = false);
/// Whether the vector points to the side of `left`, or is zero.
bool IsLeft(Engine::Vec2 vector, Engine::Vec2 left = {-1, 0}, bool isNormalized = false);
/// Whether the vector points to the side of `up`, or is zero.
bool IsUp(Engine::Vec2 vector, Engine::Vec2 up = {0, 1}, bool isNormalized = false);

inline Engine::Vec2 TurnLeft(Engine::Vec2 vector)
{
    return {-vector.y, vector.x};
}
inline Engine::Vec2 TurnRight(Engine::Vec2 vector)
{
    return {vector.y, -vector.x};
}

} // namespace Verant::Pomlet::VectorUtils
