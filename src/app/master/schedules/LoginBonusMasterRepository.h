#pragma once

#include "app/master/ListMasterRepository.h"

namespace loginbonus {
class MasterLogboInfo;
class MasterLogboInfoReply;
} // namespace loginbonus

namespace Verant::Pomlet {

/// The login bonuses on offer. It has a call of its own and no version.
class LoginBonusMasterRepository final
    : public ListMasterRepository<::loginbonus::MasterLogboInfoReply, ::loginbonus::MasterLogboInfo> {
public:
    LoginBonusMasterRepository() : ListMasterRepository(TimeSpan::FromHours(3), Versioning::None) {}

    /// It also goes stale at the device's midnight.
    bool Dirty() const override;

    void UpdateMaster(const Ref<const ::loginbonus::MasterLogboInfoReply>& reply) override;

private:
    UnaryCall<::loginbonus::MasterLogboInfoReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
