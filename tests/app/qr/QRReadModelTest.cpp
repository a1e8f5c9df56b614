/*
 * Checks three static functions of QRReadModel that take a scanned text to a relation between two
 * players. IsValid tests how the text begins, RequestUserMyCode pulls a code out of the link, and
 * GetUserRelation sorts a profile reply into one UserRelation. The first two depend on the domain
 * held by InviteCampaignUtils, which the fixture sets before each test body.
 */
#include "support/EngineTest.h"

#include "app/core/DynamicLinksInfo.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/read/QRReadController.h"
#include "profile/profile.pb.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {
namespace {

using UserRelation = QRDataHolder::UserRelation;

class QRReadModelTest : public EngineTest {
protected:
    // The domain is shared static state and the first test blanks it at its end. GoogleTest builds
    // a new fixture for each test, so this line puts the host back for the next one.
    QRReadModelTest() { InviteCampaignUtils::SetDomain("p.test"); }

    std::optional<std::string> CodeIn(const std::string& link) { return Await(QRReadModel::RequestUserMyCode(link)); }
};

// Only a text that begins with our own host and goes on after it may be followed.
TEST_F(QRReadModelTest, OnlyOurOwnLinksAreValid)
{
    // The bare host fails because nothing follows its slash, while one more character, as in "/x",
    // is enough. The "p.test.evil" row shows that the slash after the host belongs to the match.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"https://p.test/", false},
        {"https://p.test/invitation?id=MIMI0001&c=1", true},
        {"https://p.test/x", true},
        {"http://p.test/invitation?id=MIMI0001", false},
        {"https://p.test.evil/invitation?id=MIMI0001", false},
        {"https://evil.test/https://p.test/invitation?id=MIMI0001", false},
        {"<b>https://p.test/</b>", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(QRReadModel::IsValid(text), valid) << text;

    // With no domain set, a link that the table above accepts is refused.
    InviteCampaignUtils::SetDomain("");
    EXPECT_FALSE(QRReadModel::IsValid("https://p.test/invitation?id=MIMI0001"));
}

// The code is the value of "id" in an invitation, taken as it stands; anything else names nobody.
TEST_F(QRReadModelTest, TheCodeIsTheInvitationsIdAsItStands)
{
    EXPECT_EQ(CodeIn("https://p.test/invitation?id=MIMI0001&c=1"), "MIMI0001");
    // The id may stand after other parameters, and its percent escape is not decoded.
    EXPECT_EQ(CodeIn("https://p.test/invitation?c=0&id=A%20B"), "A%20B");
    EXPECT_EQ(CodeIn("https://p.test/invitation?c=1"), std::nullopt);
    EXPECT_EQ(CodeIn("https://p.test/pairwork_invitation?id=MIMI0001"), std::nullopt);
    // A repeated id gives no code at all, neither the first value nor the last.
    EXPECT_EQ(CodeIn("https://p.test/invitation?id=MIMI0001&id=KUMO0003"), std::nullopt);
    EXPECT_EQ(CodeIn("https://p.test/invitation?id"), std::nullopt);
}

// The first rule that holds decides: leaving, blocks both ways, an official mark, then the friendship.
TEST_F(QRReadModelTest, TheRelationFollowsTheFirstRuleThatHolds)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*fill)(::profile::GetProfileReply&);
        UserRelation relation;
    };
    // Several rows meet two conditions at once, and that is what pins the order: the seceded
    // profile is also blocking, and the marked friend is also a friend.
    const Case cases[] = {
        {"seceded", [](auto& p) { p.set_user_status_code(::profile_enum::SECEDED), p.set_is_blocking(true); },
         UserRelation::Seceded},
        {"blocking with a mark",
         [](auto& p) { p.set_is_blocking(true), p.set_verification_icon_type(::profile_enum::OFFICIAL_OWNER); },
         UserRelation::Blocking},
        {"blocked with a mark",
         [](auto& p) { p.set_be_blocked(true), p.set_verification_icon_type(::profile_enum::NPC); },
         UserRelation::Blocked},
        {"marked friend",
         [](auto& p) { p.set_verification_icon_type(::profile_enum::VOX), p.set_friend_status(::friend_enum::FRIEND); },
         UserRelation::Npc},
        {"stranger", [](auto&) {}, UserRelation::NotFriend},
        {"asking the reader", [](auto& p) { p.set_friend_status(::friend_enum::ACCEPTING); }, UserRelation::NotFriend},
        {"friend", [](auto& p) { p.set_friend_status(::friend_enum::FRIEND); }, UserRelation::Friend},
        {"asked", [](auto& p) { p.set_friend_status(::friend_enum::APPLYING); }, UserRelation::Applying},
        {"unknown", [](auto& p) { p.set_friend_status(static_cast<::friend_enum::FriendStatus>(9)); },
         UserRelation::Unreadable},
    };
    for (const Case& c : cases) {
        ::profile::GetProfileReply profile;
        // Each case fills a new reply, so no field carries over from the row before.
        c.fill(profile);
        EXPECT_EQ(QRReadModel::GetUserRelation(profile), c.relation) << c.name;
    }
}

} // namespace
} // namespace Verant::Pomlet
