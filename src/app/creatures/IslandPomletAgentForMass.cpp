/*
 * Narrows the wandering of the base agent to the cells on one side of a limit line; planning,
 * walking and feeding stay with the base class, which gets the normal screen type.
 */
#include "app/creatures/IslandPomletAgentForMass.h"

#include "app/field/ICellMap.h"

namespace Verant::Pomlet {

IslandPomletAgentForMass::IslandPomletAgentForMass(ICellMap& map, const Ref<IslandPomlet>& self, Vec3 pomletWorldLimit,
                                                   IslandPomlet::IsShownBioRecord isShownBioRecord,
                                                   IslandPomlet::GetActionItem getActionItem)
    : IslandPomletAgent(map, self, std::move(isShownBioRecord), std::move(getActionItem),
                        ParkDefines::ScreenType::Normal),
      pomletWorldLimit(pomletWorldLimit)
{}

CellPosition IslandPomletAgentForMass::FindRandomPosition()
{
    // The limit is converted to isometric space for each cell tested, and its own row is included:
    // if it converts to y 12, row 12 passes and row 11 does not.
    const Cell cell =
        Map().GetRandomValidCell([this](int, int y) { return y >= Cell::ToIsometricSpace(pomletWorldLimit).y; });
    return {cell.x, cell.y, 0};
}

} // namespace Verant::Pomlet
