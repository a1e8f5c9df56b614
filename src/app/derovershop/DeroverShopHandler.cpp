#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkStreetInfo.h"
#include "app/settings/SettingHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "engine/reactive/Streams.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

DeroverShopHandler::DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                       Weak<ZevozuzShopHandler> gpShop)
    : AbstractHandler(appHandlers), sound(&soundHandler), zevozuzShop(std::move(gpShop))
{}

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
    MasterHandler& master = Master();
    detail = std::make_unique<StreetShopDetail>(
        *result.Result, [&master](const std::string& itemId) { return master.Item().GetOrDefault(itemId); });
    co_return true;
}

Task<> DeroverShopHandler::Init()
{
    const auto layer =
        co_await LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Middle, SubLayerType::DeroverShopLayer);
    layer->Setup(*this, {this, [this] { CloseShop(false); }});
    streetShopLayer = layer;
    StartUpdate(false);
}

void DeroverShopHandler::Dispose()
{
    // Nothing polls again once the shop goes: a screen that closes with the scene asks in vain.
    leaving = true;
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopHandler::StartUpdate(bool loadSoon)
{
    stockTimer.Dispose();
    polling = detail && !leaving;
    if (!polling)
        return;
    if (loadSoon)
        LoadStock().Forget();
    if (const double seconds = detail->StockUpdateSeconds(); seconds > 0)
        stockTimer = Streams::Timer(seconds).Subscribe(this, [this](Unit) { LoadStock().Forget(); });
}

void DeroverShopHandler::StopUpdate()
{
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopHandler::RegisterTarget(IDeroverShopStockUpdate& target)
{
    for (const auto& each : targets)
        if (each.Get() == &target)
            return;
    targets.emplace_back(&target);
}

void DeroverShopHandler::UnregisterTarget(IDeroverShopStockUpdate& target)
{
    std::erase_if(targets, [&](const auto& each) { return !each.Get() || each.Get() == &target; });
}

void DeroverShopHandler::OnPurchase()
{
    if (const Ref<DeroverShopLayer> layer = streetShopLayer)
        layer->UpdateStock();
}

void DeroverShopHandler::MoveFrontGlobalHeader()
{
    if (const auto header = LayerHandler().GetLayer<GlobalHeader>(LayerType::Middle, SubLayerType::GlobalHeader))
        header->MoveFront();
}

void DeroverShopHandler::SetSocialHandlers(Weak<FriendHandler> friends, Weak<SettingHandler> settings)
{
    friendHandler = std::move(friends);
    settingHandler = std::move(settings);
}

void DeroverShopHandler::OpenAccountSetting()
{
    if (const Ref<SettingHandler> settings = settingHandler)
        settings->OpenAccount().Forget();
}

DeroverShopCartProxy* DeroverShopHandler::CartProxy() const
{
    const Ref<DeroverShopLayer> layer = streetShopLayer;
    return layer ? &layer->CartProxy() : nullptr;
}

void DeroverShopHandler::OpenGpShop()
{
    if (const Ref<ZevozuzShopHandler> shop = zevozuzShop)
        shop->OpenShop();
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
        // The main screen first: the other screens show what it has taken.
        if (const Ref<DeroverShopLayer> layer = streetShopLayer)
            layer->UpdateStock();
        for (const auto& target : std::vector(targets))
            if (const Ref<IDeroverShopStockUpdate> screen = target)
                screen->UpdateStock();
    }
    // A poll asked for at once leaves the timer running.
    if (!stockTimer.IsActive())
        StartUpdate(false);
}

Task<> DeroverShopHandler::NoticeClosedAndLeave()
{
    StopUpdate();
    const Weak<DeroverShopHandler> self = this;
    co_await Park::OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&LayerHandler()));
    if (self.Lock())
        CloseShop(true);
}

void DeroverShopHandler::CloseShop(bool closed)
{
    if (leaving)
        return;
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
