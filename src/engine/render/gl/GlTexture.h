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

    /// The contents are undefined until they are uploaded or drawn, but for rows that an upload has yet to reach in
    /// storage made as it is filled, which read as clear.
    GlTexture(int width, int height, int levels, TextureStorage storage = TextureStorage::Whole);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// How many are on the graphics card, for finding leaks.
    static int LiveCount();
    /// The bytes of their storage, every level counted.
    static std::int64_t LiveBytes();

    int Width() const { return width; }
    /// The rows that texture coordinates run over, from 0 to 1, however many of them are stored.
    int Height() const { return height; }
    /// The rows from the bottom that are stored, which may be more than it has (see `StoredSide`).
    int StoredRows() const { return storedRows; }
    /// What a program multiplies texture coordinates by to read the stored texels, since the coordinates run over all
    /// the columns and rows that it has, from 0 to 1, however many of them are stored.
    Vec2 UvScale() const
    {
        return {static_cast<float>(width) / static_cast<float>(storedColumns),
                static_cast<float>(height) / static_cast<float>(storedRows)};
    }
    /// Changes whenever the pixels may have: on each upload, change of sampling and surface taken to draw in. No two
    /// textures ever share one, so it also tells a texture made anew from the one before.
    std::uint64_t Revision() const { return revision; }

    /// Puts an ordinary bitmap, and its reductions, with its bottom left at (`x`, `y`). Storage made as it is filled
    /// grows to hold it first.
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

    /// The stored rows as something to draw in.
    GlSurface Surface();
    /// The values as they are stored, in rows from the top; those beyond the stored rows are clear.
    Bitmap Read();

private:
    /// Opacity is known by squares of these many texels a side, as the atlas lays out its pictures.
    static constexpr int OpacityBlock = 4;
    /// Storage made as it is filled grows by whole steps of these many rows, a multiple of every level's texel. No
    /// number of them is a power of two, so that the software renderer, which compiles its drawing apart for textures
    /// of such sides, draws a page in one way all the while it grows.
    static constexpr int StorageRowStep = 48;

    /// The texels from (`x0`, `y0`) up to (`x1`, `y1`) that a picture of at most `texelsPerPixel` reads from within
    /// `uvArea`; none if it reads beyond the texture.
    struct TexelBox {
        int x0, y0, x1, y1;
    };
    TexelBox TexelsRead(const Rect& uvArea, float texelsPerPixel) const;
    /// Whether every square within the box is set in `blocks`.
    bool AllWithin(const std::vector<std::uint64_t>& blocks, const TexelBox& box) const;
    void ApplySampling() const;
    /// How many texels of a side of storage made as it is filled are stored for `side` of them. The software renderer
    /// compiles its drawing apart for textures whose sides are powers of two, and keeps every form it compiled, so
    /// such a side is stored a texel of the smallest level longer: every page is then drawn in the same forms,
    /// whatever its size and however far it has grown.
    int StoredSide(int side) const;
    /// Grows the storage to hold at least the rows from the bottom up to `rows`, keeping what every level holds.
    void StoreRows(int rows);
    void NoteOpacity(const Bitmap& bitmap, int x, int y);
    int OpacityWordsPerRow() const;

    int width;
    int height;
    int levels;
    int storedColumns;
    int storedRows;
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
