/*
 * Animates a doll that falls into a park room and later jumps out of it. Entering and leaving each
 * run as a detached coroutine that waits a fixed number of frames for the animator, moves the node
 * and then reports through callbacks. The parts' renderers are collected once and reused whenever
 * the drawing order changes.
 */
#include "app/park/player/ParkDollObject.h"

#include "app/rigs/RectHolder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {
namespace {

constexpr std::string_view LayerName = "Pot";
constexpr float EnterScale = 0.75f;

} // namespace

REGISTER_COMPONENT(ParkDollObject);

void ParkDollObject::Describe(Fields& fields)
{
    FIELDS(animator);
    OPTIONAL_FIELDS(rectHolder);
}

void ParkDollObject::PlayEnter(float targetY, Callback<> onLanding, Callback<> onFinish, float secondsUntilLanding,
                               float delaySeconds)
{
    RunEnter(targetY, std::move(onLanding), std::move(onFinish), secondsUntilLanding, delaySeconds).Forget();
}

Task<> ParkDollObject::RunEnter(float targetY, Callback<> onLanding, Callback<> onFinish, float secondsUntilLanding,
                                float delaySeconds)
{
    const CancellationToken lifetime = Lifetime();
    animator->SetBool("isNone", true);
    GetNode().SetLocalScale(Vec3(EnterScale));
    animator->SetBool("isNone", false);
    animator->SetTrigger("isPlay");
    // At 60 frames a second these 30 frames take 0.5 seconds. With a delay of 0.2 and a fall of
    // 0.4 seconds, the doll lands 1.1 seconds after the call.
    co_await DelayFrames(EnterFrames, lifetime);
    co_await Delay(delaySeconds, lifetime);
    co_await Tweens::MoveY(GetNode(), targetY, secondsUntilLanding, Ease::InCubic);
    // A doll destroyed on the way down reports neither its landing nor its finish.
    if (lifetime.IsCancelled())
        co_return;
    onLanding();
    onFinish();
}

void ParkDollObject::PlayOut(Callback<> onFinish, Callback<> playSound)
{
    animator->SetTrigger("isEnd");
    playSound();
    RunOut(std::move(onFinish)).Forget();
}

Task<> ParkDollObject::RunOut(Callback<> onFinish)
{
    const CancellationToken lifetime = Lifetime();
    co_await DelayFrames(OutFrames, lifetime);
    // Only the height changes: the doll is parked above the room once its 60 frames have passed.
    const Vec3 position = GetNode().WorldPosition();
    GetNode().SetWorldPosition({position.x, OffScreenY, position.z});
    onFinish();
}

bool ParkDollObject::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    return rectHolder && rectHolder->IsHit(camera, screenPoint);
}

const std::vector<Ref<Renderer>>& ParkDollObject::SpriteMeshInstances()
{
    // Inactive parts are included, so they have the right order when they are switched on later.
    // Renderers added after the first call are not picked up.
    if (!spriteMeshInstances)
        spriteMeshInstances = GetNode().GetAllInChildren<Renderer>(Search::IncludeInactive);
    return *spriteMeshInstances;
}

void ParkDollObject::SetOrderInLayerInChildren(int order)
{
    sortOrder = order;
    for (const Ref<Renderer>& mesh : SpriteMeshInstances()) {
        if (!mesh)
            continue;
        mesh->SetSortingLayer(LayerName);
        mesh->SetSortingOrder(order);
    }
}

} // namespace Verant::Pomlet::Park
