#include "app/creatures/IslandEntrance.h"

#include "app/field/PotCellObject.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

constexpr Vec3 EnterStartScale{0.75f, 3.5f, 1};
/// How high above the island one who leaves goes.
constexpr float OutWorldY = 30;

} // namespace

void IslandEntrance::Play(bool enter, Direction direction, Callback<> onFinish)
{
    if (tween.IsActive()) {
        pending = Pending{enter, direction, std::move(onFinish)};
        return;
    }
    Start(enter, direction, std::move(onFinish));
}

void IslandEntrance::Start(bool enter, Direction direction, Callback<> onFinish)
{
    Node& node = owner.GetNode();
    Sequence sequence = Tweens::NewSequence();
    if (enter) {
        owner.SetDirection(direction);
        node.SetLocalScale(EnterStartScale);
        setActive(true);
        sequence.Append(Tweens::ScaleX(node, 0.9f, 1.0f / 15))
            .Append(Tweens::Scale(node, Vec3(1, 1.2f, 1), 1.0f / 6))
            .Append(Tweens::Scale(node, Vec3(1, 1, 1), 0.5f));
    } else {
        sequence.Append(Tweens::ScaleY(node, 1.3f, 1.0f / 6))
            .Append(Tweens::Scale(node, Vec3(0.9f, 2, 1), 0.4333f))
            .Append(Tweens::Scale(node, Vec3(0.6f, 1.3f, 1), 0.1f))
            .Join(Tweens::MoveY(node, OutWorldY, 1.0f / 15));
        if (afterOut == AfterOut::Hide)
            sequence.Call(&owner, [this] { setActive(false); });
    }
    tween = sequence.OnComplete(&owner, [this, onFinish] {
        tween = {};
        if (onFinish)
            onFinish();
        if (pending && !tween.IsActive()) {
            Pending next = std::move(*pending);
            pending.reset();
            Start(next.enter, next.direction, std::move(next.onFinish));
        }
    });
}

} // namespace Verant::Pomlet
