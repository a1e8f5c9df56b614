#pragma once

#include "app/Prelude.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "streetstore/streetstore.pb.h"

#include <string>

namespace Verant::Pomlet {

class DeroverShopCartProxy;
class DeroverShopStockUpdater;
class FriendHandler;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class IUserModel;
class MasterHandler;
class SeasonalTargetManager;
class SettingHandler;
class StreetShopDetail;

/// The stock of a poll, by product id.
using DeroverShopStockMap = google::protobuf::Map<std::string, ::streetstore::StockInfo>;

/// A screen of the shop that follows the stock polls. The main screen is told first and writes the stock into the
/// goods, so the screens told after it find the goods already counted.
class IDeroverShopStockUpdate {
public:
    virtual ~IDeroverShopStockUpdate() = default;
    virtual void UpdateStock(const DeroverShopStockMap& stocks) = 0;
};

/// The client's copy of the shop's detail.
class IGetStreetShopShopDetail {
public:
    virtual ~IGetStreetShopShopDetail() = default;
    virtual StreetShopDetail& GetShopDetail() const = 0;
};

/// Leaves the shop: for the home island when it has closed, else for the park's spot that the shop stands at.
class IDeroverShopShopClose {
public:
    virtual ~IDeroverShopShopClose() = default;
    virtual void CloseShop(bool isShopClosed) = 0;
};

/// The stock polls of the open shop: none before its main screen has opened or once it has gone.
class IGetDeroverShopStockUpdater {
public:
    virtual ~IGetDeroverShopStockUpdater() = default;
    virtual DeroverShopStockUpdater* GetStockUpdater() const = 0;
};

/// What follows every purchase or present that went through: the goods show what the player may still buy.
class IDeroverShopPurchaseCompleteHandler {
public:
    virtual ~IDeroverShopPurchaseCompleteHandler() = default;
    virtual void OnPurchase() = 0;
};

/// The settings screens, where a present's sender sets a transfer ID; none while the shop has none.
class IGetSettingHandler {
public:
    virtual ~IGetSettingHandler() = default;
    virtual Ref<SettingHandler> GetSettingHandler() const = 0;
};

/// The season's look of the shop's screens.
class IGetSeasonalCommands {
public:
    virtual ~IGetSeasonalCommands() = default;
    /// Read as the shop's detail came; empty outside every seasonal term.
    virtual const SeasonalCommands& GetSeasonalCommands() const = 0;
    /// Dresses a screen of the shop, and so the rows that its lists copy, in the season's look; a screen without
    /// seasonal parts is left as it is.
    virtual void ApplySeasonal(const SeasonalTargetManager* targets) const = 0;
};

/// A street shop as its screens, popups and purchases see it, whoever runs it: the application's services, the
/// shop's detail and cart, the way out, the stock polls and what follows a purchase. Both the shopkeeper's shop and a
/// creator's shop are one, so that one cart, one purchase and one present serve them both.
class IGetDeroverShopHandlers : public IGetSettingHandler,
                                public IGetSeasonalCommands,
                                public IGetStreetShopShopDetail,
                                public IDeroverShopShopClose,
                                public IGetDeroverShopStockUpdater,
                                public IDeroverShopPurchaseCompleteHandler {
public:
    ~IGetDeroverShopHandlers() override = default;

    virtual ILayerHandler& LayerHandler() const = 0;
    virtual ISceneHandler& SceneHandler() const = 0;
    virtual INetworkHandler& Network() const = 0;
    virtual MasterHandler& Master() const = 0;
    virtual IUserModel& UserModel() const = 0;
    virtual ISoundHandler& Sound() const = 0;
    /// The friend list that a present picks its friend from; none while the shop has none.
    virtual Ref<FriendHandler> Friends() const = 0;
    /// The GP shop, over the street shop.
    virtual void OpenGpShop() = 0;

    /// The cart of the main screen; none before it has opened.
    virtual DeroverShopCartProxy* CartProxy() const = 0;
    /// Brings the currency header in front of the screen just opened.
    virtual void MoveFrontGlobalHeader() = 0;
};

} // namespace Verant::Pomlet
