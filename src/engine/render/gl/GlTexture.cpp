/*
 * Holds an RGBA8 texture with its reductions, and remembers which 4 by 4 squares of it are opaque
 * or clear. An upload grows the storage where needed, flips the rows, notes the opacity and then
 * fills level after level, halving the last picture for the levels it wasn't given. Growing swaps
 * the texture object for a longer one, so its name and framebuffer may change during an upload.
 * Taking a surface to draw in discards what was known of opacity. Creation, growth, uploads,
 * sampling changes and surfaces draw new revisions from one counter that all textures share.
 */
#include "engine/render/gl/GlTexture.h"

#include "engine/device/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>

namespace Engine {

namespace {

constexpr std::uint8_t OpaqueAlpha = 255;

int liveCount = 0;
std::int64_t liveBytes = 0;
// Raised before it is read, so the first revision given out is 1 and 0 can stand for none.
std::uint64_t lastRevision = 0;

// Four bytes a texel, with each side halved per level but held at 1: 4 by 2 in 3 levels is 32 + 8
// + 4 = 44 bytes. The product starts in 64 bits, so large sides don't overflow an int.
std::int64_t StorageBytes(int width, int height, int levels)
{
    std::int64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
        bytes += std::int64_t{std::max(width >> level, 1)} * std::max(height >> level, 1) * 4;
    return bytes;
}

} // namespace

int GlTexture::LiveCount()
{
    return liveCount;
}

std::int64_t GlTexture::LiveBytes()
{
    return liveBytes;
}

// The levels are cut to what the shorter side can be halved into: 3 levels asked for 100 by 3
// become 2, as 3 is two bits wide. They must be initialised before the stored sides, because
// StoredSide reads them.
GlTexture::GlTexture(int width, int height, int levels, TextureStorage storage)
    : width(width),
      height(height),
      levels(std::min(levels, static_cast<int>(std::bit_width(static_cast<unsigned>(std::min(width, height)))))),
      storedColumns(storage == TextureStorage::Whole ? width : StoredSide(width)),
      storedRows(storage == TextureStorage::Whole ? height : StoredSide(std::min(height, StorageRowStep))),
      revision(++lastRevision)
{
    Window::RequireGraphics();
    glGenTextures(1, &name);
    Bind(0);
    // The member is meant here, as the parameter of the same name still holds the uncut number.
    // Storage made this way can't be resized, which is why StoreRows has to make a new texture.
    glTexStorage2D(GL_TEXTURE_2D, this->levels, GL_RGBA8, storedColumns, storedRows);
    ApplySampling();
    ++liveCount;
    liveBytes += StorageBytes(storedColumns, storedRows, this->levels);
}

// OpenGL ignores the name 0 when deleting, so a texture that was never drawn into needs no check
// for its framebuffer.
GlTexture::~GlTexture()
{
    --liveCount;
    liveBytes -= StorageBytes(storedColumns, storedRows, levels);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &name);
}

int GlTexture::StoredSide(int side) const
{
    // With 3 levels a side of 256 is stored as 256 + 4 = 260, while a side of 100 stays 100.
    return std::has_single_bit(static_cast<unsigned>(side)) ? side + (1 << std::max(levels - 1, 0)) : side;
}

