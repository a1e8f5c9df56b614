/*
 * Keeps an ordered list of weak references to the objects standing in a scene, and answers
 * questions about the ground under them. The order of the list matters: MoveToFront takes an
 * object out, puts it back last and turns the places in the list into drawing offsets. The ground
 * tests work on the screen, where a point is measured against an ellipse; the island's random
 * choice and the search for the nearest place build on them. The path search works on cells alone
 * and does not look at the list.
 */
#include "app/field/CellMap.h"

#include "app/field/IPotObject.h"
#include "app/field/PathFinder.h"
#include "app/field/PotCellObject.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"

#include <cmath>
#include <deque>
#include <optional>

namespace Verant::Pomlet {

namespace {

constexpr float StepCost = 1.0f;

/// The nine cells around a cell, its own place included, rows first. Every one is new and costs a step.
std::vector<IAstarNode*> GetAdjacentNodes(IAstarNode& node, std::deque<Cell>& arena)
{
    const auto* cell = dynamic_cast<const Cell*>(&node);
    if (!cell)
        return {};
    std::vector<IAstarNode*> adjacent;
    adjacent.reserve(9);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            Cell& next = arena.emplace_back(cell->x + dx, cell->y + dy, 0);
            // A diagonal step costs as much as a straight one, and neither the map's range nor the
            // ground is tested here.
            next.SetCost(StepCost);
            adjacent.push_back(&next);
        }
    }
    return adjacent;
}

// Straight-line distance in cells, heights left out: from (0, 0) to (3, 4) it is 5.
float CalculateHeuristicCost(IAstarNode& node, IAstarNode& goal)
{
    const auto* from = dynamic_cast<const Cell*>(&node);
    const auto* to = dynamic_cast<const Cell*>(&goal);
    if (!from || !to)
        throw Error("The path search estimates costs between cells only.");
    const auto dy = static_cast<float>(to->y - from->y);
    const auto dx = static_cast<float>(to->x - from->x);
    return std::sqrt(dy * dy + dx * dx);
}

} // namespace

bool CellMap::SetCellObject(int, int, ICellObject& object)
{
    if (std::ranges::find(cellObjects, &object) == cellObjects.end())
        cellObjects.emplace_back(&object);
    return false;
}

void CellMap::MoveToFront(ICellObject& object, Numbering numbering)
{
    // Taken out first because SetCellObject leaves a registered object where it is. The same check
    // makes the loop below add the object once, however many cells it covers; a size of (0, 0)
    // counts as one cell.
    RemoveCellObject(object);
    const CellPosition cell = object.GetCellPosition();
    const glm::ivec2 size = object.Size() == glm::ivec2(0) ? glm::ivec2(1) : object.Size();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            SetCellObject(cell.x + x, cell.y + y, object);

    // With A, B, C registered, moving A gives B 0, C 1 and A 2. If B is carried and the numbering
    // is FreeOnly, C gets 0 and A gets 1, while B keeps the offset it had.
    int offset = 0;
    for (const Ref<ICellObject>& registered : GetCellObjects()) {
        auto* standing = dynamic_cast<PotCellObject*>(registered.Get());
        if (numbering == Numbering::FreeOnly && (!standing || !standing->IsPotCellObjectChild()))
            continue;
        // Only a changed offset is written, which spares the others a refresh of their order.
        if (registered->OrderInLayerOffset() != offset) {
            registered->SetOrderInLayerOffset(offset);
            if (standing)
                standing->RefreshOrderInLayer();
        }
        ++offset;
    }
}

void CellMap::RemoveCellObject(ICellObject& object)
{
    // Entries whose object is gone are swept out on the same pass.
    std::erase_if(cellObjects, [&object](const Weak<ICellObject>& entry) { return !entry || entry == &object; });
}

std::vector<Ref<ICellObject>> CellMap::GetCellObjects() const
{
    std::vector<Ref<ICellObject>> objects;
    for (const auto& entry : cellObjects) {
        if (entry)
            objects.emplace_back(entry);
    }
    return objects;
}

