#pragma once

#include "app/derovershop/StreetShopHandlerBase.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Verant::Pomlet {

class DeroverShopIslandController;
class DeroverShopLayer;

/// The street shop of the park's shopkeeper: opens its main screen and keeps the stock fresh while the shop is open.
class DeroverShopHandler final : public StreetShopHandlerBase {
public:
    DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& sound, Weak<ZevozuzShopHandler> zevozuzShop = {});
    ~DeroverShopHandler() override;

    /// Opens the try-on screen over the stage, the main screen over it, and starts the stock polls.
    Task<> Init(Weak<DeroverShopIslandController> islandController);
    /// Stops the polls; a poll in flight is dropped when it answers.
    void Dispose() override;

    void StartUpdate(bool loadSoon) override;
    void StopUpdate() override;
    bool IsPolling() const { return polling; }
    void RegisterTarget(IDeroverShopStockUpdate& target) override;
    void UnregisterTarget(IDeroverShopStockUpdate& target) override;
    void OnPurchase() override;
    DeroverShopCartProxy* CartProxy() const override;

protected:
    std::unique_ptr<StreetShopDetail> CreateDetail(::streetstore::GetDetailReply reply,
                                                   const StreetShopDetail::ItemLookup& lookup) override;

private:
    Task<> LoadStock();

    Weak<DeroverShopLayer> streetShopLayer;
    std::vector<Weak<IDeroverShopStockUpdate>> targets;
    ScopedSubscription stockTimer;
    bool polling = false;
};

} // namespace Verant::Pomlet
