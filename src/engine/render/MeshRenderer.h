#pragma once

#include "engine/render/ArtRenderer.h"
#include "engine/render/Vertex.h"

namespace Engine {

/// Draws triangles that are given point by point, painted with the sprite or, without one, in its plain colour.
class MeshRenderer final : public ArtRenderer {
public:
    /// `places` has one sprite coordinate a point, or is empty to lay the sprite over the points' box. `indices` has
    /// three a triangle, or is empty for a convex polygon. Throws `Error` when they do not fit the points.
    void SetMesh(std::vector<Vec2> newPoints, std::vector<Vec2> places = {}, std::vector<int> indices = {});

    std::optional<Rect> WorldBounds() override;
    void Describe(Fields& fields) override;

private:
    void OnBuilt() override { Build(); }
    void OnCreate() override { Build(); }
    void DrawShape(DrawList& list, const Paint& paint) override;
    Rect LocalBounds() const;
    void Build();

    std::vector<Vec2> points;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    std::vector<Vertex> builtVertices;
    std::vector<VertexIndex> builtIndices;
};

} // namespace Engine
