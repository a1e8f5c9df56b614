#pragma once

#include "engine/render/ArtRenderer.h"

namespace Engine {

/// Draws a sprite in the world with its pivot at the node. Without a sprite it draws nothing.
class SpriteRenderer final : public ArtRenderer {
public:
    /// Empty, and at the node, when there is no sprite.
    std::optional<Rect> WorldBounds() override;

private:
    void DrawShape(DrawList& list, const Paint& paint) override;
};

} // namespace Engine