Cell CellMap::GetRandomValidCell(const Validator& validator)
{
    // Draws until a cell passes, so the validator must accept at least one cell of the ground. It
    // is asked last, and only about cells on the ground.
    while (true) {
        const int x = Source().Range(0, MapWidth);
        const int y = Source().Range(0, MapHeight);
        if (std::abs(Cell::ToScreenSpace(x, y, 0).x) > ValidScreenEdgeValue || !IsOnGround(x, y))
            continue;
        if (validator && !validator(x, y))
            continue;
        return Cell(x, y, 0);
    }
}

bool CellMap::IsOnGround(int x, int y) const
{
    // Scaled by the half axes, the ellipse becomes a unit circle, so the squared length is enough
    // and the rim counts as inside. A place at (4, -7) gives (0.5, 0) and 0.25, which is on the
    // ground; (4, -2.8) gives (0.5, 1) and 1.25, which is not.
    const Vec2 offset = (Vec2(Cell::ToScreenSpace(x, y, 0)) - GroundCentre) / GroundHalfAxes;
    return glm::dot(offset, offset) <= 1.0f;
}

bool CellMap::IsOnDrawnGround(Vec3 point) const
{
    const Vec2 offset = (Vec2(point) - DrawnGroundCentre) / DrawnGroundHalfAxes;
    return glm::dot(offset, offset) <= 1.0f;
}

Vec3 CellMap::NearestOnGround(Vec3 point) const
{
    const CellPosition under = Cell(point).Position();
    if (IsOnGround(under.x, under.y))
        return point;
    std::optional<Vec2> nearest;
    float best = 0;
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            if (!IsOnGround(x, y))
                continue;
            const Vec2 place(Cell::ToScreenSpace(x, y, 0));
            const float distance = glm::distance(place, Vec2(point));
            // The strict comparison keeps the first of two equally near cells, the one with the
            // lower x, then the lower y.
            if (!nearest || distance < best) {
                nearest = place;
                best = distance;
            }
        }
    return nearest ? Vec3(*nearest, point.z) : point;
}

Cell CellMap::GetRandomValidCellWide(ParkDefines::ScreenType type, const Validator& validator)
{
    return GetRandomValidCellWide(type, MarginHorizontalDefault, MarginHorizontalDefault, MarginVerticalDefault,
                                  MarginVerticalDefault, validator);
}

Cell CellMap::GetRandomValidCellWide(ParkDefines::ScreenType type, float left, float right, float bottom, float top,
                                     const Validator& validator)
{
    const auto area = ParkDefines::ParkContentRect(type);
    if (type == ParkDefines::ScreenType::Normal || !area)
        return GetRandomValidCell();

    // The margins shrink the area from each side: x -20 and width 40 with margins of 5 leave -15
    // to 15. They must leave some room between the two bounds.
    const float minX = area->x + left;
    const float maxX = area->x + area->width - right;
    const float minY = area->y + bottom;
    const float maxY = area->y + area->height - top;
    while (true) {
        const float x = Source().Range(minX, maxX);
        const float y = Source().Range(minY, maxY);
        const Cell cell(Vec3(x, y, 0));
        if (validator && !validator(cell.x, cell.y))
            continue;
        return Cell(cell.x, cell.y, 0);
    }
}

std::vector<CellPosition> CellMap::FindPath(CellPosition start, CellPosition goal) const
{
    // Owns every cell the search makes. A deque does not move its elements when it grows at the
    // end, so `from`, `to` and the node pointers stay valid; in a vector they would dangle.
    std::deque<Cell> arena;
    Cell& from = arena.emplace_back(start);
    Cell& to = arena.emplace_back(goal);
    const auto nodes = PathFinder::FindPath(
        from, to, [&arena](IAstarNode& node) { return GetAdjacentNodes(node, arena); }, CalculateHeuristicCost);

    // The nodes point into the arena, which ends with this call, so the positions are copied out.
    std::vector<CellPosition> path;
    path.reserve(nodes.size());
    for (const IAstarNode* node : nodes) {
        const auto& cell = dynamic_cast<const Cell&>(*node);
        path.emplace_back(cell.x, cell.y, 0);
    }
    return path;
}

Engine::Random& CellMap::Source() const
{
    // The given source is not owned and must outlive the map.
    return random ? *random : Engine::Random::Shared();
}

} // namespace Verant::Pomlet
