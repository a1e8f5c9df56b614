/*
 * Checks how a link is split into the last part of its path and its query parameters, and which
 * links are refused. Parse answers directly, whereas Resolve is a task and has to be awaited.
 */
#include "support/EngineTest.h"

#include "app/core/DynamicLinksInfo.h"
#include "enum/invite_enum.pb.h"

using namespace Verant::Pomlet;

namespace {

using DynamicLinksInfoTest = Engine::EngineTest;

} // namespace

TEST_F(DynamicLinksInfoTest, InvitationLinksAreTakenApart)
{
    // Only the last path part counts, so app is dropped. An unknown campaign number and a missing
    // one both give NONE.
    const auto info = DynamicLinksInfo::Parse("https://pomlet.example/app/invitation?id=ABC&c=1");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Api(), "invitation");
    EXPECT_EQ(info->TryGetParameter("id"), "ABC");
    EXPECT_EQ(InviteCampaignUtils::GetType(info->TryGetParameter("c")), invite_enum::GENERAL);
    EXPECT_EQ(InviteCampaignUtils::GetType("2"), invite_enum::NONE);
    EXPECT_EQ(InviteCampaignUtils::GetType(std::nullopt), invite_enum::NONE);
    EXPECT_FALSE(info->TryGetParameter("missing"));
}

TEST_F(DynamicLinksInfoTest, MalformedLinksFail)
{
    // A repeated key, a key without a value, a missing query and an empty text each fail the whole
    // link.
    for (const char* link : {"https://pomlet.example/invitation?a=1&a=2", "https://pomlet.example/invitation?id",
                             "https://pomlet.example/invitation", ""})
        EXPECT_FALSE(DynamicLinksInfo::Parse(link)) << link;
}

TEST_F(DynamicLinksInfoTest, OnlyWebAddressesAreResolved)
{
    // A scanned code may hold any text; only a web address is asked where it leads.
    for (const char* link : {"", "POM123", "file:///etc/passwd", "ftp://pomlet.example/x"})
        EXPECT_FALSE(Await(DynamicLinksInfo::Resolve(link))) << link;
    EXPECT_TRUE(Await(DynamicLinksInfo::Resolve("https://pomlet.example/invitation?id=ABC")));
}
