#include "engine/render/gl/GlTexture.h"

#include "engine/device/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

namespace Engine {

namespace {

/// The next level: each pixel is the mean of four.
Bitmap Halved(const Bitmap& bitmap)
{
    Bitmap half(bitmap.Width() / 2, bitmap.Height() / 2);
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

int liveCount = 0;
std::uint64_t lastRevision = 0;

} // namespace

int GlTexture::LiveCount()
{
    return liveCount;
}

GlTexture::GlTexture(int width, int height, int levels)
    : width(width),
      height(height),
      levels(std::min<int>(levels, std::bit_width(static_cast<unsigned>(std::min(width, height))))),
      revision(++lastRevision)
{
    Window::RequireGraphics();
    glGenTextures(1, &name);
    Bind(0);
    glTexStorage2D(GL_TEXTURE_2D, this->levels, GL_RGBA8, width, height);
    ApplySampling();
    ++liveCount;
}

GlTexture::~GlTexture()
{
    --liveCount;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &name);
}

void GlTexture::Upload(Bitmap bitmap, int x, int y)
{
    revision = ++lastRevision;
    bitmap.Premultiply();
    bitmap.FlipVertically();
    Bind(0);
    for (int level = 0; level < levels; ++level) {
        if (level > 0)
            bitmap = Halved(bitmap);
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

void GlTexture::BindForShrink(float texelsPerPixel)
{
    Bind(0);
    const bool needsLevels = UsesLevelsFor(texelsPerPixel);
    if (std::exchange(usesLevels, needsLevels) != needsLevels)
        ApplySampling();
}

GlSurface GlTexture::Surface()
{
    revision = ++lastRevision;
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    }
    return {framebuffer, 0, 0, width, height};
}

Bitmap GlTexture::Read()
{
    Bitmap bitmap(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, Surface().framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    bitmap.FlipVertically();
    return bitmap;
}

void GlTexture::ApplySampling() const
{
    const GLint magnify = filter == TextureFilter::Smooth ? GL_LINEAR : GL_NEAREST;
    const GLint beyond = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, usesLevels ? GL_LINEAR_MIPMAP_NEAREST : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, beyond);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, beyond);
}

} // namespace Engine
