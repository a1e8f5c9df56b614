#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <string_view>

namespace message {
class PickupProductListReply;
} // namespace message

namespace Verant::Pomlet {

class INetworkHandler;
class UserPrefs;

/// Finds the creators' enjoy pack among the GP shop's pickups, and keeps the device's record of pickups shown: a
/// pack that counted as shown on entering counts so again on leaving, and a shop that asks for it to be shown again
/// takes it out of the record meanwhile.
class CreatorShopPackagePickupController final : public Object {
public:
    CreatorShopPackagePickupController(Ref<INetworkHandler> network, Ref<UserPrefs> localData);

    /// Finds the enjoy pack among the pickups and whether it counts as shown already.
    Task<> Init();
    void SetShowPickupPackage();
    void Dispose();

    /// The package id of the first enjoy pack among the pickups, in their order; none without one.
    std::optional<std::string> GetPackageProductId(const ::message::PickupProductListReply& reply) const;
    const std::optional<std::string>& TargetId() const { return targetId; }

private:
    /// The GP shop's pickups; none when the call failed (the pipeline has told the player).
    Task<std::optional<::message::PickupProductListReply>> LoadPickupPackageShop();
    bool ContainsId() const;
    void AddId();
    void RemoveId();

    Ref<INetworkHandler> network;
    Weak<UserPrefs> localData;
    std::optional<std::string> targetId;
    bool isShow = false;
};

} // namespace Verant::Pomlet
