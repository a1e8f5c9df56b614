#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Bitmap.h"

#include <memory>

namespace Engine {

class GlTexture;

/// How a texture is read between its texels.
enum class TextureFilter { Smooth, Nearest };

/// What a texture shows beyond its edges.
enum class TextureWrap { Clamp, Repeat };

/// What the alpha of a texture's texels means when it is drawn.
enum class TextureAlpha {
    Coverage,     ///< The usual: 1 is opaque.
    Transparency, ///< 1 is empty, as in a camera's picture over black.
    Ignored,      ///< The picture is opaque.
};

/// A whole picture that can be drawn: a download, a photo, a camera's target. Interface art is a `Sprite` instead.
/// It reaches the graphics card when it is first drawn.
class Texture : public Asset {
public:
    /// Throws `Error` for an empty bitmap.
    explicit Texture(Bitmap bitmap);
    ~Texture() override;

    /// A texture from the contents of a PNG or JPEG file. Throws `Error` when they are malformed.
    static Ref<Texture> Decode(std::string_view bytes);

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return Vec2(width, height); }

    void SetFilter(TextureFilter value) { filter = value; }
    void SetWrap(TextureWrap value) { wrap = value; }

    /// A copy of the pixels.
    virtual Bitmap Read() { return pixels; }
    /// Replaces the picture, and with it the size.
    void SetPixels(Bitmap bitmap);

    virtual TextureAlpha Alpha() const { return TextureAlpha::Coverage; }

    /// The up-to-date copy on the graphics card. For the renderer only.
    virtual GlTexture& Resident();

protected:
    /// A texture whose pixels live on the graphics card alone.
    Texture(int width, int height, int levels);

private:
    int width = 0;
    int height = 0;
    int levels = 1;
    Bitmap pixels;
    TextureFilter filter = TextureFilter::Smooth;
    TextureWrap wrap = TextureWrap::Clamp;
    std::unique_ptr<GlTexture> resident;
};

} // namespace Engine
