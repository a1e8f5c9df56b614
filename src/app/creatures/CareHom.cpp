/*
 * Builds a CareHom through the creation it shares with IslandHom, handing over a factory that
 * decides which component is added, and gives it an agent of its own kind.
 */
#include "app/creatures/CareHom.h"

#include "app/creatures/IslandHomAgent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CareHom);

namespace {

Ref<IslandHom> AddCareHom(Node& wrapper)
{
    return wrapper.Add<CareHom>();
}

} // namespace

Task<Ref<CareHom>> CareHom::CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    const Ref<IslandHom> made = co_await Create(std::move(param), scale, std::move(parent), true, &AddCareHom);
    // The cast relies on AddCareHom adding a CareHom.
    co_return made ? Ref<CareHom>(static_cast<CareHom*>(made.Get())) : nullptr;
}

void CareHom::SetupAgent(ICellMap& map)
{
    agent = Make<CareHomAgent>(map, Ref<IslandHom>(this));
}

} // namespace Verant::Pomlet
