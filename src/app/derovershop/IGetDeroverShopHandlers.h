#pragma once

#include "app/Prelude.h"
#include "app/ui/seasonal/SeasonalCommand.h"

namespace Verant::Pomlet {

class DeroverShopCartProxy;
class FriendHandler;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class IUserModel;
class MasterHandler;
class SeasonalTargetManager;
class StreetShopDetail;

/// A screen of the shop that follows the stock polls, once the goods have taken them.
class IDeroverShopStockUpdate {
public:
    virtual ~IDeroverShopStockUpdate() = default;
    virtual void UpdateStock() = 0;
};

/// A street shop as its screens, popups and purchases see it, whoever runs it: the application's services, the
/// shop's detail and cart, the way out, the stock polls and what follows a purchase. Both the shopkeeper's shop and a
/// creator's shop are one, so that one cart, one purchase and one present serve them both.
class IGetDeroverShopHandlers {
public:
    virtual ~IGetDeroverShopHandlers() = default;

    virtual ILayerHandler& LayerHandler() const = 0;
    virtual ISceneHandler& SceneHandler() const = 0;
    virtual INetworkHandler& Network() const = 0;
    virtual MasterHandler& Master() const = 0;
    virtual IUserModel& UserModel() const = 0;
    virtual ISoundHandler& Sound() const = 0;
    /// The friend list that a present picks its friend from; none while the shop has none.
    virtual Ref<FriendHandler> Friends() const = 0;
    /// The account settings, where a transfer ID is set.
    virtual void OpenAccountSetting() = 0;
    /// The GP shop, over the street shop.
    virtual void OpenGpShop() = 0;

    virtual StreetShopDetail& Detail() const = 0;
    /// The cart of the main screen; none before it has opened.
    virtual DeroverShopCartProxy* CartProxy() const = 0;
    /// Leaves the shop: for the island when it has closed, else for the park's spot that the shop stands at.
    virtual void CloseShop(bool closed) = 0;
    /// Brings the currency header in front of the screen just opened.
    virtual void MoveFrontGlobalHeader() = 0;
    /// The season's look of the shop's screens, read as the shop's detail came; empty outside every seasonal term.
    virtual const SeasonalCommands& GetSeasonalCommands() const = 0;
    /// Dresses a screen of the shop, and so the rows that its lists copy, in the season's look; a screen without
    /// seasonal parts is left as it is.
    virtual void ApplySeasonal(const SeasonalTargetManager* targets) const = 0;

    /// Polls the stock again after the interval, or at once as well; a shop that never polls ignores it.
    virtual void StartUpdate(bool loadSoon) = 0;
    /// No polls until the next start; a poll in flight is dropped.
    virtual void StopUpdate() = 0;
    /// The screen is told of every poll until it unregisters or is gone.
    virtual void RegisterTarget(IDeroverShopStockUpdate& target) = 0;
    virtual void UnregisterTarget(IDeroverShopStockUpdate& target) = 0;
    /// A purchase went through: the goods show what the player may still buy.
    virtual void OnPurchase() = 0;
};

} // namespace Verant::Pomlet
