/*
 * Checks four points of the rise from smell level to tint opacity, from 0.25 at level 1 to 1.0 at
 * level 11.
 */
#include "app/tutorial/TutorialPotScene.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

TEST(TutorialSmellTintTest, TheIslandsTintGrowsWithTheSmellAndIsOpaqueFromElevenOn)
{
    const struct {
        int smell;
        float alpha;
    } cases[] = {{1, 0.25f}, {6, 0.5f}, {7, 0.6f}, {11, 1.0f}};
    for (const auto& [smell, alpha] : cases)
        EXPECT_NEAR(TutorialPotScene::SmellColorAlpha(smell), alpha, 1e-5f) << smell;
}

} // namespace
} // namespace Verant::Pomlet
