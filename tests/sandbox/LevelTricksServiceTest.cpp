#include "master/trick_master.pb.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "tree/tree.client.h"
#include "trick/zodovodi.client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace Verant::Pomlet {
namespace {

using Spells = std::set<std::string>;

class LevelTricksServiceTest : public EngineTest {
protected:
    /// The tricks that the level table gives from above one level up to another.
    Spells LevelTable(int above, int upTo)
    {
        Spells spells;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& row : context.World<::master::GetMstZodovodiLevelListReply>("masters/trick-levels")
                                       .mst_zodovodi_level_list())
                if (row.hom_level() > above && row.hom_level() <= upTo)
                    spells.insert(row.mst_zodovodi_level_id());
        });
        return spells;
    }

    /// What the game is told the player knows, and which of it is new.
    static std::pair<Spells, Spells> Learnt(SecondPlayer& player)
    {
        const auto reply = player.Send(::zodovodi::ZodovodiClient(player.Invoker()).GetUserZodovodiList({}));
        Spells known;
        for (const auto& entry : reply->zodovodi_list())
            known.insert(entry.mst_zodovodi_spell_id());
        const auto& marked = reply->new_mst_zodovodi_spell_id_list();
        return {known, Spells(marked.begin(), marked.end())};
    }

    static Spells LevelTricksOnly(Spells known, const Spells& table)
    {
        std::erase_if(known, [&](const std::string& spell) { return !table.contains(spell); });
        return known;
    }

    Sandbox::Server sandbox;
};

// A new account and a sample player both know exactly the tricks of the levels they have reached, none of a level
// above, and none of them is marked new.
TEST_F(LevelTricksServiceTest, AnAccountStartsWithTheTricksOfItsLevelAndNoneAbove)
{
    const Spells everyLevel = LevelTable(0, 1000);
    SecondPlayer newcomer(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer hana(*this, sandbox, "hana");
    const int hanaLevel = hana.State<stored::Profile>().level().level();
    ASSERT_GT(hanaLevel, 2) << "the sample player is meant to start above the first levels";

    const auto [newKnown, newMarked] = Learnt(newcomer);
    EXPECT_EQ(LevelTricksOnly(newKnown, everyLevel), LevelTable(0, 1));
    EXPECT_TRUE(newMarked.empty());
    const auto [hanaKnown, hanaMarked] = Learnt(hana);
    EXPECT_EQ(LevelTricksOnly(hanaKnown, everyLevel), LevelTable(0, hanaLevel));
    EXPECT_TRUE(hanaMarked.empty());
}

// Reaching a level teaches its tricks, marked new for the trick list, and keeps what was known.
TEST_F(LevelTricksServiceTest, ANewLevelTeachesItsTricksMarkedNew)
{
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    const auto [before, unmarked] = Learnt(player);
    player.Edit([](Sandbox::Player edited) {
        auto& level = *edited.State<stored::Profile>().mutable_level();
        level.set_exp(level.need_exp() - 1);
    });
    const auto watered = player.Send(::tree::TreeClient(player.Invoker()).WaterV2({}));
    ASSERT_EQ(watered->growth_info().changed_level_info().current_info().level(), 2);

    const Spells levelTwo = LevelTable(1, 2);
    ASSERT_FALSE(levelTwo.empty());
    const auto [after, marked] = Learnt(player);
    EXPECT_EQ(marked, levelTwo);
    Spells expected = before;
    expected.insert(levelTwo.begin(), levelTwo.end());
    EXPECT_EQ(after, expected);
}

} // namespace
} // namespace Verant::Pomlet
