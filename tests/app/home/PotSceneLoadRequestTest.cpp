/*
 * Checks how a scene's arguments, together with a link the scene may already hold, turn into one
 * load request. Each named row of a table goes through Request::Read and is then compared field by
 * field.
 */
#include "app/home/PotScene.h"

#include <gtest/gtest.h>

using namespace Verant::Pomlet;

namespace {

// Fields that a row leaves out of expected keep their defaults, so each row also checks that
// nothing else was switched on.
struct LoadRequestCase {
    const char* name;
    Trellis::SceneArguments args;
    std::string heldScheme;
    PotScene::LoadRequest expected;
};

} // namespace

TEST(PotSceneLoadRequest, TheArgumentsAreReadInTheirOrder)
{
    using Request = PotScene::LoadRequest;
    // The order of the arguments counts. The mere presence of fromothers asks for the masters, and
    // a reload_master after it overrides that: true then false leaves reloadMaster off, the
    // reverse leaves it on.
    const std::vector<LoadRequestCase> cases{
        {"nothing", {}, "", Request{}},
        {"back from elsewhere, even when told false, fetches the masters",
         {{"fromothers", false}},
         "",
         Request{.reloadMaster = true}},
        {"a later reload flag decides",
         {{"fromothers", true}, {"reload_master", false}},
         "",
         Request{.fromOthers = true, .reloadBalances = true}},
        {"an earlier reload flag gives way",
         {{"reload_master", false}, {"fromothers", true}},
         "",
         Request{.fromOthers = true, .reloadMaster = true, .reloadBalances = true}},
        {"a reload told false still fetches the balances",
         {{"reload_master", false}},
         "",
         Request{.reloadBalances = true}},
        {"a link among the arguments", {{"scheme_parameter", "visit/abc"}}, "", Request{.scheme = "visit/abc"}},
        {"a link the scene holds wins", {{"scheme_parameter", "visit/abc"}}, "myShop", Request{.scheme = "myShop"}},
        {"back from a recipe", {{"fromrecipe", "pomlet-2"}}, "", Request{.transformedUid = "pomlet-2"}},
        {"back from a pair work",
         {{"fromothers", true}, {"frompairworkend", true}},
         "",
         Request{.fromOthers = true, .pairWorkEnd = true, .reloadMaster = true}},
        {"an unknown argument", {{"souvenir", 3}}, "", Request{}},
    };
    for (const LoadRequestCase& test : cases) {
        SCOPED_TRACE(test.name);
        const Request read = Request::Read(test.args, test.heldScheme);
        // A field added to LoadRequest needs its own line here, or a wrong value in it goes
        // unnoticed.
        EXPECT_EQ(read.scheme, test.expected.scheme);
        EXPECT_EQ(read.fromOthers, test.expected.fromOthers);
        EXPECT_EQ(read.transformedUid, test.expected.transformedUid);
        EXPECT_EQ(read.pairWorkEnd, test.expected.pairWorkEnd);
        EXPECT_EQ(read.reloadMaster, test.expected.reloadMaster);
        EXPECT_EQ(read.reloadBalances, test.expected.reloadBalances);
    }
}
