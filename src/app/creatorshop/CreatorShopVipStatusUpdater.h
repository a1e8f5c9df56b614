#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class INetworkHandler;
class IUserModel;

/// What the status updater knows: the shared status, the shop's term, the GP total last seen and whether a call for
/// the status is under way.
class CreatorShopVipStatusUpdateModel final : public Object {
public:
    CreatorShopVipStatusUpdateModel(Ref<CreatorShopVipInfo> info, std::string termId, Ref<INetworkHandler> network,
                                    std::int64_t gp);

    /// Keeps the new total; true when it is more than the one before.
    bool UpdateGp(std::int64_t total);
    /// Asks the server for the status, unless a call is under way or it is held already. Writes a change into the
    /// shared status and then calls `onChanged`. A failed call changes nothing and leaves the next rise free to ask.
    Task<> Load(Callback<> onChanged);

    CreatorShopVipInfo& Info() const { return *info; }
    bool IsLoading() const { return isLoading; }

private:
    Ref<CreatorShopVipInfo> info;
    std::string termId;
    Ref<INetworkHandler> networkHandler;
    std::int64_t gp = 0;
    bool isLoading = false;
};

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
    /// Asks once more, as a GP total that grows does: a pack bought in the shop whose GP waits in the present box
    /// brings the status without the total growing. Nothing once the status is held or the updater disposed.
    void AskAgain();
    /// Stops following the GP total; the targets stay.
    void Dispose();

    const CreatorShopVipInfo& Info() const { return model->Info(); }
    bool IsLoading() const { return model->IsLoading(); }
    bool IsListening() const { return disposable.IsActive(); }

private:
    void OnUpdateGp(std::int64_t total);
    void OnUpdateVipStatus();

    Ref<CreatorShopVipStatusUpdateModel> model;
    std::vector<Weak<ICreatorShopVipStatusUpdateHandler>> targets;
    ScopedSubscription disposable;
};

/// Whatever holds a creator shop's status updater, for the screens that follow the status.
class IGetCreatorShopVipStatusUpdater {
public:
    virtual CreatorShopVipStatusUpdater* GetUpdater() const = 0;

protected:
    ~IGetCreatorShopVipStatusUpdater() = default;
};

} // namespace Verant::Pomlet
