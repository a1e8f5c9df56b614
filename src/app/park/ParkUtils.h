#pragma once

#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace chat_gen1_enum {
enum RoomEventType : int;
}
namespace roadmap {
class LoadMapAreaInfo;
class LoadMapInfo;
class VoxMapInfo;
} // namespace roadmap

namespace Verant::Pomlet {

class ChatMasterHandler;
class ParkIslandMasterRepository;
class ParkMapMasterRepository;
class ParkVoxMapMasterRepository;
class PotObject;

namespace Park {

/// The name and the special kind of a park area, whichever kind of map entry it comes from.
class ParkAreaDataWrapper {
public:
    explicit ParkAreaDataWrapper(const ::roadmap::LoadMapInfo& map);
    explicit ParkAreaDataWrapper(const ::roadmap::LoadMapAreaInfo& area);
    explicit ParkAreaDataWrapper(const ::roadmap::VoxMapInfo& area);

    const std::string& Name() const { return name; }
    ::chat_gen1_enum::RoomEventType RoomEventType() const { return roomEventType; }

private:
    std::string name;
    ::chat_gen1_enum::RoomEventType roomEventType;
};

namespace ParkUtils {

/// The area of that id in the park's map, else in the club's; none for an empty or unlisted id.
std::optional<ParkAreaDataWrapper> GetAreaData(const ChatMasterHandler& chatMaster, std::string_view areaId);
/// The name of a room of the park by its area or gate id: a club area's floor and name, else the park map's first place
/// of that id, an area's name after its street's; empty for an empty or unlisted id.
std::string GetRoomName(const ParkMapMasterRepository& map, const ParkVoxMapMasterRepository& clubMap,
                        std::string_view areaId);
/// The area whose door leads into this one, as the park's map names it: the map's own entry when the entrance is a
/// gate or an area of its own, else the first of its areas that stands on the entrance's island. Empty when no island
/// of the park leads into the area, or the map names none of that island's places.
std::string GetEntranceAreaId(const ParkIslandMasterRepository& islands, const ParkMapMasterRepository& map,
                              std::string_view areaId);
/// Which of the members' club's places a room is, which members only may enter.
enum class ClubPlace { None, ItemShop, Area };
/// The club's shop by its map's kind of room, else one of its areas by the area, or by the gate without an area.
ClubPlace GetClubPlace(const ParkVoxMapMasterRepository& clubMap, std::string_view areaId, std::string_view gateId);
/// The move code that the road map takes for a way of changing rooms; empty for those that are no move.
std::string_view ToName(ParkDefines::ChangeChatRoomType type);
ParkDefines::RoadMapType ConvertRoadMapType(std::string_view name);

/// A cell as the park's messages write it: {"x", "y", "z"}, in that order.
nlohmann::ordered_json ConvertVector3IntToDictionary(CellPosition cell);
/// The cell of an object's "x", "y" and "z"; none unless all three are there and each is a 32-bit integer.
std::optional<CellPosition> ConvertDictionaryToVector3Int(const nlohmann::json& dictionary);
/// A JSON integer that fits 32 bits; none for anything else, a larger number or a fraction.
std::optional<int> ConvertToInt32(const nlohmann::json& value);

/// Whether the object has a direct child of one of these names: a tap on the room tells the object's part by it.
bool HasChild(const PotObject& object, std::initializer_list<std::string_view> names);

} // namespace ParkUtils
} // namespace Park
} // namespace Verant::Pomlet
