#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Vertex.h"

#include <array>
#include <list>
#include <span>
#include <vector>

namespace Engine {

class Node;

/// A map of the plane: the images of the x axis, the y axis and the origin.
using Affine = glm::mat3x2;

/// How art is tied to bones: where each bone rested on it, and from that a grid whose points are weighted by their
/// nearness to the bones. The copies of a rig share it.
class Skin final : public Asset {
public:
    static constexpr std::size_t InfluencesPerPoint = 3;

    struct Influence {
        std::uint32_t bone = 0;
        float weight = 0;
    };

    /// Triangles over one sprite, at rest.
    struct Grid {
        Rect area;
        std::vector<Vertex> vertices;
        std::vector<std::array<Influence, InfluencesPerPoint>> influences;
        std::vector<VertexIndex> indices;
    };

    /// Takes the nodes as they stand for the rest pose. `cells` is the count of cells along a sprite's longer side.
    Skin(const Node& mesh, std::span<const Weak<Node>> bones, int cells);

    const Matrix& BoneFromMesh(std::size_t bone) const { return restingBones[bone].boneFromMesh; }
    /// The grid over a sprite's bounds. It stays where it is for as long as the skin lives.
    const Grid& GridOver(const Rect& area);

private:
    struct RestingBone {
        Matrix boneFromMesh;
        Vec2 start;
        Vec2 end;
    };

    std::array<Influence, InfluencesPerPoint> Weigh(Vec2 point, float softness) const;

    std::vector<RestingBone> restingBones;
    int cells;
    std::list<Grid> grids;
};

} // namespace Engine