void GlTexture::StoreRows(int rows)
{
    if (rows <= storedRows)
        return;
    // Rounded up to a whole step, then cut to the height: 50 rows give 96, and 250 rows of a
    // height of 256 give 288, cut to 256, which StoredSide makes 260 with 3 levels.
    const int grown = StoredSide(std::min(height, (rows + StorageRowStep - 1) / StorageRowStep * StorageRowStep));
    unsigned grownName = 0;
    glGenTextures(1, &grownName);
    // The new texture stays bound to unit 0 until the end, since ApplySampling below sets whatever
    // is bound there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, grownName);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, storedColumns, grown);
    // Each level is copied as it is stored: with one format on both sides and nothing scaled, the software renderer
    // copies the memory and compiles nothing for it.
    std::array<unsigned, 2> copying{};
    glGenFramebuffers(2, copying.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copying[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copying[1]);
    // A scissor would clip the copies. It is left off afterwards, and framebuffer 0 is left bound.
    glDisable(GL_SCISSOR_TEST);
    for (int level = 0; level < levels; ++level) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grownName, level);
        const int levelWidth = std::max(storedColumns >> level, 1);
        const int levelRows = std::max(storedRows >> level, 1);
        glBlitFramebuffer(0, 0, levelWidth, levelRows, 0, 0, levelWidth, levelRows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, copying.data());
    // This framebuffer draws into the old texture. Setting it to 0 makes Surface build another for
    // the new one, so a surface taken before the growth must not be used after it.
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    glDeleteTextures(1, &name);
    name = grownName;
    ApplySampling();
    // Must come before storedRows changes, as the difference needs the old number of rows.
    liveBytes += StorageBytes(storedColumns, grown, levels) - StorageBytes(storedColumns, storedRows, levels);
    storedRows = grown;
    revision = ++lastRevision;
}

Bitmap GlTexture::Halved(const Bitmap& bitmap)
{
    Bitmap half(bitmap.Width() / 2, bitmap.Height() / 2);
    // The 2 rounds to the nearest: 255, 255, 0 and 0 give 512 / 4 = 128. All channels round alike,
    // so no premultiplied colour comes out above its alpha.
    const auto mean = [](int a, int b, int c, int d) { return static_cast<std::uint8_t>((a + b + c + d + 2) / 4); };
    Rgba8* pixel = half.Pixels().data();
    for (int y = 0; y < half.Height(); ++y) {
        const Rgba8* upper = &bitmap.Pixels()[2 * y * bitmap.Width()];
        const Rgba8* lower = upper + bitmap.Width();
        for (const Rgba8* const end = pixel + half.Width(); pixel != end; upper += 2, lower += 2) {
            *pixel++ = {mean(upper[0].r, upper[1].r, lower[0].r, lower[1].r),
                        mean(upper[0].g, upper[1].g, lower[0].g, lower[1].g),
                        mean(upper[0].b, upper[1].b, lower[0].b, lower[1].b),
                        mean(upper[0].a, upper[1].a, lower[0].a, lower[1].a)};
        }
    }
    return half;
}

void GlTexture::Upload(Bitmap bitmap, int x, int y)
{
    bitmap.Premultiply();
    std::vector<Bitmap> given;
    // Moved in, because a braced list would copy the pixels.
    given.push_back(std::move(bitmap));
    UploadLevels(std::move(given), x, y);
}

void GlTexture::UploadLevels(std::vector<Bitmap> given, int x, int y)
{
    // At least one level must be given. Growing comes before Bind, since it may replace the
    // texture's name.
    StoreRows(y + given.front().Height());
    revision = ++lastRevision;
    // Flipped before the opacity is noted and before halving, so both work in rows from the bottom
    // and the levels made below need no flip of their own.
    for (Bitmap& bitmap : given)
        bitmap.FlipVertically();
    NoteOpacity(given.front(), x, y);
    Bind(0);
    for (int level = 0; level < levels; ++level) {
        if (static_cast<std::size_t>(level) == given.size())
            given.push_back(Halved(given.back()));
        // Taken only after the push above, which may move the bitmaps elsewhere in memory.
        const Bitmap& bitmap = given[level];
        // The position is halved with each level, rounding down, so it should be a multiple of the
        // smallest level's texel: with 3 levels, 12 becomes 6 and 3 exactly, but 10 becomes 5 and
        // 2.
        glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, bitmap.Width(), bitmap.Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    }
}

void GlTexture::SetSampling(TextureFilter newFilter, TextureWrap newWrap)
{
    if (newFilter == filter && newWrap == wrap)
        return;
    filter = newFilter;
    wrap = newWrap;
    revision = ++lastRevision;
    Bind(0);
    ApplySampling();
}

