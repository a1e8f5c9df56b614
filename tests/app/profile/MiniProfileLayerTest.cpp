#include "ProfileScreenTest.h"

#include "app/profile/MiniProfileLayer.h"
#include "app/ui/widgets/Q7Button.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using Button = ProfileFooterButton::Type;

class MiniProfileLayerTest : public ProfileScreenTest {
protected:
    MiniProfileLayerTest()
    {
        layer = Open(layers->AddLayerAsync<MiniProfileLayer>(LayerType::Back, SubLayerType::MiniProfileLayer));
    }

    Ref<MiniProfileLayer> layer;
};

// The footer of a player met in the park follows the owner and the relation alone: a friend, a blocked player and a
// marked account are offered a request as anyone else of their relation is, and no card offers a present or a trade.
TEST_F(MiniProfileLayerTest, TheFooterFollowsTheOwnerAndTheRelation)
{
    struct Case {
        const char* profile;
        bool isMe;
        std::vector<Button> footer;
    };
    const Case cases[] = {
        {"", true, {Button::HomCoordinate, Button::PomletCoordinate, Button::FriendList, Button::ViziriVote}},
        {"friend_status: NONE_FRIEND",
         false,
         {Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: FRIEND",
         false,
         {Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: APPLYING",
         false,
         {Button::RequestCancelFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: ACCEPTING",
         false,
         {Button::ApproveFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: NONE_FRIEND is_blocking: true",
         false,
         {Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"verification_icon_type: NPC friend_status: NONE_FRIEND",
         false,
         {Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
    };
    for (const Case& each : cases) {
        layer->Setup(each.isMe, Profile(each.profile, 1), {}, false, nullptr);
        Advance(0.1);
        EXPECT_EQ(layer->Footer()->ShownTypes(), each.footer) << each.profile << (each.isMe ? " (own)" : "");
    }
}

// Dress-up and the level's bonus are the player's own.
TEST_F(MiniProfileLayerTest, OnlyTheOwnCardDressesUpAndOpensTheLevelsBonus)
{
    for (const bool isMe : {true, false}) {
        layer->Setup(isMe, Profile("friend_status: FRIEND", 1), {}, false, nullptr);
        Advance(0.2);
        EXPECT_EQ(IsShown("dressupButton"), isMe);
        EXPECT_EQ(Find<Q7Button>("levelButton")->IsInteractable(), isMe);
    }
}

} // namespace
} // namespace Verant::Pomlet
