/*
 * Simulates hanging parts such as tails or ribbons as one swinging point per bone, the tip, kept
 * at a fixed distance from the bone's origin. Each step reads the posed bone as rest, moves the
 * tip by its carried movement plus the forces, pushes it out of colliders, and turns the bone
 * towards it. The two stored tips are the whole state of the motion, so `ResetParams` must have
 * measured them and the length before the first `UpdateSpring`. The steps are driven from
 * `SpringManager::LateUpdate`, which also supplies the outside force.
 */
#include "app/rigs/spring/SpringBone.h"

#include "app/rigs/spring/SpringManager.h"
#include "engine/core/Time.h"
#include "engine/render/Bone.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpringCollider);
REGISTER_COMPONENT(SpringBone);

namespace {

// Vectors no longer than this have no usable direction and normalise to zero instead of dividing
// by almost nothing.
constexpr double Epsilon = 1e-5;

Vec3Precise Normalized(const Vec3Precise& vector)
{
    const double length = glm::length(vector);
    return length > Epsilon ? vector / length : Vec3Precise(0);
}

/// The shortest turn that takes the direction `from` to the direction `to`.
glm::dquat ShortestArc(const Vec3Precise& from, const Vec3Precise& to)
{
    const Vec3Precise u = Normalized(from);
    const Vec3Precise v = Normalized(to);
    if (u == Vec3Precise(0) || v == Vec3Precise(0))
        return {1, 0, 0, 0};
    const double dot = glm::dot(u, v);
    if (dot < -1 + 1e-12)
        return {0, 0, 0, 1}; // A half turn about the view axis, the only one that keeps a bone in the plane.
    // The cross product and 1 + dot form a quaternion of the right half angle once normalised. For
    // a quarter turn from x to y, dot is 0 and the axis is (0, 0, 1), giving (1, 0, 0, 1) / √2,
    // which is 90 degrees about z.
    const Vec3Precise axis = glm::cross(u, v);
    return glm::normalize(glm::dquat(1 + dot, axis.x, axis.y, axis.z));
}

glm::dquat Nlerp(const glm::dquat& from, glm::dquat to, double ratio)
{
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, to) < 0)
        to = -to;
    return glm::normalize(from * (1 - ratio) + to * ratio);
}

double PositiveModulo(double value, double modulus)
{
    // `fmod` keeps the sign of its input, so the modulus is added before the second pass: -30 by
    // 360 becomes 330, and 370 becomes 10.
    return std::fmod(std::abs(std::fmod(value, modulus) + modulus), modulus);
}

} // namespace

void SpringCollider::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(radius);
}

Vec3 ForceProvider::GetForceOnBone(const SpringBone&)
{
    return Vec3(0);
}

void SpringBone::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(radius, isUseEachBoneForceSettings, stiffnessForce, dragForce, springForce, isColliderTarget,
                    threshold, isAnimated, floatingForce, floatingTime, windInfluence);
}

void SpringBone::OnCreate()
{
    m_Bone = Get<Bone>();
    localRotation = GetNode().LocalRotation();
    // A manager that has already claimed this bone is kept; the search through the parents is only
    // for a bone that none has claimed.
    if (!managerRef)
        managerRef = GetNode().GetInParents<SpringManager>();
}

void SpringBone::OnStart()
{
    if (isColliderTarget) {
        colliders.clear();
        for (const Ref<SpringCollider>& collider : Scenes::FindAll<SpringCollider>(Search::IncludeInactive))
            colliders.emplace_back(collider);
    }
    ResetParams();
}

Vec3Precise SpringBone::Tip() const
{
    if (const Bone* bone = m_Bone.Get(); bone && !m_Bone.Holder()->IsDestroyed())
        return GetNode().WorldMatrix() * glm::dvec4(bone->Length(), 0, 0, 1);
    return GetNode().PreciseWorldPosition();
}

void SpringBone::ResetParams()
{
    // Equal tips mean no carried movement. The length is measured again too, so a changed scale is
    // picked up here and not during the steps.
    const Vec3Precise tip = Tip();
    springLength = static_cast<float>(glm::distance(GetNode().PreciseWorldPosition(), tip));
    currTipPos = prevTipPos = tip;
}

