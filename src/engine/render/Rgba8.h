#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Engine {

/// A colour in one byte a channel: a pixel of a bitmap, or the tint of a vertex.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    /// The nearest 8-bit colour; channels are clamped to [0, 1] first.
    static Rgba8 From(const Color& color)
    {
        return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
    }
    static constexpr Rgba8 White() { return {255, 255, 255, 255}; }

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }

    /// Multiplies channel by channel.
    constexpr Rgba8 operator*(Rgba8 other) const
    {
        return {Product(r, other.r), Product(g, other.g), Product(b, other.b), Product(a, other.a)};
    }
    bool operator==(const Rgba8&) const = default;

private:
    static constexpr std::uint8_t Product(int left, int right)
    {
        return static_cast<std::uint8_t>((left * right + 127) / 255);
    }
};

} // namespace Engine
