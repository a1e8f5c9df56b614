#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace roadmap {
class GetIslandViewMasterRes;
class IslandEquipMasterInfo;
} // namespace roadmap

namespace Verant::Pomlet {

/// The islands on which the park's rooms stand, with their furnishing and characters, by island id.
class ParkIslandMasterRepository final
    : public KeyedMasterRepository<::roadmap::GetIslandViewMasterRes, ::roadmap::IslandEquipMasterInfo> {
public:
    ParkIslandMasterRepository() : KeyedMasterRepository(TimeSpan::FromHours(3), Versioning::None) {}

    /// The island with that id; empty when there is none.
    Ref<const ::roadmap::IslandEquipMasterInfo> Get(std::string_view id) const { return GetOrDefault(id); }
    /// All islands, in the server's order.
    MasterRows<::roadmap::IslandEquipMasterInfo> GetAll() const { return Settings(); }

    void UpdateMaster(const Ref<const ::roadmap::GetIslandViewMasterRes>& reply) override;

private:
    UnaryCall<::roadmap::GetIslandViewMasterRes> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
