#pragma once

#include "app/core/AbstractHandler.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Subscription.h"

#include <memory>

namespace Verant::Pomlet {

class DeroverShopLayer;

/// The street shop of the park's shopkeeper: loads the shop's detail, opens its main screen, keeps the stock fresh
/// while the shop is open, and leaves the shop for the park's spot it stands at, or for the island once it has closed.
class DeroverShopHandler final : public AbstractHandler {
public:
    explicit DeroverShopHandler(IAppHandlers& appHandlers);
    ~DeroverShopHandler() override;

    /// True once the detail has come; otherwise the way out of the shop is already under way.
    Task<bool> LoadShopDetail(DeroverShopIdInfo idInfo);
    /// Opens the main screen and starts the stock polls.
    Task<> Init();
    /// Stops the polls; a poll in flight is dropped when it answers.
    void Dispose();

    /// Leaves the shop: for the island when it has closed, else for the park's spot that the shop stands at.
    void CloseShop(bool closed);

    const StreetShopDetail* GetShopDetail() const { return detail.get(); }

private:
    void StartUpdate();
    Task<> LoadStock();
    Task<> NoticeClosedAndLeave();

    DeroverShopIdInfo idInfo;
    std::unique_ptr<StreetShopDetail> detail;
    Weak<DeroverShopLayer> streetShopLayer;
    ScopedSubscription stockTimer;
    bool polling = false;
    bool leaving = false;
};

} // namespace Verant::Pomlet
