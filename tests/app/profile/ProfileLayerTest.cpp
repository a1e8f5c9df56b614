#include "ProfileScreenTest.h"

#include "app/profile/ProfileLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using Button = ProfileFooterButton::Type;

class ProfileLayerTest : public ProfileScreenTest {
protected:
    ProfileLayerTest()
    {
        layer = Open(layers->AddLayerAsync<ProfileLayer>(LayerType::Middle, SubLayerType::ProfileLayer));
    }

    Ref<ProfileLayer> layer;
};

// The footer is the first row that fits: a marked account, the own profile, then the relation.
TEST_F(ProfileLayerTest, TheFooterFollowsTheMarkTheOwnerAndTheRelation)
{
    struct Case {
        const char* profile;
        bool isMe;
        bool storageHidden;
        bool presents;
        std::vector<Button> footer;
    };
    const std::vector<Button> tail{Button::ViziriVote, Button::WishListWearing, Button::WishList, Button::Other};
    const auto with = [&](std::vector<Button> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {"verification_icon_type: NPC",
         true,
         false,
         true,
         {Button::ViziriVote, Button::WishListWearing, Button::WishList}},
        {"",
         true,
         false,
         true,
         {Button::FriendList, Button::ViziriVote, Button::WishListWearing, Button::WishList, Button::Storage}},
        {"", true, true, true, {Button::FriendList, Button::ViziriVote, Button::WishListWearing, Button::WishList}},
        {"friend_status: NONE_FRIEND", false, false, true, with({Button::RequestFriend})},
        {"friend_status: FRIEND", false, false, true, with({Button::Gift, Button::Trade})},
        {"friend_status: FRIEND", false, false, false, tail},
        {"friend_status: APPLYING", false, false, true, with({Button::RequestCancelFriend})},
        {"friend_status: ACCEPTING", false, false, true, with({Button::ApproveFriend})},
    };
    for (const Case& each : cases) {
        layer->Setup(Profile(each.profile), each.isMe, false, each.storageHidden, each.presents, false, {});
        Advance(0.1);
        EXPECT_EQ(layer->Footer().ShownTypes(), each.footer) << each.profile << (each.isMe ? " (own)" : "");
    }
}

// Filling the screen again leaves one set of creature panels and footer buttons.
TEST_F(ProfileLayerTest, FillingTwiceLeavesOneSetOfPanelsAndButtons)
{
    const auto data = Profile(R"(friend_status: FRIEND
        pomlet_info_list { pomlet_uid: "a" name: "Maru" } pomlet_info_list { pomlet_uid: "b" name: "Sora" })");
    layer->Setup(data, false, false, false, true, false, {});
    layer->UpdateInfo(data);
    Advance(1);
    EXPECT_EQ(FindAll("pomletProfileRoot/pomletProfilePrefab").size(), 2U);
    EXPECT_EQ(FindAll("ProfileLayer/footer3").size(), 1U);
}

// The shop's buttons: an inactive one with the cover that says why, or none; never on the own profile.
TEST_F(ProfileLayerTest, TheShopButtonsShowByTheirStateAndNeverOnTheOwnProfile)
{
    struct Case {
        const char* profile;
        bool isMe;
        bool visit;
        bool disable;
    };
    for (const Case& each : {Case{"", false, true, true}, Case{"hide_my_shop_btn: true", false, false, false},
                             Case{"enable_my_shop_btn: true", false, true, false}, Case{"", true, false, false}}) {
        layer->Setup(Profile(std::string(each.profile) + " island_info { name: \"Sunny Isle\" }"), each.isMe, false,
                     false, true, false, {});
        Advance(0.2);
        SCOPED_TRACE(std::string(each.profile) + (each.isMe ? " (own)" : ""));
        EXPECT_EQ(IsShown("myShopVisitButton"), each.visit);
        EXPECT_EQ(IsShown("myShopDisableButton"), each.disable);
    }
}

