#include "support/EngineTest.h"

#include "app/park/ParkUtils.h"

#include "app/core/TimeUtility.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Shared.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Verant::Pomlet::Park {
namespace {

TEST(ParkUtils, ACellIsWrittenInOrderAndReadOnlyWhenItsThreeNumbersFit32Bits)
{
    EXPECT_EQ(ParkUtils::ConvertVector3IntToDictionary({3, -4, 0}).dump(), R"({"x":3,"y":-4,"z":0})");
    struct Case {
        const char* json;
        std::optional<CellPosition> cell;
    };
    const Case cases[] = {
        {R"({"z":0,"y":-4,"x":3})", CellPosition{3, -4, 0}},
        {R"({"x":-2147483648,"y":2147483647,"z":0})", CellPosition{-2147483648, 2147483647, 0}},
        {R"({"x":2147483648,"y":0,"z":0})", std::nullopt},
        // A number that wraps round to -1 in 64 bits is still no cell.
        {R"({"x":18446744073709551615,"y":0,"z":0})", std::nullopt},
        {R"({"x":1.5,"y":0,"z":0})", std::nullopt},
        {R"({"x":"1","y":0,"z":0})", std::nullopt},
        {R"({"x":1,"y":0})", std::nullopt},
        {R"([1,0,0])", std::nullopt},
    };
    for (const Case& each : cases)
        EXPECT_EQ(ParkUtils::ConvertDictionaryToVector3Int(nlohmann::json::parse(each.json)), each.cell) << each.json;
}

/// The club's map as the park's master keeps it, stamped by the server's clock.
class ParkClubPlaceTest : public Engine::EngineTest {
protected:
    ParkClubPlaceTest() { TimeUtility::UpdateServerTime(1'800'000'000'000); }
};

TEST_F(ParkClubPlaceTest, OnlyTheClubsShopAndItsAreasAreTheMembers)
{
    ::roadmap::GetVoxMapInfoRes reply;
    auto& shop = *reply.add_vox_map_list();
    shop.set_ar_id("VOX_SHOP");
    shop.set_re_type(::chat_gen1_enum::VOX_ITEM_SHOP);
    reply.add_vox_map_list()->set_ar_id("VOX_VIEW"); // On the club's map, of another kind, with no area.
    reply.add_vox_map_list()->set_ar_id("VOX_HALL");
    reply.add_vox_area_info_list()->set_ar_id("VOX_HALL");
    const auto clubMap = Make<ParkVoxMapMasterRepository>();
    clubMap->UpdateMaster(Share(std::move(reply)));

    using enum ParkUtils::ClubPlace;
    struct Case {
        const char* area;
        const char* gate;
        ParkUtils::ClubPlace place;
    };
    for (const Case& each : {Case{"VOX_SHOP", "", ItemShop}, Case{"VOX_HALL", "", Area}, Case{"", "VOX_HALL", Area},
                             Case{"VOX_VIEW", "VOX_HALL", None}, Case{"VOX_VIEW", "", None}, Case{"street", "", None}})
        EXPECT_EQ(ParkUtils::GetClubPlace(*clubMap, each.area, each.gate), each.place) << each.area << each.gate;
}

/// The park's map and islands, stamped by the server's clock as the club's are.
using ParkEntranceTest = ParkClubPlaceTest;

TEST_F(ParkEntranceTest, TheWayBackToTheEntranceLeadsToTheRoomWhoseDoorOpensIntoThisOne)
{
    // A gate with a street of two areas, and two places of their own: a hill up from the lane, whose door leads on
    // into a room of its own; and a corner with no door into it.
    ::roadmap::GetIslandViewMasterRes islandsReply;
    const auto island = [&](const char* id, const char* door) {
        auto& entry = *islandsReply.add_iland_list();
        entry.set_iland_id(id);
        entry.add_equip_items()->set_item_id("3003-1-001-P");
        if (*door)
            entry.add_equip_items()->set_ar_id(door);
    };
    island("gate", "");
    island("square", "");
    island("lane", "HILL");
    island("hill", "NOOK");
    island("nook", "");
    island("corner", "");
    const auto islands = Make<ParkIslandMasterRepository>();
    islands->UpdateMaster(Share(std::move(islandsReply)));

    ::roadmap::GetLoadMapInfoRes mapReply;
    auto& group = *mapReply.add_load_map_group_list();
    const auto place = [&](const char* area, const char* islandId) -> ::roadmap::LoadMapInfo& {
        auto& entry = *group.add_load_map_list();
        entry.set_cr_ty_id(area);
        entry.set_island_id(islandId);
        return entry;
    };
    auto& gate = place("GATE", "gate");
    for (const auto& [area, islandId] : {std::pair{"SQUARE", "square"}, std::pair{"LANE", "lane"}}) {
        auto& entry = *gate.add_ar_list();
        entry.set_cr_ty_id(area);
        entry.set_island_id(islandId);
    }
    place("CORNER", "corner");
    place("NOOK", "nook");
    place("HILL", "hill");
    const auto map = Make<ParkMapMasterRepository>();
    map->UpdateMaster(Share(std::move(mapReply)));

    // The nook's own entry stands before the hill's on the map: it is no way out of the nook. A gate has no area.
    for (const auto& [area, entrance] :
         {std::pair{"HILL", "LANE"}, std::pair{"NOOK", "HILL"}, std::pair{"CORNER", ""}, std::pair{"", ""}})
        EXPECT_EQ(ParkUtils::GetEntranceAreaId(*islands, *map, area), entrance) << area;
}

/// The park's map and the club's, stamped by the server's clock.
using ParkRoomNameTest = ParkClubPlaceTest;

TEST_F(ParkRoomNameTest, ARoomIsNamedByItsOwnPlaceOnTheMapsAndAnEmptyIdByNone)
{
    // A gate; a grove of two glades, whose entry only groups them and so has no id of its own; and a floor of the club.
    ::roadmap::GetLoadMapInfoRes mapReply;
    auto& group = *mapReply.add_load_map_group_list();
    auto& gate = *group.add_load_map_list();
    gate.set_cr_ty_id("GATE");
    gate.set_name("Gate");
    auto& grove = *group.add_load_map_list();
    grove.set_name("Grove");
    for (const char* glade : {"GLADE_1", "GLADE_2"}) {
        auto& area = *grove.add_ar_list();
        area.set_cr_ty_id(glade);
        area.set_name(glade == std::string("GLADE_1") ? "East" : "West");
    }
    const auto map = Make<ParkMapMasterRepository>();
    map->UpdateMaster(Share(std::move(mapReply)));
    ::roadmap::GetVoxMapInfoRes clubReply;
    auto& hall = *clubReply.add_vox_area_info_list();
    hall.set_ar_id("VOX_HALL");
    hall.set_floor("1F");
    hall.set_name("Hall");
    const auto clubMap = Make<ParkVoxMapMasterRepository>();
    clubMap->UpdateMaster(Share(std::move(clubReply)));

    for (const auto& [id, name] : {std::pair{"GATE", "Gate"}, std::pair{"GLADE_2", "Grove West"},
                                   std::pair{"VOX_HALL", "1F Hall"}, std::pair{"NOWHERE", ""}, std::pair{"", ""}})
        EXPECT_EQ(ParkUtils::GetRoomName(*map, *clubMap, id), name) << "\"" << id << "\"";
}

} // namespace
} // namespace Verant::Pomlet::Park
