#pragma once

#include "app/creatures/CreatureAgent.h"
#include "app/field/Cell.h"

#include <vector>

namespace Verant::Pomlet {

/// What both small creatures' agents add to the queue: a cycle is planned only while the creature is there, and
/// their ways over the grass keep off the sky at the island's rim.
class MiniCreatureAgent : public CreatureAgent {
public:
    void Restart() override;

protected:
    explicit MiniCreatureAgent(ICellMap& map) : CreatureAgent(map) {}

    /// Whether its creature is still there to be planned for.
    virtual bool HasCreature() const = 0;
    /// Queues one cycle.
    virtual void Plan() = 0;

    /// The steps from the cell to the goal, after the start, over the grass; empty when the search finds no way.
    std::vector<CellPosition> PathTo(CellPosition from, CellPosition goal) const;
};

} // namespace Verant::Pomlet
