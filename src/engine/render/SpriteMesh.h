#pragma once

#include "engine/render/ArtRenderer.h"
#include "engine/render/KeptPiece.h"
#include "engine/render/Skin.h"

namespace Engine {

/// Draws a sprite that bends with bones. At rest it lies as a `SpriteRenderer` would draw it; from then on only the
/// bones move it, wherever in the scene they go. Without bones it follows its own node.
///
///     <SpriteMesh name="tail" sprite="Art/Cat#tail" bones="#tailRoot #tailTip"/>
class SpriteMesh final : public ArtRenderer {
public:
    const std::vector<Weak<Node>>& Bones() const { return bones; }
    /// Ties the art to the bones as everything stands now. A template does this when it is built.
    void Bind(std::vector<Weak<Node>> newBones);

    /// The first bone's depth. The mesh's own local z is added to it, to stack meshes that share a bone.
    double Depth() const override;
    /// Empty when there is no sprite, or a bone is gone; it then draws nothing.
    std::optional<Rect> WorldBounds() override;

    void Describe(Fields& fields) override;

private:
    /// A grid as the bones have bent it, relative to the first bone so that floats are precise enough.
    struct Pose {
        const Skin::Grid* grid = nullptr;
        std::uint64_t bonesVersion = 0;
        /// Changes whenever the vertices do; counted for all meshes together, so that no two poses share one.
        std::uint64_t version = 0;
        Matrix worldFromPose{1};
        std::vector<Vertex> vertices;
        Rect bounds;
    };

    void OnBuilt() override { Bind(bones); }
    void DrawShape(DrawList& list, const Paint& paint) override;
    bool Bend(const Sprite& art);
    KeptPiece& KeptFor(const Sprite& art);

    std::vector<Weak<Node>> bones;
    int cells = 8;
    Ref<Skin> skin;
    Pose pose;
    std::vector<Affine> poseFromMesh;
    /// What the draw list made of the pose, for the sprite and each layer drawn, taken again while the bones rest.
    std::vector<std::pair<const Sprite*, KeptPiece>> kept;
};

} // namespace Engine
