/*
 * Builds a CarePomlet through the creation it shares with IslandPomlet, using a factory that picks
 * the component, then flags it as an NPC that can move. The agent comes in a separate step,
 * SetupAgent, and GetAgent gives null until that has run.
 */
#include "app/creatures/CarePomlet.h"

#include "app/creatures/CarePomletAgent.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CarePomlet);

namespace {

Ref<IslandPomlet> AddCarePomlet(Node& wrapper)
{
    return wrapper.Add<CarePomlet>();
}

} // namespace

Task<Ref<CarePomlet>> CarePomlet::CreateSelfAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent)
{
    const Ref<IslandPomlet> made =
        co_await Create(std::move(param), creatureDefaultScale, std::move(parent), &AddCarePomlet);
    // Checked before the cast, since the flags below are written through the pointer.
    if (!made)
        co_return nullptr;
    const Ref<CarePomlet> pomlet(static_cast<CarePomlet*>(made.Get()));
    // Nobody on the island owns it, yet it walks about like the player's own.
    pomlet->isNpc = true;
    pomlet->isMovableNpc = true;
    co_return pomlet;
}

// The screen type is ignored, as CarePomletAgent passes Normal to its base itself.
void CarePomlet::SetupAgent(ICellMap& map, IsShownBioRecord isShownBioRecord, GetActionItem getActionItem,
                            ParkDefines::ScreenType)
{
    SetAgent(
        Make<CarePomletAgent>(map, Ref<IslandPomlet>(this), std::move(isShownBioRecord), std::move(getActionItem)));
}

bool CarePomlet::CanMove() const
{
    // Without an entity it cannot move; skipWalkAction holds it still even when the entity could.
    return Entity() && Entity()->CanMove() && !skipWalkAction;
}

CarePomletAgent* CarePomlet::GetAgent() const
{
    return dynamic_cast<CarePomletAgent*>(Agent());
}

} // namespace Verant::Pomlet
