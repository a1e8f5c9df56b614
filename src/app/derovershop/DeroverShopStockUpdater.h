#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Verant::Pomlet {

class IDeroverShopStockUpdate;
class StreetShopHandlerBase;

/// A street shop's stock polls while the shop is open: once the interval of the shop's detail has passed, or at once
/// when asked, it asks the server for the stock, writes it into the goods and tells the screens that follow it, in
/// the order in which they registered (the main screen first). A shop that a poll finds closed sends the player home.
/// An answer that comes once polling is off, or once the updater or its shop has gone, is dropped.
class DeroverShopStockUpdater : public Object {
public:
    explicit DeroverShopStockUpdater(StreetShopHandlerBase& shop);
    ~DeroverShopStockUpdater() override;

    /// Polls again after the interval, and at once as well when asked.
    virtual void StartUpdate(bool loadSoon);
    /// No polls until the next start; a poll in flight is dropped.
    void StopUpdate();
    bool IsPolling() const { return polling; }
    /// The screen is told of every poll until it unregisters or is gone; a second registration changes nothing.
    void RegisterTarget(IDeroverShopStockUpdate& target);
    void UnregisterTarget(IDeroverShopStockUpdate& target);

private:
    Task<> LoadStock();

    Weak<StreetShopHandlerBase> shop;
    std::vector<Weak<IDeroverShopStockUpdate>> targets;
    ScopedSubscription stockTimer;
    bool polling = false;
};

} // namespace Verant::Pomlet
