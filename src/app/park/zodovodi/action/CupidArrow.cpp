/*
 * Flies an arrow node from a launch point to a target within a given time. Emit stores the shot,
 * places and turns the node and starts Launch, which plays the launch effect and only then sets
 * flying; until that flag is set, Update does nothing. Each later Update refreshes the aim, steers
 * toward it and, once the time has run out, stops and calls onFinish.
 */
#include "app/park/zodovodi/action/CupidArrow.h"

#include "app/field/PotObject.h"
#include "app/park/zodovodi/effect/ZodOvodiActionAnimatorEffectComponent.h"
#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

Vec3 CentreOf(const PotObject& object)
{
    return object.GetRectBounds().first;
}

} // namespace

REGISTER_COMPONENT(CupidArrow);

void CupidArrow::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(effect);
}

void CupidArrow::Copy(const CupidArrow& other)
{
    effect = other.effect;
    target = other.target;
    velocity = other.velocity;
    position = other.position;
    period = other.period;
    targetPosition = other.targetPosition;
    onFinish = other.onFinish;
}

void CupidArrow::Emit(Weak<PotObject> aim, Vec3 initialVelocity, Vec3 initialPosition, float flightSeconds,
                      Callback<> finished)
{
    target = std::move(aim);
    velocity = initialVelocity;
    period = flightSeconds;
    onFinish = std::move(finished);
    if (target)
        targetPosition = CentreOf(*target);
    position = initialPosition;
    GetNode().SetWorldPosition(position);
    PointAlong({velocity.x, velocity.y, 0});
    Launch().Forget();
}

Task<> CupidArrow::Launch()
{
    if (effect)
        co_await WasCancelled(effect->Play(Lifetime()));
    flying = true;
}

void CupidArrow::Update()
{
    if (!flying)
        return;
    const float step = static_cast<float>(Time::Delta());
    UpdateTargetPosition();
    const float remaining = period;
    period = remaining - step;
    // A flight that has run out, or had no time at all, lands where it is rather than dividing by nothing.
    if (remaining - step < 0 || remaining <= 0) {
        // Cleared before the callback, which may destroy the arrow's node; nothing of the arrow is
        // touched after it.
        flying = false;
        onFinish();
        return;
    }
    // This is distance = v * t + a * t * t / 2 solved for a, afresh each frame as the target
    // moves. With 6 units to go, speed 1 and 2 seconds left it gives 2 * (6 - 2) / 4 = 2, and 1 *
    // 2 + 2 * 4 / 2 is 6 again.
    const Vec3 acceleration = 2.0f * (targetPosition - position - velocity * remaining) / (remaining * remaining);
    velocity += acceleration * step;
    position += velocity * step;
    GetNode().SetWorldPosition(position);
    UpdateRotation();
}

void CupidArrow::UpdateTargetPosition()
{
    // Once the target has gone, its last known centre stays the aim.
    if (target)
        targetPosition = CentreOf(*target);
}

void CupidArrow::UpdateRotation()
{
    PointAlong(velocity);
}

void CupidArrow::PointAlong(Vec3 direction)
{
    if (glm::length(Vec2(direction)) <= 1e-5f)
        return;
    // Up is zero and turns count anticlockwise, so the direction (1, 0) gives -90 degrees.
    const double degrees = glm::degrees(std::atan2(-static_cast<double>(direction.x), direction.y));
    GetNode().SetWorldRotation(RotationFromEuler({0, 0, static_cast<float>(degrees)}));
}

void MassFieldCupidArrow::UpdateTargetPosition()
{
    if (!isTargetHom)
        CupidArrow::UpdateTargetPosition();
}

void MassFieldCupidArrow::UpdateRotation()
{
    PointAlong({velocity.x, velocity.y, 0});
}

} // namespace Verant::Pomlet::Park
