/*
 * Changes pictures held as one array of pixels, row after row. Resizing and blurring treat a row
 * and a column alike as a strided line, so one filter serves both directions, and both gather
 * weighted pixels in a running sum. In between they work on premultiplied colours and turn them
 * back before they return. Cropping is a blend onto a fresh bitmap, and the blend clips to the
 * overlap of the two pictures.
 */
#include "engine/render/Bitmap.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr int Opaque = 255;
/// Three box blurs in a row are as good as a Gaussian one to the eye.
constexpr int BlurPasses = 3;

/// One row or column of a bitmap.
struct Line {
    // Neighbours lie `step` pixels apart: 1 along a row, the bitmap's width down a column. The
    // line points into the bitmap, which must outlive it.
    Rgba8* first;
    int length;
    std::ptrdiff_t step;

    Rgba8& operator[](int index) const { return first[index * step]; }
};

/// A running total of pixels.
struct PixelSum {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;

    void Add(Rgba8 pixel, int weight)
    {
        r += pixel.r * weight;
        g += pixel.g * weight;
        b += pixel.b * weight;
        a += pixel.a * weight;
    }

    // Rounds to the nearest, so 5 over 3 gives 2. `total` must be positive.
    Rgba8 Over(int total) const
    {
        const auto share = [total](int sum) { return static_cast<std::uint8_t>((sum + total / 2) / total); };
        return {share(r), share(g), share(b), share(a)};
    }
};

// Slides a window of 2 * radius + 1 pixels along a copy, since the line itself is overwritten on
// the way. With radius 1 a line of 3 pixels is copied as 0 0 1 2 2 2; the last entry serves the
// add that follows the final pixel.
void BoxBlur(const Line& line, int radius, std::vector<Rgba8>& scratch)
{
    // The copy has a margin of the end pixels, so that a picture which fills its bitmap keeps solid edges.
    scratch.resize(line.length + 2 * radius + 1);
    Rgba8* const copy = scratch.data();
    for (int index = 0; index <= line.length + 2 * radius; ++index)
        copy[index] = line[std::clamp(index - radius, 0, line.length - 1)];

    const int window = 2 * radius + 1;
    PixelSum sum;
    for (int index = 0; index < window; ++index)
        sum.Add(copy[index], 1);
    for (int index = 0; index < line.length; ++index) {
        line[index] = sum.Over(window);
        sum.Add(copy[index + window], 1);
        sum.Add(copy[index], -1);
    }
}

/// Resamples with a tent filter, widened when shrinking so that every source pixel counts.
void Resample(const Line& from, const Line& to)
{
    constexpr float WeightUnit = 256;
    // Shrinking 4 pixels to 2 gives ratio and reach 2. Target pixel 0 is centred at 0.5, so
    // sources -1 to 2 weigh 64, 192, 192 and 64, with source -1 read as pixel 0, and the sum is
    // divided by 512.
    const float ratio = static_cast<float>(from.length) / to.length;
    const float reach = std::max(ratio, 1.0f);
    for (int index = 0; index < to.length; ++index) {
        const float centre = (index + 0.5f) * ratio - 0.5f;
        PixelSum sum;
        int total = 0;
        for (int source = static_cast<int>(std::ceil(centre - reach)); source <= centre + reach; ++source) {
            const int weight = static_cast<int>((1 - std::abs(source - centre) / reach) * WeightUnit);
            sum.Add(from[std::clamp(source, 0, from.length - 1)], weight);
            total += weight;
        }
        to[index] = sum.Over(total);
    }
}

Line Row(Bitmap& bitmap, int y)
{
    return {&bitmap.At(0, y), bitmap.Width(), 1};
}

Line Column(Bitmap& bitmap, int x)
{
    return {&bitmap.At(x, 0), bitmap.Height(), bitmap.Width()};
}

Rgba8 LayOver(Rgba8 over, Rgba8 under)
{
    if (over.a == Opaque || under.a == 0)
        return over;
    if (over.a == 0)
        return under;
    // Each colour counts by how much of it is seen. Alpha 128 over an opaque pixel gives the
    // weights 32640 and 32385; together they are 65025, which makes the final alpha 255. That
    // replaces the averaged alpha in the sum.
    const int overWeight = over.a * Opaque;
    const int underWeight = under.a * (Opaque - over.a);
    PixelSum sum;
    sum.Add(over, overWeight);
    sum.Add(under, underWeight);
    Rgba8 result = sum.Over(overWeight + underWeight);
    result.a = static_cast<std::uint8_t>((overWeight + underWeight + Opaque / 2) / Opaque);
    return result;
}

} // namespace

Bitmap::Bitmap(int width, int height, Rgba8 fill) : width(width), height(height)
{
    // Checked before the array is sized, as a negative side would turn into a huge count.
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide)
        throw Error("A picture cannot be {0} x {1} pixels; the longest side is {2}", width, height, MaxSide);
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

