/*
 * Turns a rectangle with corner radii into rings of vertices and the triangles between them. The
 * constructor fits the radii to the area and settles one segment count for all corners, so every
 * ring has the same number of vertices and can be joined to the previous one point by point. The
 * order of the `AddOutline` calls therefore shapes the result: the first ring is filled as a fan,
 * and each later one adds a band.
 */
#include "engine/ui/RoundedShape.h"

#include <numbers>

namespace Engine {

namespace {

constexpr float QuarterTurn = std::numbers::pi_v<float> / 2;
constexpr int MinSegments = 3;
constexpr int MaxSegments = 24;
/// From the middle towards each corner, clockwise from the top left.
constexpr float CornerDirections[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

/// Enough to keep a chord within about `tolerance` of its arc: a chord over an angle a strays r a² / 8 from it.
int SegmentsFor(Vec4 radii, float tolerance)
{
    // The largest radius decides for all corners. A radius of 16 with a tolerance of 0.125 gives
    // sqrt(16 / 1) * 1.571 = 6.28, so 7 segments.
    const float largest = std::max({radii[0], radii[1], radii[2], radii[3]});
    return std::clamp(CeilToInt(std::sqrt(largest / (8 * tolerance)) * QuarterTurn), MinSegments, MaxSegments);
}

} // namespace

Vec4 RoundedShape::Fitted(Vec4 radii, Vec2 size)
{
    radii = glm::max(radii, Vec4(0));
    const float across = std::max(radii[0] + radii[1], radii[2] + radii[3]);
    const float down = std::max(radii[0] + radii[3], radii[1] + radii[2]);
    // One factor for all four keeps their proportions: radii of 30 in a 100 by 40 area need 60
    // down, so each becomes 30 * 40 / 60 = 20.
    return radii * std::min({1.0f, across > 0 ? size.x / across : 1, down > 0 ? size.y / down : 1});
}

RoundedShape::RoundedShape(UiMesh& mesh, const Rect& area, Vec4 radii, float tolerance)
    : mesh(mesh), area(area), radii(Fitted(radii, area.Size())), segmentsPerCorner(SegmentsFor(this->radii, tolerance))
{}

void RoundedShape::AddOutline(float distance, FunctionRef<Vertex(Vec2)> vertexAt)
{
    // Going further in than half the shorter side would turn `halfSize` negative and the ring
    // inside out.
    distance = std::max(distance, -std::min(area.width, area.height) / 2);
    const Vec2 halfSize = area.Size() / 2.0f + distance;
    int last = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // The radius changes with the distance, so the arcs share a centre until it reaches 0. A
        // sharp corner still gets its full number of vertices, all at one point, to keep the rings
        // matched.
        const float radius = std::max(0.0f, radii[corner] + distance);
        const Vec2 direction(CornerDirections[corner][0], CornerDirections[corner][1]);
        const Vec2 center = area.Center() + direction * (halfSize - radius);
        for (int step = 0; step <= segmentsPerCorner; ++step) {
            const float turns = static_cast<float>(corner) + static_cast<float>(step) / segmentsPerCorner;
            const float angle = turns * QuarterTurn;
            last = mesh.AddVertex(vertexAt(center + radius * Vec2(-std::cos(angle), std::sin(angle))));
        }
    }

    const int count = 4 * (segmentsPerCorner + 1);
    // Relies on the ring's vertices having consecutive indices, so `vertexAt` must not add any to
    // this mesh itself.
    const int first = last + 1 - count;
    for (int point = 0; point < count; ++point) {
        const int next = (point + 1) % count;
        if (previous) {
            mesh.AddTriangle(*previous + point, first + point, first + next);
            mesh.AddTriangle(first + next, *previous + next, *previous + point);
        } else if (point > 0 && next > 0) {
            // The first and last points are left out because their triangles would use the first
            // vertex twice.
            mesh.AddTriangle(first, first + point, first + next);
        }
    }
    previous = first;
}

void RoundedShape::AddOutline(float distance, const Color& color)
{
    AddOutline(distance, [&](Vec2 point) { return Vertex{.position = point, .color = Rgba8::From(color)}; });
}

} // namespace Engine
