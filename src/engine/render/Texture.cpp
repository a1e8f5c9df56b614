#include "engine/render/Texture.h"

#include "engine/render/gl/GlTexture.h"

namespace Engine {

Texture::Texture(Bitmap bitmap) : levels(GlTexture::PictureLevels)
{
    SetPixels(std::move(bitmap));
}

Texture::Texture(int width, int height, int levels) : width(width), height(height), levels(levels) {}

Texture::~Texture() = default;

Ref<Texture> Texture::Decode(std::string_view bytes)
{
    return Make<Texture>(Bitmap::Decode(bytes));
}

void Texture::SetPixels(Bitmap bitmap)
{
    if (bitmap.IsEmpty())
        throw Error("A texture cannot be empty.");
    width = bitmap.Width();
    height = bitmap.Height();
    pixels = std::move(bitmap);
    resident.reset();
}

GlTexture& Texture::Resident()
{
    if (!resident) {
        resident = std::make_unique<GlTexture>(width, height, levels);
        if (!pixels.IsEmpty())
            resident->Upload(pixels, 0, 0);
    }
    resident->SetSampling(filter, wrap);
    return *resident;
}

} // namespace Engine
