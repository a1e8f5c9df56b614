#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkStreetInfo.h"
#include "engine/reactive/Streams.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

DeroverShopHandler::DeroverShopHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

DeroverShopHandler::~DeroverShopHandler() = default;

Task<bool> DeroverShopHandler::LoadShopDetail(DeroverShopIdInfo ids)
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
    detail = std::make_unique<StreetShopDetail>(*result.Result);
    co_return true;
}

Task<> DeroverShopHandler::Init()
{
    const auto layer =
        co_await LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Middle, SubLayerType::DeroverShopLayer);
    streetShopLayer = layer;
    MasterHandler& master = Master();
    layer->Setup(*detail,
                 [&master](const std::string& itemId) {
                     const auto row = master.Item().GetOrDefault(itemId);
                     return row ? row->name() : itemId;
                 },
                 {this, [this] { CloseShop(false); }});
    StartUpdate();
}

void DeroverShopHandler::Dispose()
{
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopHandler::StartUpdate()
{
    stockTimer.Dispose();
    const double seconds = detail ? detail->StockUpdateSeconds() : 0;
    polling = seconds > 0 && !leaving;
    if (!polling)
        return;
    stockTimer = Streams::Timer(seconds).Subscribe(this, [this](Unit) { LoadStock().Forget(); });
}

Task<> DeroverShopHandler::LoadStock()
{
    ::streetstore::GetStockedInfoRequest request;
    request.set_store_id(detail->StoreId());
    request.set_term_id(detail->TermId());
    const Weak<DeroverShopHandler> self = this;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetStockedInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    // The shop may have been left while the poll was out.
    if (!self.Lock() || !polling || leaving)
        co_return;
    if (result.Error) {
        if (StreetShopDetail::IsClosedError(result.Error->StatusMessage(), result.Error->Message())) {
            NoticeClosedAndLeave().Forget();
            co_return;
        }
    } else if (result.Result) {
        detail->UpdateStock(result.Result->stock_list());
        if (const Ref<DeroverShopLayer> layer = streetShopLayer)
            layer->UpdateStock(*detail);
    }
    StartUpdate();
}

Task<> DeroverShopHandler::NoticeClosedAndLeave()
{
    Dispose();
    const Weak<DeroverShopHandler> self = this;
    co_await Park::OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&LayerHandler()));
    if (self.Lock())
        CloseShop(true);
}

void DeroverShopHandler::CloseShop(bool closed)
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
