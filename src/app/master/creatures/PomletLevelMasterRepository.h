#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class GetMstPomletLevelListReply;
class MstPomletLevel;
} // namespace master

namespace Verant::Pomlet {

/// The experience at which a creature reaches each level, by level.
class PomletLevelMasterRepository final
    : public KeyedMasterRepository<::master::GetMstPomletLevelListReply, ::master::MstPomletLevel, int> {
public:
    void UpdateMaster(const Ref<const ::master::GetMstPomletLevelListReply>& reply) override;

private:
    UnaryCall<::master::GetMstPomletLevelListReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
