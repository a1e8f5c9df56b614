#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/profile/ProfileData.h"
#include "app/ui/widgets/Q7Button.h"
#include "profile/profile.pb.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using Button = ProfileFooterButton::Type;

class MiniProfileLayerTest : public ScreenTest {
protected:
    MiniProfileLayerTest()
    {
        TimeUtility::UpdateServerTime(1'778'911'200'000);
        layer = Open(layers->AddLayerAsync<MiniProfileLayer>(LayerType::Back, SubLayerType::MiniProfileLayer));
    }

    Ref<ProfileData> Profile(const std::string& text)
    {
        ::profile::ProfileInfo info;
        google::protobuf::TextFormat::ParseFromString(text, &info);
        info.add_pomlet_info_list()->set_name("Maru");
        return Make<ProfileData>(info, *master);
    }

    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<MiniProfileLayer> layer;
};

// The footer of a player met in the park follows the relation. A friend is asked for nothing more, and a player whom
// the viewer blocks cannot be asked until the block is lifted.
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
        {"friend_status: FRIEND", false, {Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: APPLYING",
         false,
         {Button::RequestCancelFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: ACCEPTING",
         false,
         {Button::ApproveFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"friend_status: NONE_FRIEND is_blocking: true",
         false,
         {Button::ViziriVote, Button::EquipmentList, Button::Other}},
        {"verification_icon_type: NPC", false, {Button::ViziriVote, Button::EquipmentList}},
    };
    for (const Case& each : cases) {
        layer->Setup(each.isMe, Profile(each.profile), {}, false, nullptr);
        Advance(0.1);
        EXPECT_EQ(layer->Footer()->ShownTypes(), each.footer) << each.profile << (each.isMe ? " (own)" : "");
    }
}

// Dress-up and the level's bonus are the player's own.
TEST_F(MiniProfileLayerTest, OnlyTheOwnCardDressesUpAndOpensTheLevelsBonus)
{
    for (const bool isMe : {true, false}) {
        layer->Setup(isMe, Profile("friend_status: FRIEND"), {}, false, nullptr);
        Advance(0.2);
        EXPECT_EQ(IsShown("dressupButton"), isMe);
        EXPECT_EQ(Find<Q7Button>("levelButton")->IsInteractable(), isMe);
    }
}

} // namespace
} // namespace Verant::Pomlet
