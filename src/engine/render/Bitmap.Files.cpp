#include "engine/render/Bitmap.h"

#include "engine/core/Error.h"
#include "engine/core/Workers.h"
#include "engine/render/ImageDecoders.h"
#include "engine/render/svg/SvgDrawing.h"
#include "engine/render/svg/SvgRasterizer.h"

#include <png.h>

#include <csetjmp>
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

/// Each row is filtered by its left neighbour alone and deflated a little below the library's usual effort: the game's
/// pictures are flat colours and soft gradients, for which that takes under half the time of the library's own choice
/// of a filter for every row, for files about 2% larger.
constexpr int PngFilter = PNG_FILTER_SUB;
constexpr int PngDeflateLevel = 4;

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

[[noreturn]] void StopPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

/// Appends the pixels as a PNG file to `bytes`; false when the library fails. libpng reports a failure by jumping
/// back to its `setjmp`, so nothing here has a destructor to skip.
bool WritePng(const Rgba8* pixels, int width, int height, PngChannels channels, std::string& bytes)
{
    const bool rgb = channels == PngChannels::Rgb;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPng, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PngFilter);
    png_set_compression_level(png, PngDeflateLevel);
    png_write_info(png, info);
    // The rows stay four bytes a pixel: the writer drops the alpha that follows each colour.
    if (rgb)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<std::size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

const ImageDecoders& Decoders()
{
    // Thread-safe, and tried again after a failure, as any static made on first use.
    static const ImageDecoders decoders;
    return decoders;
}

void Bitmap::PrepareDecoders()
{
    // A failure is met again, and told, by the first picture decoded.
    Workers::Run([] { Decoders(); });
}

Bitmap Bitmap::Decode(std::string_view bytes)
{
    const bool isPng = bytes.starts_with(PngSignature);
    if (!isPng && !bytes.starts_with(JpegSignature))
        throw Error("The picture is neither PNG nor JPEG");

    // A few bytes can declare gigabytes of pixels, so the size is checked before anything is decoded.
    const DeclaredSize size = isPng ? PngSize(bytes) : JpegSize(bytes);
    if (size.width > MaxSide || size.height > MaxSide)
        throw Error("The picture is too large: {0} x {1} pixels", size.width, size.height);
    return Load(bytes, isPng ? Decoders().IMG_LoadPNG_RW : Decoders().IMG_LoadJPG_RW);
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
    return Load(text, Decoders().IMG_LoadSVG_RW);
}

std::string Bitmap::EncodePng(PngChannels channels) const
{
    std::string bytes;
    if (IsEmpty() || !WritePng(Pixels().data(), Width(), Height(), channels, bytes))
        throw Error("A picture of {0} x {1} pixels cannot be encoded", Width(), Height());
    return bytes;
}

std::string Bitmap::EncodeJpeg(int quality) const
{
    return Encode(*this, [&](SDL_Surface* surface, SDL_RWops* stream) {
        return Decoders().IMG_SaveJPG_RW(surface, stream, 0, quality);
    });
}

} // namespace Engine
