/*
 * Collects passes for a texture and rasterises them when its pixels are wanted. QueuePass hands
 * out pooled passes, Resident executes them in order and empties the queue, and Read and Snapshot
 * go through Resident to get the current picture.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/gl/GlDevice.h"

namespace Engine {

namespace {

/// Cameras that never clear would otherwise queue a pass a frame for ever.
constexpr std::size_t LongestQueue = 8;

} // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, 1)
{
    if (std::min(width, height) < 1 || std::max(width, height) > Bitmap::MaxSide)
        throw Error("A render texture cannot be {0} x {1} pixels.", width, height);
    // A black clear with nothing drawn on it, so that a texture read before any camera used it has
    // a defined picture.
    QueuePass(Color::Black());
}

RenderTexture::~RenderTexture() = default;

Bitmap RenderTexture::Read()
{
    return Resident().Read();
}

Ref<Texture> RenderTexture::Snapshot()
{
    Bitmap picture = Read();
    if (alpha == TextureAlpha::Transparency) {
        picture.InvertAlpha();
        picture.Unpremultiply();
    } else {
        picture.MakeOpaque();
    }
    return Make<Texture>(std::move(picture));
}

GlTexture& RenderTexture::Resident()
{
    GlTexture& texture = Texture::Resident();
    // The queue is emptied first, because a camera may see its own picture.
    for (std::size_t index = 0, count = std::exchange(queuedCount, 0); index < count; ++index) {
        GlDevice::Get().Execute(*passes[index], texture.Surface());
        passes[index]->Forget();
    }
    return texture;
}

RenderPass& RenderTexture::QueuePass(std::optional<Color> background)
{
    if (background) {
        // The new background covers everything queued before it, so those passes are dropped
        // without being rasterised.
        queuedCount = 0;
        alpha = *background == Color::Black() ? TextureAlpha::Transparency : TextureAlpha::Ignored;
    } else if (queuedCount == LongestQueue) {
        Resident();
    }
    if (queuedCount == passes.size())
        passes.emplace_back(std::make_unique<RenderPass>())->list.KeepRegions();

    // Passes are held by pointer, so this reference stays good when the vector grows.
    RenderPass& pass = *passes[queuedCount++];
    pass.background = background;
    return pass;
}

} // namespace Engine
