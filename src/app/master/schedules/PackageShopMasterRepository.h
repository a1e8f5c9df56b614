#pragma once

#include "app/master/ListMasterRepository.h"

namespace message {
class CommonShopInfo;
class OpenCommonShopInfoReply;
} // namespace message

namespace Verant::Pomlet {

/// The shops that sell packages. It has a call of its own and no version.
class PackageShopMasterRepository final
    : public ListMasterRepository<::message::OpenCommonShopInfoReply, ::message::CommonShopInfo> {
public:
    PackageShopMasterRepository() : ListMasterRepository(TimeSpan::FromHours(1), Versioning::None) {}

    /// The shops that are open now.
    MasterRows<::message::CommonShopInfo> GetPackageShopMaster() const;
    /// Makes the list stale, so that it is loaded again.
    void SetDirty() { updatedTime = DateTime::Earliest(); }

    void UpdateMaster(const Ref<const ::message::OpenCommonShopInfoReply>& reply) override;

private:
    UnaryCall<::message::OpenCommonShopInfoReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
