#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {

class IGetSettingHandlers;
class IPotFoodActionProvider;
class Q7Button;
class ToggleSwitch;

/// The controls of the food-animation screen: one switch, stored on every close.
class FoodAnimationSettingUIController final : public Component {
public:
    /// `foodActions` may be empty where no food lies about.
    void Init(AbstractSubLayer& layerVisible, UserPrefs& localData, Weak<IPotFoodActionProvider> foodActions);
    /// The food on the island follows the switch at once, and the switch is stored.
    void OnClickClose(Weak<IPotFoodActionProvider> foodActions);
    RectTransform& ContentArea() const { return *contentArea; }

    void Describe(Fields& fields) override;

private:
    Ref<ToggleSwitch> animateFoodToggle;
    Ref<Q7Button> closeButton;
    Ref<RectTransform> contentArea;
    Weak<AbstractSubLayer> layerVisible;
    std::optional<FoodAnimationSettingController> settingController;
};

/// Whether the food that the player drops plays its idle animation.
class FoodAnimationSettingLayer final : public BottomSheetLayer {
public:
    /// Opens the screen, or brings the open one to the front and sets it up again.
    static Task<Ref<FoodAnimationSettingLayer>> Open(Ref<IGetSettingHandlers> handlers,
                                                     Weak<IPotFoodActionProvider> foodActions);
    void Init(IGetSettingHandlers& handlers, Weak<IPotFoodActionProvider> foodActions);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<FoodAnimationSettingUIController> uiController;
    Weak<IPotFoodActionProvider> potFoodActions;
};

} // namespace Verant::Pomlet
