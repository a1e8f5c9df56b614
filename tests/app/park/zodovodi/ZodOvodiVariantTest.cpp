/*
 * Checks which variant of a spell gets picked for a creature, using small in-memory tables instead
 * of real master data. Each case lists variants, which Rows turns into master rows and Select
 * passes to SelectZodOvodiId with a fixed time, level and group. The cases fix the ranking and the
 * reasons a variant drops out, and a second test calls the condition check directly.
 */
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "engine/core/Shared.h"
#include "master/trick_master.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {
namespace {

using ::trick_enum::POMLET_LEVEL;
using ::trick_enum::POMLET_RACE;

// The time is passed in rather than read from a clock, so a window can start or end exactly one
// unit either side of it.
constexpr std::int64_t Now = 1'800'000'000'000;

// Designated initializers must follow declaration order, so moving a field here can break the
// cases below. Left at its defaults, a variant has no conditions and fits at any time, since an
// endAt of 0 does not count as ended.
struct Variant {
    std::string id;
    std::int64_t startAt = 0;
    std::int64_t endAt = 0;
    ::trick_enum::ZodovodiVariantConditionType firstType = ::trick_enum::ZODOVODI_VARIANT_CONDITION_NONE;
    std::string firstValue;
    ::trick_enum::ZodovodiVariantConditionType secondType = ::trick_enum::ZODOVODI_VARIANT_CONDITION_NONE;
    std::string secondValue;
    std::string spellId = "spell-a";
};

// Rows keep the order of the input, which the tie between "first" and "second" relies on.
std::vector<Ref<const ::master::MstZodovodi>> Rows(const std::vector<Variant>& variants)
{
    std::vector<Ref<const ::master::MstZodovodi>> rows;
    for (const Variant& variant : variants) {
        auto row = MakeShared<::master::MstZodovodi>();
        row->set_mst_zodovodi_id(variant.id);
        row->set_spell_id(variant.spellId);
        row->set_start_at(variant.startAt);
        row->set_end_at(variant.endAt);
        row->set_varcond1_type(variant.firstType);
        row->set_varcond1_value(variant.firstValue);
        row->set_varcond2_type(variant.secondType);
        row->set_varcond2_value(variant.secondValue);
        rows.push_back(row);
    }
    return rows;
}

// The default level of 10 decides the level cases: 3, 5, 7 and 9 fit, while 11 and 12 do not.
std::string Select(const std::vector<Variant>& variants, int level = 10, const std::string& group = "cat")
{
    // The predicate stands in for what the park can perform and refuses just the id "unknown".
    return ZodOvodiActionHandler::SelectZodOvodiId(
        Rows(variants), [](const std::string& id) { return id != "unknown"; }, "spell-a", level, group, Now);
}

TEST(ZodOvodiVariantTest, TheVariantThatFitsTheCreatureTodayIsCast)
{
    struct Case {
        const char* what;
        std::vector<Variant> variants;
        std::string expected;
    };
    // Where a variant must be rejected, it would otherwise win: "ended" and "unknown" have a start
    // time, so they would outrank "plain" as dated variants. Conditions sit in either slot to show
    // that the slot does not affect rank. An endAt equal to Now still fits, but Now - 1 does not.
    const std::vector<Case> cases = {
        {"a dated variant before one of the group",
         {{.id = "group", .firstType = POMLET_RACE, .firstValue = "cat"},
          {.id = "dated", .startAt = Now - 1, .firstType = POMLET_LEVEL, .firstValue = "5"}},
         "dated"},
        {"a group's variant before a higher level's",
         {{.id = "level", .firstType = POMLET_LEVEL, .firstValue = "9"},
          {.id = "group", .secondType = POMLET_RACE, .secondValue = "cat"}},
         "group"},
        {"the higher level requirement first",
         {{.id = "three", .firstType = POMLET_LEVEL, .firstValue = "3"},
          {.id = "seven", .secondType = POMLET_LEVEL, .secondValue = "7"}},
         "seven"},
        {"equal ranks keep the master's order", {{.id = "first"}, {.id = "second"}}, "first"},
        {"another spell's variant never", {{.id = "other", .spellId = "spell-b"}, {.id = "plain"}}, "plain"},
        {"a level above the creature's does not fit",
         {{.id = "plain"}, {.id = "high", .firstType = POMLET_LEVEL, .firstValue = "11"}},
         "plain"},
        {"a level that is not a number does not fit",
         {{.id = "plain"}, {.id = "broken", .firstType = POMLET_LEVEL, .firstValue = "ten"}},
         "plain"},
        {"another group's variant does not fit",
         {{.id = "plain"}, {.id = "dog", .secondType = POMLET_RACE, .secondValue = "dog"}},
         "plain"},
        {"both conditions must hold",
         {{.id = "plain"},
          {.id = "both",
           .firstType = POMLET_RACE,
           .firstValue = "cat",
           .secondType = POMLET_LEVEL,
           .secondValue = "12"}},
         "plain"},
        {"not before its start, and still on its last moment",
         {{.id = "later", .startAt = Now + 1}, {.id = "ending", .startAt = Now - 10, .endAt = Now}},
         "ending"},
        {"an ended variant falls back", {{.id = "ended", .startAt = 1, .endAt = Now - 1}, {.id = "plain"}}, "plain"},
        {"one the park cannot perform is passed over", {{.id = "unknown", .startAt = Now}, {.id = "plain"}}, "plain"},
        {"nothing fits: nothing is cast", {{.id = "dog", .firstType = POMLET_RACE, .firstValue = "dog"}}, ""},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the streamed text names the one
    // that failed.
    for (const Case& test : cases)
        EXPECT_EQ(Select(test.variants), test.expected) << test.what;
}

TEST(ZodOvodiVariantTest, AConditionOfAKindTheGameDoesNotKnowNeverHolds)
{
    EXPECT_FALSE(ZodOvodiActionHandler::IsValidCondition(static_cast<::trick_enum::ZodovodiVariantConditionType>(9), "",
                                                         99, ""));
    // The level bound is inclusive: a requirement of "10" holds for a creature at exactly 10.
    EXPECT_TRUE(ZodOvodiActionHandler::IsValidCondition(POMLET_LEVEL, "10", 10, ""));
}

} // namespace
} // namespace Verant::Pomlet::Park
