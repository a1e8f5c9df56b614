#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class ClientRecipeMaster;
class ClientRecipeMasterData;
} // namespace master

namespace Verant::Pomlet {

/// The recipes of medicines, by recipe id, which is also the medicine's item id.
class RecipeMasterRepository final
    : public KeyedMasterRepository<::master::ClientRecipeMasterData, ::master::ClientRecipeMaster> {
public:
    MasterRows<::master::ClientRecipeMaster> Recipes() const { return Settings(); }

    void UpdateMaster(const Ref<const ::master::ClientRecipeMasterData>& reply) override;

private:
    UnaryCall<::master::ClientRecipeMasterData> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
