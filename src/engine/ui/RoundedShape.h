#pragma once

#include "engine/ui/UiMesh.h"

#include <optional>

namespace Engine {

/// Builds a rounded rectangle out of outlines at growing distances from its edge, each joined to the one before.
/// Colours blend between them, which gives smooth edges, borders and shadows without a picture or a shader.
class RoundedShape {
public:
    /// Half the width of the blend that smooths an edge, in canvas units.
    static constexpr float Smoothing = 0.7f;

    /// How far a corner's chords may stray from its arc, in canvas units, unless a shape asks otherwise.
    static constexpr float Tolerance = 0.125f;

    /// The radii run clockwise from the top left. A soft shape, such as a shadow, may take a coarser `tolerance`.
    RoundedShape(UiMesh& mesh, const Rect& area, Vec4 radii, float tolerance = Tolerance);

    /// The radii as a shape of that size draws them: each corner takes what its neighbours leave of the two sides.
    static Vec4 Fitted(Vec4 radii, Vec2 size);

    /// Adds the outline at `distance` outside the edge, or inside if that is negative. The first one is filled.
    /// `vertexAt` gives the vertex for a point of it.
    void AddOutline(float distance, FunctionRef<Vertex(Vec2)> vertexAt);
    void AddOutline(float distance, const Color& color);

private:
    UiMesh& mesh;
    Rect area;
    Vec4 radii;
    int segmentsPerCorner;
    /// The first vertex of the last outline.
    std::optional<int> previous;
};

} // namespace Engine
