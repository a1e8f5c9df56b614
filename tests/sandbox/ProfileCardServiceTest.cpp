/*
 * Checks the invitation link and the profile card's decorations, tags and applied count against a
 * sandbox server. Requests go through a player's own client, while levels and counts are reached
 * directly in the server's state, by the player's code.
 */
#include "invitelink/invitelink.client.h"
#include "myprofilecard/myprofilecard.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/profilecard.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <string>

namespace Verant::Pomlet {
namespace {

class ProfileCardServiceTest : public EngineTest {
protected:
    // The count leaves the callback through a captured local, so this relies on Edit having run
    // the callback by the time it returns.
    int Applied(const std::string& mycode)
    {
        int applied = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            applied = context.PlayerByMycode(mycode).State<stored::ProfileCard>().applied();
        });
        return applied;
    }

    Sandbox::Server sandbox;
};

// Each player's link names them and the campaign, in the full form, and fits the card's code; a campaign the game does
// not know is refused.
TEST_F(ProfileCardServiceTest, TheInvitationNamesThePlayerAndFitsTheCode)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    ::invite::InviteLinkClient links(ann.Invoker());
    ::invite::GenerateInviteDynamicLinksRequest request;
    request.set_campaign_num(::invite_enum::GENERAL);
    const std::string link = ann.Send(links.GenerateInviteDynamicLinks(request))->invitation_link();
    // GENERAL is written as its number, 1.
    EXPECT_EQ(link, "https://p.test/invitation?id=" + ann.Mycode() + "&c=1");
    // The fixed parts take 33 characters, 29 before the player's code and 4 after it, which leaves
    // 11 for the code itself.
    EXPECT_LE(link.size(), 44U);
    // The cast puts a number without a known campaign into the same request, so nothing else
    // differs from the accepted one.
    request.set_campaign_num(static_cast<::invite_enum::InviteCampaignType>(7));
    EXPECT_THROW(ann.Send(links.GenerateInviteDynamicLinks(request)), std::exception);
}

// The card's decorations and tags come from the sample world; an applied card is counted for its player only.
TEST_F(ProfileCardServiceTest, DecorationsAndTagsAreTheWorldsAndAnAppliedCardIsCounted)
{
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ::myprofilecard::MyProfileCardClient cards(ann.Invoker());
    const auto decorations = ann.Send(cards.GetDecoration(::common::Empty()));
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(decorations->decorations_size(), 2) << "a first-level player has the frames and no stamp";
    EXPECT_EQ(decorations->decorations(0).id(), "4500-1-001-dc");
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode(ann.Mycode()).State<stored::Profile>().mutable_level()->set_level(2);
    });
    // Level 2 adds six entries. The first stamp is at index 2, right after the two that were there
    // before.
    const auto withStamps = ann.Send(cards.GetDecoration(::common::Empty()));
    EXPECT_EQ(withStamps->decorations_size(), 8);
    EXPECT_EQ(withStamps->decorations(2).type(), ::myprofile_card_enum::DECO_TYPE_STAMP);
    EXPECT_EQ(ann.Send(cards.GetHashtag(::common::Empty()))->hashtags_size(), 2);

    // Applied twice to show that each call counts, not merely the first.
    ann.Send(cards.ApplyCard(::common::Empty()));
    ann.Send(cards.ApplyCard(::common::Empty()));
    EXPECT_EQ(Applied(ann.Mycode()), 2);
    EXPECT_EQ(Applied(ben.Mycode()), 0);
}

} // namespace
} // namespace Verant::Pomlet
