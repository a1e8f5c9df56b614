#pragma once

#include "app/master/ListMasterRepository.h"

#include <string>
#include <vector>

namespace chat_gen1_enum {
enum RoomEventType : int;
} // namespace chat_gen1_enum

namespace roadmap {
class GetLoadMapInfoRes;
class LoadMapAreaInfo;
class LoadMapGroupInfo;
} // namespace roadmap

namespace Verant::Pomlet {

/// The park's map: groups of gates and streets, each with its areas.
class ParkMapMasterRepository final
    : public ListMasterRepository<::roadmap::GetLoadMapInfoRes, ::roadmap::LoadMapGroupInfo> {
public:
    ParkMapMasterRepository() : ListMasterRepository(TimeSpan::FromHours(3), Versioning::None) {}

    MasterRows<::roadmap::LoadMapGroupInfo> GetAll() const { return Masters(); }
    /// The first area with that id. Gates and streets are no areas.
    Ref<const ::roadmap::LoadMapAreaInfo> GetAreaInfo(std::string_view areaId) const;
    /// The ids of the gates and streets of that kind of room, then those of its areas, each once.
    std::vector<std::string> GetAreaIdListByEventType(::chat_gen1_enum::RoomEventType roomEventType) const;

    void UpdateMaster(const Ref<const ::roadmap::GetLoadMapInfoRes>& reply) override;

private:
    UnaryCall<::roadmap::GetLoadMapInfoRes> StartCall(CallInvoker& invoker) const override;
    bool IsLoaded() const override { return masters && !masters->empty(); }
};

} // namespace Verant::Pomlet