std::span<Rgba8> Bitmap::Pixels()
{
    return pixels;
}

std::span<const Rgba8> Bitmap::Pixels() const
{
    return pixels;
}

bool Bitmap::operator==(const Bitmap&) const = default;

Bitmap Bitmap::FromAlpha(int width, int height, std::span<const std::uint8_t> alpha)
{
    Bitmap bitmap(width, height);
    if (alpha.size() != bitmap.pixels.size())
        throw Error("{0} alpha values do not fill {1} x {2} pixels", alpha.size(), width, height);
    std::ranges::transform(alpha, bitmap.pixels.begin(),
                           [](std::uint8_t value) { return Rgba8{Opaque, Opaque, Opaque, value}; });
    return bitmap;
}

Bitmap Bitmap::Cropped(int x, int y, int croppedWidth, int croppedHeight) const
{
    Bitmap result(croppedWidth, croppedHeight);
    result.Blend(*this, -x, -y);
    return result;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const
{
    Bitmap result(newWidth, newHeight);
    if (IsEmpty() || result.IsEmpty())
        return result;

    // With premultiplied colours, the hidden colour of a transparent pixel does not bleed into its
    // neighbours. The rows are narrowed first, into a bitmap of the old height, because the column
    // pass still needs the old rows.
    Bitmap source = *this;
    source.Premultiply();
    Bitmap narrowed(newWidth, height);
    for (int y = 0; y < height; ++y)
        Resample(Row(source, y), Row(narrowed, y));
    for (int x = 0; x < newWidth; ++x)
        Resample(Column(narrowed, x), Column(result, x));
    result.Unpremultiply();
    return result;
}

void Bitmap::Blend(const Bitmap& source, int x, int y)
{
    // With x = -3 the loop starts at column 0 and reads the source from its column 3.
    const int right = std::min(width, x + source.width);
    const int bottom = std::min(height, y + source.height);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = std::max(x, 0); column < right; ++column)
            At(column, row) = LayOver(source.At(column - x, row - y), At(column, row));
    }
}

void Bitmap::Mask(const Bitmap& mask)
{
    for (std::size_t index = 0; index < std::min(pixels.size(), mask.pixels.size()); ++index)
        pixels[index] = pixels[index] * Rgba8{Opaque, Opaque, Opaque, mask.pixels[index].a};
}

void Bitmap::Fade(float opacity)
{
    const Rgba8 factor = Rgba8::From({1, 1, 1, opacity});
    for (Rgba8& pixel : pixels)
        pixel = pixel * factor;
}

void Bitmap::Blur(float deviation)
{
    // Written so that a NaN deviation returns here too.
    if (IsEmpty() || !(deviation > 0))
        return;
    // A box of radius r has the variance r (r + 1) / 3, so three of them have the deviation sqrt(r (r + 1)).
    const float bounded = std::min<float>(deviation, MaxSide);
    // Solves r (r + 1) = deviation squared: a deviation of 2 gives 1.56, so radius 2, and one of
    // 0.5 gives radius 0.
    const int radius = static_cast<int>(std::lround(std::sqrt(bounded * bounded + 0.25f) - 0.5f));

    Premultiply();
    std::vector<Rgba8> scratch;
    for (int pass = 0; pass < BlurPasses; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxBlur(Row(*this, y), radius, scratch);
        for (int x = 0; x < width; ++x)
            BoxBlur(Column(*this, x), radius, scratch);
    }
    Unpremultiply();
}

void Bitmap::InvertAlpha()
{
    for (Rgba8& pixel : pixels)
        pixel.a = static_cast<std::uint8_t>(Opaque - pixel.a);
}

void Bitmap::MakeOpaque()
{
    for (Rgba8& pixel : pixels)
        pixel.a = Opaque;
}

void Bitmap::FlipVertically()
{
    // The middle row of an odd height stays put. Without the width check, a bitmap with no columns
    // would index an empty array.
    for (int y = 0; y < height / 2 && width > 0; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

void Bitmap::Premultiply()
{
    for (Rgba8& pixel : pixels) {
        if (pixel.a != Opaque)
            pixel = pixel * Rgba8{pixel.a, pixel.a, pixel.a, Opaque};
    }
}

void Bitmap::Unpremultiply()
{
    for (Rgba8& pixel : pixels) {
        const int alpha = pixel.a;
        if (alpha == 0 || alpha == Opaque)
            continue;
        // Channel 64 at alpha 128 comes back as 128. A channel can end up above its alpha, and the
        // cap then keeps the result from wrapping round in eight bits.
        const auto restore = [alpha](int channel) {
            return static_cast<std::uint8_t>(std::min((channel * Opaque + alpha / 2) / alpha, Opaque));
        };
        pixel = {restore(pixel.r), restore(pixel.g), restore(pixel.b), pixel.a};
    }
}

} // namespace Engine
