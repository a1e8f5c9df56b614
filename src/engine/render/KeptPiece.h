#pragma once

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Texture;

/// What a `DrawList` made of one `Add`, kept by the one who added it. While nothing that decides it changes (the
/// triangles, by their version, the place they are drawn in, the tint, and where the picture lies on its page), the
/// list takes it again by a copy, rather than moving each vertex to the target's pixels and digesting it again.
class KeptPiece {
public:
    /// Asks for the start of what the list copies, ahead of the copy.
    void Prefetch() const
    {
        __builtin_prefetch(vertices.data());
        __builtin_prefetch(triangles.data());
    }

private:
    friend class DrawList;

    struct Key {
        /// The caller's version of the triangles; 0 for none yet.
        std::uint64_t version = 0;
        /// The target's pixels from the triangles' space.
        Vec2 xAxis{};
        Vec2 yAxis{};
        Vec2 origin{};
        const Texture* texture = nullptr;
        Vec2 textureSize{};
        Rect uv;
        bool hasPicture = false;
        Rgba8 tint;

        bool operator==(const Key&) const = default;
    };

    Key key;
    std::vector<Vertex> vertices;
    /// Counted from its first vertex.
    std::vector<std::uint32_t> triangles;
    std::uint64_t digest = 0;
    Rect bounds;
    float squaredShrink = 0;
    bool hasDistanceFields = false;
    bool hasVertexColors = false;
};

} // namespace Engine
