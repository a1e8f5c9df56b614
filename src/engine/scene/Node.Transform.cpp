/*
 * Keeps a node's local position, rotation and scale, and derives its world matrix from them and
 * its parent's. The setters store the local value and mark the node and its descendants stale;
 * ComposeWorld later rebuilds one matrix and clears the mark. World-space setters first convert
 * their input to local space through the parent's inverse.
 */
#include "engine/scene/Node.h"

namespace Engine {

namespace {

/// A turn about an axis. A whole number of half turns is exact, so that mirroring leaks nothing of x into z.
Rotation Turn(double degrees, Vec3Precise axis)
{
    // A quaternion holds half the angle: for 180 degrees the cosine comes out near 6e-17 and is
    // rounded to 0, the sine to 1.
    const double halfTurns = degrees / 180;
    double sine = std::sin(glm::radians(degrees) / 2);
    double cosine = std::cos(glm::radians(degrees) / 2);
    if (halfTurns == std::floor(halfTurns)) {
        sine = std::round(sine);
        cosine = std::round(cosine);
    }
    return {cosine, axis * sine};
}

float WrappedDegrees(double radians)
{
    constexpr double Noise = 1e-9;
    const double degrees = glm::degrees(radians);
    // Brings the angle into 0 up to but not including 360: -90 gives 270. An angle just below
    // zero, such as -1e-8, becomes 360 when narrowed to float, which the last line turns into 0.
    const auto wrapped = static_cast<float>(std::abs(degrees) < Noise ? 0 : degrees < 0 ? degrees + 360 : degrees);
    return wrapped >= 360 ? 0 : wrapped;
}

/// A collapsed axis has no inverse; points along it map to the origin.
Matrix SafeInverse(const Matrix& matrix)
{
    Matrix solid = matrix;
    Matrix mask(1);
    for (int axis = 0; axis < 3; ++axis) {
        // A zero column gets a unit axis so that the matrix can be inverted, and the mask then
        // clears that coordinate: with scale (2, 0, 4), the point (6, 5, 8) maps to (3, 0, 2). If
        // the patched matrix is still singular, the result is all zeros.
        if (solid[axis] == glm::dvec4(0)) {
            solid[axis][axis] = 1;
            mask[axis][axis] = 0;
        }
    }
    return glm::determinant(solid) == 0 ? Matrix(0) : mask * glm::inverse(solid);
}

/// The scale that is left of a matrix when its rotation is taken out.
Vec3Precise ScaleOf(const Matrix& matrix, const Rotation& rotation)
{
    // The transpose undoes the rotation. The diagonal keeps the sign of a mirrored axis; any shear
    // off the diagonal is dropped.
    const glm::dmat3 unrotated = glm::transpose(glm::mat3_cast(rotation)) * glm::dmat3(matrix);
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

} // namespace

Rotation RotationFromEuler(Vec3 degrees)
{
    if (degrees.x == 0 && degrees.y == 0)
        return Turn(degrees.z, {0, 0, 1});
    // Applied to a vector, the rightmost turn comes first: z, then x, then y. EulerOf relies on
    // this order.
    return Turn(degrees.y, {0, 1, 0}) * Turn(degrees.x, {1, 0, 0}) * Turn(degrees.z, {0, 0, 1});
}

Vec3 EulerOf(const Rotation& rotation)
{
    constexpr double Upright = 1 - 1e-12;
    const glm::dmat3 m = glm::mat3_cast(rotation);
    const double sineX = std::clamp(-m[2][1], -1.0, 1.0);
    // With x at 90 degrees, y and z turn about the same line, so z is given as 0 and y takes both:
    // (90, 30, 10) comes back as (90, 20, 0).
    if (std::abs(sineX) > Upright)
        return {WrappedDegrees(std::asin(sineX)), WrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {WrappedDegrees(std::asin(sineX)), WrappedDegrees(std::atan2(m[2][0], m[2][2])),
            WrappedDegrees(std::atan2(m[0][1], m[1][1]))};
}

void Node::SetPreciseLocalPosition(const Vec3Precise& position)
{
    if (std::exchange(localPosition, position) != position) {
        InvalidateWorld();
        MarkChanged();
    }
}

void Node::SetLocalRotation(const Rotation& rotation)
{
    if (std::exchange(localRotation, rotation) != rotation) {
        InvalidateWorld();
        MarkChanged();
    }
}

void Node::SetLocalScale(Vec3 scale)
{
    if (std::exchange(localScale, scale) != Vec3Precise(scale)) {
        InvalidateWorld();
        MarkChanged();
    }
}

void Node::SetPreciseWorldPosition(const Vec3Precise& position)
{
    SetPreciseLocalPosition(ParentPointer() ? Vec3Precise(SafeInverse(parent->WorldMatrix()) * glm::dvec4(position, 1))
                                            : position);
}

Rotation Node::WorldRotation() const
{
    return ParentPointer() ? parent->WorldRotation() * localRotation : localRotation;
}

void Node::SetWorldRotation(const Rotation& rotation)
{
    SetLocalRotation(ParentPointer() ? glm::conjugate(parent->WorldRotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const
{
    return ScaleOf(WorldMatrix(), WorldRotation());
}

Vec3 Node::LocalToWorld(Vec3 point) const
{
    return WorldMatrix() * glm::dvec4(point, 1);
}

Vec3 Node::WorldToLocal(Vec3 point) const
{
    return SafeInverse(WorldMatrix()) * glm::dvec4(point, 1);
}

void Node::SetWorldMatrix(const Matrix& matrix, const Rotation& rotation)
{
    const Matrix local = ParentPointer() ? SafeInverse(parent->WorldMatrix()) * matrix : matrix;
    // The rotation must be set first, since ScaleOf below measures against the new localRotation.
    SetWorldRotation(rotation);
    localPosition = local[3];
    localScale = ScaleOf(local, localRotation);
    InvalidateWorld();
    MarkChanged();
}

void Node::InvalidateWorld()
{
    // A stale node's descendants are all stale already.
    if (std::exchange(isWorldStale, true))
        return;
    for (const auto& child : children) {
        if (Node* const node = child.Get())
            node->InvalidateWorld();
    }
}

void Node::ComposeWorld() const
{
    const glm::dmat3 axes = glm::mat3_cast(localRotation);
    static const Matrix identity(1);
    const Matrix& above = parent ? parent->WorldMatrix() : identity;
    // Turns and scales without the parent's translation, which is added to the position alone:
    // under a parent at x 10 with scale 2, a local x of 3 lands at 16.
    const auto carry = [&above](const Vec3Precise& v) { return above[0] * v.x + above[1] * v.y + above[2] * v.z; };
    world[3] = carry(localPosition) + above[3];
    for (int axis = 0; axis < 3; ++axis)
        world[axis] = carry(axes[axis] * localScale[axis]);
    isWorldStale = false;
    ++transformVersion;
}

} // namespace Engine
