#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class ClientItemAppendixMst;
class ClientItemAppendixMstReply;
} // namespace master

namespace Verant::Pomlet {

/// The extra pictures and notes of items, by item id.
class ItemAppendixMasterRepository final
    : public KeyedMasterRepository<::master::ClientItemAppendixMstReply, ::master::ClientItemAppendixMst> {
public:
    void UpdateMaster(const Ref<const ::master::ClientItemAppendixMstReply>& reply) override;

private:
    UnaryCall<::master::ClientItemAppendixMstReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
