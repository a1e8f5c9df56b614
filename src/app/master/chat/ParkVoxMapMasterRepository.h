#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace roadmap {
class GetVoxMapInfoRes;
class VoxAreaInfo;
class VoxMapInfo;
} // namespace roadmap

namespace Verant::Pomlet {

/// The map of the members' club: its rooms and its areas, by area id.
class ParkVoxMapMasterRepository final
    : public KeyedMasterRepository<::roadmap::GetVoxMapInfoRes, ::roadmap::VoxMapInfo> {
public:
    ParkVoxMapMasterRepository() : KeyedMasterRepository(TimeSpan::FromHours(3), Versioning::None) {}

    Ref<const ::roadmap::VoxMapInfo> GetVoxMapInfo(std::string_view areaId) const { return GetOrDefault(areaId); }
    /// The first room that stands at that place of the map.
    Ref<const ::roadmap::VoxMapInfo> GetVoxMapInfoByMapId(std::string_view roomId) const;
    MasterRows<::roadmap::VoxMapInfo> GetVoxMapInfoAll() const { return Settings(); }
    Ref<const ::roadmap::VoxAreaInfo> GetVoxAreaInfo(std::string_view areaId) const;
    MasterRows<::roadmap::VoxAreaInfo> GetVoxAreaInfoAll() const { return areas; }

    void UpdateMaster(const Ref<const ::roadmap::GetVoxMapInfoRes>& reply) override;

private:
    UnaryCall<::roadmap::GetVoxMapInfoRes> StartCall(CallInvoker& invoker) const override;
    void ClearRows() override;

    MasterRows<::roadmap::VoxAreaInfo> areas;
};

} // namespace Verant::Pomlet
