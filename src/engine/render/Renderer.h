#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sortable.h"

#include <optional>

namespace Engine {

class Camera;
class DrawList;

/// A component that draws while it is enabled.
class Renderer : public Sortable {
public:
    /// Adds the triangles, and changes nothing in the scene. Called once for each camera that sees the renderer, and
    /// not at all in a frame that nobody looks at.
    virtual void Draw(DrawList& list) = 0;

    /// The box around what it draws, in world space; also right while it is hidden. Without one it is never culled.
    virtual std::optional<Rect> WorldBounds() { return std::nullopt; }
    /// An overlay is seen by no camera. It is drawn over them all, its world units being the screen's pixels.
    virtual bool IsOverlay() const { return false; }
    /// Whether `camera` may draw it. By default that depends on the node's layer and the camera's mask.
    virtual bool IsSeenBy(const Camera& camera) const;
};

/// The box in world space around a rectangle of a local space.
Rect BoxAround(const Rect& local, const Matrix& worldFromLocal);

} // namespace Engine
