/*
 * Builds a park creature hidden, remembers its head and hat bones, and works out where effects
 * play on it. Each position is looked up in turn: a point set from outside, then, for the head and
 * hat, the bone, then a fallback. The points are held weakly, so one whose node is gone simply
 * gives way to the next.
 */
#include "app/park/player/ParkPomlet.h"

#include "app/park/player/ParkHom.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {
namespace {

constexpr std::string_view HeadBoneName = "b_H";
constexpr std::string_view HatBoneName = "b_hat";
/// The point of the hat bone, in its own units, over which effects play.
constexpr Vec3 HatBonePoint{1.5f, 0, 0};
constexpr float OverheadDepth = -2;

// Handed to Create so that the node carries a ParkPomlet, which the cast in Setup relies on.
Ref<IslandPomlet> AddParkPomlet(Node& wrapper)
{
    return wrapper.Add<ParkPomlet>();
}

} // namespace

Task<Ref<ParkPomlet>> ParkPomlet::CreateSelfAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent)
{
    co_return Setup(co_await Create(std::move(param), creatureDefaultScale, std::move(parent), &AddParkPomlet));
}

Task<Ref<ParkPomlet>> ParkPomlet::CreateAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent)
{
    co_return Setup(co_await Create(std::move(param), creatureDefaultScale, std::move(parent), &AddParkPomlet));
}

Ref<ParkPomlet> ParkPomlet::Setup(const Ref<IslandPomlet>& built)
{
    Ref<ParkPomlet> pomlet = built.As<ParkPomlet>();
    if (!pomlet)
        return nullptr;
    pomlet->SetActive(false);
    // Without a rig the bones stay empty, and the position methods fall back to the creature's own
    // node.
    if (const Ref<Pomlet>& rig = pomlet->Entity()) {
        pomlet->headBoneTransform = rig->GetNode().FindDescendant(HeadBoneName);
        pomlet->hatBoneTransform = rig->GetNode().FindDescendant(HatBoneName);
    }
    pomlet->SetupOverlapColorFader();
    return pomlet;
}

bool ParkPomlet::Reactionable() const
{
    // The speed must be above zero, so an awake creature whose animation is held at 0 does not
    // react.
    return CurrentAnimation() != AnimationType::Sleep && AnimationSpeed() > 0;
}

void ParkPomlet::SetDirection(Direction direction)
{
    // The creature turns first, so the rider's effects are updated after the new facing is set.
    IslandPomlet::SetDirection(direction);
    if (const Ref<ParkHom> rider = GetChildHom().As<ParkHom>())
        rider->UpdateEffectDirection();
}

Vec3 ParkPomlet::GetHeadPosition() const
{
    if (const Ref<Node> head = overrideHeadTransform.Lock())
        return head->WorldPosition();
    if (const Ref<Node> bone = headBoneTransform.Lock())
        return bone->WorldPosition();
    return GetNode().WorldPosition();
}

void ParkPomlet::ApplyOverheadEffectPlayPosition(Node& effect) const
{
    // Only x and y come from the chosen point. Depth is the creature's own z plus OverheadDepth,
    // so a creature at z 10 gets its effect at 8, however the bone moves.
    Vec3 base = GetNode().WorldPosition();
    if (const Ref<Node> overridden = overrideOverheadEffectTransform.Lock())
        base = overridden->WorldPosition();
    else if (const Ref<Node> hat = hatBoneTransform.Lock())
        base = hat->LocalToWorld(HatBonePoint);
    effect.SetWorldPosition({base.x, base.y, GetNode().WorldPosition().z + OverheadDepth});
    // Clearing only the roll keeps the effect upright when its parent is tilted.
    const Vec3 euler = effect.WorldEuler();
    effect.SetWorldEuler({euler.x, euler.y, 0});
}

Ref<Node> ParkPomlet::GetButtPositionTransform() const
{
    if (const Ref<Node> overridden = overrideButtPositionTransform.Lock())
        return overridden;
    return IslandPomlet::GetButtPositionTransform();
}

} // namespace Verant::Pomlet::Park
