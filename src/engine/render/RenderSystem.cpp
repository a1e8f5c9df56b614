/*
 * Turns the scene into pictures in two stages: cameras and the sorted renderers are recorded into
 * render passes, and the device or the kept screen then rasterises those passes. DrawFrame runs in
 * the frame loop's draw phase; it queues passes for cameras with a target texture first, then
 * records the rest through DrawInto. DrawScreen, DrawKeptScreen and DrawInto share one order of
 * calls: RecordScreen, use of the returned passes, ForgetScreen. The span from RecordScreen views
 * reused storage, so it must not outlive that sequence. Damage found by the kept screen is passed
 * on to the record of shown frames, which decides how much of a back buffer is drawn again.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/KeptScreen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlDevice.h"

#include <algorithm>
#include <chrono>
#include <ranges>

namespace Engine {

namespace {

/// What surrounds the logical screen in a window of another shape.
constexpr Color LetterboxColor = Color::FromRgb(0x2E2823);

// A clear mode other than a solid colour gives no background, and the pass then draws over what is
// there.
std::optional<Color> BackgroundOf(const Camera& camera)
{
    return camera.Clear() == CameraClear::SolidColor ? std::optional(camera.BackgroundColor()) : std::nullopt;
}

/// The holds that keep the window's frames from being drawn.
struct ScreenHolds {
    // Holds taken and not yet released. At 0 the screen is drawn, whatever `until` says.
    int count = 0;
    /// When the latest lets go by itself, on the monotonic clock.
    double until = 0;
};

// A steady clock does not follow changes of the system's time, which would otherwise stretch or
// cut a hold.
double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// How many renderers ahead the recording asks for a renderer's memory, and twice that for its node's.
constexpr std::size_t PrefetchDistance = 8;

/// The renderers and their nodes lie apart in memory, and a pass over thousands waited on each in turn.
void PrefetchAhead(std::span<const DrawOrder::Item> items, std::size_t index)
{
    constexpr std::size_t Line = 64;
    // Finding a node's address reads the renderer, so the renderer is asked for twice as far
    // ahead. At index 20 this asks for renderer 36 and the node of item 28, whose renderer was
    // asked for at index 12.
    if (index + 2 * PrefetchDistance < items.size()) {
        const auto* const renderer = reinterpret_cast<const char*>(items[index + 2 * PrefetchDistance].renderer);
        for (std::size_t offset = 0; offset < sizeof(SpriteRenderer); offset += Line)
            __builtin_prefetch(renderer + offset);
    }
    if (index + PrefetchDistance < items.size()) {
        const auto* const node = reinterpret_cast<const char*>(&items[index + PrefetchDistance].renderer->GetNode());
        for (std::size_t offset = 0; offset < sizeof(Node); offset += Line)
            __builtin_prefetch(node + offset);
    }
}

/// One renderer that fails does not take the rest of the picture with it.
void Draw(Renderer& renderer, DrawList& list)
{
    // Whatever transform the renderer before set, even one that threw halfway, must not carry over
    // into this one.
    list.ResetTransform();
    try {
        renderer.Draw(list);
    } catch (...) {
        // What the renderer had added to the list before it threw is not taken back here.
        ReportError(std::current_exception());
    }
}

} // namespace

RenderSystem::RenderSystem() : kept(std::make_unique<KeptScreen>()), shown(std::make_unique<ShownFrames>())
{
    FrameLoop::On(Phase::Draw).Connect(this, [this] { DrawFrame(); });
}

// Defined here because the header only declares KeptScreen and ShownFrames, and a unique_ptr needs
// the whole type to delete it.
RenderSystem::~RenderSystem() = default;

std::string RenderSystem::GraphicsDeviceVersion()
{
    return GlDevice::Get().Version();
}

void RenderSystem::LetIdleProgramsGo()
{
    // Without a window nothing has been drawn, nor any program linked.
    if (Window::Shown())
        GlDevice::Get().LetIdleProgramsGo();
}

RenderSystem& RenderSystem::Get()
{
    return Global<RenderSystem>();
}

// Duplicates are not looked for, so callers add a camera once; one listed twice would be recorded
// twice.
void RenderSystem::AddCamera(Camera& camera)
{
    cameras.emplace_back(camera);
}

void RenderSystem::RemoveCamera(Camera& camera)
{
    std::erase(cameras, &camera);
}

// Neither reads nor updates the kept picture or the record of shown frames, so a capture leaves
// the window's bookkeeping alone.
void RenderSystem::DrawScreen(const GlSurface& surface)
{
    GlDevice& device = GlDevice::Get();
    // Drawn whole, it shows what the frame's recording gives, and so what the kept screen must show too.
    const std::span<RenderPass> passes = RecordScreen(false);
    // A first pass without a background would otherwise draw over whatever the surface held.
    device.Clear(surface, Color::Black());
    for (const RenderPass& pass : passes)
        device.Execute(pass, surface);
    ForgetScreen();
}

GlTexture& RenderSystem::DrawKeptScreen(Vec2Int size)
{
    const std::span<RenderPass> passes = RecordScreen();
    GlTexture& picture = kept->Draw(passes, size);
    // Noted although no window frame is drawn here: the kept picture has moved on, and back
    // buffers filled earlier now lack this change too.
    shown->Add(kept->Damage());
    ForgetScreen();
    return picture;
}

// Fills passes from the front and adds new ones only when they run out. Two cameras without a
// target give three passes: one each, in ascending order, then the overlays, whose pass is there
// even when it stays empty.
std::span<RenderPass> RenderSystem::RecordScreen(bool takesKept)
{
    // The reference holds only until the next call, which may grow the vector and move its passes.
    // Each pass is therefore finished before another is asked for.
    const auto next = [&]() -> RenderPass& {
        if (screenPassCount == screenPasses.size())
            screenPasses.emplace_back();
        RenderPass& pass = screenPasses[screenPassCount++];
        pass.list.TakeKept(takesKept);
        return pass;
    };

    SortCameras();
    const Items items = order.Sort();
    screenPassCount = 0;
    for (Camera* const camera : camerasInOrder) {
        if (camera->Target())
            continue;
        RenderPass& pass = next();
        pass.background = BackgroundOf(*camera);
        Record(*camera, items, pass);
    }
    RenderPass& overlays = next();
    // In an earlier frame this pass may have been a camera's, and `Forget` leaves the background
    // in place. A stale colour would wipe out the cameras' pictures beneath the overlays.
    overlays.background.reset();
    overlays.effects.clear();
    RecordOverlays(items, overlays);

    // Counted now, because ForgetScreen empties the lists before anyone asks.
    screenCallCount = 0;
    for (const RenderPass& pass : std::span(screenPasses).first(screenPassCount))
        screenCallCount += pass.list.Calls().size();
    return std::span(screenPasses).first(screenPassCount);
}

void RenderSystem::ForgetScreen()
{
    for (RenderPass& pass : std::span(screenPasses).first(screenPassCount))
        pass.Forget();
    screenPassCount = 0;
}

// Sorts afresh for this one camera and leaves the pass's background to the caller.
void RenderSystem::Record(Camera& camera, RenderPass& pass)
{
    Record(camera, order.Sort(), pass);
}

Hold RenderSystem::HoldScreen(double seconds)
{
    ScreenHolds& holds = Global<ScreenHolds>();
    ++holds.count;
    // The deadline is only ever raised while holds remain: 2 seconds taken at 10 and 5 taken at 11
    // give max(12, 16) = 16.
    holds.until = std::max(holds.until, MonotonicSeconds() + seconds);
    return Hold(Callback<>([] {
        ScreenHolds& holds = Global<ScreenHolds>();
        holds.count = std::max(holds.count - 1, 0); // The globals may have been reset meanwhile.
        if (holds.count == 0)
            holds.until = 0;
    }));
}

// An expired hold stops working without being released, though it stays in the count until then.
bool RenderSystem::IsScreenHeld()
{
    const ScreenHolds& holds = Global<ScreenHolds>();
    return holds.count > 0 && MonotonicSeconds() < holds.until;
}

void RenderSystem::DrawFrame()
{
    Window::LetCompilingGo();
    // Comes before the early return, so cameras with a texture go on recording while the window is
    // absent, minimised or held.
    DrawTargets();
    Window* const window = Window::Shown();
    if (!window || window->IsMinimized() || IsScreenHeld())
        return;

    const Rect screen = window->ScreenArea();
    const GlSurface area{0, RoundToInt(screen.x), RoundToInt(screen.y), RoundToInt(screen.width),
                         RoundToInt(screen.height)};
    DrawInto(area, window->PixelSize(), window->BufferAge(), window->FramesShown());
    window->Present();
    ShownAs(window->FramesShown());
}

void RenderSystem::DrawInto(const GlSurface& area, Vec2Int windowSize, int bufferAge, std::uint64_t framesShown)
{
    const std::span<RenderPass> passes = RecordScreen();
    // The order matters: `Compare` finds this frame's changes and `Add` notes them, so that
    // `Missing` can count them among what the buffer lacks.
    kept->Compare(passes, {area.width, area.height});
    shown->Add(kept->Damage());
    // The area goes in as corners: 100 x 200 pixels at (10, 20) become {10, 20, 110, 220}.
    const ShownFrames::Layout layout{windowSize, {area.x, area.y, area.x + area.width, area.y + area.height}};
    // A buffer that still holds a frame of ours is drawn on where it lacks the frames since; another gets a copy.
    if (const auto missing = shown->Missing(bufferAge, framesShown, layout)) {
        kept->DrawOnto(passes, area, *missing);
    } else {
        // The clear covers the whole window, so it has to come before the copy, which fills only
        // the area.
        if (Vec2Int(area.width, area.height) != windowSize)
            GlDevice::Get().Clear({area.framebuffer, 0, 0, windowSize.x, windowSize.y}, LetterboxColor);
        kept->DrawCopy(passes, area);
    }
    ForgetScreen();
}

void RenderSystem::ShownAs(std::uint64_t frameNumber)
{
    shown->Shown(frameNumber);
}

void RenderSystem::DrawTargets()
{
    SortCameras();
    std::optional<Items> items;
    for (Camera* const camera : camerasInOrder) {
        if (!camera->Target())
            continue;
        // Sorted when the first camera with a target turns up, so a frame without one skips this
        // sort.
        if (!items)
            items = order.Sort();
        Record(*camera, *items, camera->Target()->QueuePass(BackgroundOf(*camera)));
    }
}

// The result holds bare pointers, so it is rebuilt before each use. Entries whose camera is gone
// are skipped. A camera goes behind those of equal order: A, B, C with orders 1, 0, 1 become B, A,
// C.
void RenderSystem::SortCameras()
{
    // An insertion sort, because it is stable without allocating.
    camerasInOrder.clear();
    for (const Weak<Camera>& camera : cameras) {
        if (camera)
            camerasInOrder.insert(std::ranges::upper_bound(camerasInOrder, camera->Order(), {}, &Camera::Order),
                                  camera.Get());
    }
}

void RenderSystem::Record(Camera& camera, Items items, RenderPass& pass)
{
    pass.list.Begin(camera.PixelsFromWorld(), camera.PixelSize());
    const Rect view = camera.VisibleArea();
    for (std::size_t index = 0; index < items.size(); ++index) {
        PrefetchAhead(items, index);
        const auto& [renderer, depth] = items[index];
        if (!camera.SeesDepth(depth) || renderer->IsOverlay() || !renderer->IsSeenBy(camera))
            continue;
        // A renderer without a box is drawn, whereas DrawnInFront passes it over.
        if (const std::optional<Rect> bounds = renderer->WorldBounds(); !bounds || bounds->Overlaps(view))
            Draw(*renderer, pass.list);
    }

    pass.effects.clear();
    // Effects run in the order of the components on the camera's node; those that are disabled or
    // have no material are left out.
    for (const Ref<Component>& component : camera.GetNode().Components()) {
        const auto effect = component.As<ImageEffect>();
        if (auto material = effect && effect->IsActiveAndEnabled() ? effect->EffectMaterial() : nullptr)
            pass.effects.push_back(std::move(material));
    }
}

Node* RenderSystem::DrawnInFront(const Camera& camera, Vec2 point, std::span<Node* const> nodes)
{
    const Vec3 world = camera.ScreenToWorld(point);
    const Items items = order.Sort();
    // From the front: the first renderer over the point that belongs to one of them names it.
    for (const auto& [renderer, depth] : std::views::reverse(items)) {
        if (!camera.SeesDepth(depth) || renderer->IsOverlay() || !renderer->IsSeenBy(camera))
            continue;
        if (const std::optional<Rect> bounds = renderer->WorldBounds(); !bounds || !bounds->Contains(Vec2(world)))
            continue;
        // Climbs towards the root, so the nearest listed node wins: with a panel and a button
        // inside it both listed, a picture on the button names the button. If no node above is
        // listed, the search goes on to the renderer behind.
        for (Node* node = &renderer->GetNode(); node; node = node->ParentPointer())
            if (std::ranges::find(nodes, node) != nodes.end())
                return node;
    }
    return nullptr;
}

// Overlays pass none of the depth, mask or box tests that a camera applies; each one among the
// items is drawn, in sorted order.
void RenderSystem::RecordOverlays(Items items, RenderPass& pass)
{
    pass.list.Begin(Matrix(1), Screen::Size(), AtlasGroup::Interface);
    for (const DrawOrder::Item& item : items) {
        if (item.renderer->IsOverlay())
            Draw(*item.renderer, pass.list);
    }
}

} // namespace Engine
