#include "engine/core/Color.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Engine {
namespace {
TEST(Color, AChannelIsClampedAndRoundedToTheNearestByte)
{
    const struct {
        float channel;
        std::uint8_t byte;
    } cases[] = {
        {0, 0},
        {1, 255},
        {-0.5f, 0},
        {2, 255},
        {0.5f / 255, 1},
        // The largest channel under half a step: a half added before the cast rounded this product up.
        {std::nextafter(0.5f / 255, 0.0f), 0},
        {254.5f / 255, 255},
    };
    for (const auto& [channel, byte] : cases)
        EXPECT_EQ(Color::ToByte(channel), byte) << channel;
}
} // namespace
} // namespace Engine