// A character of the park keeps no island: its profile offers no visit, which the server could only refuse, while a
// player's, whose profile names an island, does, unless the viewer blocks them.
TEST_F(ProfileLayerTest, OnlyAProfileWithAnIslandOffersAVisit)
{
    for (const auto& [profile, visit] :
         {std::pair{"verification_icon_type: NPC hide_my_shop_btn: true", false},
          std::pair{"island_info { name: \"Sunny Isle\" }", true},
          std::pair{"island_info { name: \"Sunny Isle\" } is_blocking: true enable_my_shop_btn: true", false}}) {
        layer->Setup(Profile(profile), false, false, false, true, false, {});
        Advance(0.2);
        EXPECT_EQ(IsShown("buttonVisit"), visit) << profile;
        EXPECT_EQ(IsShown("myShopVisitButton"), visit) << profile;
    }
}

// The level's mark says that it opens the level's bonus only where it does: on the own profile that was given the way.
TEST_F(ProfileLayerTest, TheLevelsMarkShowsOnlyWhereItOpensTheBonus)
{
    struct Case {
        bool isMe;
        bool bonus;
        bool mark;
    };
    for (const Case& each : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        ProfileLayer::Callbacks callbacks;
        if (each.bonus)
            callbacks.onOpenLevelUpBonusIndo = {layer.Get(), [] {}};
        layer->Setup(Profile("island_info { name: \"Sunny Isle\" }"), each.isMe, false, false, true, false,
                     std::move(callbacks));
        Advance(0.2);
        EXPECT_EQ(IsShown("levelInfoIcon"), each.mark) << each.isMe << each.bonus;
    }
}

// The comment stands in its box whether or not one was written, the player's and each creature's alike, as every
// other line of the page does.
TEST_F(ProfileLayerTest, TheCommentsBoxStandsWithOrWithoutAComment)
{
    for (const auto& [profile, player, creature] :
         {std::tuple{R"(pomlet_info_list { pomlet_uid: "a" })", "", ""},
          std::tuple{R"(hom_info { comment: "hello" } pomlet_info_list { pomlet_uid: "a" comment: "hi" })", "hello",
                     "hi"}}) {
        layer->Setup(Profile(profile), false, false, false, true, false, {});
        Advance(0.2);
        EXPECT_TRUE(IsShown("ProfileLayer/commentWell")) << profile;
        EXPECT_TRUE(IsShown("pomletProfileRoot/pomletProfilePrefab/commentWell")) << profile;
        EXPECT_EQ(Find("ProfileLayer/homComment")->Get<Text>()->GetText(), player) << profile;
        EXPECT_EQ(Find("pomletProfileRoot/pomletProfilePrefab/commentText")->Get<Text>()->GetText(), creature)
            << profile;
    }
}

// The screen is reused when another profile opens over it, and the new page starts at its top.
TEST_F(ProfileLayerTest, AnotherProfileSetUpOnTheScreenStartsAtTheTop)
{
    const auto longPage = Profile(R"(pomlet_info_list { pomlet_uid: "a" } pomlet_info_list { pomlet_uid: "b" }
        pomlet_info_list { pomlet_uid: "c" } pomlet_info_list { pomlet_uid: "d" })");
    layer->Setup(longPage, true, false, false, true, false, {});
    Advance(0.5);
    const Ref<ScrollView> page = Find("scrollView")->Get<ScrollView>();
    page->ScrollToBottom();
    Advance(0.5);
    ASSERT_LT(page->VerticalNormalizedPosition(), 0.5f);

    layer->Setup(Profile(R"(friend_status: FRIEND pomlet_info_list { pomlet_uid: "e" }
        pomlet_info_list { pomlet_uid: "f" } pomlet_info_list { pomlet_uid: "g" })"),
                 false, false, false, true, false, {});
    Advance(0.5);
    EXPECT_FLOAT_EQ(page->VerticalNormalizedPosition(), 1);
}

} // namespace
} // namespace Verant::Pomlet
