#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

namespace Verant::Pomlet {

class UserPrefs;

/// Whether dropped food plays its idle animation: the one answer that every scene with food asks. It reads the
/// server's clock, so ask it only after sign-in.
class FoodAnimationSettingController {
public:
    /// Food animates only after this moment: midnight of 1 April 2024 in Japan.
    static DateTime AprilFoolStartUtc();

    explicit FoodAnimationSettingController(UserPrefs& localData) : localData(&localData) {}

    bool IsFoodAnimationEnabled() const;
    void SaveFoodAnimationSetting(bool isAnimateFood);

private:
    UserPrefs* localData;
};

} // namespace Verant::Pomlet
