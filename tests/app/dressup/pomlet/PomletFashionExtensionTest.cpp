/*
 * Checks the free functions that keep the numbering of worn items. A list's positions and its
 * order numbers are separate: ToIds sorts by number for reading, while putting on and taking off
 * renumber the entries from 1 and leave them where they stand. The tests turn lists into (id,
 * order) pairs and back to compare both at once.
 */
#include "app/dressup/pomlet/PomletFashionExtension.h"

#include "common/common_pomlet.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

namespace Fashion = PomletFashionExtension;
using Entries = std::vector<std::pair<std::string, int>>;

Fashion::WornList ListOf(const Entries& entries)
{
    Fashion::WornList list;
    for (const auto& [id, order] : entries) {
        ::common::PomletWearingItem& entry = list.emplace_back();
        entry.set_id(id);
        entry.set_order(order);
    }
    return list;
}

Entries EntriesOf(const Fashion::WornList& list)
{
    Entries entries;
    for (const auto& entry : list)
        entries.emplace_back(entry.id(), entry.order());
    return entries;
}

} // namespace

TEST(PomletFashionExtensionTest, IdsFollowTheWearingOrderAndEqualOrdersKeepTheirPlaces)
{
    EXPECT_TRUE(Fashion::ToIds({}).empty());
    EXPECT_EQ(Fashion::ToIds(ListOf({{"c", 3}, {"a", 1}, {"b", 2}})), (std::vector<std::string>{"a", "b", "c"}));
    // x and z share the number 2, so they stay in the order in which they stand in the list, after
    // y.
    EXPECT_EQ(Fashion::ToIds(ListOf({{"x", 2}, {"y", 1}, {"z", 2}})), (std::vector<std::string>{"y", "x", "z"}));
    EXPECT_EQ(Fashion::GetEquipped(ListOf({{"a", 1}}), "b"), nullptr);
}

TEST(PomletFashionExtensionTest, PuttingOnAndTakingOffRenumberWithoutGaps)
{
    struct Case {
        const char* what;
        Entries before;
        std::string putOn;
        std::string takeOff;
        Entries after;
    };
    const Case cases[] = {
        {"put on last", {{"a", 1}}, "b", "", {{"a", 1}, {"b", 2}}},
        // The new entry gets 3 and so goes between 1 and 4, which becomes 3.
        {"put on into a gap", {{"a", 1}, {"d", 4}}, "n", "", {{"a", 1}, {"d", 3}, {"n", 2}}},
        {"take off closes the gap", {{"a", 1}, {"b", 2}, {"c", 3}}, "", "b", {{"a", 1}, {"c", 2}}},
        {"take off what is not worn only renumbers", {{"a", 2}, {"b", 5}}, "", "z", {{"a", 1}, {"b", 2}}},
    };
    // Results are compared in list position, not by number, so d with 3 stands before n with 2 in
    // the gap case. A step runs only if its id is filled in.
    for (const Case& test : cases) {
        Fashion::WornList list = ListOf(test.before);
        if (!test.putOn.empty())
            Fashion::PutOn(list, test.putOn);
        if (!test.takeOff.empty())
            Fashion::TakeOff(list, test.takeOff);
        EXPECT_EQ(EntriesOf(list), test.after) << test.what;
    }
}

// A list these operations never make: the first entry of the id is numbered each time and keeps the later number.
TEST(PomletFashionExtensionTest, ARepeatedIdNumbersItsFirstEntryTwice)
{
    Fashion::WornList list = ListOf({{"a", 1}, {"a", 2}, {"b", 3}});
    // The sorted ids are a, a, b, and each is looked up by id to get its number. Both lookups of a
    // find the first entry, which gets 1 and then 2; the second keeps the 2 it had, and b gets 3.
    Fashion::SortOrder(list);
    EXPECT_EQ(EntriesOf(list), (Entries{{"a", 2}, {"a", 2}, {"b", 3}}));
}

} // namespace Verant::Pomlet
