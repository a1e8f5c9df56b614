#pragma once

#include "app/master/ListMasterRepository.h"

#include <map>

namespace master {
class GetMstZodovodiLevelListReply;
class MstZodovodiLevel;
} // namespace master

namespace Verant::Pomlet {

/// The spells that are learnt at each of the avatar's levels.
class ZodOvodiLevelMasterRepository final
    : public ListMasterRepository<::master::GetMstZodovodiLevelListReply, ::master::MstZodovodiLevel> {
public:
    /// The rows of one level, in the server's order; empty for a level that teaches nothing.
    MasterRows<::master::MstZodovodiLevel> GetOrDefault(int homLevel) const;
    /// The levels that teach something, ascending.
    std::vector<int> GetLevels() const;
    MasterRows<::master::MstZodovodiLevel> ZodOvodiLevels() const { return Masters(); }

    void UpdateMaster(const Ref<const ::master::GetMstZodovodiLevelListReply>& reply) override;

private:
    UnaryCall<::master::GetMstZodovodiLevelListReply> StartCall(CallInvoker& invoker) const override;
    bool IsLoaded() const override { return masters && !masters->empty(); }
    void ClearRows() override;

    std::map<int, MasterRows<::master::MstZodovodiLevel>> byLevel;
};

} // namespace Verant::Pomlet
