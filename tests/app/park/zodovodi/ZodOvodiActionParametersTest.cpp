/*
 * Checks how a trick's parameters travel as JSON: which keys are written and in what order, which
 * malformed input rejects the whole record, and which is read as an absent or empty value.
 * Optional extras sit in a bag that is itself JSON text inside the adt string, with reading rules
 * of its own. The same parameters can also be made from stored room or area state, where start and
 * duration in milliseconds become the whole seconds left.
 */
#include "app/park/zodovodi/ZodOvodiActionParameters.h"

#include "chatgen1/chatarea/chatarea.pb.h"
#include "chatgen1/chatspot/chatspot.pb.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Verant::Pomlet::Park {
namespace {

using Parameters = ZodOvodiActionParameters;

TEST(ZodOvodiActionParametersTest, AnEmptyRecordWritesOnlyItsIdAndAnEmptyBag)
{
    EXPECT_EQ(Parameters("HT-big-BASIC", "me").ToJson(), R"({"htid":"HT-big-BASIC","adt":"{}"})");
    // A missing id is written as null and not left out, because the reader accepts a null htid but
    // rejects a record without the key.
    EXPECT_EQ(Parameters(std::nullopt, "me").ToJson(), R"({"htid":null,"adt":"{}"})");

    // The activator is not taken from the JSON: the reader's first argument supplies it. A record
    // without adt still gets an empty bag.
    const auto read = Parameters::CreateFromJson("sender", R"({"htid":null})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->ZodOvodiId());
    EXPECT_EQ(read->ActivatorMycode(), "sender");
    EXPECT_FALSE(read->TryGetTtlSeconds());
    EXPECT_TRUE(read->AdditionalParameters().Empty());
}

TEST(ZodOvodiActionParametersTest, EveryKeyIsWrittenInItsOrderAndReadsBackAlike)
{
    Parameters written =
        Parameters::CreateForVerEra("trick-verera", "me", "/うんち ぽい", 50, CellPosition(3, -2, 0), 0.3f, "uid-1");
    written.AddTargetPlayer("you");
    // The repeated target is deliberate: the list keeps duplicates and their order, both when
    // written and when read back.
    written.AddTargetPlayer("you");
    written.AddTargetPomlet("uid-2", "you");
    // Zero is a value and must be written; an unset lifetime leaves the key out and reads back as
    // nothing.
    written.SetTtlSeconds(0);
    written.SetText("Ａ<b>\"\\\n");
    written.SetDoNotShowChatLog(true);

    const std::string json = written.ToJson();
    // Non-ASCII as lower-case escapes, the bag as an escaped string, the delay with the widened float's digits.
    EXPECT_EQ(json, R"({"htid":"trick-verera","sll":[{"myc":"me","uid":"uid-1"}],"tu1mycl":["you","you"],)"
                    R"("tl1l":[{"myc":"you","uid":"uid-2"}],"ttlsec":0,"txt":"\uff21<b>\"\\\n","nlog":true,)"
                    R"("adt":"{\"command\":\"/\\u3046\\u3093\\u3061 \\u307d\\u3044\",\"qty\":50,)"
                    R"(\"position\":{\"x\":3,\"y\":-2,\"z\":0},\"delay\":0.30000001192092896,\"abt\":\"verera\"}"})");

    const auto read = Parameters::CreateFromJson("me", json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJson(), json);
    EXPECT_EQ(read->TargetPlayerMycodeList(), (std::vector<std::string>{"you", "you"}));
    EXPECT_EQ(read->TryGetTtlSeconds(), 0);
    EXPECT_EQ(read->GetText(), "Ａ<b>\"\\\n");
    // The delay was given as a float, so the value that comes back is the widened
    // 0.30000001192092896. A comparison with the double 0.3 would fail.
    EXPECT_EQ(read->AdditionalParameters().TryGetDelay(), static_cast<double>(0.3f));
    EXPECT_EQ(read->AdditionalParameters().TryGetPosition(), CellPosition(3, -2, 0));
    EXPECT_EQ(read->AdditionalParameters().TryGetCommand(), "/うんち ぽい");
}

TEST(ZodOvodiActionParametersTest, AMalformedPartDropsTheWholeTrickAndAHostileTextNeverThrows)
{
    const std::string huge(10'000, 'x');
    for (const std::string& json : {
             // These fail in turn for not being JSON, not being an object, lacking htid, holding a
             // number where a creature is expected, lacking a uid, a null flag, and lifetimes that
             // are too large for an int, not numeric or an array.
             std::string("not json"),
             std::string(R"(["htid"])"),
             std::string(R"({"sll":[]})"),
             std::string(R"({"htid":"a","sll":[1]})"),
             std::string(R"({"htid":"a","tl1l":[{"myc":"a"}]})"),
             std::string(R"({"htid":"a","nlog":null})"),
             std::string(R"({"htid":"a","ttlsec":4294967296})"),
             std::string(R"({"htid":"a","ttlsec":"soon"})"),
             std::string(R"({"htid":"a","ttlsec":[]})"),
         })
        EXPECT_FALSE(Parameters::CreateFromJson("x", json)) << json;

    for (const std::string& json : {
             // Here the faults are tolerated: an empty, non-object or non-string bag becomes an
             // empty one, values of the wrong kind are passed over, and an unknown key is ignored.
             // The 10,000 character text shows that length alone does not reject a record.
             std::string(R"({"htid":"a","adt":"","txt":")") + huge + R"("})",
             std::string(R"({"htid":"a","adt":"[1,2]"})"),
             std::string(R"({"htid":"a","adt":5,"tu1mycl":[1,"",null,"b"]})"),
             std::string(R"({"htid":7,"sll":[{"myc":"","uid":3}],"future":{"x":1}})"),
         }) {
        const auto read = Parameters::CreateFromJson("x", json);
        ASSERT_TRUE(read) << json;
        // A bag that held no object is still a bag: it can be read and written.
        EXPECT_FALSE(read->AdditionalParameters().TryGetTime());
        Parameters copy = *read;
        copy.AdditionalParameters().SetTime(5);
        EXPECT_EQ(copy.AdditionalParameters().TryGetTime(), 5);
    }
    // An htid of 7 is present but not a string, so the record is kept without an id. The uid of 3
    // likewise turns into an empty string.
    const auto kept = Parameters::CreateFromJson("x", R"({"htid":7,"sll":[{"myc":"","uid":3}],"tu1mycl":[1,"","b"]})");
    EXPECT_FALSE(kept->ZodOvodiId());
    // Read creatures keep their empty values; targets skip them.
    EXPECT_EQ(kept->ActivatorPomletList(), (std::vector<Parameters::PomletInfo>{{"", ""}}));
    EXPECT_EQ(kept->TargetPlayerMycodeList(), std::vector<std::string>{"b"});
}

TEST(ZodOvodiActionParametersTest, ValuesReadByTheRulesOfTheirKind)
{
    struct Case {
        std::string bag;
        std::optional<int> time;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Whole numbers in
    // strings, true and null convert to a number, while "1.5" does not. 2147483648 is one above
    // the int range and yields nothing, whereas -2147483648 still fits.
    for (const auto& [bag, time] : std::vector<Case>{
             {R"({"time":30})", 30},
             {R"({"time":2.5})", 2},
             {R"({"time":3.5})", 4},
             {R"({"time":"12"})", 12},
             {R"({"time":true})", 1},
             {R"({"time":null})", 0},
             {R"({"time":2147483648})", std::nullopt},
             {R"({"time":-2147483648})", std::numeric_limits<int>::min()},
             {R"({"time":1e300})", std::nullopt},
             {R"({"time":"1.5"})", std::nullopt},
             {R"({"time":{}})", std::nullopt},
             {R"({})", std::nullopt},
         }) {
        ZodOvodiActionAdditionalParameters parameters;
        parameters.FromJson(bag);
        EXPECT_EQ(parameters.TryGetTime(), time) << bag;
    }

    ZodOvodiActionAdditionalParameters parameters;
    // A scale is accepted as a numeric string, an attach type by its name. A seed must be written
    // as an integer, so 1.0 is refused, and a position that lacks coordinates does not enter the
    // list.
    parameters.FromJson(R"({"creatureScale":"1","attachType":"HomHead","randomSeed":1.0,"positions":[{"x":1}]})");
    EXPECT_EQ(parameters.TryGetScaleStatusType(), PotCellObject::ScaleStatusType::Big);
    EXPECT_EQ(parameters.TryGetAttachType(), ExternalPomletAttachType::HomHead);
    EXPECT_FALSE(parameters.TryGetRandomSeed());
    EXPECT_TRUE(parameters.TryGetPositions().empty());
    for (const std::string& bag : {R"({"creatureScale":"Huge"})", R"({"creatureScale":1})"}) {
        // The same object is filled again, so this also shows that FromJson replaces the bag: the
        // Big read before must not linger.
        parameters.FromJson(bag);
        EXPECT_FALSE(parameters.TryGetScaleStatusType()) << bag;
    }
    // The seed is one beyond 2 to the 53rd in size, which a double cannot hold exactly, so it has
    // to be read as an integer. The z of 3000000000 exceeds the int range, and the position is
    // dropped as a whole.
    parameters.FromJson(R"({"randomSeed":-9007199254740993,"position":{"x":1,"y":"2","z":3000000000}})");
    EXPECT_EQ(parameters.TryGetRandomSeed(), -9007199254740993);
    EXPECT_FALSE(parameters.TryGetPosition());
}

TEST(ZodOvodiActionParametersTest, RoomStateGivesTheSecondsLeftWithoutItsCommand)
{
    constexpr std::int64_t Now = 1'800'000'000'000;
    ::chatspot::SpotStateEntry spot;
    spot.mutable_zodovodi_entry()->set_zodovodi_id("trick-snow");
    spot.set_initiator_myc("caster");
    spot.set_additinal_json(R"({"command":"ゆき","time":5})");
    spot.set_started_at(Now - 10'000);
    // The entry ran out 2,500 ms ago: 7,500 minus the 10,000 already past. Division by 1000
    // truncates toward zero, giving -2 here and 1 for the 1,900 ms below.
    spot.set_effective_dur(7'500);
    const Parameters parameters = Parameters::CreateFromSpotStateEntry(spot, Now);
    EXPECT_EQ(parameters.ZodOvodiId(), "trick-snow");
    EXPECT_EQ(parameters.ActivatorMycode(), "caster");
    EXPECT_EQ(parameters.TryGetTtlSeconds(), -2);
    EXPECT_FALSE(parameters.AdditionalParameters().TryGetCommand());
    EXPECT_EQ(parameters.AdditionalParameters().TryGetTime(), 5);

    ::chatarea::AreaStateEntry area;
    area.set_started_at(Now);
    area.set_effective_dur(1'900);
    EXPECT_EQ(Parameters::CreateFromAreaStateEntry("trick-key", area, Now).TryGetTtlSeconds(), 1);

    // An entry weeks off saturates at the 32-bit range instead of wrapping round into a lifetime of days ahead.
    constexpr std::int64_t Weeks = 30LL * 24 * 3600 * 1000;
    // Thirty days are 2,592,000,000 ms, more than an int holds. Wrapped, the expired entry would
    // seem to have 1,702,967 seconds left; clamped before the division, it gives -2147483.
    EXPECT_EQ(Parameters::RemainingSeconds(Now - Weeks, 0, Now), std::numeric_limits<int>::min() / 1000);
    EXPECT_EQ(Parameters::RemainingSeconds(Now, Weeks, Now), std::numeric_limits<int>::max() / 1000);
    // Start plus duration would overflow even 64 bits here, so the sum itself must be guarded as
    // well as the result.
    EXPECT_EQ(Parameters::RemainingSeconds(std::numeric_limits<std::int64_t>::max(),
                                           std::numeric_limits<std::int64_t>::max(), 0),
              std::numeric_limits<int>::max() / 1000);
}

TEST(ZodOvodiActionParametersTest, AReactionNeedsItsThreeKeys)
{
    // The reacting player is not written to the JSON, so the reader names it: created by "me", it
    // reads back as "reader".
    const auto reaction = ZodOvodiReactionParameters::Create("me", "trick-gift", "you", "Open");
    EXPECT_EQ(reaction.ToJson(), R"({"htid":"trick-gift","imyc":"you","at":"Open","adt":"{}"})");
    const auto read = ZodOvodiReactionParameters::CreateFromJson("reader", reaction.ToJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Mycode(), "reader");
    EXPECT_EQ(read->ZodOvodiActivatorMycode(), "you");
    EXPECT_FALSE(ZodOvodiReactionParameters::CreateFromJson("x", R"({"htid":"a","imyc":"b"})"));
    // A key that is present with the wrong kind passes as an empty string; only a missing key
    // rejects the reaction.
    EXPECT_EQ(ZodOvodiReactionParameters::CreateFromJson("x", R"({"htid":"a","imyc":"b","at":5})")->ActionType(), "");
}

} // namespace
} // namespace Verant::Pomlet::Park
