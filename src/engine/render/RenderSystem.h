#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderPass.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class GlTexture;
class KeptScreen;
class ShownFrames;
struct GlSurface;

/// Draws each frame: first the cameras that have a target texture, then, if there is a window, the other cameras and
/// the overlays. Without a window nothing is rasterised until somebody asks for pixels.
class RenderSystem final : public Object {
public:
    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem& Get();
    /// The graphics interface that draws, as its driver names it: "OpenGL ES 3.2 Mesa 22.3.6".
    static std::string GraphicsDeviceVersion();
    /// Lets go of every program that the latest frame did not draw with, as when memory runs low; each is linked again
    /// when it is next drawn with.
    static void LetIdleProgramsGo();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// The enabled cameras, in the order they were enabled.
    const std::vector<Weak<Camera>>& Cameras() const { return cameras; }

    /// Draws the logical screen over the whole of a surface.
    void DrawScreen(const GlSurface& surface);
    /// Brings the kept picture of the screen, of `size` pixels, up to date, drawing again only what changed since the
    /// last time, and returns it. The window shows this picture.
    GlTexture& DrawKeptScreen(Vec2Int size);
    /// The picture that the window shows, kept between frames.
    KeptScreen& Kept() { return *kept; }
    /// Brings a window's back buffer up to date with the screen, shown in `area` of its `windowSize` pixels. The
    /// buffer holds what the window showed `bufferAge` frames ago, or, with 0, nothing known; the window has shown
    /// `framesShown`. `ShownAs` must follow once it is shown.
    void DrawInto(const GlSurface& area, Vec2Int windowSize, int bufferAge, std::uint64_t framesShown);
    /// Notes that what `DrawInto` drew was shown as the window's frame `frameNumber`.
    void ShownAs(std::uint64_t frameNumber);
    /// Records what a camera sees, and rasterises nothing.
    void Record(Camera& camera, RenderPass& pass);
    /// While one is held, and for at most `seconds` of real time from when it was taken, the window keeps what it
    /// shows: frames run and draw into their cameras' textures, but the screen is neither drawn nor shown. A screen
    /// that is about to be covered (the start's curtain before the first scene) costs the renderer its first compiles
    /// for nothing; the time limit lets a start that waits on something show what it shows meanwhile.
    static Hold HoldScreen(double seconds);
    /// Whether a hold keeps the window's frames from being drawn now.
    static bool IsScreenHeld();
    /// How many draw calls the last `DrawScreen` made.
    std::size_t ScreenCallCount() const { return screenCallCount; }
    /// Of `nodes`, the one drawn in front at a point of `camera`'s target (in its pixels): the one with the renderer
    /// painted last over the point among those that the camera sees, on the node or below it, and nearer to it than
    /// to any other of `nodes` above them. A renderer counts where its box around what it draws holds the point; one
    /// that knows no box counts nowhere. None where none of them draws at the point.
    Node* DrawnInFront(const Camera& camera, Vec2 point, std::span<Node* const> nodes);

private:
    using Items = std::span<const DrawOrder::Item>;

    void DrawFrame();
    /// Records what the cameras that draw on the screen see, and the overlays, one pass each. Without `takesKept` it
    /// makes anew what graphics kept of their last recording, and leaves that as it is.
    std::span<RenderPass> RecordScreen(bool takesKept = true);
    void ForgetScreen();
    void DrawTargets();
    void SortCameras();
    void Record(Camera& camera, Items items, RenderPass& pass);
    void RecordOverlays(Items items, RenderPass& pass);

    std::vector<Weak<Camera>> cameras;
    std::vector<Camera*> camerasInOrder;
    DrawOrder order;
    /// Kept for their storage.
    std::vector<RenderPass> screenPasses;
    std::size_t screenPassCount = 0;
    std::unique_ptr<KeptScreen> kept;
    /// What the window's buffers lack of the kept picture.
    std::unique_ptr<ShownFrames> shown;
    std::size_t screenCallCount = 0;
};

} // namespace Engine
