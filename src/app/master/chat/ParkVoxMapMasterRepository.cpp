/*
 * Fills two lists from one reply: the club's rooms, keyed by ar_id in the inherited table, and its
 * areas, kept in a plain list beside it. Both are emptied before each fill and stamped together
 * afterwards.
 */
#include "app/master/chat/ParkVoxMapMasterRepository.h"

#include "chatgen1/roadmap/roadmap.client.h"

#include <algorithm>

namespace Verant::Pomlet {

Ref<const ::roadmap::VoxMapInfo> ParkVoxMapMasterRepository::GetVoxMapInfoByMapId(std::string_view roomId) const
{
    // Rooms are keyed by area id, so finding one by its place means a scan; no match gives null.
    const auto found =
        std::ranges::find_if(rows, [&](const auto& map) { return map->map_position_info().item_id() == roomId; });
    return found == rows.end() ? nullptr : *found;
}

Ref<const ::roadmap::VoxAreaInfo> ParkVoxMapMasterRepository::GetVoxAreaInfo(std::string_view areaId) const
{
    const auto found = std::ranges::find_if(areas, [&](const auto& area) { return area->ar_id() == areaId; });
    return found == areas.end() ? nullptr : *found;
}

void ParkVoxMapMasterRepository::UpdateMaster(const Ref<const ::roadmap::GetVoxMapInfoRes>& reply)
{
    ClearRows();
    Fill(PartsOf(reply, reply->vox_map_list()), &::roadmap::VoxMapInfo::ar_id);
    // An area listed twice keeps its first place and takes the later row, as the rooms do.
    for (auto& area : PartsOf(reply, reply->vox_area_info_list())) {
        // Areas X, Y, X in a reply end up as X, Y, with X holding the third entry's data.
        const auto same = std::ranges::find_if(areas, [&](const auto& held) { return held->ar_id() == area->ar_id(); });
        if (same == areas.end())
            areas.push_back(std::move(area));
        else
            *same = std::move(area);
    }
    Stamp();
}

UnaryCall<::roadmap::GetVoxMapInfoRes> ParkVoxMapMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::roadmap::RoadMapClient(invoker).GetVoxMapInfo({});
}

// The inherited Clear calls this too, so areas never outlive their rooms.
void ParkVoxMapMasterRepository::ClearRows()
{
    KeyedMasterRepository::ClearRows();
    areas.clear();
}

} // namespace Verant::Pomlet
