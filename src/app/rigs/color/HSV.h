#pragma once

#include "engine/core/Color.h"

namespace Verant::Pomlet {

/// A colour as hue, saturation and value, for the rules that derive one colour from another. The hue is in turns
/// (0 to 1 for a converted colour); nothing is wrapped or clamped, so differences can be added back.
struct HSV {
    float h = 0;
    float s = 0;
    float v = 0;

    HSV() = default;
    HSV(float hue, float saturation, float value) : h(hue), s(saturation), v(value) {}

    /// Opaque, and not clamped: values above 1 pass through.
    Engine::Color ToRGB() const;

    HSV operator+(const HSV& other) const { return {h + other.h, s + other.s, v + other.v}; }
    HSV operator-(const HSV& other) const { return {h - other.h, s - other.s, v - other.v}; }
};

namespace ColorExtension {
/// The colour's red, green and blue as hue, saturation and value; alpha is ignored.
HSV ToHSV(const Engine::Color& color);
} // namespace ColorExtension

} // namespace Verant::Pomlet
