#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"

#include <string>
#include <string_view>
#include <vector>

namespace chat_gen1_enum {
enum RoomEventType : int;
}
namespace roadmap {
class LoadMapAreaInfo;
class LoadMapGroupInfo;
class LoadMapInfo;
} // namespace roadmap

namespace Verant::Pomlet {
class UserPrefs;
}

namespace Verant::Pomlet::Park {

/// One place of the park that the street selection lists: a gate, a street or an area, with the areas behind it.
struct ParkStreetLayoutItemData {
    std::string AreaId;
    std::string Name;
    ParkDefines::RoadMapType RoadMapType = ParkDefines::RoadMapType::None;
    std::string Thumbnail;
    std::string Description;
    bool HasBbs = false;
    std::vector<ParkStreetLayoutItemData> ChildDataList;
    std::string GateId;
    std::string IconId;
    ::chat_gen1_enum::RoomEventType RoomEventType{};
    bool IsInitDisp = false;
    bool IsNotDisplay = false;
    bool HasBadge = false;

    static ParkStreetLayoutItemData FromMain(const ::roadmap::LoadMapInfo& map, const std::string& gateId);
    static ParkStreetLayoutItemData FromSub(const ::roadmap::LoadMapAreaInfo& area,
                                            const ParkStreetLayoutItemData& main);
    /// Its own area, or else that of its first area behind it; empty when it has neither.
    std::string GetValidAreaId() const;
};

/// One category of the street selection: a group of the park's map, with its places in the map's order.
struct ParkStreetLayoutCategoryData {
    /// The gate that the places of a category built without one belong to.
    static constexpr std::string_view DefaultGateId = "GATE_001";

    std::string GroupId;
    std::string GroupName;
    std::vector<ParkStreetLayoutItemData> MapDataList;

    ParkStreetLayoutCategoryData(const ::roadmap::LoadMapGroupInfo& group, std::string gateId);
};

/// The categories that the street selection lists: the map's groups in order, without the places the player has not
/// found yet, and without the groups that have none left.
std::vector<ParkStreetLayoutCategoryData>
GetStreetList(const std::vector<Ref<const ::roadmap::LoadMapGroupInfo>>& groups, const UserPrefs& prefs,
              const std::string& gateId);
/// Whether a place stays out of the list: never shown, shown from the start, the plump room once it was visited, or any
/// other once its area was visited.
bool IsNotDisplay(const ParkStreetLayoutItemData& item, bool plumpRoomVisited,
                  const std::vector<std::string>& visitedAreaIds);

} // namespace Verant::Pomlet::Park
