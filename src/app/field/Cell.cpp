/*
 * Turns grid cells into scene positions and back, and derives drawing orders from scene height.
 * One step in x or y shifts the scene position by half a cell's width and height, and the cell
 * offsets of -60 put cell 60, 60 at the scene's origin. Cells also serve as nodes of the path
 * search, with their own cost and comparison.
 */
#include "app/field/Cell.h"

#include "engine/core/Format.h"
#include "engine/render/Sortable.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

/// Keeps a cell's own position when a scene position is turned back into grid coordinates.
constexpr float ProjectionBias = 0.0001f;
constexpr float OrdersPerStep = 10.0f;
constexpr int OrderPerUnit = 5;
constexpr float ObjectCost = 10.0f;

} // namespace

// The order rule and the projection must give the same numbers on every machine: every step is a float, in the
// order written, and the build keeps the compiler from fusing them.
Cell::Cell(Vec3 scenePosition)
{
    const Vec3 grid = IsometricProjection::ToIsometricSpace(scenePosition);
    // Floor and not truncation, so that -0.5 falls in cell -1 and not in 0. Grid x 1 gives 1 + 60
    // + 0.0001, so cell 61.
    x = static_cast<int>(std::floor(grid.x - static_cast<float>(CellOffsetX) + ProjectionBias));
    y = static_cast<int>(std::floor(grid.y - static_cast<float>(CellOffsetY) + ProjectionBias));
    z = static_cast<int>(std::floor(grid.z));
}

Vec3 Cell::ToScreenSpace(int x, int y, int z)
{
    const int gx = x + CellOffsetX;
    const int gy = y + CellOffsetY;
    return {CELL_WIDTH_HALF * static_cast<float>(gx - gy),
            CELL_HEIGHT_HALF * static_cast<float>(gx + gy) - static_cast<float>(z), static_cast<float>(z)};
}

int Cell::CalculateOrderInLayer(Vec3 scenePosition)
{
    // Lower on the screen means a higher order: y 1.0 lies 0.2 below POT_MIN_Y, which makes 20
    // steps, and 20 * 5 + 20 gives 120.
    const float difference = POT_MIN_Y - scenePosition.y;
    const float steps = difference / CELL_HEIGHT_HALF * OrdersPerStep;
    return static_cast<int>(std::trunc(steps)) * OrderPerUnit + POT_ORDER_IN_LAYER_EARTH;
}

void Cell::SetOrderInLayerInChildren(Engine::Node& node, std::string_view layer, int order)
{
    const Engine::SortingLayer sortingLayer(layer);
    for (const auto& sortable : node.GetAllInChildren<Engine::Sortable>(Engine::Search::IncludeInactive)) {
        // Sorting groups are passed over, and so is an order of 32000 or more, even one set by an
        // earlier call.
        if (sortable.As<Engine::SortingGroup>() || sortable->SortingOrder() >= OverIslandOrder)
            continue;
        sortable->SetSortingLayer(sortingLayer);
        sortable->SetSortingOrder(order);
    }
}

float Cell::Cost() const
{
    return PotCellObject ? ObjectCost : cost;
}

bool Cell::Equals(const IAstarNode& other) const
{
    // The cast throws for a node that is not a Cell. Height is ignored: 3, 4, 0 equals 3, 4, 2.
    const auto& cell = dynamic_cast<const Cell&>(other);
    return cell.x == x && cell.y == y;
}

std::string Cell::ToString() const
{
    return Format("{0}, {1}, {2}", x, y, z);
}

namespace IsometricProjection {

Vec3 ToScreenSpace(float gx, float gy, float gz)
{
    return {Cell::CELL_WIDTH_HALF * (gx - gy), Cell::CELL_HEIGHT_HALF * (gx + gy) - gz, gz};
}

Vec3 ToScreenSpace(CellPosition position)
{
    return ToScreenSpace(static_cast<float>(position.x), static_cast<float>(position.y),
                         static_cast<float>(position.z));
}

Vec3 ToIsometricSpace(Vec3 scenePosition)
{
    // At height 0, a is gx - gy and b is gx + gy, so half their sum is gx and half of b - a is gy.
    const float a = scenePosition.x / Cell::CELL_WIDTH_HALF;
    const float b = scenePosition.y / Cell::CELL_HEIGHT_HALF;
    return {(a + b) * 0.5f, (b - a) * 0.5f, scenePosition.z};
}

} // namespace IsometricProjection

} // namespace Verant::Pomlet
