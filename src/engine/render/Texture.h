#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Bitmap.h"

#include <functional>
#include <memory>

namespace Engine {

class GlTexture;

/// How a texture is read between its texels.
enum class TextureFilter { Smooth, Nearest };

/// What a texture shows beyond its edges.
enum class TextureWrap { Clamp, Repeat };

/// How much of a texture's storage the graphics card is given.
enum class TextureStorage {
    Whole,    ///< All of it from the start.
    AsFilled, ///< Its rows from the bottom up to the highest that an upload filled, in steps, so that a page of
              ///< pictures holds no more than it was given. The rest reads as clear. A side whose length is a power
              ///< of two is stored a few texels longer, which the software renderer draws in fewer ways.
};

/// What the alpha of a texture's texels means when it is drawn.
enum class TextureAlpha {
    Coverage,     ///< The usual: 1 is opaque.
    Transparency, ///< 1 is empty, as in a camera's picture over black.
    Ignored,      ///< The picture is opaque.
};

/// Where a texture's pixels can be had again, such as the file that they were decoded from.
using PixelSource = std::function<Bitmap()>;

/// A whole picture that can be drawn: a download, a photo, a camera's target. Interface art is a `Sprite` instead.
/// It reaches the graphics card when it is first drawn. One that knows where its pixels come from lets go of them
/// then, and reads them from there again when it is read or must reach the graphics card anew.
class Texture : public Asset {
public:
    /// Throws `Error` for an empty bitmap.
    explicit Texture(Bitmap bitmap, PixelSource source = {});
    ~Texture() override;

    /// A texture from the contents of a PNG or JPEG file. Throws `Error` when they are malformed.
    static Ref<Texture> Decode(std::string_view bytes);

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return Vec2(width, height); }

    void SetFilter(TextureFilter value) { filter = value; }
    void SetWrap(TextureWrap value) { wrap = value; }

    /// A copy of the pixels.
    virtual Bitmap Read();
    /// Replaces the picture, and with it the size. The new one has no source.
    void SetPixels(Bitmap bitmap);
    /// Whether the pixels are held in main memory.
    bool HoldsPixels() const { return !pixels.IsEmpty(); }
    /// For a picture that will not be drawn soon, such as one behind a folded banner: one that can read its pixels
    /// again lets go of them until it is first drawn or read. Others keep theirs.
    void LetPixelsGo();
    /// Lets the graphics card's copy go, as when the context is lost; the next draw uploads the picture again.
    void Evict();

    virtual TextureAlpha Alpha() const { return TextureAlpha::Coverage; }

    /// The up-to-date copy on the graphics card. For the renderer only.
    virtual GlTexture& Resident();

protected:
    /// A texture whose pixels live on the graphics card alone.
    Texture(int width, int height, int levels, TextureStorage storage = TextureStorage::Whole);

private:
    Bitmap FromSource() const;

    int width = 0;
    int height = 0;
    int levels = 1;
    TextureStorage storage = TextureStorage::Whole;
    Bitmap pixels;
    PixelSource source;
    TextureFilter filter = TextureFilter::Smooth;
    TextureWrap wrap = TextureWrap::Clamp;
    std::unique_ptr<GlTexture> resident;
    /// Whether the copy on the graphics card was made without the reductions, for a picture read texel by texel.
    bool residentWithoutReductions = false;
};

} // namespace Engine
