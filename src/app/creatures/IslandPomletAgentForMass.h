#pragma once

#include "app/creatures/IslandPomletAgent.h"

namespace Verant::Pomlet {

/// The creature's agent on the park's shared field: it wanders only on its own side of a limit line, so that many
/// players' creatures keep to their parts of one grid.
class IslandPomletAgentForMass final : public IslandPomletAgent {
public:
    /// Wander targets lie on cells whose y is at least that of the cell under `pomletWorldLimit`.
    IslandPomletAgentForMass(ICellMap& map, const Ref<IslandPomlet>& self, Vec3 pomletWorldLimit,
                             IslandPomlet::IsShownBioRecord isShownBioRecord,
                             IslandPomlet::GetActionItem getActionItem);

    CellPosition FindRandomPosition() override;

private:
    Vec3 pomletWorldLimit;
};

} // namespace Verant::Pomlet
