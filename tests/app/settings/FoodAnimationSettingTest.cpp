/*
 * Checks when food animates: the server time must be past a fixed start and the player's stored
 * choice must not forbid it.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/settings/FoodAnimationSettingController.h"

namespace Verant::Pomlet {

namespace {

using FoodAnimationSettingTest = EngineTest;

} // namespace

TEST_F(FoodAnimationSettingTest, FoodAnimatesOnlyStrictlyAfterTheStartAndWhenThePlayerLetsIt)
{
    // 15:00 UTC on 31 March is midnight on 1 April at UTC+9.
    const std::int64_t start = TimeUtility::UtcDateTimeToServerTime(DateTime(2024, 3, 31, 15));
    EXPECT_EQ(TimeUtility::UtcDateTimeToServerTime(FoodAnimationSettingController::AprilFoolStartUtc()), start);

    struct Case {
        std::int64_t now;
        std::optional<bool> stored;
        bool animates;
    };
    // At the start itself the answer is no, one millisecond later yes, and a stored true does not
    // bring it forward.
    const Case cases[] = {
        {start + 1, std::nullopt, true}, {start, std::nullopt, false}, {start, true, false},
        {start + 1, false, false},       {start - 1, true, false},     {start + 86'400'000, true, true},
    };
    for (const Case& row : cases) {
        const Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
        FoodAnimationSettingController gate(*prefs);
        // Without a stored value nothing is saved, so the row tests the default.
        if (row.stored)
            gate.SaveFoodAnimationSetting(*row.stored);
        TimeUtility::UpdateServerTime(row.now);
        EXPECT_EQ(gate.IsFoodAnimationEnabled(), row.animates) << row.now - start << " " << row.stored.value_or(true);
    }
}

} // namespace Verant::Pomlet
