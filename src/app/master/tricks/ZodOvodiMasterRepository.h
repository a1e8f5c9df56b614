#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class GetMstZodovodiListReply;
class MstZodovodi;
} // namespace master

namespace Verant::Pomlet {

/// The tricks, each a variant of a spell, by trick id.
class ZodOvodiMasterRepository final
    : public KeyedMasterRepository<::master::GetMstZodovodiListReply, ::master::MstZodovodi> {
public:
    void UpdateMaster(const Ref<const ::master::GetMstZodovodiListReply>& reply) override;

private:
    UnaryCall<::master::GetMstZodovodiListReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
