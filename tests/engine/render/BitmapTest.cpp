/*
 * Checks that bitmaps survive PNG encoding, that a small JPEG decodes, that broken files are
 * refused with an Error, and that shrinking weighs colours by their opacity. The broken files are
 * cut or altered copies of valid ones, built by the two helpers at the top.
 */
#include "engine/core/Error.h"
#include "support/Pixels.h"

#include <random>

using namespace Engine;
using namespace std::string_literals;

namespace {

Bitmap Noise(int width, int height)
{
    // The generator has its default seed, so the pixels, and with them the places damaged below,
    // are the same in each run.
    Bitmap bitmap(width, height);
    std::minstd_rand random;
    for (Rgba8& pixel : bitmap.Pixels())
        pixel = std::bit_cast<Rgba8>(static_cast<std::uint32_t>(random()));
    return bitmap;
}

/// One block of middle grey, with the shortest tables that the format allows.
std::string GreyJpeg()
{
    const auto huffmanTable = [](char kind) { return "\xff\xc4\x00\x14"s + kind + '\x01' + std::string(16, '\0'); };
    // The s suffix matters: these literals contain zero bytes, at which a plain one would be cut
    // short.
    return "\xff\xd8\xff\xdb\x00\x43\x00"s + std::string(64, '\x01') +
           "\xff\xc0\x00\x0b\x08\x00\x04\x00\x08\x01\x01\x11\x00"s + huffmanTable('\x00') + huffmanTable('\x10') +
           "\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x3f\xff\xd9"s;
}

} // namespace

TEST(Bitmap, SurvivesPngExactly)
{
    const Bitmap original = Noise(13, 7);
    EXPECT_EQ(Bitmap::Decode(original.EncodePng()), original);
}

TEST(Bitmap, DecodesJpeg)
{
    const Bitmap picture = Bitmap::Decode(GreyJpeg());
    ASSERT_EQ(picture.Width(), 8);
    ASSERT_EQ(picture.Height(), 4);
    EXPECT_THAT(picture.At(7, 3), IsColor("#808080"));
}

TEST(Bitmap, RefusesMalformedFiles)
{
    const std::string png = Noise(16, 16).EncodePng();
    const std::string jpeg = GreyJpeg();
    // Replacements keep the length, so only the named part is wrong. In a PNG, the width follows 8
    // bytes of signature and 8 of chunk length and type, hence 16. In the JPEG above, 71 bytes
    // precede the frame and its size starts 5 further on, hence 76; a cut at 40 leaves no frame.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"a web page", "<html>404</html>"},
        {"PNG without a header", png.substr(0, 14)},
        {"PNG cut short", png.substr(0, png.size() / 2)},
        {"PNG with damaged data", std::string(png).replace(60, 8, "garbage!")},
        {"PNG of enormous size", std::string(png).replace(16, 4, "\x7f\xff\xff\xff")},
        {"JPEG without an end", jpeg.substr(0, jpeg.size() - 2)},
        {"JPEG without a frame", jpeg.substr(0, 40)},
        {"JPEG of enormous size", std::string(jpeg).replace(76, 4, "\xf0\xf0\xf0\xf0")},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(Bitmap::Decode(bytes), Error) << name;
}

TEST(Bitmap, ShrinkingIgnoresTheColourOfTransparentPixels)
{
    // Two opaque red pixels and two transparent green ones. Alpha averages to 127.5, rounded to 80
    // in hexadecimal, and red stays full because the green weighs nothing. A plain average would
    // mix in green.
    Bitmap picture(2, 2, {0, 255, 0, 0});
    picture.At(0, 0) = picture.At(0, 1) = {255, 0, 0, 255};
    EXPECT_THAT(picture.Resized(1, 1).At(0, 0), IsColor("#FF000080"));
}
