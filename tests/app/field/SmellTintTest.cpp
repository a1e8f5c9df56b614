#include "app/field/overhead/SmellColorLayer.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

// The home island and the tutorial's island tint alike; past 9 the tint keeps growing more slowly.
TEST(SmellTintTest, TheTintGrowsWithTheSmellInThreeSteps)
{
    const struct {
        int smell;
        float alpha;
    } cases[] = {{1, 0.25f}, {6, 0.5f}, {7, 0.6f}, {9, 0.8f}, {10, 0.85f}, {14, 1.05f}};
    for (const auto& [smell, alpha] : cases)
        EXPECT_NEAR(SmellTint::Alpha(smell), alpha, 1e-5f) << smell;
}

} // namespace
} // namespace Verant::Pomlet
