/*
 * Reads a render texture back into a bitmap, adjusts the alpha where asked, and moves the pixels
 * into a new texture.
 */
#include "app/core/extensions/TextureExtensions.h"

#include "engine/render/RenderTexture.h"

namespace Verant::Pomlet {

Ref<Texture> TextureExtensions::CreateTexture(RenderTexture& source, bool inverseAlpha)
{
    Bitmap pixels = source.Read();
    if (inverseAlpha)
        pixels.InvertAlpha();
    return Make<Texture>(std::move(pixels));
}

Ref<Texture> TextureExtensions::ToTexture(RenderTexture& source)
{
    return CreateTexture(source, false);
}

Ref<Texture> TextureExtensions::ToTextureAndInverseAlpha(RenderTexture& source)
{
    return CreateTexture(source, true);
}

Ref<Texture> TextureExtensions::CreateTambliumTexture(RenderTexture& source)
{
    Bitmap pixels = source.Read();
    // Only the alpha is overwritten, so colours stored under transparent pixels become visible as
    // they are.
    for (Rgba8& pixel : pixels.Pixels())
        pixel.a = Rgba8::White().a;
    return Make<Texture>(std::move(pixels));
}

} // namespace Verant::Pomlet
