/*
 * Ties a flat mesh to bones by recording the rest pose once and deriving weighted grids from it on
 * demand. The constructor stores each bone as a segment in the mesh's own space, with the matrix
 * that leads from mesh to bone. GridOver lays a grid over a sprite's bounds, asks Weigh for the
 * bones that pull at each point, and keeps the result for later calls with the same area.
 */
#include "engine/render/Skin.h"

#include "engine/render/Bone.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int MostCells = 64;
/// Within this share of the art's shorter side, bones count as equally near. It rounds off the bend at a joint.
constexpr float JointSoftness = 0.6f;

float DistanceToSegment(Vec2 point, Vec2 start, Vec2 end)
{
    const Vec2 along = end - start;
    const float squaredLength = glm::dot(along, along);
    // A bone without length is a point, and the check avoids dividing by zero for it.
    const float share = squaredLength > 0 ? Clamp01(glm::dot(point - start, along) / squaredLength) : 0;
    return glm::distance(point, start + along * share);
}

/// The same map within the plane, with depth left out of it.
Matrix Flattened(const Matrix& matrix)
{
    // The z axis becomes a unit axis, so a flat or tilted depth cannot by itself make the matrix
    // impossible to invert.
    return {{matrix[0].x, matrix[0].y, 0, 0},
            {matrix[1].x, matrix[1].y, 0, 0},
            {0, 0, 1, 0},
            {matrix[3].x, matrix[3].y, 0, 1}};
}

} // namespace

// With a single bone every point follows it fully, so one cell bends as well as many.
Skin::Skin(const Node& mesh, std::span<const Weak<Node>> bones, int cells)
    : cells(bones.size() == 1 ? 1 : std::clamp(cells, 1, MostCells))
{
    const Matrix meshFromWorld = glm::inverse(Flattened(mesh.WorldMatrix()));
    for (const Weak<Node>& node : bones) {
        const Matrix meshFromBone = meshFromWorld * Flattened(node->WorldMatrix());
        const Ref<Bone> bone = node->Get<Bone>();
        // A node without a Bone component counts as a bone of length 0, weighed by its origin
        // alone.
        const glm::dvec4 end = meshFromBone * glm::dvec4(bone ? bone->Length() : 0, 0, 0, 1);
        restingBones.push_back({glm::inverse(meshFromBone), Vec2(meshFromBone[3]), Vec2(end)});
    }
}

const Skin::Grid& Skin::GridOver(const Rect& area)
{
    if (const auto known = std::ranges::find(grids, area, &Grid::area); known != grids.end())
        return *known;

    // An area of 200 by 50 with 8 cells gives a side of 25, so 8 columns and 2 rows, with 9 by 3
    // points.
    const float cellSide = std::max(area.width, area.height) / cells;
    const int columns = std::max(RoundToInt(area.width / cellSide), 1);
    const int rows = std::max(RoundToInt(area.height / cellSide), 1);
    Grid& grid = grids.emplace_back(Grid{area, {}, {}, {}});
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv = Vec2(column, row) / Vec2(columns, rows);
            const Vec2 point = area.Min() + uv * area.Size();
            grid.vertices.push_back({point, uv});
            grid.influences.push_back(Weigh(point, JointSoftness * std::min(area.width, area.height)));
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int below = row * (columns + 1) + column;
            const int above = below + columns + 1;
            for (const int index : {below, above, above + 1, below, above + 1, below + 1})
                grid.indices.push_back(static_cast<VertexIndex>(index));
        }
    }
    return grid;
}

std::array<Skin::Influence, Skin::InfluencesPerPoint> Skin::Weigh(Vec2 point, float softness) const
{
    std::array<Influence, InfluencesPerPoint> strongest{};
    for (std::uint32_t index = 0; index < restingBones.size(); ++index) {
        const float distance = DistanceToSegment(point, restingBones[index].start, restingBones[index].end) / softness;
        // The pull is 1 on the bone, 0.125 at one softness away and 0.008 at two.
        const float pull = std::pow(1 + distance * distance, -3.0f);
        if (Influence& weakest = *std::ranges::min_element(strongest, {}, &Influence::weight); pull > weakest.weight)
            weakest = {index, pull};
    }

    float total = 0;
    for (const Influence& influence : strongest)
        total += influence.weight;
    // When no pull is above zero, the first bone takes the whole weight instead of a division by
    // zero.
    if (!(total > 0))
        return {{{0, 1}}};
    for (Influence& influence : strongest)
        influence.weight /= total;
    return strongest;
}

} // namespace Engine
