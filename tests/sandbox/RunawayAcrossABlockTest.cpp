#include "block/block.client.h"
#include "myisland/myisland.client.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/game/FriendPairTest.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

// A creature left hungry for a day runs off to another player's island, where its owner fetches it by going there.
// A block keeps the two from each other's islands, so no creature goes to stay where its owner may not follow, and one
// that stays there when the block comes goes home.
class RunawayAcrossABlockTest : public FriendPairTest {
protected:
    /// Leaves Ben's main creature with an empty belly since a day and more, and lets Ben come home to his island.
    void StarveBensCreatureAndComeHome()
    {
        ben.Edit([&](Sandbox::Player owner) {
            auto& creatures = *owner.State<stored::Creatures>().mutable_pomlets();
            for (::pomlet::PomletInfo& pomlet : creatures)
                if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET) {
                    pomlet.mutable_feed_info()->set_satiation(0);
                    (*owner.State<stored::Runaway>().mutable_hungry_since())[pomlet.pomlet_uid()] =
                        sandbox.Now() - Day - 1;
                }
        });
        ben.Send(::myisland::MyIslandClient(ben.Invoker()).GetMyIsland({}));
    }

    std::string BensRunawayHost() { return ben.State<stored::Runaway>().host_mycode(); }

    void Block(SecondPlayer& blocker, SecondPlayer& blocked)
    {
        ::common::MycodeRequest request;
        request.set_mycode(blocked.Mycode());
        blocker.Send(::block::BlockClient(blocker.Invoker()).Block(request));
    }

    static int RunawaysOf(SecondPlayer& owner)
    {
        int away = 0;
        const auto creatures = owner.State<stored::Creatures>();
        for (const ::pomlet::PomletInfo& pomlet : creatures.pomlets())
            away += pomlet.runaway() ? 1 : 0;
        return away;
    }

    /// Ben's creature runs off to Ann's island, the block comes, and it is home; hungry again, it goes elsewhere.
    void RunsOffAcross(SecondPlayer& blocker, SecondPlayer& blocked)
    {
        StarveBensCreatureAndComeHome();
        ASSERT_EQ(BensRunawayHost(), ann.Mycode()) << "a real player's island before the sample neighbours'";
        ASSERT_EQ(RunawaysOf(ben), 1);
        Block(blocker, blocked);
        EXPECT_EQ(BensRunawayHost(), "") << "the creature on the island Ben may no longer visit came home";
        EXPECT_EQ(RunawaysOf(ben), 0);
        StarveBensCreatureAndComeHome();
        EXPECT_NE(BensRunawayHost(), ann.Mycode());
    }
};

TEST_F(RunawayAcrossABlockTest, TheHostBlocksTheOwner)
{
    RunsOffAcross(ann, ben);
}

TEST_F(RunawayAcrossABlockTest, TheOwnerBlocksTheHost)
{
    RunsOffAcross(ben, ann);
}

} // namespace
} // namespace Verant::Pomlet
