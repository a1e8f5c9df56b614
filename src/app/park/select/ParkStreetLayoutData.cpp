/*
 * Turns the map messages of the stroll book into the street selection's own data and leaves out
 * places the player has not found. GetStreetList builds a category for each group, whose
 * constructor converts every map with FromMain, which in turn converts the map's areas with
 * FromSub. IsNotDisplay then judges each place against the stored visits. The result holds copies,
 * so it does not depend on the messages afterwards.
 */
#include "app/park/select/ParkStreetLayoutData.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkUtils.h"
#include "chatgen1/roadmap/roadmap.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

ParkStreetLayoutItemData ParkStreetLayoutItemData::FromMain(const ::roadmap::LoadMapInfo& map,
                                                            const std::string& gateId)
{
    ParkStreetLayoutItemData item;
    item.AreaId = map.cr_ty_id();
    item.Name = map.name();
    item.RoadMapType = ParkUtils::ConvertRoadMapType(map.road_map_type());
    item.Thumbnail = map.thumb();
    item.Description = map.desc();
    // A main entry's board belongs to its areas, which say so themselves.
    item.HasBbs = false;
    item.GateId = gateId;
    item.IconId = map.icon_id();
    item.RoomEventType = map.re_type();
    item.IsInitDisp = map.is_init_disp();
    item.IsNotDisplay = map.is_not_display();
    item.HasBadge = map.has_badge();
    // Must come after the fields above: FromSub takes the gate id, the icon and the road map type
    // from this item, and a value set later would not reach the areas.
    for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list())
        item.ChildDataList.push_back(FromSub(area, item));
    return item;
}

// The display flags and the badge are not set for an area. GetStreetList tests only main entries,
// so areas stay or go together with their place.
ParkStreetLayoutItemData ParkStreetLayoutItemData::FromSub(const ::roadmap::LoadMapAreaInfo& area,
                                                           const ParkStreetLayoutItemData& main)
{
    ParkStreetLayoutItemData item;
    item.AreaId = area.cr_ty_id();
    item.Name = area.name();
    // An area behind a gate is an area of the gate's street: choosing it must lead into it, not back to the gate.
    item.RoadMapType =
        main.RoadMapType == ParkDefines::RoadMapType::Gate ? ParkDefines::RoadMapType::Area : main.RoadMapType;
    item.Thumbnail = area.thumb();
    item.Description = area.desc();
    item.HasBbs = area.bbs();
    item.GateId = main.GateId;
    item.IconId = main.IconId;
    item.RoomEventType = area.re_type();
    return item;
}

std::string ParkStreetLayoutItemData::GetValidAreaId() const
{
    if (!AreaId.empty())
        return AreaId;
    // A place without an id of its own is known by its first area: with areas "a1" and "a2" the
    // answer is "a1", and only that id is looked for among the visits.
    if (!ChildDataList.empty())
        return ChildDataList.front().AreaId;
    return {};
}

ParkStreetLayoutCategoryData::ParkStreetLayoutCategoryData(const ::roadmap::LoadMapGroupInfo& group, std::string gateId)
    : GroupId(group.group_id()), GroupName(group.group_name())
{
    // Replaced before the loop, so every place of the group, and through it every area, carries
    // the same gate id.
    if (gateId.empty())
        gateId = DefaultGateId;
    for (const ::roadmap::LoadMapInfo& map : group.load_map_list())
        MapDataList.push_back(ParkStreetLayoutItemData::FromMain(map, gateId));
}

// The order of the tests is the rule: a place marked as not displayed stays hidden even if it is
// also marked as initially shown, and an initially shown one needs no visit. A PLUMP place goes by
// its own flag, whatever its area id.
bool IsNotDisplay(const ParkStreetLayoutItemData& item, bool plumpRoomVisited,
                  const std::vector<std::string>& visitedAreaIds)
{
    if (item.IsNotDisplay)
        return true;
    if (item.IsInitDisp)
        return false;
    if (item.RoomEventType == ::chat_gen1_enum::PLUMP)
        return !plumpRoomVisited;
    // The stored list keeps the empty pieces of its text, one of them before anything was stored; a place that names
    // no area is never entered, so it is never found.
    const std::string areaId = item.GetValidAreaId();
    return areaId.empty() || std::ranges::find(visitedAreaIds, areaId) == visitedAreaIds.end();
}

std::vector<ParkStreetLayoutCategoryData>
GetStreetList(const std::vector<Ref<const ::roadmap::LoadMapGroupInfo>>& groups, const UserPrefs& prefs,
              const std::string& gateId)
{
    const bool plumpRoomVisited = prefs.GetValue<bool>(LocalSaveKey::PlumpPygmyRoomVisited, false);
    const std::vector<std::string> visited = ParkHandlerBase::GetVisitedAreas(prefs);
    std::vector<ParkStreetLayoutCategoryData> categories;
    for (const Ref<const ::roadmap::LoadMapGroupInfo>& group : groups) {
        ParkStreetLayoutCategoryData category(*group, gateId);
        std::erase_if(category.MapDataList, [&](const ParkStreetLayoutItemData& item) {
            return IsNotDisplay(item, plumpRoomVisited, visited);
        });
        // A group whose places were all removed is dropped whole, so no heading stands without
        // rows. Of three places with one found, the category stays with that one; the order from
        // the map is kept.
        if (!category.MapDataList.empty())
            categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace Verant::Pomlet::Park
