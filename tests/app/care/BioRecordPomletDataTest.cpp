/*
 * Checks the figures a creature's record works out from server messages, without opening a screen.
 * A small level table goes into the repository as a reply would, and the record data takes it at
 * construction to turn an experience total into a gauge between 0 and 1. Records are built from a
 * runaway, a visited creature and an own one, with some fields left unset to pin what the record
 * shows in their place.
 */
#include "support/EngineTest.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/TimeUtility.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "common/common_simpleinfo.pb.h"
#include "engine/core/Shared.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

using namespace Verant::Pomlet;

namespace {

class BioRecordPomletDataTest : public Engine::EngineTest {
protected:
    // The server's time is static state, so it is set before each test's body builds any data.
    BioRecordPomletDataTest() { TimeUtility::UpdateServerTime(1'800'000'000'000); }
};

// A row holds the total at which its level starts, not the amount needed within it: 0, 100 and
// 300. Level 3 has no row after it and so acts as the top level.
Ref<PomletLevelMasterRepository> Levels()
{
    ::master::GetMstPomletLevelListReply reply;
    reply.set_server_hash_string("v1");
    for (const auto& [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 300}}) {
        auto& row = *reply.add_mst_pomlet_level_list();
        row.set_pomlet_level(level);
        row.set_exp(exp);
    }
    auto levels = Make<PomletLevelMasterRepository>();
    levels->UpdateMaster(Share(std::move(reply)));
    return levels;
}

TEST_F(BioRecordPomletDataTest, GainRateRunsFromTheLevelsStartToTheNext)
{
    const auto levels = Levels();
    struct Case {
        int level;
        std::int64_t total;
        float rate;
    };
    // Level 2 with a total of 150 is 50 into the 200 between 100 and 300, hence 0.25. The top
    // level reads full, and level 7, which has no row, reads empty.
    for (const Case& c : {Case{2, 150, 0.25F}, Case{2, 100, 0}, Case{1, 100, 0}, Case{3, 999, 1}, Case{7, 50, 0}}) {
        EXPECT_FLOAT_EQ(BioRecordPomletData::GainRate(*levels, c.level, c.total), c.rate)
            << "level " << c.level << ", total " << c.total;
    }
    // A care reply fills the gauge where a row is missing, and a total at the next level's start is a full way.
    for (const Case& c : {Case{2, 150, 0.25F}, Case{1, 100, 1}, Case{3, 999, 1}, Case{7, 50, 1}, Case{0, 50, 1}}) {
        // Level 1 at 100 and level 7 at 50 are where the two methods part: GainRate gives 0 for
        // both, this one gives 1.
        EXPECT_FLOAT_EQ(BioRecordPomletData::CareGainRate(*levels, c.level, c.total), c.rate)
            << "care reply: level " << c.level << ", total " << c.total;
    }
}

TEST_F(BioRecordPomletDataTest, ARunawayCountsItsDaysFromOneAndBringsItsOwner)
{
    ::pomlet::RunawayOtherPomletInfo info;
    info.set_pomlet_uid("uid-1");
    info.set_pomlet_id("001-m-000");
    info.set_pomlet_name("Maru");
    info.set_owner_name("Hana");
    // A time zone that cannot be read must not keep the record from being built.
    info.set_time_zone("not a zone");
    info.set_runaway_days(0);
    info.set_reported(true);
    info.mutable_feed_info()->set_satiation(20);
    info.mutable_exp()->set_level(2);
    info.mutable_exp()->set_lifetime_total(150);
    ::master::ClientPomletMaster species;
    species.set_name("Round one");
    ::pomlet::PomletExpChangeDesc change;
    change.set_strain_value(120);

    // The level table is a temporary that this test holds no longer than this statement, while the
    // species and the change are locals that outlive the data.
    const auto data = Make<BioRecordPomletData>(info, &species, *Levels(), &change);
    EXPECT_EQ(data->RunawayDays(), 1);
    EXPECT_TRUE(data->ReportedRunaway());
    EXPECT_FALSE(data->Self());
    EXPECT_EQ(data->OwnerData().Name(), "Hana");
    EXPECT_EQ(data->SpeciesName(), "Round one");
    EXPECT_EQ(data->Satiation(), 20);
    EXPECT_EQ(data->Smell(), 0);
    EXPECT_EQ(data->Exp(), 150);
    EXPECT_FLOAT_EQ(data->ExpGainRate(), 0.25F);
    EXPECT_EQ(data->Strain(), 120);
    EXPECT_EQ(data->ThumbnailUpdated(), nullptr);
}

TEST_F(BioRecordPomletDataTest, WithoutExperienceACreatureIsAtLevelOne)
{
    ::common::SimplePomletInfo visited;
    visited.set_name("Fuwari");
    ::pomlet::PomletInfo ownInfo;
    ownInfo.set_pomlet_uid("uid-own");
    const auto own = Make<PomletProperty>(ownInfo);
    const auto owner = Make<BioRecordPomletOwnerData>();
    for (const auto& data : {Make<BioRecordPomletData>(visited, nullptr, owner, *Levels(), nullptr),
                             Make<BioRecordPomletData>(*own, nullptr, owner, *Levels(), nullptr)}) {
        SCOPED_TRACE(data->Self() ? "own" : "visited");
        EXPECT_EQ(data->Level(), 1);
        EXPECT_EQ(data->Exp(), 0);
        EXPECT_EQ(data->ExpGainRate(), 0);
        // Only the own creature's message was given a uid, so an empty uid has to go with a record
        // that is not the player's own.
        EXPECT_EQ(data->Uid().empty(), !data->Self());
    }
}

TEST_F(BioRecordPomletDataTest, AFriendOnAVisitedIslandIsShownAsAFriend)
{
    ::common::SimpleUserInfo user;
    user.mutable_hom()->set_name("Sora");
    user.set_is_friend(true);
    user.set_time_zone("-05:00:00");
    const BioRecordPomletOwnerData owner(user);
    EXPECT_EQ(owner.FriendStatus(), ::friend_enum::FRIEND);
    EXPECT_EQ(owner.Name(), "Sora");
    // An owner built from a user's simple info has no creature status, so code reading it has to
    // expect null.
    EXPECT_EQ(owner.PomletStatus(), nullptr);
}

} // namespace
