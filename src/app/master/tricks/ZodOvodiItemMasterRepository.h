#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class GetMstZodovodiItemListReply;
class MstZodovodiItem;
} // namespace master

namespace Verant::Pomlet {

/// The items that teach a spell, by item id.
class ZodOvodiItemMasterRepository final
    : public KeyedMasterRepository<::master::GetMstZodovodiItemListReply, ::master::MstZodovodiItem> {
public:
    /// The id of the spell that the item teaches; empty when it teaches none.
    std::string GetOrDefault(std::string_view itemId) const;

    void UpdateMaster(const Ref<const ::master::GetMstZodovodiItemListReply>& reply) override;

private:
    UnaryCall<::master::GetMstZodovodiItemListReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
