#pragma once

#include "engine/render/Rgba8.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a PNG file keeps of each pixel: its colour and alpha, or its colour alone, as a photo wants.
enum class PngChannels { Rgba, Rgb };

/// A picture in main memory: rows from the top, alpha not premultiplied. A plain value, usable on any thread.
class Bitmap {
public:
    /// The longest side that a bitmap may have. Pictures come from outside, so their size is bounded.
    static constexpr int MaxSide = 4096;

    Bitmap() = default;
    /// Throws `Error` when a side is negative or longer than `MaxSide`.
    Bitmap(int width, int height, Rgba8 fill = {});

    /// Opens the decoders on a worker, so that the first picture decoded or drawn need not wait while they are opened.
    static void PrepareDecoders();
    /// Decodes a PNG or JPEG file's contents. Throws `Error` when they are malformed or too large.
    static Bitmap Decode(std::string_view bytes);
    /// Draws an SVG document stretched to the given size, or at its own size when both are 0. Throws `Error`.
    static Bitmap FromSvg(std::string_view text, int width = 0, int height = 0);
    /// White pixels whose alpha comes from one byte a pixel, such as a glyph's distance field.
    static Bitmap FromAlpha(int width, int height, std::span<const std::uint8_t> alpha);

    /// The contents of a PNG file; with `Rgb` its pixels have no alpha, and transparent ones show their colour.
    std::string EncodePng(PngChannels channels = PngChannels::Rgba) const;
    /// The contents of a JPEG file, which has no alpha. The quality runs from 0 to 100.
    std::string EncodeJpeg(int quality) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return pixels.empty(); }

    /// The pixel in column `x` and row `y`, counted from the top left.
    Rgba8& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Out of line, as is the comparison, so that the many includers of this header need not instantiate them.
    std::span<Rgba8> Pixels();
    std::span<const Rgba8> Pixels() const;

    /// A copy of a rectangle whose top left is (`x`, `y`). What lies outside this bitmap is transparent.
    Bitmap Cropped(int x, int y, int croppedWidth, int croppedHeight) const;
    /// A smoothly resampled copy.
    Bitmap Resized(int newWidth, int newHeight) const;
    /// Lays `source` over this bitmap with its top left at (`x`, `y`).
    void Blend(const Bitmap& source, int x = 0, int y = 0);
    /// Multiplies every alpha by the alpha at the same place in `mask`, which has the same size.
    void Mask(const Bitmap& mask);
    /// Multiplies every alpha by `opacity`.
    void Fade(float opacity);
    /// Softens the picture like a Gaussian blur whose standard deviation is `deviation` pixels.
    void Blur(float deviation);
    /// Replaces every alpha `a` by 255 - `a`.
    void InvertAlpha();
    /// Sets every alpha to 255.
    void MakeOpaque();
    void FlipVertically();

    /// Multiplies the colours by their alpha, as the graphics card wants them.
    void Premultiply();
    /// Undoes `Premultiply`.
    void Unpremultiply();

    bool operator==(const Bitmap&) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;
};

} // namespace Engine
