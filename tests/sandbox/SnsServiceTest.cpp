#include "sandbox/Server.h"
#include "sandbox/state/giftbox.pb.h"
#include "social/sns.client.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

constexpr const char* FreeGp = "9100-0-001-CU";

class SnsServiceTest : public EngineTest {
protected:
    /// The network rewards that wait in the player's gift box.
    long RewardsWaiting()
    {
        const auto box = ann.State<stored::Giftbox>();
        return std::ranges::count_if(box.gifts(),
                                     [](const ::giftbox::GiftboxItem& gift) { return gift.item_id() == FreeGp; });
    }

    void Link(::social::SNSType type)
    {
        ::social::SNSLinkRequest request;
        request.set_sns_type(type);
        ann.Send(sns.SNSLink(request));
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    ::social::SNSClient sns{ann.Invoker()};
};

// The toast that tells of a reward is true: the reward waits in the gift box, once for each network, however often
// the player follows, visits a page or links again after unlinking.
TEST_F(SnsServiceTest, EachNetworksRewardGoesIntoTheGiftBoxOnce)
{
    const long before = RewardsWaiting();
    Link(::social::Twitter);
    EXPECT_EQ(RewardsWaiting(), before) << "linking alone is not following";
    ann.Send(sns.Follow({}));
    EXPECT_EQ(RewardsWaiting(), before + 1);
    ::social::SNSStatusRequest look;
    look.set_from_main_page(true);
    EXPECT_TRUE(ann.Send(sns.GetSNSStatus(look))->toaster_required());
    EXPECT_FALSE(ann.Send(sns.GetSNSStatus(look))->toaster_required());

    ann.Send(sns.Follow({}));
    ::social::SNSLinkRequest twitter;
    twitter.set_sns_type(::social::Twitter);
    ann.Send(sns.Disconnect(twitter));
    Link(::social::Twitter);
    ann.Send(sns.Follow({}));
    EXPECT_EQ(RewardsWaiting(), before + 1);

    Link(::social::Instagram);
    Link(::social::Instagram);
    EXPECT_EQ(RewardsWaiting(), before + 2);
}

} // namespace
} // namespace Verant::Pomlet
