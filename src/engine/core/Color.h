/*
 * Holds a colour as four floats and converts it from and to bytes and text. The factories and the
 * arithmetic are constexpr, so tables of colours can be built at compile time. Sums and products
 * are not clamped and may leave the range from 0 to 1; ToByte brings them back when a channel is
 * written out.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour with straight alpha; each channel runs from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255)
    {
        return {static_cast<float>(red) / 255, static_cast<float>(green) / 255, static_cast<float>(blue) / 255,
                static_cast<float>(alpha) / 255};
    }
    /// `Color::FromRgb(0xC19C54)`.
    static constexpr Color FromRgb(int rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour's name.
    static std::optional<Color> Parse(std::string_view text);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// A channel as a byte, clamped and rounded.
    static std::uint8_t ToByte(float channel)
    {
        // 0.5 gives 127.5, which rounds to 128. A NaN fails the first comparison and becomes 0.
        return static_cast<std::uint8_t>(std::lround((channel > 0 ? channel < 1 ? channel : 1 : 0) * 255));
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// "RRGGBB".
    std::string ToHexRgb() const;
    /// "RRGGBBAA".
    std::string ToHexRgba() const;

    // The operators treat alpha like the other channels: `White() * 0.5F` is also half
    // transparent, and WithAlpha can set alpha afterwards.
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

} // namespace Engine
