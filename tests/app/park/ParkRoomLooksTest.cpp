/*
 * Checks which species keep their own colours, by building a small species table and asking the
 * park's rule about ids inside and outside it. The rule takes the repository as an argument, so no
 * park room is needed.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/park/room/ParkRoomLooks.h"
#include "engine/core/Shared.h"
#include "master/pomlet_master.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

class ParkRoomLooksTest : public Engine::EngineTest {
protected:
    void TearDown() override
    {
        // The server time is static state that outlives the test, so it is reset here before the
        // next one runs.
        TimeUtility::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(ParkRoomLooksTest, TheSpeciesThatKeepItsColoursAreTheSameForTheOwnCreatureAndTheOthers)
{
    // Set before UpdateMaster, so that the table is loaded under a known server time.
    TimeUtility::UpdateServerTime(1'000'000);
    auto data = MakeShared<::master::ClientPomletMasterData>();
    data->set_checksum("1");
    data->add_pomlet_list()->set_pomlet_id("001-m-000");
    auto* keeping = data->add_pomlet_list();
    keeping->set_pomlet_id("003-m-000");
    keeping->set_no_color_change(true);
    // The species that never changes colour, also where its row says nothing of it or is missing.
    data->add_pomlet_list()->set_pomlet_id("999-n-000");
    PomletMasterRepository species;
    species.UpdateMaster(data);

    for (const auto& [id, keeps] : {std::pair{"001-m-000", false}, std::pair{"003-m-000", true},
                                    std::pair{"999-n-000", true}, std::pair{"unknown", false}})
        EXPECT_EQ(ParkRoomLooks::KeepsOwnColors(species, id), keeps) << id;
    // An empty repository gives the same answer, so this species doesn't depend on the table being
    // loaded.
    EXPECT_TRUE(ParkRoomLooks::KeepsOwnColors(PomletMasterRepository(), "999-n-000"));
}

} // namespace
} // namespace Verant::Pomlet::Park
