#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"

namespace Verant::Pomlet {

class DeroverShopStockUpdater;
class IGetDeroverShopHandlers;

/// What the main screen of every street shop does alike, whoever runs the shop: it keeps the visit's cart, lies over
/// the try-on screen for the whole visit and hides itself to uncover it, and decides what the back key does: the
/// try-on screen's hidden controls first, then the goods again, then the way out of the shop.
class StreetShopLayerBase : public AbstractSubLayer,
                            public IDeroverShopSwitchTryMode,
                            public IGetDeroverShopCartInfo,
                            public IDeroverShopStockUpdate {
public:
    StreetShopLayerBase();
    ~StreetShopLayerBase() override;

    /// The visit's cart: it lives as long as this screen.
    DeroverShopCartInfo& GetCartInfo() override { return cart; }
    DeroverShopCartProxy& CartProxy() { return cartProxy; }

    /// Binds the try-on screen beneath and fills it with the shop's goods.
    void ApplyTryLayer(Ref<DeroverShopTryLayer> layer);
    /// Shows the try-on screen, or the goods again.
    void SwitchTryMode(bool isShowTry) override;
    /// The player's belongings changed: the try-on list is built anew the next time it shows.
    void SetDirtyToTry() { isTryDirty = true; }
    bool IsTryMode() const { return !GetNode().IsActiveSelf(); }
    const Weak<DeroverShopTryLayer>& TryLayer() const { return tryLayer; }

    void Describe(Fields& fields) override;
    void OnBack(BackReason reason) override;

    /// The shop's stock polls, which live on this screen and go with it.
    DeroverShopStockUpdater* GetStockUpdater() const { return stockUpdater.Get(); }
    /// Writes a poll's stock into the goods: the screens told after this one show it.
    void UpdateStock(const DeroverShopStockMap& stocks) override;

protected:
    /// The ground is stretched over the safe area.
    Task<> OnOpen() override;
    /// The shop whose screen this is: the goods are built from its detail, its season dresses the screen, and its
    /// stock polls start, this screen told of each first.
    void Init(IGetDeroverShopHandlers& handlers, SeasonalTargetManager* seasonalTargets);
    /// Starts the polls; a shop that shows no stock makes an updater that never polls.
    virtual void InitStockUpdater(IGetDeroverShopHandlers& handlers);
    void SetStockUpdater(Ref<DeroverShopStockUpdater> updater);
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }
    /// Leaves the shop for the park's spot it stands at; a second time while the scene switches does nothing.
    void Leave();

private:
    Ref<Node> bg;
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartInfo cart;
    DeroverShopCartProxy cartProxy{*this};
    Weak<DeroverShopTryLayer> tryLayer;
    Ref<DeroverShopStockUpdater> stockUpdater;
    bool isTryDirty = false;
};

} // namespace Verant::Pomlet
