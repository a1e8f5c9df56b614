#include "app/derovershop/DeroverShopStockUpdater.h"

#include <gtest/gtest.h>

#include <limits>

namespace Verant::Pomlet {

namespace {

/// The frame, counted from 1, on which the model first asks for a poll; 0 when it never does within the frames.
int FirstPollFrame(DeroverShopStockUpdateModel& model, float frame, int frames)
{
    for (int each = 1; each <= frames; ++each)
        if (model.Update(frame))
            return each;
    return 0;
}

} // namespace

// The time of the frames is summed in single precision, as the frame clock gives it; a poll is due on the frame
// where the sum reaches the interval, and the next one a whole interval later.
TEST(DeroverShopStockUpdateModel, APollIsDueOnceTheFramesHaveAddedUpToTheInterval)
{
    const struct {
        float interval;
        float frame;
        int frames;
        int first;
    } cases[] = {
        {30, 1.0f / 60, 2000, 1800},
        {0, 1.0f / 60, 10, 1},
        {5, 0.5f, 100, 10},
        {std::numeric_limits<float>::max(), 1.0f / 60, 100000, 0},
    };
    for (const auto& each : cases) {
        DeroverShopStockUpdateModel model({"DEROVER_SHOP_01", "T1"}, {}, each.interval);
        EXPECT_EQ(FirstPollFrame(model, each.frame, each.frames), 0) << "no poll before polling starts";
        model.StartUpdate();
        const int first = FirstPollFrame(model, each.frame, each.frames);
        // Float sums of 1/60 may land a frame either side of the exact count.
        EXPECT_NEAR(first, each.first, 1) << each.interval;
        if (each.first > 0)
            EXPECT_NEAR(FirstPollFrame(model, each.frame, each.frames), each.first, 1) << "a whole interval again";
    }

    DeroverShopStockUpdateModel stopped({"DEROVER_SHOP_01", "T1"}, {}, 1);
    stopped.StartUpdate();
    EXPECT_EQ(FirstPollFrame(stopped, 0.6f, 1), 0);
    stopped.StopUpdate();
    stopped.StartUpdate();
    EXPECT_EQ(FirstPollFrame(stopped, 0.6f, 2), 2) << "stopping forgets the time summed before";
}

} // namespace Verant::Pomlet
