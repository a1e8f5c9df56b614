#pragma once

#include "app/core/AbstractHandler.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/derovershop/StreetShopDetail.h"
#include "framework/scene/SceneArguments.h"

namespace Verant::Pomlet {

class AssetHandler;
class DeroverShopStockUpdater;
class SettingHandler;
class StreetShopLayerBase;
class ZevozuzShopHandler;

/// What every street shop's handler does alike, whoever runs the shop: it loads the shop's detail, lends the shop's
/// screens the application's services, the friend list, the settings and the GP shop, and leaves the shop for the
/// park's spot it stands at, or for the island once it has closed. Each kind of shop makes its own detail and its own
/// stock updater.
class StreetShopHandlerBase : public AbstractHandler, public IGetDeroverShopHandlers {
public:
    /// The scene lends the handler its assets, its friend list (a present picks its friend from it), its settings
    /// (where a transfer ID is set) and its GP shop.
    StreetShopHandlerBase(IAppHandlers& appHandlers, Weak<AssetHandler> assetHandler, ISoundHandler& sound,
                          Weak<FriendHandler> friendHandler, Weak<SettingHandler> settingHandler,
                          Weak<ZevozuzShopHandler> zevozuzShop);
    ~StreetShopHandlerBase() override;

    /// Makes the shop's detail and loads it: true once it has come; otherwise the way out of the shop is already under
    /// way. A link that kept no store goes home without asking.
    Task<bool> LoadShopDetail(DeroverShopIdInfo idInfo);
    /// Stops what the shop runs, its stock polls among it; nothing starts again once the shop goes.
    virtual void Dispose();

    bool HasShopDetail() const { return static_cast<bool>(detail); }

    ILayerHandler& LayerHandler() const override { return ServiceAccess::LayerHandler(); }
    ISceneHandler& SceneHandler() const override { return ServiceAccess::SceneHandler(); }
    INetworkHandler& Network() const override { return ServiceAccess::Network(); }
    MasterHandler& Master() const override { return ServiceAccess::Master(); }
    IUserModel& UserModel() const override { return ServiceAccess::UserModel(); }
    ISoundHandler& Sound() const override { return *sound; }
    /// None once the scene has gone.
    Ref<AssetHandler> GetAssetHandler() const { return assetHandler.Lock(); }
    Ref<FriendHandler> Friends() const override { return friendHandler.Lock(); }
    Ref<SettingHandler> GetSettingHandler() const override;
    void OpenGpShop() override;
    /// Only once the detail has come.
    StreetShopDetail& GetShopDetail() const override { return *detail; }
    /// For the home island at once when the shop has closed; else `Close`. Once: the scene is switching then.
    void CloseShop(bool isShopClosed) override;
    void MoveFrontGlobalHeader() override;
    const SeasonalCommands& GetSeasonalCommands() const override { return seasonalCommands; }
    void ApplySeasonal(const SeasonalTargetManager* targets) const override;

    /// The polls of the main screen: none before it has opened, nor once the shop is being left, so that a screen that
    /// closes with the scene starts no poll.
    DeroverShopStockUpdater* GetStockUpdater() const override;
    /// The try-on list counts what the player owns anew the next time it shows.
    void OnPurchase() override;

protected:
    /// The main screen, once it has opened: it holds the stock polls and the try-on mode.
    void SetStreetShopLayer(Weak<StreetShopLayerBase> layer) { streetShopLayer = std::move(layer); }
    /// Leaves the shop the usual way: for the park's spot where the shop stands, or for the home island when the
    /// park does not list this opening of the shop.
    virtual void Close();
    /// Fills the park's arguments for the shop's spot: false when the park lists no such opening of the shop.
    virtual bool TryGetParkVisitInfo(Trellis::SceneArguments& arguments) const;
    /// The detail of this kind of shop, for its store and term, before it has loaded.
    virtual Ref<StreetShopDetail> CreateDetail(DeroverShopIdInfo idInfo) = 0;

private:
    /// Reads the season's look for the detail's seasonal type from the seasonal master.
    void GetSeasonal();

    DeroverShopIdInfo idInfo;
    Ref<StreetShopDetail> detail;
    Weak<AssetHandler> assetHandler;
    ISoundHandler* sound;
    Weak<ZevozuzShopHandler> zevozuzShop;
    Weak<FriendHandler> friendHandler;
    Weak<SettingHandler> settingHandler;
    SeasonalCommands seasonalCommands;
    Weak<StreetShopLayerBase> streetShopLayer;
    bool leaving = false;
};

} // namespace Verant::Pomlet
