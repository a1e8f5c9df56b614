#include "engine/render/Bitmap.h"

#include "engine/core/Error.h"
#include "engine/render/svg/SvgDrawing.h"
#include "engine/render/svg/SvgRasterizer.h"

#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace Engine {

namespace {

using namespace std::string_view_literals;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

constexpr auto PngSignature = "\x89PNG\r\n\x1a\n"sv;
constexpr auto JpegSignature = "\xff\xd8"sv;
constexpr auto JpegEnd = "\xff\xd9"sv;

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t length)
{
    if (offset + length > bytes.size())
        throw Error("The picture is cut short");
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, length))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

DeclaredSize PngSize(std::string_view bytes)
{
    constexpr std::size_t HeaderName = 12;
    constexpr std::size_t HeaderData = 16;
    const DeclaredSize size{BigEndian(bytes, HeaderData, 4), BigEndian(bytes, HeaderData + 4, 4)};
    if (bytes.substr(HeaderName, 4) != "IHDR")
        throw Error("The PNG picture has no header");
    return size;
}

bool IsJpegFrameMarker(std::uint32_t marker)
{
    constexpr std::uint32_t HuffmanTable = 0xffc4;
    constexpr std::uint32_t ArithmeticTable = 0xffcc;
    return (marker & 0xfff0) == 0xffc0 && marker != HuffmanTable && marker != ArithmeticTable;
}

DeclaredSize JpegSize(std::string_view bytes)
{
    constexpr std::uint32_t Padding = 0xffff;
    constexpr std::uint32_t LowestSegment = 0xffc0;
    std::size_t offset = JpegSignature.size();
    for (std::uint32_t marker; !IsJpegFrameMarker(marker = BigEndian(bytes, offset, 2));) {
        if (marker < LowestSegment)
            throw Error("The JPEG picture is damaged");
        offset += marker == Padding ? 1 : 2 + BigEndian(bytes, offset + 2, 2);
    }
    // The decoder would fill a missing end with grey and call it a success.
    if (bytes.find(JpegEnd, offset) == std::string_view::npos)
        throw Error("The picture is cut short");
    return {BigEndian(bytes, offset + 7, 2), BigEndian(bytes, offset + 5, 2)};
}

/// Runs one of the library's decoders and copies out its result.
Bitmap Load(std::string_view bytes, SDL_Surface* (*decoder)(SDL_RWops*))
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw Error("The picture's file is too large");
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_FreeRW);
    Surface surface(stream ? decoder(stream.get()) : nullptr, SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        throw Error("The picture cannot be read: {0}", SDL_GetError());

    Bitmap bitmap(surface->w, surface->h);
    const auto* row = static_cast<const char*>(surface->pixels);
    for (int y = 0; y < bitmap.Height() && !bitmap.IsEmpty(); ++y, row += surface->pitch)
        std::memcpy(&bitmap.At(0, y), row, bitmap.Width() * sizeof(Rgba8));
    return bitmap;
}

Stream AppendingStream(std::string& destination)
{
    Stream stream(SDL_AllocRW(), SDL_FreeRW);
    stream->hidden.unknown.data1 = &destination;
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    return stream;
}

/// `save` writes a surface to a stream and returns 0.
std::string Encode(const Bitmap& bitmap, const auto& save)
{
    constexpr int BitsPerPixel = 32;
    std::string bytes;
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
                              const_cast<Rgba8*>(bitmap.Pixels().data()), bitmap.Width(), bitmap.Height(), BitsPerPixel,
                              bitmap.Width() * static_cast<int>(sizeof(Rgba8)), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (bitmap.IsEmpty() || !surface || save(surface.get(), AppendingStream(bytes).get()) != 0)
        throw Error("A picture of {0} x {1} pixels cannot be encoded", bitmap.Width(), bitmap.Height());
    return bytes;
}

} // namespace

Bitmap Bitmap::Decode(std::string_view bytes)
{
    const bool isPng = bytes.starts_with(PngSignature);
    if (!isPng && !bytes.starts_with(JpegSignature))
        throw Error("The picture is neither PNG nor JPEG");

    // A few bytes can declare gigabytes of pixels, so the size is checked before anything is decoded.
    const DeclaredSize size = isPng ? PngSize(bytes) : JpegSize(bytes);
    if (size.width > MaxSide || size.height > MaxSide)
        throw Error("The picture is too large: {0} x {1} pixels", size.width, size.height);
    return Load(bytes, isPng ? IMG_LoadPNG_RW : IMG_LoadJPG_RW);
}

Bitmap Bitmap::FromSvg(std::string_view text, int width, int height)
{
    const SvgDrawing drawing = SvgDrawing::Parse(text);
    if (width == 0 && height == 0)
        return drawing.Rasterize(1);
    return drawing.Rasterize(width, height, {});
}

Bitmap RasterizePlainSvg(std::string_view text)
{
    return Load(text, IMG_LoadSVG_RW);
}

std::string Bitmap::EncodePng() const
{
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::string Bitmap::EncodeJpeg(int quality) const
{
    return Encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, quality); });
}

} // namespace Engine
