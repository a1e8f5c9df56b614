/*
 * Bends a sprite's grid of vertices with bones on the processor and hands the result to the draw
 * list. Bind makes the skin that this needs; without one the sprite is a plain quad on its node.
 * Both drawing and bounds go through Bend, which works on one shared pose and recomputes its
 * vertices only when the grid or the bones' relative placement has changed. When Bend says no,
 * nothing is drawn.
 */
#include "engine/render/SpriteMesh.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

#include <limits>

namespace Engine {

REGISTER_COMPONENT(SpriteMesh);

void SpriteMesh::Bind(std::vector<Weak<Node>> newBones)
{
    // This reads `newBones`, so it must come before the move below empties it.
    skin = newBones.empty() ? nullptr : Make<Skin>(GetNode(), newBones, cells);
    bones = std::move(newBones);
    // Bend compares grids by address, and a new skin's grid could land where the old one was;
    // clearing this forces a fresh bend.
    pose.grid = nullptr;
}

double SpriteMesh::Depth() const
{
    const Node* const bone = bones.empty() ? nullptr : bones.front().Get();
    if (!bone)
        return ArtRenderer::Depth();
    // The z of the point (0, 0, local z) in the bone's space: a bone at depth 5 with an unscaled z
    // axis and a local z of 0.1 give 5.1.
    return bone->WorldMatrix()[3].z + bone->WorldMatrix()[2].z * GetNode().PreciseLocalPosition().z;
}

std::optional<Rect> SpriteMesh::WorldBounds()
{
    if (GetSprite() && skin && Bend(*GetSprite()))
        return BoxAround(pose.bounds, pose.worldFromPose);
    return BoxAround(GetSprite() && !skin ? GetSprite()->Bounds() : Rect(), GetNode().WorldMatrix());
}

void SpriteMesh::Describe(Fields& fields)
{
    ArtRenderer::Describe(fields);
    OPTIONAL_FIELDS(bones, cells, skin);
}

void SpriteMesh::DrawShape(DrawList& list, const Paint& paint)
{
    if (!paint.sprite)
        return;
    if (!skin) {
        list.SetTransform(GetNode().WorldMatrix());
        list.AddQuad(paint, paint.sprite->Bounds());
    } else if (Bend(*paint.sprite)) {
        list.SetTransform(pose.worldFromPose);
        list.Add(paint, pose.vertices, pose.grid->indices, KeptFor(*paint.sprite), pose.version);
    }
}

KeptPiece& SpriteMesh::KeptFor(const Sprite& art)
{
    for (auto& [sprite, piece] : kept) {
        if (sprite == &art)
            return piece;
    }
    // Sprites swapped for others leave theirs behind: it keeps no more than it draws.
    if (kept.size() > Layers().size())
        kept.clear();
    // With two layers, up to three entries stay; a fourth sprite clears them first.
    return kept.emplace_back(&art, KeptPiece()).second;
}

/// Brings `pose` up to date for a sprite, and tells whether all the bones are still there.
bool SpriteMesh::Bend(const Sprite& art)
{
    std::uint64_t bonesVersion = 0;
    for (const Weak<Node>& bone : bones) {
        if (!bone)
            return false;
        bonesVersion += bone.Get()->TransformVersion();
    }
    const Skin::Grid& grid = skin->GridOver(art.Bounds());
    if (pose.grid == &grid && pose.bonesVersion == bonesVersion)
        return true;

    // The bones' maps are taken relative to the first bone, so a rig carried whole, or moved only in depth, bends
    // its grid as before: the pose is kept and only placed anew.
    const glm::dvec4 origin = bones.front().Get()->WorldMatrix()[3];
    // Compared before the resize, which would make the sizes equal.
    bool isSameBend = pose.grid == &grid && poseFromMesh.size() == bones.size();
    poseFromMesh.resize(bones.size());
    for (std::size_t index = 0; index < bones.size(); ++index) {
        const Matrix world = bones[index].Get()->WorldMatrix() * skin->BoneFromMesh(index);
        // The origin is subtracted before narrowing to floats: 100000.25 less 100000 keeps its
        // 0.25.
        const Affine bent(Vec2(world[0]), Vec2(world[1]), Vec2(world[3] - origin));
        isSameBend = isSameBend && poseFromMesh[index] == bent;
        poseFromMesh[index] = bent;
    }
    // Stored even for an unchanged bend, so that the next call can return early.
    pose.bonesVersion = bonesVersion;
    pose.worldFromPose[3] = origin;
    if (isSameBend)
        return true;

    static std::uint64_t lastVersion = 0;
    pose.grid = &grid;
    pose.version = ++lastVersion;
    pose.vertices = grid.vertices;
    Vec2 lowest(std::numeric_limits<float>::max());
    Vec2 highest = -lowest;
    for (std::size_t index = 0; index < grid.vertices.size(); ++index) {
        const Vec3 resting(grid.vertices[index].position, 1);
        Vec2 position(0);
        // Weights of 0.75 and 0.25 on bones that put the vertex at x 0 and 4 give x 1.
        for (const Skin::Influence& influence : grid.influences[index])
            position += poseFromMesh[influence.bone] * resting * influence.weight;
        pose.vertices[index].position = position;
        lowest = glm::min(lowest, position);
        highest = glm::max(highest, position);
    }
    pose.bounds = Rect::FromCorners(lowest, highest);
    return true;
}

} // namespace Engine
