/*
 * Extends the GP shop with a report of each purchase and an ending of its own for enjoy packs. A
 * finished pack purchase reaches OpenPackageShopCompletePopup, which reports it and picks the
 * popup by the pack's store id. The enjoy pack's popup leads back through BackCreatorShop, which
 * takes the stored finish callback.
 */
#include "app/gpshop/CreatorShopZevozuzShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/PackageShopLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "billing/billing.pb.h"
#include "engine/scene/Fields.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopCompletePurchasePackPopupLayer);

Task<> CreatorShopZevozuzShopHandler::OpenShopInternal(Callback<> onClose, bool front, bool isThanks)
{
    // The report comes before the shop is built, so a listener has already acted when the screen
    // opens.
    if (isThanks)
        TellPurchased();
    co_await ZevozuzShopHandler::OpenShopInternal(std::move(onClose), front, isThanks);
}

bool CreatorShopZevozuzShopHandler::IsEnjoyPack(std::string_view storeProductId)
{
    return storeProductId.starts_with(CreatorsWeekEnjoyPackBillingIdFormat);
}

void CreatorShopZevozuzShopHandler::TellPurchased()
{
    if (onPurchased)
        onPurchased();
}

void CreatorShopZevozuzShopHandler::OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data)
{
    TellPurchased();
    // The return keeps the usual popup from opening as well. Missing data or a missing product is
    // left to the base class. The task is not awaited, as this method is no coroutine.
    if (data && data->MarketShopProductInfo && IsEnjoyPack(data->MarketShopProductInfo->bill_product().product_id())) {
        OpenEnjoyPackComplete().Forget();
        return;
    }
    ZevozuzShopHandler::OpenPackageShopCompletePopup(std::move(data));
}

Task<> CreatorShopZevozuzShopHandler::OpenEnjoyPackComplete()
{
    co_await CreatorShopCompletePurchasePackPopupLayer::Open(Ref<ILayerHandler>(&LayerHandler()), this);
}

void CreatorShopZevozuzShopHandler::BackCreatorShop()
{
    if (const Callback<> finish = TakePackageShopFinish())
        finish();
}

void CreatorShopZevozuzShopHandler::OnClickPresentBox()
{
    // The finish callback is taken and dropped before the base class acts, so a later
    // BackCreatorShop finds nothing to run.
    TakePackageShopFinish();
    ZevozuzShopHandler::OnClickPresentBox();
}

void CreatorShopCompletePurchasePackPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(backButton);
}

Task<Ref<CreatorShopCompletePurchasePackPopupLayer>>
CreatorShopCompletePurchasePackPopupLayer::Open(Ref<ILayerHandler> layers,
                                                Weak<ICreatorShopBackShopPurchasePack> backHandler)
{
    const Ref<CreatorShopCompletePurchasePackPopupLayer> popup =
        co_await layers->AddLayerAsync<CreatorShopCompletePurchasePackPopupLayer>(
            LayerType::Front, SubLayerType::CreatorShopCompletePurchasePackPopupLayer);
    popup->Init(std::move(backHandler));
    co_return popup;
}

void CreatorShopCompletePurchasePackPopupLayer::Init(Weak<ICreatorShopBackShopPurchasePack> backHandler)
{
    backShopHandler = std::move(backHandler);
    backButton->SetOnClick(this, [this] {
        Close();
        // The popup holds its handler weakly: if the handler is gone by the time of the tap, the
        // popup just closes.
        if (const Ref<ICreatorShopBackShopPurchasePack> back = backShopHandler)
            back->BackCreatorShop();
    });
}

} // namespace Verant::Pomlet
