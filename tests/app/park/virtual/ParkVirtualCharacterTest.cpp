/*
 * Checks the small value types behind authored characters and scene decorations: worn items, face
 * adjustments, the shifted start of an animation and the lookup of a text. Worn items feed two
 * results from the same slots, a message that keeps the empty slots and a resource list that
 * leaves them out.
 */
#include "app/park/virtual/ParkSceneDecorations.h"
#include "app/park/virtual/ParkVirtualLook.h"

#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

TEST(ParkVirtualLook, AnEmptySlotReachesTheCoordinateButIsNoResource)
{
    ParkVirtualHomAttachItems items;
    items.shape = {"0-1-001-F", 1};
    items.tops = {"", 4};
    items.accessories = {{"", 0}, {"1005-1-001-F", 9}};
    const ::fashion::Wearing wearing = items.ToWearing();
    EXPECT_TRUE(wearing.has_tops());
    EXPECT_EQ(wearing.tops().order(), 4);
    EXPECT_EQ(wearing.accessories_size(), 2);
    // The empty tops and the empty accessory are skipped, so no empty id is asked for as a
    // resource. The shape comes before the accessories.
    EXPECT_EQ(items.ResourceIds(), (std::vector<std::string>{"0-1-001-F", "1005-1-001-F"}));

    ParkVirtualPomletAttachItems accessories;
    accessories.accessories = {{"", 0}, {"9000-1-001-PF", 2}};
    const auto worn = accessories.ToWearingItems();
    ASSERT_EQ(worn.size(), 2u) << "a creature's empty accessory is kept";
    EXPECT_EQ(worn[1].order(), 2);
}

TEST(ParkVirtualLook, OnlyTheEyesTakeTheAuthoredScale)
{
    SerializableHomFaceAdjustInfo face;
    face.eyePosition = {0.1f, 0.2f};
    face.eyeScale = 0.6f;
    face.mouthPosition = {-0.3f, 0};
    const ::fashion::FaceAdjustInfo info = face.ToFaceAdjustInfo();
    EXPECT_FLOAT_EQ(info.eye().scale(), 0.6f);
    EXPECT_FLOAT_EQ(info.eye().position_y(), 0.2f);
    EXPECT_FLOAT_EQ(info.mouth().position_x(), -0.3f);
    // Only the eyes have a scale field to author. The other parts must get an explicit 1, as an
    // unset protobuf float reads as 0.
    for (const auto* item : {&info.eye_brow(), &info.nose(), &info.mouth(), &info.cheek()})
        EXPECT_EQ(item->scale(), 1);
}

TEST(AnimationShifter, TheRangeIsKeptWithinTheAnimationAndAStartLiesInIt)
{
    AnimationShifter::TargetAnimationInfo longer{.duration = 2, .shiftTimeRange = 5};
    // Several calls, because one result between 0 and 1 would say little about a value that may
    // differ from call to call.
    for (int draw = 0; draw < 20; ++draw) {
        const float rate = longer.GetShiftRate();
        EXPECT_GE(rate, 0);
        EXPECT_LE(rate, 1);
    }
    EXPECT_EQ(longer.shiftTimeRange, 2) << "the range is lowered to the animation's length and kept";
    AnimationShifter::TargetAnimationInfo negative{.duration = 2, .shiftTimeRange = -1};
    EXPECT_EQ(negative.GetShiftRate(), 0) << "it restarts from its beginning";
    EXPECT_EQ(negative.shiftTimeRange, 0);
    AnimationShifter::TargetAnimationInfo empty{.duration = 0, .shiftTimeRange = 1};
    // A length of zero must give 0, where dividing by the length would give no usable number.
    EXPECT_EQ(empty.GetShiftRate(), 0);
}

TEST(ParkObjectTextLocalizer, AnAuthoredTextWithoutARowShowsAsWritten)
{
    EXPECT_EQ(ParkObjectTextLocalizer::Get("だれもしらないことば"), "だれもしらないことば");
}

} // namespace
} // namespace Verant::Pomlet::Park
