#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopTryLayer.h"

namespace Verant::Pomlet {

class IGetDeroverShopHandlers;

/// What the main screen of every street shop does alike, whoever runs the shop: it keeps the visit's cart, lies over
/// the try-on screen for the whole visit and hides itself to uncover it, and decides what the back key does: the
/// try-on screen's hidden controls first, then the goods again, then the way out of the shop.
class StreetShopLayerBase : public AbstractSubLayer, public IDeroverShopSwitchTryMode, public IGetDeroverShopCartInfo {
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

    void OnBack(BackReason reason) override;

protected:
    /// The shop whose screen this is; its season dresses the screen.
    void Init(IGetDeroverShopHandlers& handlers, SeasonalTargetManager* seasonalTargets);
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }
    /// Leaves the shop for the park's spot it stands at; a second time while the scene switches does nothing.
    void Leave();

private:
    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopCartInfo cart;
    DeroverShopCartProxy cartProxy{*this};
    Weak<DeroverShopTryLayer> tryLayer;
    bool isTryDirty = false;
};

} // namespace Verant::Pomlet
