/*
 * Forwards direction, visibility, spring bones and item animations to the rig in `entity`, with a
 * fallback for each call made while there is none. This class never sets `entity`; that is left to
 * the classes derived from it.
 */
#include "app/creatures/PomletRigCreature.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

PomletRigCreature::Direction PomletRigCreature::GetDirection() const
{
    return entity ? entity->GetDirection() : Direction::RIGHT_DOWN;
}

void PomletRigCreature::SetDirection(Direction direction)
{
    if (entity)
        entity->SetDirection(direction);
}

Ref<Node> PomletRigCreature::GetButtPositionTransform() const
{
    // Searched anew at each call and among active nodes, so the result can change as parts are
    // shown or hidden; callers must allow for none.
    return GetNode().FindDescendant("ButtPosition", Search::ActiveOnly);
}

bool PomletRigCreature::SafeActiveSelf() const
{
    return entity && entity->SafeActiveSelf();
}

void PomletRigCreature::PauseSpringBones()
{
    if (entity)
        entity->PauseSpringBones();
}

void PomletRigCreature::ResumeSpringBones()
{
    if (entity)
        entity->ResumeSpringBones();
}

void PomletRigCreature::PauseItemAnimations()
{
    if (entity)
        entity->PauseAttachItemAnimations();
}

void PomletRigCreature::ResumeItemAnimations()
{
    if (entity)
        entity->ResumeAttachItemAnimations();
}

Node& PomletRigCreature::RootObject()
{
    return entity ? entity->GetNode() : GetNode();
}

Task<> PomletRigCreature::RefreshOrderLater()
{
    // The wait is given the creature's lifetime because the line after it uses the creature, which
    // may be gone a frame later.
    co_await DelayFrames(1, Lifetime());
    RefreshOrderInLayer();
}

} // namespace Verant::Pomlet