void SpringBone::UpdateSpring(Vec3 externalForce)
{
    Node& trs = GetNode();
    // Without this the rotation written by the last step would be taken as the rest pose of this
    // one, and the bend would build up.
    if (!isAnimated)
        trs.SetLocalRotation(localRotation);
    const glm::dquat rest = trs.WorldRotation();
    const Vec3Precise origin = trs.PreciseWorldPosition();
    // Elapsed time in frames of a sixtieth of a second: a delta of 1/30 gives 2.
    const double f = Time::Delta() * 60.0;

    const Vec3Precise axis = rest * Vec3Precise(1, 0, 0);
    const Vec3Precise current = currTipPos;
    const Vec3Precise previous = prevTipPos;
    const Vec3Precise force = axis * double(stiffnessForce) * f + Vec3Precise(externalForce) * 0.0025 * f +
                              (previous - current) * double(dragForce) + Vec3Precise(springForce) * f;

    // The velocity is not stored but is the difference of the last two tips. Drag takes its share
    // from that: with `dragForce` 0.4, 0.6 of the movement carries on.
    Vec3Precise tip = current + (current - previous) + force;
    tip = Normalized(tip - origin) * double(springLength) + origin;
    if (isColliderTarget) {
        for (const Weak<SpringCollider>& weak : colliders) {
            const Ref<SpringCollider> collider = weak.Lock();
            if (!collider)
                break;
            const double reach = radius + collider->RadiusInternal();
            const Vec3Precise centre = collider->GetNode().PreciseWorldPosition();
            const double dx = tip.x - centre.x;
            const double dy = tip.y - centre.y;
            if (dx * dx + dy * dy < reach * reach) {
                tip = centre + Normalized(tip - centre) * reach;
                // Leaving the collider changes the distance to the origin, so the length is
                // restored last and wins over the collider.
                tip = Normalized(tip - origin) * double(springLength) + origin;
            }
        }
    }
    // The tips are stored before blending, so the swing runs at full strength even when the ratio
    // shows only part of it.
    prevTipPos = current;
    currTipPos = tip;

    // Depth is dropped so that the bone is aimed within the picture plane. A tip exactly over the
    // origin gives no direction, and the aim is then no turn.
    const glm::dquat aim = ShortestArc(axis, {tip.x - origin.x, tip.y - origin.y, 0});
    const glm::dquat target = aim * rest * Floating(rest);
    const double ratio = std::clamp(managerRef ? double(managerRef->dynamicRatio) : 1.0, 0.0, 1.0);
    trs.SetWorldRotation(Nlerp(rest, target, ratio));
}

glm::dquat SpringBone::Floating(const glm::dquat& world)
{
    if (floatingForce <= 0)
        return {1, 0, 0, 0};
    const double heading = EulerOf(world).z;
    // The turn that would point the bone straight up, brought to at most half a turn either way: a
    // heading of 30 gives 60, and one of 200 gives 250, then -110.
    double angle = PositiveModulo(90 - PositiveModulo(heading, 360), 360);
    if (angle > 180)
        angle -= 360;
    if (angle < -180)
        angle += 360;
    const float delta = std::max(Time::Delta(), 1e-6f);
    const float steps = std::max(floatingTime / delta, 1.0f);
    constexpr float QuarterTurn = 1.5707964f;
    // The lift eases in while the angle stays within 8 degrees of the last step's, and is cut to a
    // tenth of its range and fades when the bone turns faster. With `floatingTime` 1 at 60 frames
    // a second, the full lift takes 60 steps.
    if (std::abs(angle - floatingRotPrev) < 8)
        floatingSinTheta = std::min(floatingSinTheta + QuarterTurn / steps, QuarterTurn);
    else
        floatingSinTheta = std::max(std::min(floatingSinTheta, 0.15707964f) - QuarterTurn / steps, 0.0f);
    floatingRotPrev = static_cast<float>(angle);
    const double degrees = angle * std::sin(floatingSinTheta) * floatingForce;
    return glm::angleAxis(glm::radians(degrees), Vec3Precise(0, 0, 1));
}

} // namespace Verant::Pomlet
