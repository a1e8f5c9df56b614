#include "engine/render/Texture.h"

#include "engine/core/Error.h"
#include "engine/render/gl/GlTexture.h"

#include <utility>

namespace Engine {

Texture::Texture(Bitmap bitmap, PixelSource source) : levels(GlTexture::PictureLevels)
{
    SetPixels(std::move(bitmap));
    this->source = std::move(source);
}

Texture::Texture(int width, int height, int levels, TextureStorage storage)
    : width(width), height(height), levels(levels), storage(storage)
{}

Texture::~Texture() = default;

Ref<Texture> Texture::Decode(std::string_view bytes)
{
    // The file is smaller than its pixels, so it is what is kept.
    return Make<Texture>(Bitmap::Decode(bytes), [file = std::string(bytes)] { return Bitmap::Decode(file); });
}

Bitmap Texture::Read()
{
    return !pixels.IsEmpty() || !source ? pixels : FromSource();
}

Bitmap Texture::FromSource() const
{
    Bitmap again = source();
    if (again.Width() != width || again.Height() != height)
        throw Error("The source of a texture of {0} x {1} gave {2} x {3} pixels", width, height, again.Width(),
                    again.Height());
    return again;
}

void Texture::SetPixels(Bitmap bitmap)
{
    if (bitmap.IsEmpty())
        throw Error("A texture cannot be empty.");
    width = bitmap.Width();
    height = bitmap.Height();
    pixels = std::move(bitmap);
    source = {};
    resident.reset();
}

void Texture::LetPixelsGo()
{
    if (source)
        pixels = Bitmap();
}

void Texture::Evict()
{
    resident.reset();
}

GlTexture& Texture::Resident()
{
    // A picture stored for reading texel by texel, which is never read through its reductions, is given them once it
    // is to be read smoothly.
    if (resident && residentWithoutReductions && filter == TextureFilter::Smooth && (HoldsPixels() || source))
        resident.reset();
    if (!resident) {
        // Once the graphics card has them, pixels that the source can give again are not kept.
        Bitmap picture = !source ? pixels : pixels.IsEmpty() ? FromSource() : std::exchange(pixels, Bitmap());
        // Reading texel by texel never reads the reductions, which would take nearly a third more of the card's memory.
        residentWithoutReductions = !picture.IsEmpty() && filter == TextureFilter::Nearest && levels > 1;
        auto uploaded = std::make_unique<GlTexture>(width, height, residentWithoutReductions ? 1 : levels, storage);
        if (!picture.IsEmpty())
            uploaded->Upload(std::move(picture), 0, 0);
        resident = std::move(uploaded);
    }
    resident->SetSampling(filter, wrap);
    return *resident;
}

} // namespace Engine
