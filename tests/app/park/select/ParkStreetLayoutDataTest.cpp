#include "app/park/select/ParkStreetLayoutData.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/park/ParkHandlerBase.h"
#include "engine/core/Shared.h"

#include "chatgen1/roadmap/roadmap.pb.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

::roadmap::LoadMapGroupInfo Group(const char* text)
{
    ::roadmap::LoadMapGroupInfo group;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &group));
    return group;
}

struct HideCase {
    const char* name;
    ParkStreetLayoutItemData item;
    bool plumpVisited;
    std::vector<std::string> visited;
    bool hidden;
};

ParkStreetLayoutItemData Item(std::string areaId, bool initDisp = false, bool notDisplay = false,
                              ::chat_gen1_enum::RoomEventType type = ::chat_gen1_enum::ROOM_EVENT_TYPE_NONE)
{
    ParkStreetLayoutItemData item;
    item.AreaId = std::move(areaId);
    item.IsInitDisp = initDisp;
    item.IsNotDisplay = notDisplay;
    item.RoomEventType = type;
    return item;
}

// A place shows once the player has found it, or from the start when the server says so, but never when it says not.
TEST(ParkStreetSelection, ListsOnlyThePlacesThePlayerHasFound)
{
    ParkStreetLayoutItemData street = Item("");
    street.ChildDataList.push_back(Item("AREA_2_01"));
    const HideCase cases[] = {
        {"never, though found and shown from the start", Item("A", true, true), false, {"A"}, true},
        {"shown from the start", Item("A", true), false, {}, false},
        {"not found yet", Item("A"), false, {"B"}, true},
        {"found", Item("A"), false, {"B", "A"}, false},
        {"the plump room follows its own flag", Item("P", false, false, ::chat_gen1_enum::PLUMP), true, {}, false},
        {"the plump room not yet visited", Item("P", false, false, ::chat_gen1_enum::PLUMP), false, {"P"}, true},
        {"a street counts by its first area", street, false, {"AREA_2_01"}, false},
        {"a street whose first area is not found", street, false, {}, true},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNotDisplay(c.item, c.plumpVisited, c.visited), c.hidden);
    }
}

// The areas behind a place take its gate and icon; only an area's own board shows, and an area behind a gate leads
// into the gate's street.
TEST(ParkStreetSelection, AreasBehindAPlaceTakeItsGateAndIcon)
{
    const auto group = Group(R"(
        group_id: "g" group_name: "Street"
        load_map_list {
          road_map_type: "GATE" cr_ty_id: "GATE_001" icon_id: "GATE" bbs: true is_init_disp: true has_badge: true
          ar_list { cr_ty_id: "AREA_001_01" bbs: true name: "Square" }
          ar_list { cr_ty_id: "AREA_001_02" name: "Lane" }
        }
        load_map_list { road_map_type: "AREA" cr_ty_id: "AREA_001_04" })");
    const ParkStreetLayoutCategoryData category(group, "");
    ASSERT_EQ(category.MapDataList.size(), 2u);
    const ParkStreetLayoutItemData& gate = category.MapDataList[0];
    EXPECT_EQ(gate.GateId, ParkStreetLayoutCategoryData::DefaultGateId);
    EXPECT_FALSE(gate.HasBbs);
    EXPECT_TRUE(gate.HasBadge);
    EXPECT_EQ(gate.RoadMapType, ParkDefines::RoadMapType::Gate);
    ASSERT_EQ(gate.ChildDataList.size(), 2u);
    const ParkStreetLayoutItemData& square = gate.ChildDataList[0];
    EXPECT_TRUE(square.HasBbs);
    EXPECT_FALSE(gate.ChildDataList[1].HasBbs);
    EXPECT_EQ(square.IconId, "GATE");
    EXPECT_EQ(square.GateId, "GATE_001");
    EXPECT_EQ(square.RoadMapType, ParkDefines::RoadMapType::Area);
    EXPECT_FALSE(square.IsInitDisp);
    EXPECT_EQ(category.MapDataList[1].GetValidAreaId(), "AREA_001_04");
}

// A place that names no area can never have been found, neither before the first visit nor after, though the stored
// list keeps the empty pieces of its text.
TEST(ParkStreetSelection, APlaceWithoutAnAreaIsNeverFound)
{
    const Ref<const ::roadmap::LoadMapGroupInfo> group = Share(Group(R"(
        group_id: "g" group_name: "Nowhere"
        load_map_list { road_map_type: "AREA" name: "No area" })"));
    UserPrefs prefs("secret");
    prefs.DeleteKey(LocalSaveKey::ParkVisitedIds);
    EXPECT_TRUE(GetStreetList({group}, prefs, "GATE_001").empty());
    prefs.SetValue(LocalSaveKey::ParkVisitedIds, std::string(",AREA_001_01,,AREA_001_02"));
    EXPECT_EQ(ParkHandlerBase::GetVisitedAreas(prefs),
              (std::vector<std::string>{"", "AREA_001_01", "", "AREA_001_02"}));
    EXPECT_TRUE(GetStreetList({group}, prefs, "GATE_001").empty());
    prefs.DeleteKey(LocalSaveKey::ParkVisitedIds);
}

} // namespace

} // namespace Verant::Pomlet::Park
