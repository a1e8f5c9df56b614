/*
 * Holds a small rig weakly beneath a wrapper node and passes direction, visibility and speed on to
 * it. Each call locks the rig afresh, so once the rig is gone setters do nothing and getters
 * return defaults. `Wrap` builds the node, adds the component and then hangs it in the scene, and
 * `Dispose` takes it down once.
 */
#include "app/creatures/mini/IslandMiniCreature.h"

#include "app/rigs/mini/MiniRig.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

void IslandMiniCreature::SetRig(MiniRig* rig)
{
    miniRig = rig;
}

Ref<Node> IslandMiniCreature::MakeWrapper(MiniRig& rig, float scale)
{
    // The scale goes on the rig and not on the wrapper, whose own transform stays free for placing
    // the creature on the grid.
    const Ref<Node> wrapper = Node::Create("MiniCreature");
    rig.GetNode().SetParent(wrapper, Keep::Local);
    rig.GetNode().SetLocalPosition(Vec3(0));
    rig.SetScale(scale);
    return wrapper;
}

void IslandMiniCreature::Hang(Node& wrapper, const Ref<Node>& parent)
{
    wrapper.SetParent(parent, Keep::Local);
}

void IslandMiniCreature::SetActive(bool active)
{
    if (const Ref<MiniRig> rig = miniRig.Lock())
        rig->SetSafeActive(active);
}

float IslandMiniCreature::ActWalkSpeed() const
{
    const Ref<MiniRig> rig = miniRig.Lock();
    return rig ? rig->ActWalkSpeed() : 0;
}

IslandMiniCreature::Direction IslandMiniCreature::GetDirection() const
{
    const Ref<MiniRig> rig = miniRig.Lock();
    return rig ? rig->GetDirection() : Direction::RIGHT_DOWN;
}

void IslandMiniCreature::SetDirection(Direction direction)
{
    if (const Ref<MiniRig> rig = miniRig.Lock())
        rig->SetDirection(direction);
}

bool IslandMiniCreature::SafeActiveSelf() const
{
    const Ref<MiniRig> rig = miniRig.Lock();
    return rig && rig->SafeActiveSelf();
}

Node& IslandMiniCreature::RootObject()
{
    const Ref<MiniRig> rig = miniRig.Lock();
    // Without a rig the creature's own node stands in, since a reference must be returned.
    return rig ? rig->GetNode() : GetNode();
}

void IslandMiniCreature::Dispose()
{
    if (disposed)
        return;
    // Set before `OnDispose`, so a call back into `Dispose` from there returns at once. The node
    // is destroyed last, which lets `OnDispose` still use it.
    disposed = true;
    OnDispose();
    GetNode().Destroy();
}

} // namespace Verant::Pomlet
