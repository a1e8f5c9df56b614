/*
 * Decides whether food animates from the server's time and a stored choice, and stores that
 * choice.
 */
#include "app/settings/FoodAnimationSettingController.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"

namespace Verant::Pomlet {

// Converted once, on the first call: midnight in Japan is 15:00 UTC on 31 March 2024.
DateTime FoodAnimationSettingController::AprilFoolStartUtc()
{
    static const DateTime start = TimeUtility::JSTtoUTC(DateTime(2024, 4, 1));
    return start;
}

bool FoodAnimationSettingController::IsFoodAnimationEnabled() const
{
    // Both are read every time: the stored choice also before the start.
    const bool started = TimeUtility::CurrentUtc() > AprilFoolStartUtc();
    // A player who has never chosen counts as having chosen on.
    const bool chosen = localData->GetValue<bool>(LocalSaveKey::AnimateFood, true);
    return started && chosen;
}

void FoodAnimationSettingController::SaveFoodAnimationSetting(bool isAnimateFood)
{
    localData->SetValue(LocalSaveKey::AnimateFood, isAnimateFood);
}

} // namespace Verant::Pomlet
