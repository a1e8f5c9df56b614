/*
 * Computes where each cell of a calendar goes and which way the joint to the next cell points,
 * from the cell's index and the grid alone. LoginBonusRewardCellLayoutInfo builds one layout per
 * index in order, so the vector's index is the cell's index.
 */
#include "app/loginbonus/v2/LoginBonusRewardCellLayout.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Rows count from 0, so the second, fourth and later even-placed rows run backwards.
bool IsReversed(int row, const CellGrid& grid)
{
    return row % 2 == 1 && grid.alignment == CellAlignment::TurnBack;
}

} // namespace

LoginBonusRewardCellLayout::LoginBonusRewardCellLayout(int index, const CellGrid& grid, bool useJoint)
{
    InitCellPosition(index, grid);
    if (useJoint)
        InitJointDirection(index, grid);
}

void LoginBonusRewardCellLayout::InitCellPosition(int index, const CellGrid& grid)
{
    // Keeps the division and remainder below valid when the grid has zero or negative columns.
    const int columns = std::max(grid.columns, 1);
    const int column = index % columns;
    // With 3 columns in TurnBack, index 3 is row 1, column 0, and is placed in the rightmost
    // column, right below index 2.
    const int row = index / columns;
    const bool reverse = IsReversed(row, grid);
    cellPosition = {grid.origin.x + grid.interval.x * static_cast<float>(reverse ? columns - 1 - column : column),
                    grid.origin.y - grid.interval.y * static_cast<float>(row), grid.origin.z};
    // A short last row sits in the middle under the full ones.
    if (grid.isCentered && index >= columns * (grid.count / columns)) {
        // With 7 cells in 3 columns, index 6 is alone in its row and moves by (3 - 1) * 0.5 = 1
        // interval to the middle. A reversed row starts at the right and so moves left. When the
        // count fills all rows, no index reaches this branch.
        const float shift = grid.interval.x * static_cast<float>(columns - grid.count % columns) * 0.5f;
        cellPosition.x += reverse ? -shift : shift;
    }
}

void LoginBonusRewardCellLayout::InitJointDirection(int index, const CellGrid& grid)
{
    const int columns = std::max(grid.columns, 1);
    const int n = grid.count;
    const bool reverse = IsReversed(index / columns, grid);
    // The last condition finds the end of the last full row, index 5 for 7 cells in 3 columns: the
    // centered row below is shifted, so a straight downward joint would miss its first cell.
    if (index == n - 1 || (index == n - 2 && grid.omitLastJoint) || (grid.isCentered && index == n - n % columns - 1))
        jointDirection = JointDirection::None;
    else if (index % columns == columns - 1)
        jointDirection = grid.alignment == CellAlignment::Calendar ? JointDirection::None : JointDirection::Down;
    else
        jointDirection = reverse ? JointDirection::Left : JointDirection::Right;
}

LoginBonusRewardCellLayoutInfo::LoginBonusRewardCellLayoutInfo(const CellGrid& grid, bool useJoint) : useJoint(useJoint)
{
    for (int index = 0; index < grid.count; ++index)
        cellLayouts.emplace_back(index, grid, useJoint);
}

} // namespace Verant::Pomlet
