#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class INetworkHandler;
class IUserModel;

/// Asks the server for the status while the shop is open, each time the player's GP total grows: buying the enjoy
/// pack grants it. Writes the new flag into the shared status and tells every registered target once. A player who
/// already holds the status, or gains it, causes no further call.
class CreatorShopVipStatusUpdater final : public Object {
public:
    CreatorShopVipStatusUpdater(Ref<CreatorShopVipInfo> info, std::string termId, Ref<INetworkHandler> network,
                                IUserModel& userModel);

    /// Adds a target at the end, once; a destroyed one is forgotten.
    void RegisterTarget(ICreatorShopVipStatusUpdateHandler& target);
    void UnregisterTarget(ICreatorShopVipStatusUpdateHandler& target);
    /// Stops following the GP total; the targets stay.
    void Dispose();

    const CreatorShopVipInfo& Info() const { return *info; }
    bool IsLoading() const { return loading; }
    bool IsListening() const { return gpSubscription.IsActive(); }

private:
    void OnUpdateGp(std::int64_t total);
    Task<> Load();
    void OnUpdateVipStatus();

    Ref<CreatorShopVipInfo> info;
    std::string termId;
    Ref<INetworkHandler> network;
    std::int64_t gp = 0;
    bool loading = false;
    std::vector<Weak<ICreatorShopVipStatusUpdateHandler>> targets;
    ScopedSubscription gpSubscription;
};

} // namespace Verant::Pomlet
