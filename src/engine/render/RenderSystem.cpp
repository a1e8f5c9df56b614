#include "engine/render/RenderSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlDevice.h"

#include <algorithm>

namespace Engine {

namespace {

/// What surrounds the logical screen in a window of another shape.
constexpr Color LetterboxColor = Color::FromRgb(0x2E2823);

std::optional<Color> BackgroundOf(const Camera& camera)
{
    return camera.Clear() == CameraClear::SolidColor ? std::optional(camera.BackgroundColor()) : std::nullopt;
}

/// One renderer that fails does not take the rest of the picture with it.
void Draw(Renderer& renderer, DrawList& list)
{
    list.ResetTransform();
    try {
        renderer.Draw(list);
    } catch (...) {
        ReportError(std::current_exception());
    }
}

} // namespace

RenderSystem::RenderSystem()
{
    FrameLoop::On(Phase::Draw).Connect(this, [this] { DrawFrame(); });
}

std::string RenderSystem::GraphicsDeviceVersion()
{
    return GlDevice::Get().Version();
}

RenderSystem& RenderSystem::Get()
{
    return Global<RenderSystem>();
}

void RenderSystem::AddCamera(Camera& camera)
{
    cameras.emplace_back(camera);
}

void RenderSystem::RemoveCamera(Camera& camera)
{
    std::erase(cameras, &camera);
}

void RenderSystem::DrawScreen(const GlSurface& surface)
{
    GlDevice& device = GlDevice::Get();
    screenCallCount = 0;
    const auto execute = [&] {
        device.Execute(screenPass, surface);
        screenCallCount += screenPass.list.Calls().size();
        screenPass.Forget();
    };

    SortCameras();
    const Items items = order.Sort();
    device.Clear(surface, Color::Black());
    for (Camera* const camera : camerasInOrder) {
        if (camera->Target())
            continue;
        screenPass.background = BackgroundOf(*camera);
        Record(*camera, items, screenPass);
        execute();
    }
    screenPass.background.reset();
    RecordOverlays(items, screenPass);
    execute();
}

void RenderSystem::Record(Camera& camera, RenderPass& pass)
{
    Record(camera, order.Sort(), pass);
}

void RenderSystem::DrawFrame()
{
    DrawTargets();
    Window* const window = Window::Shown();
    if (!window || window->IsMinimized())
        return;

    const Vec2Int size = window->PixelSize();
    const Rect screen = window->ScreenArea();
    if (Vec2Int(screen.Size()) != size)
        GlDevice::Get().Clear({0, 0, 0, size.x, size.y}, LetterboxColor);
    DrawScreen({0, RoundToInt(screen.x), RoundToInt(screen.y), RoundToInt(screen.width), RoundToInt(screen.height)});
    window->Present();
}

void RenderSystem::DrawTargets()
{
    SortCameras();
    std::optional<Items> items;
    for (Camera* const camera : camerasInOrder) {
        if (!camera->Target())
            continue;
        if (!items)
            items = order.Sort();
        Record(*camera, *items, camera->Target()->QueuePass(BackgroundOf(*camera)));
    }
}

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
    for (const auto& [renderer, depth] : items) {
        if (!camera.SeesDepth(depth) || renderer->IsOverlay() || !renderer->IsSeenBy(camera))
            continue;
        if (const std::optional<Rect> bounds = renderer->WorldBounds(); !bounds || bounds->Overlaps(view))
            Draw(*renderer, pass.list);
    }

    pass.effects.clear();
    for (const Ref<Component>& component : camera.GetNode().Components()) {
        const auto effect = component.As<ImageEffect>();
        if (auto material = effect && effect->IsActiveAndEnabled() ? effect->EffectMaterial() : nullptr)
            pass.effects.push_back(std::move(material));
    }
}

void RenderSystem::RecordOverlays(Items items, RenderPass& pass)
{
    pass.list.Begin(Matrix(1), Screen::Size());
    for (const DrawOrder::Item& item : items) {
        if (item.renderer->IsOverlay())
            Draw(*item.renderer, pass.list);
    }
}

} // namespace Engine
