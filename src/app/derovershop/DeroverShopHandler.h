#pragma once

#include "app/core/AbstractHandler.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Subscription.h"

#include <memory>
#include <vector>

namespace Verant::Pomlet {

class DeroverShopCartProxy;
class DeroverShopLayer;
class FriendHandler;
class ISoundHandler;
class SettingHandler;
class ZevozuzShopHandler;

/// A screen of the shop that follows the stock polls, once the goods have taken them.
class IDeroverShopStockUpdate {
public:
    virtual ~IDeroverShopStockUpdate() = default;
    virtual void UpdateStock() = 0;
};

/// The street shop of the park's shopkeeper: loads the shop's detail, opens its main screen, keeps the stock fresh
/// while the shop is open, and leaves the shop for the park's spot it stands at, or for the island once it has closed.
/// Every screen of the shop reaches the shop's services through it.
class DeroverShopHandler final : public AbstractHandler {
public:
    DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& sound, Weak<ZevozuzShopHandler> zevozuzShop = {});
    ~DeroverShopHandler() override;

    /// True once the detail has come; otherwise the way out of the shop is already under way.
    Task<bool> LoadShopDetail(DeroverShopIdInfo idInfo);
    /// Opens the main screen and starts the stock polls.
    Task<> Init();
    /// Stops the polls; a poll in flight is dropped when it answers.
    void Dispose();

    /// Leaves the shop: for the island when it has closed, else for the park's spot that the shop stands at.
    void CloseShop(bool closed);
    bool IsLeaving() const { return leaving; }

    const StreetShopDetail* GetShopDetail() const { return detail.get(); }
    StreetShopDetail& Detail() const { return *detail; }

    /// Polls again after the interval, or at once as well.
    void StartUpdate(bool loadSoon);
    /// No polls until the next start; a poll in flight is dropped.
    void StopUpdate();
    bool IsPolling() const { return polling; }
    /// The screen is told of every poll until it unregisters or is gone.
    void RegisterTarget(IDeroverShopStockUpdate& target);
    void UnregisterTarget(IDeroverShopStockUpdate& target);

    /// A purchase went through: the goods show what the player may still buy.
    void OnPurchase();
    /// The cart of the main screen; none before it has opened.
    DeroverShopCartProxy* CartProxy() const;
    /// The GP shop, over the street shop.
    void OpenGpShop();
    /// Brings the currency header in front of the screen just opened.
    void MoveFrontGlobalHeader();
    ISoundHandler& Sound() const { return *sound; }
    /// The friend list that a present picks its friend from, and the settings that set a transfer ID.
    void SetSocialHandlers(Weak<FriendHandler> friends, Weak<SettingHandler> settings);
    Ref<FriendHandler> Friends() const { return friendHandler.Lock(); }
    void OpenAccountSetting();

private:
    Task<> LoadStock();
    Task<> NoticeClosedAndLeave();

    DeroverShopIdInfo idInfo;
    std::unique_ptr<StreetShopDetail> detail;
    ISoundHandler* sound;
    Weak<ZevozuzShopHandler> zevozuzShop;
    Weak<FriendHandler> friendHandler;
    Weak<SettingHandler> settingHandler;
    Weak<DeroverShopLayer> streetShopLayer;
    std::vector<Weak<IDeroverShopStockUpdate>> targets;
    ScopedSubscription stockTimer;
    bool polling = false;
    bool leaving = false;
};

} // namespace Verant::Pomlet
