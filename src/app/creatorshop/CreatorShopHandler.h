#pragma once

#include "app/core/AbstractHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopPackagePickupController.h"
#include "enum/streetstore_enum.pb.h"

#include <memory>
#include <optional>

namespace Verant::Pomlet {

class AssetHandler;
class BbsHandler;
class CreatorShopBbsHandlerHolder;
class CreatorShopLayer;
class GlobalHeader;
class CreatorShopObjectLayouter;
class CreatorShopVipStatusUpdater;

/// A creator's shop: loads its detail, keeps the frequent buyers' status up to date while the player shops, finds
/// the enjoy pack among the GP shop's pickups, opens the main screen and leaves the shop again.
class CreatorShopHandler final : public AbstractHandler {
public:
    /// The store's namespace of product ids, before the enjoy packs' own part.
    static constexpr std::string_view StoreProductNamespace = "island.pomlet.app";

    explicit CreatorShopHandler(IAppHandlers& appHandlers);
    ~CreatorShopHandler() override;

    /// True once the detail has come; otherwise the way out of the shop is already under way.
    Task<bool> LoadShopDetail(DeroverShopIdInfo idInfo);
    /// The pickups, the status updater and the main screen, in this order.
    Task<> Init(Ref<CreatorShopObjectLayouter> layouter);
    void Dispose();

    /// Leaves the shop: for the island when it has closed, else for the park's spot that the shop stands at.
    void CloseShop(bool closed);
    /// The header's balloon speaks for the situation.
    void OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation);
    /// Asks the GP shop to show the enjoy pack again, for a player without the status.
    void SetShowPickupPackage();
    /// What the scene lends the shop's screens: its assets and its currency header.
    void SetSceneServices(Ref<AssetHandler> assets, Weak<GlobalHeader> header);
    Ref<AssetHandler> Assets() const { return assetHandler; }
    /// The board's handler of the shop, which its board button opens the creator's thread with.
    void SetBbsHandlerHolder(Ref<CreatorShopBbsHandlerHolder> holder) { bbsHandlerHolder = std::move(holder); }
    Ref<BbsHandler> GetBbsHandler() const;
    /// Shows or hides the currency header; shown again, its tabs stand up and its GP button shows.
    void ShowHeader(bool visible);
    /// Opens the GP shop over the shop, as the scene gave it.
    void SetGpShopOpener(Callback<> opener) { gpShopOpener = std::move(opener); }
    void OpenGpShop() const
    {
        if (gpShopOpener)
            gpShopOpener();
    }

    const CreatorShopDetail* GetShopDetail() const { return detail.get(); }
    CreatorShopDetail* GetShopDetail() { return detail.get(); }
    CreatorShopVipStatusUpdater* GetUpdater() const { return updater.Get(); }
    const Weak<CreatorShopLayer>& GetShopLayer() const { return creatorShopLayer; }

private:
    void InitVipStatusUpdater();

    DeroverShopIdInfo idInfo;
    std::unique_ptr<CreatorShopDetail> detail;
    Ref<CreatorShopVipStatusUpdater> updater;
    Ref<CreatorShopPackagePickupController> pickupController;
    Weak<CreatorShopLayer> creatorShopLayer;
    Callback<> gpShopOpener;
    Weak<AssetHandler> assetHandler;
    Weak<GlobalHeader> globalHeader;
    Ref<CreatorShopBbsHandlerHolder> bbsHandlerHolder;
    bool leaving = false;
};

} // namespace Verant::Pomlet