void GlTexture::Bind(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

void GlTexture::BindForShrink(float texelsPerPixel, int unit)
{
    Bind(unit);
    const bool needsLevels = UsesLevelsFor(texelsPerPixel);
    // The filter is kept in the texture object, so it is set again only when the choice differs
    // from the last one. The texture must be bound by then.
    if (std::exchange(usesLevels, needsLevels) != needsLevels)
        ApplySampling();
}

bool GlTexture::IsOpaque(int x0, int y0, int x1, int y1) const
{
    return AllWithin(opaqueBlocks, {x0, y0, x1, y1});
}

// False also for an empty box, one that reaches outside, or when nothing has been noted. Squares
// that the box only touches must be set too, so false means not known rather than not so.
bool GlTexture::AllWithin(const std::vector<std::uint64_t>& blocks, const TexelBox& box) const
{
    const auto [x0, y0, x1, y1] = box;
    if (blocks.empty() || x0 < 0 || y0 < 0 || x1 > width || y1 > height || x1 <= x0 || y1 <= y0)
        return false;
    const int first = x0 / OpacityBlock;
    // One past the last square: texels 5 up to 9 give first 1 and last 3, so squares 1 and 2 are
    // checked.
    const int last = (x1 + OpacityBlock - 1) / OpacityBlock;
    for (int row = y0 / OpacityBlock; row * OpacityBlock < y1; ++row) {
        const std::uint64_t* const words = &blocks[static_cast<std::size_t>(row) * OpacityWordsPerRow()];
        for (int word = first / 64; word * 64 < last; ++word) {
            // The bits of this word's squares within the box.
            const int from = std::max(first - word * 64, 0);
            const int to = std::min(last - word * 64, 64);
            // Squares 1 and 2 give 7 & ~1 = 6. A full word is handled apart because shifting 64
            // bits by 64 is undefined.
            const std::uint64_t wanted =
                (to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
            if ((words[word] & wanted) != wanted)
                return false;
        }
    }
    return true;
}

GlTexture::TexelBox GlTexture::TexelsRead(const Rect& uvArea, float texelsPerPixel) const
{
    // A filtered texel reads its neighbours, and one of the reductions those of the whole square it stands for.
    const int margin = UsesLevelsFor(texelsPerPixel) ? 1 << levels : 1;
    TexelBox box{FloorToInt(uvArea.x * static_cast<float>(width)) - margin,
                 FloorToInt(uvArea.y * static_cast<float>(height)) - margin,
                 CeilToInt(uvArea.Max().x * static_cast<float>(width)) + margin,
                 CeilToInt(uvArea.Max().y * static_cast<float>(height)) + margin};
    // A repeating texture keeps a box that reaches outside, and AllWithin then answers false.
    if (wrap == TextureWrap::Clamp) {
        // Beyond the edge the edge's own texels are read again.
        box.x0 = std::max(box.x0, 0);
        box.y0 = std::max(box.y0, 0);
        box.x1 = std::min(box.x1, width);
        box.y1 = std::min(box.y1, height);
    }
    return box;
}

bool GlTexture::IsOpaqueWithin(const Rect& uvArea, float texelsPerPixel) const
{
    return AllWithin(opaqueBlocks, TexelsRead(uvArea, texelsPerPixel));
}

bool GlTexture::IsClearWithin(const Rect& uvArea, float texelsPerPixel) const
{
    return AllWithin(clearBlocks, TexelsRead(uvArea, texelsPerPixel));
}

int GlTexture::OpacityWordsPerRow() const
{
    // Each row of squares starts a new word: 260 texels are 65 squares, which take 2 words.
    return ((width + OpacityBlock - 1) / OpacityBlock + 63) / 64;
}

void GlTexture::NoteOpacity(const Bitmap& bitmap, int x, int y)
{
    const int rows = (height + OpacityBlock - 1) / OpacityBlock;
    // Both lists are filled and emptied together, so one check serves for both. They cover the
    // full height, not the stored rows, and so needn't change when the storage grows.
    if (opaqueBlocks.empty()) {
        opaqueBlocks.assign(static_cast<std::size_t>(rows) * OpacityWordsPerRow(), 0);
        clearBlocks.assign(opaqueBlocks.size(), 0);
    }
    const int x1 = std::min(width, x + bitmap.Width());
    const int y1 = std::min(height, y + bitmap.Height());
    for (int row = std::max(0, y) / OpacityBlock; row * OpacityBlock < y1; ++row) {
        std::uint64_t* const words = &opaqueBlocks[static_cast<std::size_t>(row) * OpacityWordsPerRow()];
        std::uint64_t* const clearWords = &clearBlocks[static_cast<std::size_t>(row) * OpacityWordsPerRow()];
        for (int column = std::max(0, x) / OpacityBlock; column * OpacityBlock < x1; ++column) {
            const int left = std::max(x, column * OpacityBlock);
            const int right = std::min(x1, (column + 1) * OpacityBlock);
            const int lower = std::max(y, row * OpacityBlock);
            const int upper = std::min(y1, (row + 1) * OpacityBlock);
            bool isOpaque = true;
            bool isClear = true;
            for (int texelY = lower; texelY < upper && (isOpaque || isClear); ++texelY) {
                for (int texelX = left; texelX < right; ++texelX) {
                    const Rgba8 texel = bitmap.At(texelX - x, texelY - y);
                    isOpaque &= texel.a == OpaqueAlpha;
                    isClear &= texel == Rgba8{0, 0, 0, 0};
                }
            }
            // A square that the upload fills only in part stays opaque, or clear, only if it was so before.
            const std::uint64_t bit = std::uint64_t{1} << (column % 64);
            // A square cut off by the texture's edge counts as whole once its existing texels are
            // filled: at a width of 10, the third square is just columns 8 and 9.
            const bool isWhole = left == column * OpacityBlock && lower == row * OpacityBlock &&
                                 right == std::min(width, (column + 1) * OpacityBlock) &&
                                 upper == std::min(height, (row + 1) * OpacityBlock);
            const auto note = [&](std::uint64_t& word, bool holds) {
                word = holds && (isWhole || (word & bit) != 0) ? word | bit : word & ~bit;
            };
            note(words[column / 64], isOpaque);
            note(clearWords[column / 64], isClear);
        }
    }
}

GlSurface GlTexture::Surface()
{
    // What is drawn later can't be seen from here, so the change is counted and the opacity
    // forgotten beforehand. Take the surface anew for each round of drawing.
    revision = ++lastRevision;
    opaqueBlocks.clear();
    clearBlocks.clear();
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Only the full size is attached, so drawing leaves the reductions as they were.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    }
    return {framebuffer, 0, 0, width, std::min(storedRows, height)};
}

Bitmap GlTexture::Read()
{
    Bitmap bitmap(width, height);
    // Going through Surface means that reading, too, counts as a change and forgets the opacity.
    glBindFramebuffer(GL_FRAMEBUFFER, Surface().framebuffer);
    glReadPixels(0, 0, width, std::min(storedRows, height), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    // The stored rows were read into the start of the bitmap, and the flip moves them to its
    // bottom, where they belong.
    bitmap.FlipVertically();
    return bitmap;
}

void GlTexture::ApplySampling() const
{
    const GLint magnify = filter == TextureFilter::Smooth ? GL_LINEAR : GL_NEAREST;
    const GLint beyond = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Within the chosen level the texels are still smoothed, but levels aren't blended. Without
    // levels the filter must not name them, or a texture of one level would depend on OpenGL's
    // mipmapping default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, usesLevels ? GL_LINEAR_MIPMAP_NEAREST : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, beyond);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, beyond);
}

} // namespace Engine
