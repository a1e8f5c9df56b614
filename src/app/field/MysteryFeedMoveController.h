#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
} // namespace Engine

namespace Verant::Pomlet {

class Food;
class IFoodDirectionSetter;

/// One of the wandering food's animations, with its chance and how long it plays.
struct AnimationSettings {
    enum class LoopType : std::int32_t { Time = 0, Count = 1 };

    void Describe(Fields& fields);

    /// Played by the state of its name; a clip of `Count` needs a length.
    Ref<AnimationClip> animationClip;
    /// Whether the food drifts while it plays.
    bool isMove = false;
    int weight = 0;
    LoopType loopType = LoopType::Time;
    float durationMinSec = 1;
    float durationMaxSec = 1;
    int minLoopCount = 1;
    int maxLoopCount = 1;
};

/// Lets a mystery food that a trick dropped in the park live on its own: it plays its animations by chance, drifts
/// the same small step every frame in a direction of its own while the animation says so, faces the way it goes and
/// keeps its place in the drawing order. Picking the food up stops the drift.
class MysteryFeedMoveController final : public Component {
public:
    static constexpr float DefaultMoveSpeed = 0.01f;

    void Describe(Fields& fields) override;

    /// Starts the movement once the food is made and scaled; `isFoodAnimation` false keeps it still.
    void Init(IFoodDirectionSetter* directionSetter, bool isFoodAnimation);
    void SetMobilityEnabled(bool enabled) { isMoving = enabled; }
    bool IsMoving() const { return isMoving; }
    /// Draws a new direction.
    void SetVelocity();
    /// Faces the way it drifts.
    void SetDirection();
    Vec3 Velocity() const { return velocity; }
    void CancelTask();

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    Task<> AnimationLoop();
    /// Seconds that the setting plays for.
    float WaitSeconds(const AnimationSettings& setting) const;

    Ref<Animator> animator;
    float moveSpeed = DefaultMoveSpeed;
    std::vector<AnimationSettings> animationSettings;
    std::optional<CancellationSource> cancellationTokenSource;
    Weak<Food> food;
    Vec3 velocity{0};
    bool isMoving = false;
    bool isFoodAnimation = false;
    IFoodDirectionSetter* foodDirectionSetter = nullptr;
};

} // namespace Verant::Pomlet
