#pragma once

#include "engine/render/Texture.h"

#include <optional>
#include <vector>

namespace Engine {

struct RenderPass;

/// A texture that cameras draw into. It keeps its last picture after the camera has gone.
///
/// Drawing multiplies the stored alpha by one minus the coverage, so over a background of alpha 1 it ends up as the
/// transparency, and `Bitmap::InvertAlpha` cuts the subject out. Shown in the interface, a picture over black is a
/// cut-out and a picture over any other colour is opaque.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    /// The pixels as the last frame left them, with the alpha as stored.
    Bitmap Read() override;
    /// A still copy that looks as this texture does on the screen.
    Ref<Texture> Snapshot();

    TextureAlpha Alpha() const override { return alpha; }
    GlTexture& Resident() override;

    /// A pass for a camera to record its picture in. It is rasterised only once somebody looks at the texture.
    /// For the renderer only.
    RenderPass& QueuePass(std::optional<Color> background);

private:
    /// The first `queuedCount` wait to be rasterised; the rest are kept for their storage.
    std::vector<std::unique_ptr<RenderPass>> passes;
    std::size_t queuedCount = 0;
    TextureAlpha alpha = TextureAlpha::Transparency;
};

} // namespace Engine
