#pragma once

#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopPackagePickupController.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/creatorshop/ICreatorShopBalloonUpdateSituation.h"
#include "app/derovershop/StreetShopHandlerBase.h"
#include "enum/streetstore_enum.pb.h"

namespace Verant::Pomlet {

class AssetHandler;
class BbsHandler;
class CreatorShopBbsHandlerHolder;
class CreatorShopLayer;
class GlobalHeader;
class CreatorShopObjectLayouter;
class CreatorShopVipStatusUpdater;
class IGetDeroverShopIslandController;

/// A creator's shop: keeps the frequent buyers' status up to date while the player shops, finds the enjoy pack among
/// the GP shop's pickups and opens the main screen. It buys through the street shops' own cart, purchase and present;
/// a creator shop shows no stock, so it never polls.
class CreatorShopHandler final : public StreetShopHandlerBase,
                                 public IGetCreatorShopVipStatusUpdater,
                                 public IGetCreatorShopBbsHandler,
                                 public ICreatorShopBalloonUpdateSituation {
public:
    CreatorShopHandler(IAppHandlers& appHandlers, Weak<AssetHandler> assetHandler, ISoundHandler& sound,
                       Weak<FriendHandler> friendHandler, Weak<SettingHandler> settingHandler,
                       Weak<ZevozuzShopHandler> zevozuzShop);
    ~CreatorShopHandler() override;

    /// The pickups, the status updater, the stock updater that never polls, and the main screen over the try-on
    /// screen, in this order.
    Task<> Init(Weak<IGetDeroverShopIslandController> islandController, Ref<CreatorShopObjectLayouter> layouter);
    void Dispose() override;

    /// The header's balloon speaks for the situation.
    void OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation) override;
    /// Asks the GP shop to show the enjoy pack again, for a player without the status.
    void SetShowPickupPackage();
    /// The GP shop of a creator's shop offers the enjoy pack again to a player without the status.
    void OpenGpShop() override;
    /// The scene's currency header, which the talk hides while it runs.
    void SetGlobalHeader(Weak<GlobalHeader> header) { globalHeader = std::move(header); }
    /// The board's handler of the shop, which its board button opens the creator's thread with.
    void SetBbsHandlerHolder(Ref<CreatorShopBbsHandlerHolder> holder) { bbsHandlerHolder = std::move(holder); }
    Ref<BbsHandler> GetBbsHandler() const override;
    /// Shows or hides the currency header; shown again, its tabs stand up and its GP button shows.
    void ShowHeader(bool visible);

    /// Only once the detail has come.
    CreatorShopDetail& GetShopDetail() const override
    {
        return static_cast<CreatorShopDetail&>(StreetShopHandlerBase::GetShopDetail());
    }
    CreatorShopDetail& CreatorDetail() const { return GetShopDetail(); }
    CreatorShopVipStatusUpdater* GetUpdater() const override { return updater.Get(); }
    const Weak<CreatorShopLayer>& GetShopLayer() const { return creatorShopLayer; }
    DeroverShopCartProxy* CartProxy() const override;

protected:
    Ref<StreetShopDetail> CreateDetail(DeroverShopIdInfo idInfo) override;

private:
    void InitVipStatusUpdater();

    Ref<CreatorShopVipStatusUpdater> updater;
    Ref<CreatorShopPackagePickupController> pickupController;
    Weak<CreatorShopLayer> creatorShopLayer;
    Weak<GlobalHeader> globalHeader;
    Ref<CreatorShopBbsHandlerHolder> bbsHandlerHolder;
};

} // namespace Verant::Pomlet
