#include <gtest/gtest.h>

#include "app/qr/deco/QRDecoLayoutData.h"

#include <string>

namespace Verant::Pomlet {
namespace {

QRDecoLayoutItemData Stamp(std::string id, int order, float x, float y)
{
    return {.x = x,
            .y = y,
            .width = 200,
            .height = 200,
            .id = std::move(id),
            .decoCategory = DecoCategory::STICKER,
            .order = order};
}

// The kept text is compact, its keys in a fixed order, the stamps from back to front, and every number in its
// shortest form that reads back as the same 32-bit float.
TEST(QRDecoLayoutDataTest, ALayoutIsKeptAsCompactJsonAndReadBackTheSame)
{
    const QRDecoLayoutSaveData layout(QRDecoLayoutItemData::Frame({.Id = "4500-1-001-dc"}),
                                      {Stamp("4500-3-002-st", 1, 120.3F, 900), Stamp("4500-3-001-st", 0, 0.1F, 0)});
    const std::string json = layout.ConvertToJson();
    EXPECT_EQ(json,
              R"({"frame":{"position":{"x":330.0,"y":545.0},"width":0.0,"height":0.0,"id":"4500-1-001-dc",)"
              R"("decoCategory":0,"isCollab":false,"order":-10000},"itemList":[)"
              R"({"position":{"x":0.1,"y":0.0},"width":200.0,"height":200.0,"id":"4500-3-001-st","decoCategory":1,)"
              R"("isCollab":false,"order":0},)"
              R"({"position":{"x":120.3,"y":900.0},"width":200.0,"height":200.0,"id":"4500-3-002-st",)"
              R"("decoCategory":1,"isCollab":false,"order":1}]})");
    EXPECT_EQ(QRDecoLayoutSaveData::Parse(json), layout);
}

// A reader takes integers and decimals alike, leaves what is missing at its default, ignores what it does not know,
// and keeps the stored orders as they are, gaps and all.
TEST(QRDecoLayoutDataTest, MissingAndUnknownKeysAndGapsInTheOrderAreTakenAsTheyCome)
{
    const auto read = QRDecoLayoutSaveData::Parse(
        R"({"frame":{"id":"4500-1-001-dc","order":-10000,"extra":[1]},"itemList":[{"id":"b","decoCategory":1,"order":5,)"
        R"("position":{"x":12,"y":3.5}},{"id":"a","decoCategory":1.0,"order":2.0}],"version":3})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->frame.id, "4500-1-001-dc");
    EXPECT_EQ(read->frame.x, 0);
    ASSERT_EQ(read->itemList.size(), 2u);
    EXPECT_EQ(read->itemList[0].id, "b");
    EXPECT_EQ(read->itemList[0].order, 5);
    EXPECT_EQ(read->itemList[0].x, 12);
    EXPECT_EQ(read->itemList[0].y, 3.5F);
    EXPECT_EQ(read->itemList[1].order, 2);
    EXPECT_EQ(read->itemList[1].decoCategory, DecoCategory::STICKER);
}

// What is no layout is refused whole, so that the card starts again from its default frame.
TEST(QRDecoLayoutDataTest, ATextThatIsNoLayoutIsRefused)
{
    for (const char* text : {
             "",
             "not json",
             "[]",
             R"({"frame":{"decoCategory":4}})",
             R"({"frame":{"decoCategory":-1}})",
             R"({"frame":{"decoCategory":1.5}})",
             R"({"frame":{"position":{"x":"1"}}})",
             R"({"frame":{"width":1e400}})",
             R"({"frame":{"height":1e39}})",
             R"({"itemList":{}})",
             R"({"itemList":[{"order":4294967296}]})",
             R"({"itemList":[{"id":7}]})",
         })
        EXPECT_FALSE(QRDecoLayoutSaveData::Parse(text)) << text;
}

} // namespace
} // namespace Verant::Pomlet
