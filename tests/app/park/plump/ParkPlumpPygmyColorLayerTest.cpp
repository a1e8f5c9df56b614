#include "app/park/plump/ParkPlumpPygmyColorLayer.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

// The sliders give whole numbers on the room's scale; a half goes to the even neighbour.
TEST(ParkPlumpPygmyColorLayer, RoundsTheSlidersToWholeNumbersHalfToEven)
{
    EXPECT_EQ(ParkPlumpPygmyColorLayer::RoundScaled({12.5f, 13.5f, 254.4f}), (PlumpScaledColor{12, 14, 254}));
    EXPECT_EQ(ParkPlumpPygmyColorLayer::RoundScaled({10, 0, 255}), (PlumpScaledColor{10, 0, 255}));
    EXPECT_EQ(ParkPlumpPygmyColorLayer::RoundScaled({0.5f, 1.5f, 2.6f}), (PlumpScaledColor{0, 2, 3}));
}

} // namespace

} // namespace Verant::Pomlet::Park
