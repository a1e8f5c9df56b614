#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A rectangle of a framebuffer to draw in, in its pixels from the bottom left. Framebuffer 0 is the window.
struct GlSurface {
    unsigned framebuffer = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// An RGBA8 texture on the graphics card, with premultiplied alpha and rows from the bottom.
class GlTexture {
public:
    /// The levels of still pictures: full, half and quarter size.
    static constexpr int PictureLevels = 3;

    /// The contents are undefined until they are uploaded or drawn.
    GlTexture(int width, int height, int levels);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// How many are on the graphics card, for finding leaks.
    static int LiveCount();
    /// The bytes of their storage, every level counted.
    static std::int64_t LiveBytes();

    int Width() const { return width; }
    int Height() const { return height; }
    /// Changes whenever the pixels may have: on each upload, change of sampling and surface taken to draw in. No two
    /// textures ever share one, so it also tells a texture made anew from the one before.
    std::uint64_t Revision() const { return revision; }

    /// Puts an ordinary bitmap, and its reductions, with its bottom left at (`x`, `y`).
    void Upload(Bitmap bitmap, int x, int y);
    /// The same for a picture whose colours are premultiplied already, given as its levels, from the full size down,
    /// in rows from the top. The levels that it lacks are made from the last one given.
    void UploadLevels(std::vector<Bitmap> levels, int x, int y);
    /// How many levels it has: the full size, and each reduction.
    int Levels() const { return levels; }
    /// The next level of a premultiplied picture: each pixel the mean of four.
    static Bitmap Halved(const Bitmap& bitmap);
    void SetSampling(TextureFilter newFilter, TextureWrap newWrap);
    void Bind(int unit) const;
    /// Binds it to `unit`, the first by default, for pictures of at most `texelsPerPixel`. Choosing among the levels
    /// is slow in a software renderer, so they are used only where they are needed.
    void BindForShrink(float texelsPerPixel, int unit = 0);
    /// Whether `BindForShrink` reads the reductions for pictures of at most `texelsPerPixel`.
    bool UsesLevelsFor(float texelsPerPixel) const
    {
        return levels > 1 && filter == TextureFilter::Smooth && texelsPerPixel > 2;
    }

    /// Whether every texel of the box from (`x0`, `y0`) up to, not including, (`x1`, `y1`), in rows from the bottom,
    /// is known to be opaque, for the uploads that have filled it. Drawing into it makes nothing known.
    bool IsOpaque(int x0, int y0, int x1, int y1) const;
    /// Whether all that a picture of at most `texelsPerPixel` reads from within `uvArea` is known to be opaque.
    bool IsOpaqueWithin(const Rect& uvArea, float texelsPerPixel) const;
    /// Whether all that it reads there is known to be wholly clear: zero in every channel.
    bool IsClearWithin(const Rect& uvArea, float texelsPerPixel) const;

    /// The whole texture as something to draw in.
    GlSurface Surface();
    /// The values as they are stored, in rows from the top.
    Bitmap Read();

private:
    /// Opacity is known by squares of these many texels a side, as the atlas lays out its pictures.
    static constexpr int OpacityBlock = 4;

    /// The texels from (`x0`, `y0`) up to (`x1`, `y1`) that a picture of at most `texelsPerPixel` reads from within
    /// `uvArea`; none if it reads beyond the texture.
    struct TexelBox {
        int x0, y0, x1, y1;
    };
    TexelBox TexelsRead(const Rect& uvArea, float texelsPerPixel) const;
    /// Whether every square within the box is set in `blocks`.
    bool AllWithin(const std::vector<std::uint64_t>& blocks, const TexelBox& box) const;
    void ApplySampling() const;
    void NoteOpacity(const Bitmap& bitmap, int x, int y);
    int OpacityWordsPerRow() const;

    int width;
    int height;
    int levels;
    TextureFilter filter = TextureFilter::Smooth;
    TextureWrap wrap = TextureWrap::Clamp;
    bool usesLevels = false;
    std::uint64_t revision = 0;
    unsigned name = 0;
    unsigned framebuffer = 0;
    /// A bit for each square whose texels are all known to be opaque, in rows from the bottom; empty while none is.
    std::vector<std::uint64_t> opaqueBlocks;
    /// The same for the squares whose texels are all known to be clear.
    std::vector<std::uint64_t> clearBlocks;
};

} // namespace Engine
