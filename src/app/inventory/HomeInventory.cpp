/*
 * Opens the belongings through a handler whose reference the caller owns: the first call fills
 * that reference, and later calls use it again.
 */
#include "app/inventory/HomeInventory.h"

#include "app/core/IApplicationProvider.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/inventory/InventoryHandler.h"

namespace Verant::Pomlet {

void OpenHomeInventory(Ref<InventoryHandler>& handler, IApplicationProvider& provider,
                       Callback<void(const std::vector<std::string>&)> onRequestPresent,
                       Callback<void(const std::vector<std::string>&)> onRequestTrade)
{
    // A second tap while the belongings are open brings nothing new.
    if (provider.LayerHandler().Exists(LayerType::Middle, SubLayerType::InventoryLayer))
        return;
    // Made only once, together with an equipment handler, so that items can be taken off creatures
    // from here.
    if (!handler) {
        handler = Make<InventoryHandler>(provider, PomletEquipmentHandler::ForApplication(provider));
    }
    // Nobody waits for the opening, so this function returns while the screen is still loading.
    handler->OpenInventory(std::move(onRequestPresent), std::move(onRequestTrade), &provider.Sound()).Forget();
}

} // namespace Verant::Pomlet
