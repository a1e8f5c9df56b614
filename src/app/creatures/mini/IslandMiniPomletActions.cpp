#include "app/creatures/mini/IslandMiniPomletActions.h"

#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <limits>

namespace Verant::Pomlet {

namespace {

/// Closer than this in x, a step goes straight up or down the screen.
constexpr float SidewaysTolerance = 8 * std::numeric_limits<float>::denorm_min();

template<typename Type>
std::vector<int> ToInts(const std::vector<Type>& types)
{
    std::vector<int> values;
    values.reserve(types.size());
    for (const Type type : types)
        values.push_back(static_cast<int>(type));
    return values;
}

} // namespace

// Moves

MiniCreatureMoveAction::MiniCreatureMoveAction(ActionReason reason, const Ref<IslandMiniCreature>& self, float speed,
                                               std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths)
    : self(self),
      speed(speed),
      reason(reason),
      finishDirection(finishDirection),
      paths(std::move(paths)),
      getPaths(std::move(getPaths))
{}

void MiniCreatureMoveAction::Start(Callback<> onFinish, Callback<> cancel)
{
    onCancel = std::move(cancel);
    if (getPaths)
        paths = std::exchange(getPaths, nullptr)();
    const Ref<IslandMiniCreature> creature = self.Lock();
    if (!creature)
        return;
    if (!paths.empty() && paths.back() != creature->GetCellPosition()) {
        if (!StartOther(*creature, onFinish))
            MoveOneStep(paths, std::move(onFinish));
        return;
    }
    ChangeDirection(FinishDirectionOf(*creature), std::move(onFinish));
}

MiniCreatureMoveAction::Direction MiniCreatureMoveAction::FinishDirectionOf(const IslandMiniCreature& creature) const
{
    return finishDirection.value_or(creature.GetDirection());
}

void MiniCreatureMoveAction::MoveOneStep(Paths path, Callback<> listener)
{
    tween.Kill();
    if (disposed)
        return;
    const Ref<IslandMiniCreature> creature = self.Lock();
    if (!creature)
        return;
    while (!path.empty() && path.front() == creature->GetCellPosition())
        path.erase(path.begin());
    if (path.empty()) {
        ChangeDirection(FinishDirectionOf(*creature), std::move(listener));
        return;
    }
    const Vec3 end = Cell::ToScreenSpace(path.front());
    const float dx = end.x - creature->GetNode().WorldPosition().x;
    const bool straight = std::abs(dx) <= SidewaysTolerance;
    const Direction wanted = straight ? creature->GetDirection() : FacingFor(dx);
    if (wanted != creature->GetDirection()) {
        ChangeDirection(wanted, {this, [this, path, listener] { MoveOneStep(path, listener); }});
        return;
    }
    path.erase(path.begin());
    PlayWalk(*creature);
    const float walk = creature->ActWalkSpeed() * (straight ? 0.5f : 1.0f) * speed;
    const float distance = glm::distance(creature->GetNode().WorldPosition(), end);
    // A rig without a speed still arrives, at once, rather than stand in its walk for good.
    const float seconds = walk > 0 ? distance / walk : 0;
    tween = Tweens::Move(creature->GetNode(), end, seconds, StepEase()).OnComplete(this, [this, path, listener] {
        MoveOneStep(path, listener);
    });
}

void MiniCreatureMoveAction::ChangeDirection(Direction direction, Callback<> onFinish)
{
    if (const Ref<IslandMiniCreature> creature = self.Lock(); creature && creature->GetDirection() != direction)
        creature->SetDirection(direction);
    if (onFinish)
        onFinish();
}

void MiniCreatureMoveAction::Cancel(Callback<> onFinish)
{
    const Ref<MiniCreatureMoveAction> keep(this);
    tween.Kill();
    if (Callback<> cancel = std::move(onCancel))
        cancel();
    if (onFinish)
        onFinish();
}

void MiniCreatureMoveAction::Dispose()
{
    disposed = true;
    tween.Kill();
}

void IslandMiniPomletMoveAction::PlayWalk(IslandMiniCreature& creature)
{
    auto& mini = static_cast<IslandMiniPomlet&>(creature);
    using Type = IslandMiniPomlet::AnimationType;
    mini.PlayAnimation(havePresent ? Type::WalkWithPresent : Type::Walk, true, {});
}

void IslandMiniPomletMoveAction::ChangeDirection(Direction direction, Callback<> onFinish)
{
    const Ref<IslandMiniCreature> creature = self.Lock();
    if (!creature)
        return;
    if (creature->GetDirection() != direction)
        creature->SetDirection(direction);
    FinishTurnLater(creature, std::move(onFinish)).Forget();
}

Task<> IslandMiniPomletMoveAction::FinishTurnLater(Weak<IslandMiniCreature> creature, Callback<> onFinish)
{
    // The wait ends with the creature, not with the move: a disposed move still finishes its last turn.
    const Ref<IslandMiniCreature> held = creature.Lock();
    if (!held)
        co_return;
    const CancellationToken lifetime = held->Lifetime();
    co_await Delay(TurnSeconds, lifetime);
    if (!lifetime.IsCancelled() && creature && onFinish)
        onFinish();
}

void IslandRambleMiniPomletMoveAction::PlayWalk(IslandMiniCreature& creature)
{
    static_cast<IslandRambleMiniPomlet&>(creature).PlayAnimation(IslandRambleMiniPomlet::AnimationType::Walk, true, {});
}

Engine::Ease IslandRambleMiniPomletMoveAction::StepEase() const
{
    return rambleData && rambleData->rambleType == RambleMiniPomletHolder::RambleType::Ladybird ? Engine::Ease::OutCubic
                                                                                                : Engine::DefaultEase;
}

bool IslandRambleMiniPomletMoveAction::StartOther(IslandMiniCreature&, const Callback<>& onFinish)
{
    if (!rambleData || rambleData->rambleType != RambleMiniPomletHolder::RambleType::Banana || rambleData->value <= 0)
        return false;
    MoveStep(CurrentPaths().front(), onFinish);
    return true;
}

void IslandRambleMiniPomletMoveAction::MoveStep(CellPosition cell, Callback<> listener)
{
    tween.Kill();
    if (IsDisposed())
        return;
    const Ref<IslandMiniCreature> creature = self.Lock();
    if (!creature)
        return;
    auto& ramble = static_cast<IslandRambleMiniPomlet&>(*creature);
    const Vec3 end = Cell::ToScreenSpace(cell);
    const float dx = end.x - creature->GetNode().WorldPosition().x;
    if (std::abs(dx) > SidewaysTolerance) {
        // A hop faces the way that the present-bringer faces.
        const Direction wanted = dx < 0 ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
        if (wanted != creature->GetDirection())
            creature->SetDirection(wanted);
    }
    // The hop ends with its clip, wherever the tween has got to.
    ramble.PlayAnimation(IslandRambleMiniPomlet::AnimationType::Walk, false,
                         {this, [this, listener] {
                              tween.Kill();
                              if (IsDisposed())
                                  return;
                              const auto live = self.Lock();
                              if (live)
                                  ChangeDirection(FinishDirectionOf(*live), listener);
                          }});
    tween = Tweens::Move(creature->GetNode(), end, rambleData->value);
}

// Animations

IslandMiniPomletAnimationAction::IslandMiniPomletAnimationAction(ActionReason reason, const Ref<IslandMiniPomlet>& self,
                                                                 std::vector<AnimationType> types)
    : AnimationListAction(reason, ToInts(types), false, CancelOrder::FinishFirst), self(self)
{}

IslandMiniPomletAnimationAction::IslandMiniPomletAnimationAction(ActionReason reason, const Ref<IslandMiniPomlet>& self,
                                                                 bool loop, AnimationType type)
    : AnimationListAction(reason, {static_cast<int>(type)}, loop, CancelOrder::FinishFirst), self(self)
{}

bool IslandMiniPomletAnimationAction::PlayOne(int type, bool loop, Callback<> onFinish)
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    if (!mini)
        return false;
    mini->PlayAnimation(static_cast<AnimationType>(type), loop, std::move(onFinish));
    return true;
}

IslandRambleMiniPomletAnimationAction::IslandRambleMiniPomletAnimationAction(ActionReason reason,
                                                                             const Ref<IslandRambleMiniPomlet>& self,
                                                                             std::vector<AnimationType> types)
    : AnimationListAction(reason, ToInts(types), false, CancelOrder::FinishFirst), self(self)
{}

IslandRambleMiniPomletAnimationAction::IslandRambleMiniPomletAnimationAction(ActionReason reason,
                                                                             const Ref<IslandRambleMiniPomlet>& self,
                                                                             bool loop, AnimationType type)
    : AnimationListAction(reason, {static_cast<int>(type)}, loop, CancelOrder::FinishFirst), self(self)
{}

bool IslandRambleMiniPomletAnimationAction::PlayOne(int type, bool loop, Callback<> onFinish)
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    if (!ramble)
        return false;
    ramble->PlayAnimation(static_cast<AnimationType>(type), loop, std::move(onFinish));
    return true;
}

} // namespace Verant::Pomlet
