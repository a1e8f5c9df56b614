#pragma once

#include "engine/render/DrawOrder.h"
#include "engine/render/RenderPass.h"

#include <string>
#include <vector>

namespace Engine {

struct GlSurface;

/// Draws each frame: first the cameras that have a target texture, then, if there is a window, the other cameras and
/// the overlays. Without a window nothing is rasterised until somebody asks for pixels.
class RenderSystem final : public Object {
public:
    RenderSystem();
    static RenderSystem& Get();
    /// The graphics interface that draws, as its driver names it: "OpenGL ES 3.2 Mesa 22.3.6".
    static std::string GraphicsDeviceVersion();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// The enabled cameras, in the order they were enabled.
    const std::vector<Weak<Camera>>& Cameras() const { return cameras; }

    /// Draws the logical screen over the whole of a surface.
    void DrawScreen(const GlSurface& surface);
    /// Records what a camera sees, and rasterises nothing.
    void Record(Camera& camera, RenderPass& pass);
    /// How many draw calls the last `DrawScreen` made.
    std::size_t ScreenCallCount() const { return screenCallCount; }

private:
    using Items = std::span<const DrawOrder::Item>;

    void DrawFrame();
    void DrawTargets();
    void SortCameras();
    void Record(Camera& camera, Items items, RenderPass& pass);
    void RecordOverlays(Items items, RenderPass& pass);

    std::vector<Weak<Camera>> cameras;
    std::vector<Camera*> camerasInOrder;
    DrawOrder order;
    RenderPass screenPass;
    std::size_t screenCallCount = 0;
};

} // namespace Engine
