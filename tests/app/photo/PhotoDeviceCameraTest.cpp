#include "app/photo/camera/PhotoModeDeviceCamera.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

struct CoverCase {
    int targetW, targetH, camW, camH;
    Vec2Int expected;
};

} // namespace

// The camera's picture keeps its proportions and covers the whole screen, whichever side falls short.
TEST(PhotoDeviceCameraTest, ThePictureCoversTheScreenInTheCamerasProportions)
{
    const CoverCase cases[] = {
        {750, 1334, 750, 1334, {750, 1334}},   // the screen's own proportions
        {750, 1334, 1500, 2668, {750, 1334}},  // the same proportions, larger
        {750, 1334, 720, 1280, {750, 1334}},   // 9:16, a hair wider than the screen: the width truncates
        {750, 1334, 480, 640, {1000, 1334}},   // 3:4 on a portrait screen: the height decides
        {750, 1334, 1080, 1080, {1334, 1334}}, // square
        {1334, 750, 640, 480, {1334, 1000}},   // a landscape target: the width decides
        {750, 1334, 1280, 720, {2371, 1334}},  // landscape pictures on a portrait screen
    };
    for (const CoverCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.camW << "x" << test.camH);
        const Vec2Int size =
            PhotoModeDeviceCamera::CalcViewTargetSize(test.targetW, test.targetH, test.camW, test.camH);
        EXPECT_EQ(size, test.expected);
        EXPECT_GE(size.x + 1, test.targetW);
        EXPECT_GE(size.y + 1, test.targetH);
    }
}

} // namespace Verant::Pomlet
