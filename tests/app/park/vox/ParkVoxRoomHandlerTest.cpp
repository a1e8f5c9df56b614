/*
 * Checks the decisions made when a player enters a vox room: which shows play, which pictures a
 * movie uses, in which order the clips run and how far the movie strips are scaled. All of them
 * are static functions that work on plain facts, messages and sizes, so the tests open no room and
 * no layer. The last test covers the line breaks written into texts.
 */
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/core/text/StringExtentions.h"
#include "app/park/vox/ParkVoxAnimationLayer.h"
#include "app/park/vox/ParkVoxDescriptionPopupLayer.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {
namespace {

using Plan = ParkVoxRoomHandler::EntryPlan;
using Facts = ParkVoxRoomHandler::EntryFacts;

// The floor matters beside the id: PlanEntry shows the area name when a move between rooms changes
// it.
Ref<const ::roadmap::VoxAreaInfo> Area(const std::string& id, const std::string& floor)
{
    auto area = MakeShared<::roadmap::VoxAreaInfo>();
    area->set_ar_id(id);
    area->set_floor(floor);
    return area;
}

/// A place of the map with a scrolling movie and an inner room "VOX_011".
Ref<const ::roadmap::VoxMapInfo> Place(const std::string& id)
{
    auto map = MakeShared<::roadmap::VoxMapInfo>();
    map->set_ar_id(id);
    map->mutable_map_position_info()->set_movie_id("1");
    // This list ties the inner room to its place. It lets a player who comes back from "VOX_011"
    // be told from one who enters from outside.
    map->add_ar_id_list("VOX_011");
    return map;
}

struct Case {
    const char* what;
    Facts facts;
    Plan expected;
};

TEST(ParkVoxRoomHandlerTest, TheEntryShowsFollowWhereThePlayerComesFrom)
{
    const auto hall = Area("VOX_001", "1F");
    const auto inner = Area("VOX_011", "1F");
    const auto upstairs = Area("VOX_003", "2F");
    // Each row names only the facts that matter to it, and the rest keep their defaults. No
    // prevAreaData stands for coming from outside. Several rows differ from another in one fact:
    // with visited set, the place loses its movie and description but keeps its entry and area
    // name, and with fromVoxMap set, the way back from an inner room gains the area name. From
    // hall, a move to "VOX_011" on the same floor shows nothing, while "VOX_003" on 2F shows its
    // name.
    const std::vector<Case> cases{
        {"from the street into an inner room, first time",
         {.areaData = inner, .areaId = "VOX_011"},
         {.showEntry = true, .showAreaName = true, .showDescription = true}},
        {"from the street into a place with a movie, first time",
         {.mapData = Place("VOX_001"), .areaData = hall, .areaId = "VOX_001"},
         {.showEntry = true, .showMovie = true, .showAreaName = true, .showDescription = true}},
        {"the same place again, from outside",
         {.mapData = Place("VOX_001"), .areaData = hall, .areaId = "VOX_001", .visited = true},
         {.showEntry = true, .showAreaName = true}},
        {"back at a place from its own inner room",
         {.mapData = Place("VOX_001"), .areaData = hall, .prevAreaData = inner, .areaId = "VOX_001", .visited = true},
         {}},
        {"back at a place from its inner room by the map",
         {.mapData = Place("VOX_001"),
          .areaData = hall,
          .prevAreaData = inner,
          .areaId = "VOX_001",
          .fromVoxMap = true,
          .visited = true},
         {.showAreaName = true}},
        {"between two inner rooms of one floor",
         {.areaData = inner, .prevAreaData = hall, .areaId = "VOX_011", .visited = true},
         {}},
        {"to another floor",
         {.areaData = upstairs, .prevAreaData = hall, .areaId = "VOX_003", .visited = true},
         {.showAreaName = true}},
        {"back in the room shown just before",
         {.areaData = hall, .areaId = "VOX_001", .sameAsBeforeRoom = true, .visited = true},
         {}},
        {"into the hotel lobby from outside",
         {.areaData = Area("VOX_006", "1F"), .areaId = "VOX_006", .visited = true},
         {.showAreaName = true}},
    };
    for (const Case& test : cases) {
        const Plan plan = ParkVoxRoomHandler::PlanEntry(test.facts);
        // The flags are compared one by one, so a failure tells which show is wrong as well as
        // which case.
        EXPECT_EQ(plan.showEntry, test.expected.showEntry) << test.what;
        EXPECT_EQ(plan.showMovie, test.expected.showMovie) << test.what;
        EXPECT_EQ(plan.showAreaName, test.expected.showAreaName) << test.what;
        EXPECT_EQ(plan.showDescription, test.expected.showDescription) << test.what;
    }
}

TEST(ParkVoxRoomHandlerTest, TheMovieShowsTheDayOrTheNightPictures)
{
    const std::vector<std::string> six{"d1", "d2", "d3", "n1", "n2", "n3"};
    // The first half of the list is for the day and the second for the night. Hours 6 and 17 are
    // the first and last of the day; 18 and 5 are the first and last of the night.
    EXPECT_EQ(ParkVoxRoomHandler::GetTimeFilteredUrls(six, 6), (std::vector<std::string>{"d1", "d2", "d3"}));
    EXPECT_EQ(ParkVoxRoomHandler::GetTimeFilteredUrls(six, 17), (std::vector<std::string>{"d1", "d2", "d3"}));
    EXPECT_EQ(ParkVoxRoomHandler::GetTimeFilteredUrls(six, 18), (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(ParkVoxRoomHandler::GetTimeFilteredUrls(six, 5), (std::vector<std::string>{"n1", "n2", "n3"}));
    const std::vector<std::string> few{"a", "b", "c", "d"};
    // Four pictures cannot be split into a day and a night set of three, so the list comes back
    // whole, even at 20 o'clock.
    EXPECT_EQ(ParkVoxRoomHandler::GetTimeFilteredUrls(few, 20), few);
}

TEST(ParkVoxRoomHandlerTest, AMovieNeedsItsKindAndThreePictures)
{
    ::roadmap::VoxMapInfo map;
    // The id tells the kind of movie: "2" is the one that does not scroll, while the number of
    // pictures decides whether it counts as a movie at all.
    map.mutable_map_position_info()->set_movie_id("2");
    map.mutable_map_position_info()->add_movie_urls("a");
    map.mutable_map_position_info()->add_movie_urls("b");
    EXPECT_FALSE(ParkVoxRoomHandler::IsNonScrollMovie(&map)) << "two pictures are no movie";
    map.mutable_map_position_info()->add_movie_urls("c");
    EXPECT_TRUE(ParkVoxRoomHandler::IsNonScrollMovie(&map));
    EXPECT_FALSE(ParkVoxRoomHandler::IsScrollMovie(&map));
    // Null is a valid argument, for a room that has no place on the map, and means no movie.
    EXPECT_FALSE(ParkVoxRoomHandler::IsScrollMovie(nullptr));
}

TEST(ParkVoxRoomHandlerTest, TheClipsPlayInTheirOrder)
{
    using Layer = ParkVoxAnimationLayer;
    using Clips = std::vector<std::string>;
    // The flags stand for the entry, the scrolling movie, the movie that does not scroll, and the
    // normal entry. A movie flag does two things: it picks the matching variant of the castle clip
    // and adds its NewEntry clip after it. With neither set, the plain "EntryCastle" plays, and
    // "NormalEntry" comes last.
    EXPECT_EQ(Layer::ClipsOf(true, false, true, false), (Clips{"EntryCastleNonScroll", "NewEntryNonScroll"}));
    EXPECT_EQ(Layer::ClipsOf(true, true, false, true), (Clips{"EntryCastleScroll", "NewEntryScroll", "NormalEntry"}));
    EXPECT_EQ(Layer::ClipsOf(true, false, false, true), (Clips{"EntryCastle", "NormalEntry"}));
    EXPECT_EQ(Layer::ClipsOf(false, false, false, true), (Clips{"NormalEntry"}));
    EXPECT_TRUE(Layer::ClipsOf(false, false, false, false).empty());
}

TEST(ParkVoxRoomHandlerTest, TheMovieStripsCoverTheScreen)
{
    using Layer = ParkVoxAnimationLayer;
    EXPECT_FLOAT_EQ(Layer::ScrollScale({1080, 1920}, {1080, 1920}), 1.0f);
    // For these sizes the scrolling strip gets 1.2, more than the 1920 / 1800 = 1.07 of
    // NonScrollScale below, so the two functions cannot stand in for each other.
    EXPECT_FLOAT_EQ(Layer::ScrollScale({1080, 1800}, {1080, 1920}), 1.2f);
    // The heights decide here, as the widths are equal: 2400 / 1920 = 1.25.
    EXPECT_FLOAT_EQ(Layer::ScrollScale({1080, 2400}, {1080, 1920}), 1.25f);
    EXPECT_FLOAT_EQ(Layer::NonScrollScale({1080, 2400}, {1080, 1920}), 1.25f);
    EXPECT_FLOAT_EQ(Layer::NonScrollScale({1080, 1800}, {1080, 1920}), 1920.0f / 1800 * 1080 / 1080);
}

TEST(ParkVoxRoomHandlerTest, AWrittenLineBreakBreaksTheLine)
{
    // The text holds a backslash and an "n" as two characters, and the pair becomes one real line
    // break.
    EXPECT_EQ(StringExtentions::WithLineBreaks("あまい\\nくだもの"), "あまい\nくだもの");
    EXPECT_EQ(StringExtentions::WithLineBreaks("\\n\\n"), "\n\n");
    EXPECT_EQ(StringExtentions::WithLineBreaks("no break"), "no break");
}

} // namespace
} // namespace Verant::Pomlet::Park
