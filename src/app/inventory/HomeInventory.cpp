#include "app/inventory/HomeInventory.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/upload/AwsFileUploader.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/inventory/InventoryHandler.h"

namespace Verant::Pomlet {

void OpenHomeInventory(Ref<InventoryHandler>& handler, IApplicationProvider& provider)
{
    // A second tap while the belongings are open brings nothing new.
    if (provider.LayerHandler().Exists(LayerType::Middle, SubLayerType::InventoryLayer))
        return;
    if (!handler) {
        const Weak<IApplicationProvider> services(provider);
        const auto equipment = Make<PomletEquipmentHandler>(
            provider,
            PomletEquipmentHandler::PomletUpload{&provider,
                                                 [services](std::string png, std::string uid) {
                                                     return services->AwsUploader().UploadPomletThumbnail(
                                                         std::move(png), std::move(uid));
                                                 }},
            PomletEquipmentHandler::RemoveCache{
                &provider, [services](const std::string& key) { services->Asset().RawImage().RemoveCache(key); }},
            false);
        handler = Make<InventoryHandler>(provider, equipment);
    }
    const auto notYet = [](const std::vector<std::string>&) { NotAvailable("trades"); };
    handler->OpenInventory({*handler, notYet}, {*handler, notYet}, &provider.Sound()).Forget();
}

} // namespace Verant::Pomlet
