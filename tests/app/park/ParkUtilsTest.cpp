#include "support/EngineTest.h"

#include "app/park/ParkUtils.h"

#include "app/core/TimeUtility.h"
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

} // namespace
} // namespace Verant::Pomlet::Park
