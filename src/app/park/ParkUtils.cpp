/*
 * Looks up places of the park in the loaded master tables and converts move codes and cells
 * between the game's form and that of the messages. The functions keep no state: the lookups walk
 * the repositories that the caller passes in, in table order, and stop at the first match, so the
 * earliest of several entries with one id wins. What cannot be found or read comes back as an
 * empty optional, an empty string or a None value, which callers have to check for.
 */
#include "app/park/ParkUtils.h"

#include "app/field/PotObject.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace Verant::Pomlet::Park {

// The name is copied, so the wrapper stays valid without the map entry that it was made from.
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

// The park's map is asked before the club's, the other way round from GetRoomName, so an id listed
// in both gives the park's entry here. The club is also asked for its map info, not for the area
// info that holds the floor.
std::optional<ParkAreaDataWrapper> GetAreaData(const ChatMasterHandler& chatMaster, std::string_view areaId)
{
    // Without this an empty id would equal the first entry that has no id of its own.
    if (areaId.empty())
        return std::nullopt;
    for (const auto& group : chatMaster.ParkMap().GetAll()) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            // The entry's own id is compared before those of its areas, so an id that both bear
            // gives the entry.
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

std::string GetRoomName(const ParkMapMasterRepository& map, const ParkVoxMapMasterRepository& clubMap,
                        std::string_view areaId)
{
    // An entry that only groups its areas has no id of its own: an empty id names no place, not that entry.
    if (areaId.empty())
        return {};
    // Floor 2 and the name Lounge give "2 Lounge".
    if (const auto club = clubMap.GetVoxAreaInfo(areaId))
        return Format("{0} {1}", club->floor(), club->name());
    for (const auto& group : map.GetAll())
        for (const ::roadmap::LoadMapInfo& entry : group->load_map_list()) {
            if (entry.cr_ty_id() == areaId)
                return entry.name();
            // An area Plaza of the entry Main Street gives "Main Street Plaza", while the id of
            // the entry itself gives "Main Street" alone.
            for (const ::roadmap::LoadMapAreaInfo& area : entry.ar_list())
                if (area.cr_ty_id() == areaId)
                    return Format("{0} {1}", entry.name(), area.name());
        }
    return {};
}

// Joins two tables: first the island with an item that leads into the area, then the map's place
// that stands on that island.
std::string GetEntranceAreaId(const ParkIslandMasterRepository& islands, const ParkMapMasterRepository& map,
                              std::string_view areaId)
{
    // An item without an area of its own leads nowhere: a gate, which has no area id, has no door into it.
    if (areaId.empty())
        return {};
    std::string entrance;
    // The first island with such an item decides; further ones are not looked at, even if the map
    // turns out to name no place on the first.
    for (const auto& island : islands.GetAll())
        if (std::ranges::any_of(island->equip_items(), [&](const auto& item) { return item.ar_id() == areaId; })) {
            entrance = island->iland_id();
            break;
        }
    // An empty island id would otherwise match a place on the map that has none either.
    if (entrance.empty())
        return {};
    for (const auto& group : map.GetAll())
        for (const ::roadmap::LoadMapInfo& place : group->load_map_list()) {
            std::string found;
            // The entrance is a place of its own on the map, or one of the areas that a place lists.
            if (place.island_id() == entrance)
                found = place.cr_ty_id();
            else if (const auto area =
                         std::ranges::find(place.ar_list(), entrance, &::roadmap::LoadMapAreaInfo::island_id);
                     area != place.ar_list().end())
                found = area->cr_ty_id();
            // A place that matches without an id of its own names nothing, so the walk goes on to
            // the next entry.
            if (!found.empty())
                return found;
        }
    return {};
}

// The shop is recognised by the area id alone, whatever the gate.
ClubPlace GetClubPlace(const ParkVoxMapMasterRepository& clubMap, std::string_view areaId, std::string_view gateId)
{
    // The map tells of other rooms than the shop too; only the shop counts by it.
    if (const auto room = clubMap.GetVoxMapInfo(areaId); room && room->re_type() == ::chat_gen1_enum::VOX_ITEM_SHOP)
        return ClubPlace::ItemShop;
    // The gate counts only when there is no area id: an unlisted area behind a listed gate gives
    // None, while the same gate with an empty area id gives Area.
    return clubMap.GetVoxAreaInfo(areaId.empty() ? gateId : areaId) ? ClubPlace::Area : ClubPlace::None;
}

// The view returned points to a literal, or is empty, so it may be kept without copying.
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
    // Listed one by one instead of under a default, so that a compiler can warn of a new way of
    // moving that has no case here.
    case None:
    case Direct:
    case MoveEntranceRoom:
    case JoinUp:
        break;
    }
    return {};
}

// The comparison is exact: "STREET" gives Street, but "street" gives None.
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

nlohmann::ordered_json ConvertVector3IntToDictionary(CellPosition cell)
{
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
    // The cell (3, -1, 0) becomes {"x":3,"y":-1,"z":0}; the ordered type writes the keys in the
    // order of these lines.
    dictionary["x"] = cell.x;
    dictionary["y"] = cell.y;
    dictionary["z"] = cell.z;
    return dictionary;
}

std::optional<CellPosition> ConvertDictionaryToVector3Int(const nlohmann::json& dictionary)
{
    // An array such as [3, 0, 1] is refused, since the coordinates are read by key.
    if (!dictionary.is_object())
        return std::nullopt;
    // A missing key and a value that is no 32-bit integer look the same to the caller:
    // {"x":3,"y":0} and {"x":3,"y":0,"z":1.5} both give no cell.
    const auto coordinate = [&dictionary](const char* key) -> std::optional<int> {
        const auto found = dictionary.find(key);
        return found == dictionary.end() ? std::nullopt : ConvertToInt32(*found);
    };
    const auto x = coordinate("x");
    const auto y = coordinate("y");
    const auto z = coordinate("z");
    if (!x || !y || !z)
        return std::nullopt;
    return CellPosition{*x, *y, *z};
}

std::optional<int> ConvertToInt32(const nlohmann::json& value)
{
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    // This has to come before the signed test, which holds for unsigned numbers too. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // 2147483647 still passes, 2147483648 gives none.
        return number <= static_cast<std::uint64_t>(Max) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    // Negative numbers come here, and also positive ones that were stored from a signed value.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= Min && number <= Max ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    // A number written with a fraction is refused even if it is whole, such as 3.0.
    return std::nullopt;
}

// Names have to match exactly, null children are skipped, and grandchildren are not searched. An
// empty list of names gives false.
bool HasChild(const PotObject& object, std::initializer_list<std::string_view> names)
{
    return std::ranges::any_of(names, [&](std::string_view name) {
        for (const Ref<Node>& child : object.GetNode().Children())
            if (child && child->Name() == name)
                return true;
        return false;
    });
}

} // namespace ParkUtils
} // namespace Verant::Pomlet::Park
