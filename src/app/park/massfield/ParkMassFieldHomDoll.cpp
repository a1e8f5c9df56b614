/*
 * Animates a doll into and out of its slot. PlayEnter marks it active, resets its pose through
 * PrepareDoll and starts RunEnter, which waits, drops the doll, plays the sound and lets it wobble
 * to rest. PlayOut lifts it away and marks it inactive only once the move is over.
 */
#include "app/park/massfield/ParkMassFieldHomDoll.h"

#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkMassFieldHomDoll);

namespace {

// Frames waited before the fall starts, ahead of delaySec.
constexpr int FallFrames = 30;
// One entry per swing, read at count - 1 for counts 1 to 4. With the settling, the motion after
// landing lasts 0.2 + 0.25 + 0.3 + 0.3 + 0.35 = 1.4 seconds.
constexpr float WobbleSeconds[] = {0.2f, 0.25f, 0.3f, 0.3f};
constexpr float SettleSeconds = 0.35f;

} // namespace

void ParkMassFieldHomDoll::Describe(Fields& fields)
{
    ParkDollObject::Describe(fields);
    FIELDS(dollId, rotateRoot);
}

float ParkMassFieldHomDoll::GetQuaternionAmplitude(int count)
{
    return static_cast<float>(InitialRotateQuaternion * std::pow(DecayRate, count));
}

// Old tweens are stopped before the pose is set, or they would move the doll on from it.
void ParkMassFieldHomDoll::PrepareDoll()
{
    GetNode().SetActive(false);
    Tweens::Kill(GetNode());
    Tweens::Kill(*rotateRoot);
    const Vec3 at = GetNode().LocalPosition();
    GetNode().SetLocalPosition({at.x, StartY, at.z});
    rotateRoot->SetLocalEuler({0, 0, InitialRotateQuaternion});
    GetNode().SetActive(true);
}

void ParkMassFieldHomDoll::PlayEnter(Callback<> playSe, Callback<> onFinish, float secUntilLanding, float delaySec)
{
    isActive = true;
    PrepareDoll();
    RunEnter(std::move(playSe), std::move(onFinish), secUntilLanding, delaySec).Forget();
}

Task<> ParkMassFieldHomDoll::RunEnter(Callback<> playSe, Callback<> onFinish, float secUntilLanding, float delaySec)
{
    const CancellationToken lifetime = Lifetime();
    co_await DelayFrames(FallFrames, lifetime);
    co_await Delay(delaySec, lifetime);
    // The waits may end because the doll is gone, and its nodes must not be touched then.
    if (lifetime.IsCancelled())
        co_return;
    Sequence wobble = Tweens::NewSequence().Append(Tweens::MoveLocalY(GetNode(), 0, secUntilLanding));
    wobble = wobble.Call(this, [playSe = std::move(playSe)] { playSe(); });
    for (int count = 1; count <= 4; ++count)
        wobble = wobble.Append(Tweens::Rotate(*rotateRoot, GetQuaternionAmplitude(count), WobbleSeconds[count - 1]));
    wobble = wobble.Append(Tweens::Rotate(*rotateRoot, 0.0f, SettleSeconds));
    wobble.BoundTo(this).OnComplete(this, [onFinish = std::move(onFinish)] { onFinish(); });
}

void ParkMassFieldHomDoll::PlayOut(Callback<> onFinish, Callback<> playSe)
{
    Tweens::Kill(GetNode());
    playSe();
    Tweens::MoveLocalY(GetNode(), OutY, 1.0f, Ease::OutQuad)
        .BoundTo(this)
        .OnComplete(this, [this, onFinish = std::move(onFinish)] {
            isActive = false;
            onFinish();
        });
}

} // namespace Verant::Pomlet::Park
