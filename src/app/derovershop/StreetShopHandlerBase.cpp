#include "app/derovershop/StreetShopHandlerBase.h"

#include "app/assets/AssetHandler.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/StreetShopLayerBase.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/seasonal/SeasonalTarget.h"

#include <algorithm>

namespace Verant::Pomlet {

StreetShopHandlerBase::StreetShopHandlerBase(IAppHandlers& appHandlers, Weak<AssetHandler> assets,
                                             ISoundHandler& soundHandler, Weak<FriendHandler> friends,
                                             Weak<SettingHandler> settings, Weak<ZevozuzShopHandler> gpShop)
    : AbstractHandler(appHandlers),
      assetHandler(std::move(assets)),
      sound(&soundHandler),
      zevozuzShop(std::move(gpShop)),
      friendHandler(std::move(friends)),
      settingHandler(std::move(settings))
{}

StreetShopHandlerBase::~StreetShopHandlerBase() = default;

void StreetShopHandlerBase::Dispose()
{
    // Nothing polls again once the shop goes: a screen that closes with the scene finds no polls to start.
    if (DeroverShopStockUpdater* updater = GetStockUpdater())
        updater->StopUpdate();
    leaving = true;
}

DeroverShopStockUpdater* StreetShopHandlerBase::GetStockUpdater() const
{
    // The polls go with the main screen.
    const Ref<StreetShopLayerBase> layer = streetShopLayer;
    return layer && !leaving ? layer->GetStockUpdater() : nullptr;
}

void StreetShopHandlerBase::OnPurchase()
{
    if (const Ref<StreetShopLayerBase> layer = streetShopLayer)
        layer->SetDirtyToTry();
}

Task<bool> StreetShopHandlerBase::LoadShopDetail(DeroverShopIdInfo ids)
{
    idInfo = std::move(ids);
    // A link that kept no store has no shop to ask for.
    if (idInfo.storeId.empty()) {
        CloseShop(true);
        co_return false;
    }
    const Ref<StreetShopDetail> loading = CreateDetail(idInfo);
    if (!co_await loading->Load(Ref<INetworkHandler>(&Network()), Weak<IDeroverShopShopClose>(this)))
        co_return false;
    detail = loading;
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

Ref<SettingHandler> StreetShopHandlerBase::GetSettingHandler() const
{
    return settingHandler.Lock();
}

void StreetShopHandlerBase::OpenGpShop()
{
    if (const Ref<ZevozuzShopHandler> shop = zevozuzShop)
        shop->OpenShop();
}

void StreetShopHandlerBase::MoveFrontGlobalHeader()
{
    if (const auto header = LayerHandler().GetLayer<GlobalHeader>(LayerType::Middle, SubLayerType::GlobalHeader)) {
        // The GP can be topped up from over the screen.
        header->ZevozuzTab().ShowButton(true);
        header->MoveFront();
    }
}

void StreetShopHandlerBase::CloseShop(bool isShopClosed)
{
    if (leaving)
        return;
    Dispose();
    if (isShopClosed)
        SceneHandler().LoadScene(SceneType::Pot);
    else
        Close();
}

void StreetShopHandlerBase::Close()
{
    Trellis::SceneArguments arguments;
    if (TryGetParkVisitInfo(arguments))
        SceneHandler().LoadScene(SceneType::Park, std::move(arguments));
    else
        SceneHandler().LoadScene(SceneType::Pot);
}

bool StreetShopHandlerBase::TryGetParkVisitInfo(Trellis::SceneArguments& arguments) const
{
    const auto stores = TemporaryData().Find<std::vector<Park::DeroverShopTemporaryStreetInfo>>(
        TemporaryKey::DeroverShopStreetInfoList);
    if (!stores)
        return false;
    // The park's spot of this very opening: the store and the term that the detail came for.
    const std::string& storeId = detail ? detail->StoreId() : idInfo.storeId;
    const std::string& termId = detail ? detail->TermId() : idInfo.termId;
    const auto store = std::ranges::find_if(
        *stores, [&](const auto& each) { return each.storeId == storeId && each.termId == termId; });
    // A spot without its gate or area is no place in the park to land at.
    if (store == stores->end() || store->gateId.empty() || store->areaId.empty())
        return false;
    arguments.Add({"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct});
    arguments.Add({"NextGateId", store->gateId});
    arguments.Add({"NextAreaId", store->areaId});
    return true;
}

} // namespace Verant::Pomlet
