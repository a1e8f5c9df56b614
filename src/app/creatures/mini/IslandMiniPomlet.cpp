/*
 * Builds the present-bringer around an awaited rig and filters animation requests before they
 * reach the rig's player. Both overloads of `PlayAnimation` end in the same guard, which drops or
 * answers some requests without playing anything. The agent comes in a later step, so code here
 * allows for its absence.
 */
#include "app/creatures/mini/IslandMiniPomlet.h"

#include "app/creatures/mini/IslandMiniPomletAgent.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandMiniPomlet);

IslandMiniPomlet::IslandMiniPomlet() = default;
IslandMiniPomlet::~IslandMiniPomlet() = default;

Task<Ref<IslandMiniPomlet>> IslandMiniPomlet::CreateAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    const Ref<MiniPomlet> rig = co_await MiniPomletCreator::CreateAsync(parent);
    if (!rig)
        co_return nullptr;
    const Ref<IslandMiniPomlet> mini = Wrap<IslandMiniPomlet>(*rig, scale, parent);
    mini->Initialize(rig);
    mini->SetDirection(param.direction);
    co_return mini;
}

void IslandMiniPomlet::Initialize(const Ref<MiniPomlet>& rig)
{
    GetNode().SetName("MiniPomlet");
    entity = rig;
    SetRig(rig.Get());
    rig->SetActionEventActor(this);
}

void IslandMiniPomlet::SetupAgent(int id, ICellMap& map, CheckCoordinate onCheckCoordinate)
{
    // The creature owns its agent, while the agent holds it through a `Weak`, so the two don't
    // keep each other alive.
    agent = Make<IslandMiniPomletAgent>(id, map, Ref<IslandMiniPomlet>(this), std::move(onCheckCoordinate));
}

void IslandMiniPomlet::PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish)
{
    PlayAnimation(animation, loop, DefaultBlendTime, std::move(onFinish));
}

void IslandMiniPomlet::PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish)
{
    // `onFinish` is not called on this path.
    if (disposed || !entity || !entity->Animation())
        return;
    // A walk asks for its clip at each step, and this keeps the clip running. `currentAnimation`
    // is not reset when a clip ends, so a repeated one-shot also reports its finish at once
    // instead of playing.
    if (animation != AnimationType::Idle && animation == currentAnimation) {
        if (onFinish)
            onFinish();
        return;
    }
    MiniPomletAnimation& player = *entity->Animation();
    player.SetPlaySpeed(1);
    // Set first: a clip that is missing finishes inside `Play`, and its callback may ask for the next one.
    currentAnimation = animation;
    player.Play(animation, blendTime, loop, std::move(onFinish));
}

void IslandMiniPomlet::PlayWarpSe()
{
    if (soundHandler)
        soundHandler->PlayCharacterSe(std::string(WarpSe));
}

void IslandMiniPomlet::PlayOut(Callback<> onFinish)
{
    entrance.Play(false, GetDirection(), std::move(onFinish));
}

void IslandMiniPomlet::OnDispose()
{
    if (agent)
        agent->Stop();
}

} // namespace Verant::Pomlet
