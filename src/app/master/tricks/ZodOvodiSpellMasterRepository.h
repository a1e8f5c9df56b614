#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class GetMstZodovodiSpellListReply;
class MstZodovodiSpell;
} // namespace master

namespace Verant::Pomlet {

/// The spells that call up tricks, by spell id.
class ZodOvodiSpellMasterRepository final
    : public KeyedMasterRepository<::master::GetMstZodovodiSpellListReply, ::master::MstZodovodiSpell> {
public:
    void UpdateMaster(const Ref<const ::master::GetMstZodovodiSpellListReply>& reply) override;

private:
    UnaryCall<::master::GetMstZodovodiSpellListReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
