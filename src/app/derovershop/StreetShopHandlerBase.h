#pragma once

#include "app/core/AbstractHandler.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/derovershop/StreetShopDetail.h"

#include <memory>

namespace Verant::Pomlet {

class DeroverShopStockUpdater;
class SettingHandler;
class ZevozuzShopHandler;

/// What every street shop's handler does alike, whoever runs the shop: it loads the shop's detail, lends the shop's
/// screens the application's services, the friend list, the settings and the GP shop, and leaves the shop for the
/// park's spot it stands at, or for the island once it has closed. Each kind of shop makes its own detail and its own
/// stock updater.
class StreetShopHandlerBase : public AbstractHandler, public IGetDeroverShopHandlers {
public:
    StreetShopHandlerBase(IAppHandlers& appHandlers, ISoundHandler& sound, Weak<ZevozuzShopHandler> zevozuzShop);
    ~StreetShopHandlerBase() override;

    /// True once the detail has come; otherwise the way out of the shop is already under way.
    Task<bool> LoadShopDetail(DeroverShopIdInfo idInfo);
    /// Stops what the shop runs, its stock polls among it; nothing starts again once the shop goes.
    virtual void Dispose();
    bool IsLeaving() const { return leaving; }
    /// The friend list that a present picks its friend from, and the settings that set a transfer ID.
    void SetSocialHandlers(Weak<FriendHandler> friends, Weak<SettingHandler> settings);

    /// None until the detail has come.
    StreetShopDetail* GetShopDetail() const { return detail.get(); }

    ILayerHandler& LayerHandler() const override { return ServiceAccess::LayerHandler(); }
    ISceneHandler& SceneHandler() const override { return ServiceAccess::SceneHandler(); }
    INetworkHandler& Network() const override { return ServiceAccess::Network(); }
    MasterHandler& Master() const override { return ServiceAccess::Master(); }
    IUserModel& UserModel() const override { return ServiceAccess::UserModel(); }
    ISoundHandler& Sound() const override { return *sound; }
    Ref<FriendHandler> Friends() const override { return friendHandler.Lock(); }
    void OpenAccountSetting() override;
    void OpenGpShop() override;
    StreetShopDetail& Detail() const override { return *detail; }
    void CloseShop(bool closed) override;
    void MoveFrontGlobalHeader() override;
    const SeasonalCommands& GetSeasonalCommands() const override { return seasonalCommands; }
    void ApplySeasonal(const SeasonalTargetManager* targets) const override;

    // The stock polls go to the shop's stock updater; before it is set they do nothing.
    void StartUpdate(bool loadSoon) override;
    void StopUpdate() override;
    void RegisterTarget(IDeroverShopStockUpdate& target) override;
    void UnregisterTarget(IDeroverShopStockUpdate& target) override;
    DeroverShopStockUpdater* StockUpdater() const { return stockUpdater.Get(); }

protected:
    void SetStockUpdater(Ref<DeroverShopStockUpdater> updater);
    /// The detail of this kind of shop, built from the server's reply.
    virtual std::unique_ptr<StreetShopDetail> CreateDetail(::streetstore::GetDetailReply reply,
                                                           const StreetShopDetail::ItemLookup& lookup) = 0;

    const DeroverShopIdInfo& IdInfo() const { return idInfo; }

private:
    /// Reads the season's look for the detail's seasonal type from the seasonal master.
    void GetSeasonal();

    DeroverShopIdInfo idInfo;
    std::unique_ptr<StreetShopDetail> detail;
    ISoundHandler* sound;
    Weak<ZevozuzShopHandler> zevozuzShop;
    Weak<FriendHandler> friendHandler;
    Weak<SettingHandler> settingHandler;
    SeasonalCommands seasonalCommands;
    Ref<DeroverShopStockUpdater> stockUpdater;
    bool leaving = false;
};

} // namespace Verant::Pomlet
