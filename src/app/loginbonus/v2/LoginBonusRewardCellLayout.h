#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Verant::Pomlet {

/// How a calendar's rows run: snaking back on every other row, or all from the left as on a wall calendar.
enum class CellAlignment { TurnBack, Calendar };

/// Where the joint from a cell to the next one points.
enum class JointDirection { None, Left, Right, Down };

/// What decides where the cells of a calendar go.
struct CellGrid {
    int columns = 3;
    int count = 0;
    bool isCentered = false;
    CellAlignment alignment = CellAlignment::TurnBack;
    /// Where the first cell goes.
    Engine::Vec3 origin{};
    /// The step from one cell to the next: a cell's size and the gap.
    Engine::Vec2 interval{};
    bool omitLastJoint = false;
};

/// The place of one cell and the joint that leads on from it.
class LoginBonusRewardCellLayout {
public:
    LoginBonusRewardCellLayout(int index, const CellGrid& grid, bool useJoint);

    Engine::Vec3 CellPosition() const { return cellPosition; }
    JointDirection GetJointDirection() const { return jointDirection; }

private:
    void InitCellPosition(int index, const CellGrid& grid);
    void InitJointDirection(int index, const CellGrid& grid);

    Engine::Vec3 cellPosition{};
    JointDirection jointDirection = JointDirection::None;
};

/// The places of all cells of a calendar; rows go downwards.
class LoginBonusRewardCellLayoutInfo {
public:
    LoginBonusRewardCellLayoutInfo(const CellGrid& grid, bool useJoint);

    bool UseJoint() const { return useJoint; }
    const std::vector<LoginBonusRewardCellLayout>& CellLayouts() const { return cellLayouts; }

private:
    bool useJoint;
    std::vector<LoginBonusRewardCellLayout> cellLayouts;
};

} // namespace Verant::Pomlet
