#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class GetMstZodovodiExplanListReply;
class MstZodovodiExplan;
} // namespace master

namespace Verant::Pomlet {

/// The names and explanations of spells in the player's language, by spell id.
class ZodOvodiExplanMasterRepository final
    : public KeyedMasterRepository<::master::GetMstZodovodiExplanListReply, ::master::MstZodovodiExplan> {
public:
    void UpdateMaster(const Ref<const ::master::GetMstZodovodiExplanListReply>& reply) override;

private:
    UnaryCall<::master::GetMstZodovodiExplanListReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
