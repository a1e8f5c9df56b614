/*
 * Sorts and filters three stored creatures and compares the resulting order. The fixture builds a
 * small species catalogue and the creatures from one table, and Order joins the sorted uids into a
 * short text such as "bca". The shared server clock is set for each test and reset after it.
 */
#include "app/dressup/pomlet/PomletStorageSort.h"
#include "app/core/TimeUtility.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "engine/core/Shared.h"
#include "support/EngineTest.h"

#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

using StorageDefine::SortType;
using Setting = StorageDefine::Define::StorageFilterSetting;

// One row per creature. The three differ in receive time and level, while a and c share a species,
// so that sorts by species have a tie to settle.
struct Stored {
    const char* uid;
    const char* species;
    std::int64_t receivedAt;
    int level;
};

// Species 002 comes first in the catalogue.
const Stored Cages[] = {{"a", "001-m-000", 3000, 2}, {"b", "002-m-000", 1000, 5}, {"c", "001-m-000", 2000, 1}};

class PomletStorageSortTest : public Engine::EngineTest {
protected:
    PomletStorageSortTest()
    {
        TimeUtility::UpdateServerTime(1'000'000);
        auto data = MakeShared<::master::ClientPomletMasterData>();
        data->set_checksum("1");
        auto* first = data->add_pomlet_list();
        first->set_pomlet_id("001-m-000");
        // The catalogue order runs against the ids: 001 has 2 and 002 has 1. A sort by id would
        // thus give a different result from a sort by catalogue order.
        first->set_order(2);
        auto* second = data->add_pomlet_list();
        second->set_pomlet_id("002-m-000");
        second->set_order(1);
        species.UpdateMaster(data);
        for (const Stored& stored : Cages) {
            ::pomlet::PomletInfo info;
            info.set_pomlet_uid(stored.uid);
            info.set_pomlet_id(stored.species);
            info.set_receive_time(stored.receivedAt);
            info.mutable_exp()->set_level(stored.level);
            pomlets.push_back(Make<PomletProperty>(info));
        }
    }

    std::string Order(const Setting& setting) const
    {
        std::string uids;
        for (const Ref<PomletProperty>& pomlet : PomletStorageSort::Sorted(pomlets, setting, species))
            uids += pomlet->PomletUid();
        return uids;
    }

    void TearDown() override
    {
        TimeUtility::Reset();
        EngineTest::TearDown();
    }

    PomletMasterRepository species;
    std::vector<Ref<PomletProperty>> pomlets;
};

} // namespace

TEST_F(PomletStorageSortTest, EachSortOrdersTheCagesAndTiesKeepTheirPlaces)
{
    // GET_ASC puts the newest first: 3000, 2000, 1000 gives "acb". The number and name sorts place
    // c before a in both directions, so that tie is neither left in stored order nor turned round
    // with the direction. No release data is set here, so both release sorts tie throughout and
    // keep "abc".
    const std::pair<SortType, const char*> cases[] = {
        {SortType::NO_ASC, "bca"},       {SortType::NO_DESC, "cab"},    {SortType::NAME_ASC, "cab"},
        {SortType::NAME_DESC, "bca"},    {SortType::GET_ASC, "acb"},    {SortType::GET_DESC, "bca"},
        {SortType::LEVEL_ASC, "cab"},    {SortType::LEVEL_DESC, "bac"}, {SortType::RELEASE_ASC, "abc"},
        {SortType::RELEASE_DESC, "abc"}, {SortType::NONE, "abc"},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(Order({.sortType = type}), expected) << static_cast<int>(type);
}

TEST_F(PomletStorageSortTest, OnlyTheSpeciesListNarrowsTheCagesButEitherFlagCountsAsAFilter)
{
    // Only a and c are of the listed species; GET_DESC puts the older first, so 2000 comes before
    // 3000.
    EXPECT_EQ(Order({.sortType = SortType::GET_DESC, .pomletIdList = {"001-m-000"}}), "ca");
    const Setting flagged{.radidivivOnly = true};
    EXPECT_TRUE(flagged.IsFilterOn());
    // The flag makes IsFilterOn true, yet all three creatures remain, in the order of the default
    // sort type.
    EXPECT_EQ(Order(flagged), "bca");
}

} // namespace Verant::Pomlet
