#include "app/creatures/IslandEntrance.h"

#include "app/field/PotCellObject.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"

#include <memory>

namespace Verant::Pomlet {

namespace {

constexpr Vec3 EnterStartScale{0.75f, 3.5f, 1};
/// How high above the island one who leaves goes.
constexpr float OutWorldY = 30;
constexpr Vec3 OutEndScale{0.6f, 1.3f, 1};

} // namespace

void IslandEntrance::Play(bool enter, Direction direction, Callback<> onFinish)
{
    if (tween.IsActive()) {
        pending.push_back(Pending{enter, direction, std::move(onFinish)});
        return;
    }
    Start(enter, direction, std::move(onFinish));
}

void IslandEntrance::Start(bool enter, Direction direction, Callback<> onFinish)
{
    Node& node = owner.GetNode();
    // Nothing else moves or sizes the one who hops meanwhile.
    Tweens::Kill(node);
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
            .Append(Tweens::Scale(node, OutEndScale, 0.1f))
            .Join(Tweens::MoveY(node, OutWorldY, 1.0f / 15));
        if (afterOut == AfterOut::Hide)
            sequence.Call(&owner, [this] { setActive(false); });
    }
    // A hop that something kills halfway, a walk or a new jump, lands or leaves at once and still reports, so that
    // nobody who waits for it waits for ever.
    const auto completed = std::make_shared<bool>(false);
    tween = sequence.OnComplete(&owner, [completed] { *completed = true; })
                .OnEnd(&owner, [this, enter, completed, onFinish] {
                    if (!*completed)
                        Settle(enter);
                    tween = {};
                    if (onFinish)
                        onFinish();
                    if (!pending.empty() && !tween.IsActive()) {
                        Pending next = std::move(pending.front());
                        pending.pop_front();
                        Start(next.enter, next.direction, std::move(next.onFinish));
                    }
                });
}

void IslandEntrance::Settle(bool enter)
{
    Node& node = owner.GetNode();
    if (enter) {
        node.SetLocalScale(Vec3(1));
        return;
    }
    node.SetLocalScale(OutEndScale);
    const Vec3 position = node.WorldPosition();
    node.SetWorldPosition({position.x, OutWorldY, position.z});
    if (afterOut == AfterOut::Hide)
        setActive(false);
}

} // namespace Verant::Pomlet
