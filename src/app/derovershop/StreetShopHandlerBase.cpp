#include "app/derovershop/StreetShopHandlerBase.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkStreetInfo.h"
#include "app/settings/SettingHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

StreetShopHandlerBase::StreetShopHandlerBase(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                             Weak<ZevozuzShopHandler> gpShop)
    : AbstractHandler(appHandlers), sound(&soundHandler), zevozuzShop(std::move(gpShop))
{}

StreetShopHandlerBase::~StreetShopHandlerBase() = default;

void StreetShopHandlerBase::Dispose()
{
    leaving = true;
    // Nothing polls again once the shop goes: a screen that closes with the scene asks in vain.
    StopUpdate();
}

void StreetShopHandlerBase::SetStockUpdater(Ref<DeroverShopStockUpdater> updater)
{
    if (stockUpdater)
        stockUpdater->StopUpdate();
    stockUpdater = std::move(updater);
}

void StreetShopHandlerBase::StartUpdate(bool loadSoon)
{
    if (stockUpdater)
        stockUpdater->StartUpdate(loadSoon);
}

void StreetShopHandlerBase::StopUpdate()
{
    if (stockUpdater)
        stockUpdater->StopUpdate();
}

void StreetShopHandlerBase::RegisterTarget(IDeroverShopStockUpdate& target)
{
    if (stockUpdater)
        stockUpdater->RegisterTarget(target);
}

void StreetShopHandlerBase::UnregisterTarget(IDeroverShopStockUpdate& target)
{
    if (stockUpdater)
        stockUpdater->UnregisterTarget(target);
}

Task<bool> StreetShopHandlerBase::LoadShopDetail(DeroverShopIdInfo ids)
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
    detail = CreateDetail(*result.Result,
                          [&master](const std::string& itemId) { return master.Item().GetOrDefault(itemId); });
    // Every screen of the shop takes the same look, read once before the first of them opens.
    GetSeasonal();
    co_return true;
}

void StreetShopHandlerBase::GetSeasonal()
{
    seasonalCommands =
        SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting(detail->SeasonalType()).Get());
}

void StreetShopHandlerBase::ApplySeasonal(const SeasonalTargetManager* targets) const
{
    if (targets)
        targets->Apply(seasonalCommands);
}

void StreetShopHandlerBase::SetSocialHandlers(Weak<FriendHandler> friends, Weak<SettingHandler> settings)
{
    friendHandler = std::move(friends);
    settingHandler = std::move(settings);
}

void StreetShopHandlerBase::OpenAccountSetting()
{
    if (const Ref<SettingHandler> settings = settingHandler)
        settings->OpenAccount().Forget();
}

void StreetShopHandlerBase::OpenGpShop()
{
    if (const Ref<ZevozuzShopHandler> shop = zevozuzShop)
        shop->OpenShop();
}

void StreetShopHandlerBase::MoveFrontGlobalHeader()
{
    if (const auto header = LayerHandler().GetLayer<GlobalHeader>(LayerType::Middle, SubLayerType::GlobalHeader))
        header->MoveFront();
}

void StreetShopHandlerBase::CloseShop(bool closed)
{
    if (leaving)
        return;
    Dispose();
    leaving = true;
    const auto stores = TemporaryData().Find<std::vector<Park::DeroverShopTemporaryStreetInfo>>(
        TemporaryKey::DeroverShopStreetInfoList);
    // The park's spot of this very opening: the store and the term that the detail came for.
    const std::string& storeId = detail ? detail->StoreId() : idInfo.storeId;
    const std::string& termId = detail ? detail->TermId() : idInfo.termId;
    const Park::DeroverShopTemporaryStreetInfo* store = nullptr;
    if (stores)
        for (const auto& each : *stores)
            if (!store && each.storeId == storeId && each.termId == termId)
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
