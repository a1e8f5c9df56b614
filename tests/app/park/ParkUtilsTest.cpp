#include "app/park/ParkUtils.h"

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

} // namespace
} // namespace Verant::Pomlet::Park
