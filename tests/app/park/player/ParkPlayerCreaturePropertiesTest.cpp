/*
 * Takes a player's record to JSON and back, then walks the ladder of scales. ToJson has one fixed
 * form, while CreateFromJson must give a usable record for broken text too, and it normalises the
 * tricks as it reads them. The player code a record is read for is passed beside the text and is
 * not part of it.
 */
#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "app/park/player/ParkScaleSteps.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

using Properties = ParkPlayerCreatureProperties;
using Scale = Properties::ScaleStatusType;
using AvatarDef::Direction;

TEST(ParkPlayerCreatureProperties, AnEmptyRecordWritesEveryKeyInOrderByName)
{
    // The text is compared whole, so the order of the keys and the spelling of the enum names
    // belong to the format: moving or renaming one fails here.
    EXPECT_EQ(Properties{}.ToJson(),
              R"({"homPosition":{"x":0,"y":0,"z":0},"homDirection":"RIGHT_DOWN","homScale":"Default",)"
              R"("pomletPosition":{"x":0,"y":0,"z":0},"pomletDirection":"RIGHT_DOWN","pomletScale":"Default",)"
              R"("attachType":"None","zodOvodi":[]})");
}

TEST(ParkPlayerCreatureProperties, AWrittenRecordReadsBackWithItsTricksLessTheirCommand)
{
    // Apart from the pomlet's direction, every field set here differs from an empty record, so one
    // that is lost on the way shows.
    Properties sent{{31, 27, 0},
                    Direction::LEFT_DOWN,
                    Scale::Big,
                    {-4, 12, 0},
                    Direction::RIGHT_DOWN,
                    Scale::Minimum,
                    ExternalPomletAttachType::RidePomlet2};
    // A trick is a JSON text, and its adt is another JSON text inside it, so the quotes are
    // escaped once more when the record is written.
    sent.ZodOvodiActionParametersList = {
        R"({"htid":"zo_gas","adt":"{\"musicalScale\":\"Do\",\"command\":\"おなら\"}"})", R"({"htid":"zo_time"})"};
    const auto json = sent.ToJson();
    EXPECT_EQ(json.find("おなら"), std::string::npos) << "written escaped: " << json;

    const auto back = Properties::CreateFromJson("KUMO0003", json);
    EXPECT_EQ(back.HomPosition, sent.HomPosition);
    EXPECT_EQ(back.HomDirection, Direction::LEFT_DOWN);
    EXPECT_EQ(back.HomScale, Scale::Big);
    EXPECT_EQ(back.PomletPosition, sent.PomletPosition);
    EXPECT_EQ(back.PomletScale, Scale::Minimum);
    EXPECT_EQ(back.AttachType, ExternalPomletAttachType::RidePomlet2);
    ASSERT_EQ(back.ZodOvodiActionParametersList.size(), 2u);
    // The trick is rebuilt on reading: the command is gone, the other entry of adt stays, and adt
    // now stands before htid. A comparison with the text that was sent would therefore fail.
    EXPECT_EQ(back.ZodOvodiActionParametersList[0], R"({"adt":"{\"musicalScale\":\"Do\"}","htid":"zo_gas"})");
    // A trick may lack adt, and none is added to it.
    EXPECT_EQ(back.ZodOvodiActionParametersList[1], R"({"htid":"zo_time"})");
}

