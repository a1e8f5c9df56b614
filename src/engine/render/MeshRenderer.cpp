/*
 * Turns points, sprite coordinates and indices into vertex and index arrays once, in `Build`, so
 * that drawing only hands them over with the node's matrix. Any change to the source arrays needs
 * another `Build` before it shows.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <limits>

namespace Engine {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::SetMesh(std::vector<Vec2> newPoints, std::vector<Vec2> places, std::vector<int> indices)
{
    points = std::move(newPoints);
    uvs = std::move(places);
    triangles = std::move(indices);
    Build();
}

std::optional<Rect> MeshRenderer::WorldBounds()
{
    return BoxAround(LocalBounds(), GetNode().WorldMatrix());
}

void MeshRenderer::Describe(Fields& fields)
{
    ArtRenderer::Describe(fields);
    FIELDS(points, uvs, triangles);
}

void MeshRenderer::DrawShape(DrawList& list, const Paint& paint)
{
    list.SetTransform(GetNode().WorldMatrix());
    list.Add(paint, builtVertices, builtIndices);
}

Rect MeshRenderer::LocalBounds() const
{
    // Starts at the first point rather than at the origin, which would stretch the box of a mesh
    // lying away from it.
    Rect box = points.empty() ? Rect() : Rect::FromCorners(points.front(), points.front());
    for (const Vec2 point : points)
        box = box.Union(Rect::FromCorners(point, point));
    return box;
}

void MeshRenderer::Build()
{
    // Emptied before the checks, so a mesh that fails them leaves nothing to draw.
    builtVertices.clear();
    builtIndices.clear();
    const auto isPoint = [this](int index) { return index >= 0 && index < std::ssize(points); };
    // The limit on points also lets the fan's loop below end, as its counter is a `VertexIndex`
    // and must be able to reach the number of points.
    if (points.size() > std::numeric_limits<VertexIndex>::max() || (!uvs.empty() && uvs.size() != points.size()) ||
        triangles.size() % 3 != 0 || !std::ranges::all_of(triangles, isPoint))
        throw Error("The mesh of {0} does not fit its {1} points.", GetNode().Path(), points.size());

    const Rect box = LocalBounds();
    for (std::size_t index = 0; index < points.size(); ++index)
        builtVertices.push_back({points[index], uvs.empty() ? (points[index] - box.Min()) / box.Size() : uvs[index]});
    builtIndices.assign(triangles.begin(), triangles.end());
    // Without indices, a fan around point 0: four points give 0 1 2 and 0 2 3, and fewer than
    // three give nothing.
    for (VertexIndex index = 2; triangles.empty() && index < points.size(); ++index)
        builtIndices.insert(builtIndices.end(), {0, static_cast<VertexIndex>(index - 1), index});
}

} // namespace Engine
