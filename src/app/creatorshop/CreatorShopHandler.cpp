#include "app/creatorshop/CreatorShopHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/board/BbsHandler.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkStreetInfo.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

CreatorShopHandler::CreatorShopHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers)
{
    pickupController = Make<CreatorShopPackagePickupController>(
        Ref<INetworkHandler>(&Network()), Ref<UserPrefs>(&LocalData()), std::string(StoreProductNamespace));
}

CreatorShopHandler::~CreatorShopHandler() = default;

Task<bool> CreatorShopHandler::LoadShopDetail(DeroverShopIdInfo ids)
{
    idInfo = std::move(ids);
    // A link that kept no store has no shop to ask for.
    if (idInfo.storeId.empty()) {
        CloseShop(true);
        co_return false;
    }
    ::streetstore::GetDetailRequest request;
    request.set_store_id(idInfo.storeId);
    request.set_term_id(idInfo.termId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetDetail(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error || !result.Result) {
        const bool closed =
            result.Error && StreetShopDetail::IsClosedError(result.Error->StatusMessage(), result.Error->Message());
        CloseShop(closed);
        co_return false;
    }
    MasterHandler& master = Master();
    detail = std::make_unique<CreatorShopDetail>(
        *result.Result, [&master](const std::string& itemId) { return master.Item().GetOrDefault(itemId); });
    co_return true;
}

Task<> CreatorShopHandler::Init(Ref<CreatorShopObjectLayouter> layouter)
{
    co_await pickupController->Init();
    InitVipStatusUpdater();
    const Ref<CreatorShopLayer> layer = co_await CreatorShopLayer::Open(*this, std::move(layouter));
    creatorShopLayer = layer;
}

void CreatorShopHandler::InitVipStatusUpdater()
{
    updater = Make<CreatorShopVipStatusUpdater>(detail->VipInfo(), detail->TermId(), Ref<INetworkHandler>(&Network()),
                                                UserModel());
    updater->RegisterTarget(*detail);
}

void CreatorShopHandler::Dispose()
{
    if (updater)
        updater->Dispose();
    updater = nullptr;
    if (pickupController)
        pickupController->Dispose();
    pickupController = nullptr;
}

void CreatorShopHandler::SetSceneServices(Ref<AssetHandler> assets, Weak<GlobalHeader> header)
{
    assetHandler = assets;
    globalHeader = std::move(header);
}

Ref<BbsHandler> CreatorShopHandler::GetBbsHandler() const
{
    return bbsHandlerHolder ? bbsHandlerHolder->GetBbsHandler() : nullptr;
}

void CreatorShopHandler::ShowHeader(bool visible)
{
    const Ref<GlobalHeader> header = globalHeader;
    if (!header)
        return;
    header->ShowHeader(visible, true);
    if (visible) {
        header->SetCurrencyTabPositionUp();
        header->ZevozuzTab().ShowButton(true);
    }
}

void CreatorShopHandler::SetShowPickupPackage()
{
    if (detail && !detail->IsDiscount() && pickupController)
        pickupController->SetShowPickupPackage();
}

void CreatorShopHandler::OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    if (const Ref<CreatorShopLayer> layer = creatorShopLayer)
        layer->OnUpdateSituation(situation);
}

void CreatorShopHandler::CloseShop(bool closed)
{
    if (leaving)
        return;
    leaving = true;
    Dispose();
    const auto stores = TemporaryData().Find<std::vector<Park::DeroverShopTemporaryStreetInfo>>(
        TemporaryKey::DeroverShopStreetInfoList);
    const Park::DeroverShopTemporaryStreetInfo* store = nullptr;
    if (stores)
        for (const auto& each : *stores)
            if (each.storeId == idInfo.storeId)
                store = &each;
    if (closed || !store || store->gateId.empty() || store->areaId.empty()) {
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    }
    SceneHandler().LoadScene(SceneType::Park, {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                               {"NextGateId", store->gateId},
                                               {"NextAreaId", store->areaId}});
}

} // namespace Verant::Pomlet
