#include "app/creatures/mini/MiniCreatureAgent.h"

#include "app/field/ICellMap.h"

#include <algorithm>

namespace Verant::Pomlet {

void MiniCreatureAgent::Restart()
{
    if (!HasCreature())
        return;
    NotePlanned();
    Plan();
    PlayNext();
}

std::vector<CellPosition> MiniCreatureAgent::PathTo(CellPosition from, CellPosition goal) const
{
    std::vector<CellPosition> path = map.FindPath(from, goal);
    // The search takes its diagonals first and may cut over the sky at the island's rim; the grass is round, so the
    // straight way between two cells on it stays on it.
    const bool offGround =
        std::ranges::any_of(path, [this](const CellPosition& step) { return !map.IsOnGround(step.x, step.y); });
    if (offGround && map.IsOnGround(from.x, from.y) && map.IsOnGround(goal.x, goal.y))
        return {goal};
    return path;
}

} // namespace Verant::Pomlet
