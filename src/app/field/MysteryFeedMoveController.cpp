/*
 * Moves a food by a fixed step each frame while a weighted random loop picks its animations. Init
 * must run before OnStart, because OnStart starts the loop only if Init has set isFoodAnimation.
 * The loop and Update meet in isMoving: the chosen entry sets it and Update reads it. The loop
 * sleeps on a cancellable wait, and cancelling that wait ends the whole loop.
 */
#include "app/field/MysteryFeedMoveController.h"

#include "app/field/Cell.h"
#include "app/field/Food.h"
#include "app/field/IFoodDirectionSetter.h"
#include "app/field/WeightedChoice.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>

namespace Verant::Pomlet {

REGISTER_COMPONENT(MysteryFeedMoveController);

void AnimationSettings::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(animationClip, isMove, weight, loopType, durationMinSec, durationMaxSec, minLoopCount,
                    maxLoopCount);
}

void MysteryFeedMoveController::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(animator, moveSpeed, animationSettings);
}

void MysteryFeedMoveController::Init(IFoodDirectionSetter* directionSetter, bool foodAnimation)
{
    foodDirectionSetter = directionSetter;
    food = GetNode().GetInParents<Food>();
    isFoodAnimation = foodAnimation;
    if (animator)
        animator->SetEnabled(foodAnimation);
    // The velocity comes first, since SetDirection reads its sign.
    SetVelocity();
    SetDirection();
}

void MysteryFeedMoveController::SetVelocity()
{
    // The angle covers the full circle, so the speed is the same whichever way is drawn: at speed
    // 0.01 an angle of pi/2 gives about (0, -0.01).
    const float angle = Random::Shared().Range(-std::numbers::pi_v<float>, std::numbers::pi_v<float>);
    velocity = Vec3(moveSpeed * std::cos(angle), -(std::sin(angle) * moveSpeed), 0);
}

void MysteryFeedMoveController::SetDirection()
{
    if (foodDirectionSetter)
        foodDirectionSetter->SetDirection(velocity.x <= 0 ? AvatarDef::Direction::LEFT_DOWN
                                                          : AvatarDef::Direction::RIGHT_DOWN);
}

void MysteryFeedMoveController::OnStart()
{
    if (isFoodAnimation)
        AnimationLoop().Forget();
}

void MysteryFeedMoveController::Update()
{
    const Ref<Food> held = food.Lock();
    if (!isFoodAnimation || !held || !isMoving)
        return;
    // A step a frame, whatever the frame's length.
    Node& node = held->GetNode();
    node.SetLocalPosition(node.LocalPosition() + velocity);
    // The order is worked out after the step, from the world position the food has now reached.
    held->SetOrder(Cell::CalculateOrderInLayer(node.WorldPosition()), false);
}

Task<> MysteryFeedMoveController::AnimationLoop()
{
    for (;;) {
        std::vector<int> weights;
        weights.reserve(animationSettings.size());
        // One weight per entry in the same order, so the index drawn also fits animationSettings.
        for (const AnimationSettings& setting : animationSettings)
            weights.push_back(setting.weight);
        const std::optional<std::size_t> chosen = WeightedChoice::Pick(weights, Random::Shared());
        if (!chosen)
            co_return;
        const AnimationSettings setting = animationSettings[*chosen];
        // An entry without a clip leaves isMoving as it was; one with a clip overwrites whatever
        // SetMobilityEnabled set.
        if (setting.animationClip) {
            isMoving = setting.isMove;
            if (animator)
                animator->Play(setting.animationClip->Name());
        }
        CancelTask();
        cancellationTokenSource.emplace(Lifetime());
        // The token is held apart from its source, because CancelTask empties the optional while
        // the loop still has the token to check.
        const CancellationToken token = cancellationTokenSource->Token();
        co_await DelayMilliseconds(static_cast<std::int64_t>(WaitSeconds(setting) * 1000), token);
        if (token.IsCancelled())
            co_return;
    }
}

float MysteryFeedMoveController::WaitSeconds(const AnimationSettings& setting) const
{
    Random& random = Random::Shared();
    if (setting.loopType == AnimationSettings::LoopType::Count) {
        // A clip of 0.5 seconds with 3 loops drawn gives 1.5 seconds, a wait of 1500 milliseconds.
        const float length = setting.animationClip ? setting.animationClip->Length() : 0;
        return length * static_cast<float>(random.Range(setting.minLoopCount, setting.maxLoopCount + 1));
    }
    return random.Range(setting.durationMinSec, setting.durationMaxSec);
}

void MysteryFeedMoveController::OnDestroy()
{
    CancelTask();
}

void MysteryFeedMoveController::CancelTask()
{
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

} // namespace Verant::Pomlet
