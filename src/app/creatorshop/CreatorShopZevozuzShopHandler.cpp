/*
 * Chooses how a pack purchase ends in a creator's shop, by the start of the store product id. An
 * enjoy pack gets its own popup, loaded as a task that nobody waits for. The rest, including a
 * purchase without product data, goes to the base handler.
 */
#include "app/creatorshop/CreatorShopZevozuzShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopPackagePickupController.h"
#include "app/gpshop/PackageShopLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "billing/billing.pb.h"
#include "engine/scene/Fields.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopCompletePurchasePackPopupLayer);

bool CreatorShopZevozuzShopHandler::IsEnjoyPack(std::string_view storeProductId)
{
    // The mark must follow the namespace directly at the very start; an id holding it further
    // along does not match.
    return storeProductId.starts_with(std::string(CreatorShopHandler::StoreProductNamespace) +
                                      std::string(CreatorShopPackagePickupController::EnjoyPackMark));
}

void CreatorShopZevozuzShopHandler::OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data)
{
    if (data && data->MarketShopProductInfo && IsEnjoyPack(data->MarketShopProductInfo->bill_product().product_id())) {
        OpenEnjoyPackComplete().Forget();
        return;
    }
    ZevozuzShopHandler::OpenPackageShopCompletePopup(std::move(data));
}

Task<> CreatorShopZevozuzShopHandler::OpenEnjoyPackComplete()
{
    const Ref<CreatorShopCompletePurchasePackPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<CreatorShopCompletePurchasePackPopupLayer>(
            LayerType::Front, SubLayerType::CreatorShopCompletePurchasePackPopupLayer);
    // Init comes after the layer has been added, since it is what gives the button its action.
    popup->Init();
}

void CreatorShopCompletePurchasePackPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(backButton);
}

void CreatorShopCompletePurchasePackPopupLayer::Init()
{
    backButton->SetOnClick(this, [this] { Close(); });
}

} // namespace Verant::Pomlet