// Another client wrote these; each faulty value falls back alone and the rest is still read.
TEST(ParkPlayerCreatureProperties, ValuesThatDoNotFitFallBackOneByOne)
{
    // A row names only what it reads otherwise than an empty record does.
    struct Case {
        const char* json;
        Scale homScale = Scale::Default;
        Direction homDirection = Direction::RIGHT_DOWN;
        ExternalPomletAttachType attach = ExternalPomletAttachType::None;
        CellPosition homPosition = {0, 0, 0};
    };
    // An enum is read from a string holding its exact name or its number: "Big" and "1" both give
    // Big. The bare number 1, the lower-case "left_down" and the unknown "9" give the default.
    const Case cases[] = {
        {.json = R"({"homScale":1})"},
        {.json = R"({"homScale":"Big"})", .homScale = Scale::Big},
        {.json = R"({"homScale":"1"})", .homScale = Scale::Big},
        {.json = R"({"homScale":"9","homDirection":"left_down"})"},
        {.json = R"({"homDirection":"1","attachType":"7"})", .homDirection = Direction::LEFT_DOWN},
        {.json = R"({"homDirection":"MAX","attachType":"HomHead"})", .attach = ExternalPomletAttachType::HomHead},
        {.json = R"({"homDirection":"2","attachType":"21"})", .attach = ExternalPomletAttachType::RidePomlet},
        {.json = R"({"homPosition":{"x":3,"y":4,"z":0},"homScale":"Small"})",
         .homScale = Scale::Small,
         .homPosition = {3, 4, 0}},
        {.json = R"({"homPosition":{"x":2147483648,"y":4,"z":0},"homScale":"Small"})", .homScale = Scale::Small},
        {.json = R"({"homPosition":{"x":3,"y":4},"homScale":"Small"})", .homScale = Scale::Small},
        {.json = R"({"homPosition":[3,4,0],"homScale":"Small"})", .homScale = Scale::Small},
        {.json = R"({"homPosition":{"x":3.5,"y":4,"z":0},"attachType":"Pomlet2"})",
         .attach = ExternalPomletAttachType::Pomlet2},
        {.json = R"(["homScale","Big"])"},
        {.json = R"({"homScale":"Big")"},
        {.json = ""},
    };
    for (const auto& c : cases) {
        // Text that is empty or cut off, or that has an array at its root, must still return a
        // record, with the defaults in all fields.
        const auto read = Properties::CreateFromJson("KUMO0003", c.json);
        EXPECT_EQ(read.HomScale, c.homScale) << c.json;
        EXPECT_EQ(read.HomDirection, c.homDirection) << c.json;
        EXPECT_EQ(read.AttachType, c.attach) << c.json;
        // A position is taken whole or not at all. 2147483648 is one more than a 32-bit int holds,
        // so the good y of 4 is dropped with it; a missing z or an x of 3.5 does the same.
        EXPECT_EQ(read.HomPosition, c.homPosition) << c.json;
    }
}

TEST(ParkPlayerCreatureProperties, OnlyTricksThatReadAreKept)
{
    // Four of the five entries fail: an object where a text is expected, a text that is not JSON,
    // a trick without htid, and an adt that is a number. None of them stops the scale or the last
    // trick from being read.
    const auto read = Properties::CreateFromJson(
        "KUMO0003", R"({"homScale":"Big","zodOvodi":[{"htid":"x"},"not json","{\"adt\":\"{}\"}",)"
                    R"("{\"htid\":\"zo_teach\",\"adt\":7}","{\"htid\":\"zo_stamp\",\"adt\":\"{}\"}"]})");
    EXPECT_EQ(read.HomScale, Scale::Big);
    ASSERT_EQ(read.ZodOvodiActionParametersList.size(), 1u);
    EXPECT_EQ(read.ZodOvodiActionParametersList[0], R"({"adt":"{}","htid":"zo_stamp"})");
    // A text in place of the list gives no tricks.
    EXPECT_TRUE(
        Properties::CreateFromJson("KUMO0003", R"({"zodOvodi":"zo_gas"})").ZodOvodiActionParametersList.empty());
}

TEST(ParkScaleSteps, TheEndsOfTheLadderMapToThemselves)
{
    using namespace ParkUtils;
    EXPECT_EQ(GetNextScale(Scale::Maximum), Scale::Maximum);
    EXPECT_EQ(GetPrevScale(Scale::Minimum), Scale::Minimum);
    EXPECT_EQ(GetNextScale(Scale::Small), Scale::Default);
    EXPECT_EQ(GetPrevScale(Scale::Default), Scale::Small);
    // A scale that is not on the ladder has index -1, so one step up from it is index 0, the
    // lowest scale.
    EXPECT_EQ(GetScaleIndex(static_cast<Scale>(9)), -1);
    EXPECT_EQ(GetNextScale(static_cast<Scale>(9)), Scale::Minimum);
}

} // namespace
} // namespace Verant::Pomlet::Park
