/*
 * Lets GoogleTest match a picture's pixels against HTML colours and print them as hex, judging the
 * four channels by one number, their largest difference.
 */
#pragma once

#include "engine/render/Bitmap.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace Engine {

inline void PrintTo(Rgba8 color, std::ostream* stream)
{
    *stream << '#' << color.ToColor().ToHexRgba();
}

/// `EXPECT_THAT(picture.At(3, 4), IsColor("#FFE2C6"))`: no channel is further off than rounding explains.
inline testing::Matcher<Rgba8> IsColor(std::string_view html, int tolerance = 2)
{
    const Rgba8 wanted = Rgba8::From(Color::Parse(html).value());
    // Red 250 against 255, with the rest equal, gives 5, which a tolerance of 2 refuses.
    const auto distance = [wanted](Rgba8 seen) {
        return std::max({std::abs(seen.r - wanted.r), std::abs(seen.g - wanted.g), std::abs(seen.b - wanted.b),
                         std::abs(seen.a - wanted.a)});
    };
    return testing::ResultOf("distance from " + std::string(html), distance, testing::Le(tolerance));
}

} // namespace Engine
