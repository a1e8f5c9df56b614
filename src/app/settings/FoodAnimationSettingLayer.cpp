/*
 * A screen with one switch for the food animation. The layer opens itself through Open and passes
 * the local data and the food actions to its UI controller, which sets the switch and binds the
 * close button. Both the close button and the back key end in OnClickClose, so leaving either way
 * applies and stores the switch.
 */
#include "app/settings/FoodAnimationSettingLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/island/IPotFoodActionProvider.h"
#include "app/settings/IGetSettingHandlers.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FoodAnimationSettingUIController);
REGISTER_COMPONENT(FoodAnimationSettingLayer);

void FoodAnimationSettingUIController::Describe(Fields& fields)
{
    FIELDS(animateFoodToggle, closeButton, contentArea);
}

void FoodAnimationSettingUIController::Init(AbstractSubLayer& layer, UserPrefs& localData,
                                            Weak<IPotFoodActionProvider> foodActions)
{
    layerVisible = &layer;
    settingController.emplace(localData);
    closeButton->OnClick(this, [this, foodActions] { OnClickClose(foodActions); });
    // The switch shows the effective answer, so it stands off before the start date even if the
    // stored choice is on. Setting it does not notify listeners.
    animateFoodToggle->SetIsOnWithoutNotify(settingController->IsFoodAnimationEnabled(), false);
}

void FoodAnimationSettingUIController::OnClickClose(Weak<IPotFoodActionProvider> foodActions)
{
    // Read once, so the food on the island and the stored choice get the same value, and both are
    // done before the layer is asked to close.
    const bool animate = animateFoodToggle->IsOn();
    if (foodActions)
        foodActions->EnablePotFoodAnimation(animate);
    if (settingController)
        settingController->SaveFoodAnimationSetting(animate);
    if (layerVisible)
        layerVisible->Close();
}

void FoodAnimationSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<FoodAnimationSettingLayer>> FoodAnimationSettingLayer::Open(Ref<IGetSettingHandlers> handlers,
                                                                     Weak<IPotFoodActionProvider> foodActions)
{
    const auto screen = co_await handlers->GetLayerHandler().AddLayerAsync<FoodAnimationSettingLayer>(
        LayerType::Front, SubLayerType::FoodAnimationSettingLayer);
    // Runs only once the layer exists, and before the caller gets it, so the returned screen is
    // already set up.
    screen->Init(*handlers, foodActions);
    co_return screen;
}

void FoodAnimationSettingLayer::Init(IGetSettingHandlers& handlers, Weak<IPotFoodActionProvider> foodActions)
{
    // Kept for OnBack, which has no other way to reach the food actions; the close button's
    // handler captures its own copy.
    potFoodActions = foodActions;
    uiController->Init(*this, handlers.GetLocalData(), foodActions);
}

Task<> FoodAnimationSettingLayer::OnOpen()
{
    SafeAreaExpansionBottom(uiController->ContentArea());
    co_await AbstractSubLayer::OnOpen();
}

void FoodAnimationSettingLayer::OnBack(BackReason reason)
{
    uiController->OnClickClose(potFoodActions);
    AbstractSubLayer::OnBack(reason);
}

} // namespace Verant::Pomlet
