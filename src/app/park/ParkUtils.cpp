#include "app/park/ParkUtils.h"

#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "chatgen1/roadmap/roadmap.pb.h"

namespace Verant::Pomlet::Park {

ParkAreaDataWrapper::ParkAreaDataWrapper(const ::roadmap::LoadMapInfo& map)
    : name(map.name()), roomEventType(map.re_type())
{}

ParkAreaDataWrapper::ParkAreaDataWrapper(const ::roadmap::LoadMapAreaInfo& area)
    : name(area.name()), roomEventType(area.re_type())
{}

ParkAreaDataWrapper::ParkAreaDataWrapper(const ::roadmap::VoxMapInfo& area)
    : name(area.name()), roomEventType(area.re_type())
{}

namespace ParkUtils {

std::optional<ParkAreaDataWrapper> GetAreaData(const ChatMasterHandler& chatMaster, std::string_view areaId)
{
    if (areaId.empty())
        return std::nullopt;
    for (const auto& group : chatMaster.ParkMap().GetAll()) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            if (map.cr_ty_id() == areaId)
                return ParkAreaDataWrapper(map);
            for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list())
                if (area.cr_ty_id() == areaId)
                    return ParkAreaDataWrapper(area);
        }
    }
    if (const auto club = chatMaster.ParkVoxMap().GetVoxMapInfo(areaId))
        return ParkAreaDataWrapper(*club);
    return std::nullopt;
}

std::string_view ToName(ParkDefines::ChangeChatRoomType type)
{
    using enum ParkDefines::ChangeChatRoomType;
    switch (type) {
    case Next:
        return "fwd";
    case Back:
        return "bwd";
    case Random:
        return "rand";
    case Up:
        return "up";
    case Down:
        return "down";
    case None:
    case Direct:
    case MoveEntranceRoom:
    case JoinUp:
        break;
    }
    return {};
}

ParkDefines::RoadMapType ConvertRoadMapType(std::string_view name)
{
    using enum ParkDefines::RoadMapType;
    if (name == "GATE")
        return Gate;
    if (name == "STREET")
        return Street;
    if (name == "AREA")
        return Area;
    return None;
}

} // namespace ParkUtils
} // namespace Verant::Pomlet::Park
