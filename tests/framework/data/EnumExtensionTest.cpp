/*
 * Checks two helpers on one small enum: listing its values, with or without a filter, and a table
 * that maps a value to an attribute and can be searched in both directions.
 */
#include "framework/data/EnumExtension.h"
#include "framework/data/AttributeCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace Trellis;
using testing::ElementsAre;

namespace {

/// Declared out of numeric order, with a negative value.
enum class Tide { High = 3, Unknown = -1, Low = 0, Slack = 2 };

TEST(EnumExtension, ListsTheValuesByTheirNumbersReadAsUnsigned)
{
    // Read as unsigned, -1 is the largest number, so Unknown comes last: 0, 2, 3, then -1.
    EXPECT_THAT(EnumExtension::ToEnumerable<Tide>(), ElementsAre(Tide::Low, Tide::Slack, Tide::High, Tide::Unknown));
    EXPECT_THAT(EnumExtension::ToEnumerable<Tide>([](Tide tide) { return tide != Tide::Slack; }),
                ElementsAre(Tide::Low, Tide::High, Tide::Unknown));
    EXPECT_TRUE(EnumExtension::ToEnumerable<Tide>([](Tide) { return false; }).empty());
}

TEST(AttributeCache, LooksUpBothWaysAndRefusesWhatIsMissingOrTwice)
{
    const AttributeCache<Tide, std::string> paths{
        {Tide::High, "sea/high"}, {Tide::Low, "sea/low"}, {Tide::Slack, "sea/low"}};
    EXPECT_EQ(paths[Tide::High], "sea/high");
    EXPECT_THROW(paths[Tide::Unknown], Engine::Error);
    EXPECT_EQ(paths.TryGetKey("sea/low"), Tide::Low); // The first that carries it.
    EXPECT_EQ(paths.TryGetKey("sea/none"), std::nullopt);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_THROW((AttributeCache<Tide, int>{{Tide::High, 1}, {Tide::High, 2}}), Engine::Error);
}

} // namespace
