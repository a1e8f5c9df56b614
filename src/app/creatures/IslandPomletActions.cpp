#include "app/creatures/IslandPomletActions.h"

#include "app/creatures/IslandPomlet.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <limits>

namespace Verant::Pomlet {

namespace {

using Type = PomletAnimationType;

/// Closer than this in x, a step goes straight up or down the screen.
constexpr float SidewaysTolerance = 8 * std::numeric_limits<float>::denorm_min();

std::vector<int> ToInts(const std::vector<Type>& types)
{
    std::vector<int> values;
    values.reserve(types.size());
    for (const Type type : types)
        values.push_back(static_cast<int>(type));
    return values;
}

} // namespace

IslandPomletMoveAction::IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                                               std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths)
    : self(self),
      speed(speed),
      reason(reason),
      finishDirection(finishDirection),
      paths(std::move(paths)),
      getPaths(std::move(getPaths))
{}

void IslandPomletMoveAction::Start(Callback<> onFinish, Callback<> cancel)
{
    onCancel = std::move(cancel);
    if (getPaths)
        paths = std::exchange(getPaths, nullptr)();
    const Ref<IslandPomlet> pomlet = self.Lock();
    if (!pomlet)
        return;
    if (!paths.empty() && paths.back() != pomlet->GetCellPosition()) {
        MoveOneStep(paths, std::move(onFinish));
        return;
    }
    ChangeDirection(FinishDirectionOf(*pomlet), onFinish);
}

IslandPomletMoveAction::Direction IslandPomletMoveAction::FinishDirectionOf(const IslandPomlet& pomlet) const
{
    return finishDirection.value_or(pomlet.GetDirection());
}

void IslandPomletMoveAction::MoveOneStep(Paths path, Callback<> listener)
{
    tween.Kill();
    if (disposed)
        return;
    const Ref<IslandPomlet> pomlet = self.Lock();
    if (!pomlet)
        return;
    while (!path.empty() && path.front() == pomlet->GetCellPosition())
        path.erase(path.begin());
    if (path.empty()) {
        Arrive(*pomlet, FinishDirectionOf(*pomlet), std::move(listener));
        return;
    }
    const Vec3 end = Cell::ToScreenSpace(path.front());
    const float dx = end.x - pomlet->GetNode().WorldPosition().x;
    const bool straight = std::abs(dx) <= SidewaysTolerance;
    const Direction wanted = straight ? pomlet->GetDirection() : dx < 0 ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN;
    if (wanted != pomlet->GetDirection()) {
        ChangeDirection(wanted, {this, [this, path, listener] { MoveOneStep(path, listener); }});
        return;
    }
    path.erase(path.begin());
    PlayStep(*pomlet, end, straight, {this, [this, path, listener] { MoveOneStep(path, listener); }});
}

void IslandPomletMoveAction::Arrive(IslandPomlet&, Direction direction, Callback<> listener)
{
    ChangeDirection(direction, listener);
}

void IslandPomletMoveAction::ChangeDirection(Direction direction, const Callback<>& onFinish)
{
    if (const Ref<IslandPomlet> pomlet = self.Lock(); pomlet && pomlet->GetDirection() != direction)
        pomlet->SetDirection(direction);
    if (onFinish)
        onFinish();
}

void IslandPomletMoveAction::TweenTo(IslandPomlet& pomlet, Vec3 end, float worldSpeed, Callback<> next)
{
    const float distance = glm::distance(pomlet.GetNode().WorldPosition(), end);
    // A rig without a speed still arrives, at once, rather than stand in its walk for good.
    const float seconds = worldSpeed > 0 ? distance / worldSpeed : 0;
    tween = Tweens::Move(pomlet.GetNode(), end, seconds).OnComplete(this, [next] { next(); });
}

void IslandPomletMoveAction::Cancel(Callback<> onFinish)
{
    const Ref<IslandPomletMoveAction> keep(this);
    tween.Kill();
    if (Callback<> cancel = std::move(onCancel))
        cancel();
    if (onFinish)
        onFinish();
}

void IslandPomletMoveAction::Dispose()
{
    disposed = true;
    tween.Kill();
}

void IslandPomletWalkAction::PlayStep(IslandPomlet& pomlet, Vec3 end, bool straight, Callback<> next)
{
    pomlet.PlayAnimation(Type::Walk, true, {});
    const float walk = pomlet.ActWalkSpeed() * (straight ? 0.5f : 1.0f);
    TweenTo(pomlet, end, speed * walk, std::move(next));
}

void IslandPomletFlyAction::PlayStep(IslandPomlet& pomlet, Vec3 end, bool straight, Callback<> next)
{
    const float fly = pomlet.ActFlySpeed() * (straight ? 0.5f : 1.0f);
    if (pomlet.CurrentAnimation() == Type::Flying) {
        pomlet.PlayAnimation(Type::Flying, true, {});
        TweenTo(pomlet, end, speed * fly, std::move(next));
        return;
    }
    pomlet.PlayAnimation(Type::FlyingIn, false, 0, {this, [this, end, fly, next] {
                                                        const Ref<IslandPomlet> live = self.Lock();
                                                        if (IsDisposed() || !live)
                                                            return;
                                                        live->PlayAnimation(Type::Flying, true, {});
                                                        TweenTo(*live, end, speed * fly, next);
                                                    }});
}

void IslandPomletFlyAction::Arrive(IslandPomlet& pomlet, Direction direction, Callback<> listener)
{
    pomlet.PlayAnimation(Type::FlyingOut, false, 0, {this, [this, direction, listener] {
                                                         if (!IsDisposed())
                                                             ChangeDirection(direction, listener);
                                                     }});
}

IslandPomletAnimationAction::IslandPomletAnimationAction(ActionReason reason, const Ref<IslandPomlet>& self,
                                                         std::vector<AnimationType> types)
    : AnimationListAction(reason, ToInts(types), false, CancelOrder::CancelFirst), self(self)
{}

IslandPomletAnimationAction::IslandPomletAnimationAction(ActionReason reason, const Ref<IslandPomlet>& self, bool loop,
                                                         AnimationType type)
    : AnimationListAction(reason, {static_cast<int>(type)}, loop, CancelOrder::CancelFirst), self(self)
{}

bool IslandPomletAnimationAction::PlayOne(int type, bool loop, Callback<> onFinish)
{
    const Ref<IslandPomlet> pomlet = self.Lock();
    if (!pomlet)
        return false;
    pomlet->PlayAnimation(static_cast<AnimationType>(type), loop, std::move(onFinish));
    return true;
}

} // namespace Verant::Pomlet
