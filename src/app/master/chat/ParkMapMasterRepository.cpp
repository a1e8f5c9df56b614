/*
 * Keeps the park map as the server's nested groups and answers lookups by walking them, with no
 * index by id. Each reply replaces the whole list, and one without groups leaves the table
 * unloaded, so it stays dirty despite the stamp.
 */
#include "app/master/chat/ParkMapMasterRepository.h"

#include "chatgen1/roadmap/roadmap.client.h"

#include <algorithm>

namespace Verant::Pomlet {

Ref<const ::roadmap::LoadMapAreaInfo> ParkMapMasterRepository::GetAreaInfo(std::string_view areaId) const
{
    for (const auto& group : Masters()) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list()) {
                // The area lies inside its group's message, so the group is handed to PartOf along
                // with it.
                if (area.cr_ty_id() == areaId)
                    return PartOf(group, area);
            }
        }
    }
    return nullptr;
}

std::vector<std::string>
ParkMapMasterRepository::GetAreaIdListByEventType(::chat_gen1_enum::RoomEventType roomEventType) const
{
    std::vector<std::string> ids;
    const auto add = [&](const std::string& id) {
        if (std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    };
    const auto groups = Masters();
    for (const auto& group : groups) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            if (map.re_type() == roomEventType)
                add(map.cr_ty_id());
        }
    }
    // A second pass puts area ids after those of every group's gates and streets: maps A and B
    // with matching areas B and C give A, B, C.
    for (const auto& group : groups) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list()) {
                if (area.re_type() == roomEventType)
                    add(area.cr_ty_id());
            }
        }
    }
    return ids;
}

void ParkMapMasterRepository::UpdateMaster(const Ref<const ::roadmap::GetLoadMapInfoRes>& reply)
{
    masters = PartsOf(reply, reply->load_map_group_list());
    Stamp();
}

UnaryCall<::roadmap::GetLoadMapInfoRes> ParkMapMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::roadmap::RoadMapClient(invoker).GetLoadMapInfo({});
}

} // namespace Verant::Pomlet
