#include "support/game/ScreenTest.h"

#include "app/friend/ProfileFriendPointLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "enum/friend_enum.pb.h"

#include <string>

namespace Verant::Pomlet {
namespace {

class ProfileFriendPointLayerTest : public ScreenTest {
protected:
    ProfileFriendPointLayerTest()
    {
        panel = Open(
            layers->AddLayerAsync<ProfileFriendPointLayer>(LayerType::Middle, SubLayerType::ProfileFriendPointLayer));
    }

    void Show(::friend_enum::FriendPointRank rank, std::string pomletPicture = {})
    {
        panel->Setup({.HomName = "Mimi",
                      .PomletThum = std::move(pomletPicture),
                      .FriendPointRank = rank,
                      .WaterHarvest = 3,
                      .Gift = 2,
                      .Bbs = 1},
                     1, 50, 100, 30);
        Advance(0.5);
    }

    /// The colour that a band is drawn in: its fill, times the colour it was given.
    Color BandColor(std::string_view band)
    {
        const Ref<Panel> drawn = Find(band)->Get<Panel>();
        return drawn->Fill() * drawn->GetColor();
    }

    Ref<ProfileFriendPointLayer> panel;
};

TEST_F(ProfileFriendPointLayerTest, ThePointsAddUpAndTheBandsReadFromTheThresholds)
{
    Show(::friend_enum::REGULAR);
    EXPECT_EQ(TextOf("totalPointLabel"), "6");
    EXPECT_EQ(TextOf("loyalLabel"), "100ポイント〜");
    EXPECT_EQ(TextOf("regularLabel"), "50〜99ポイント");
    EXPECT_EQ(TextOf("normalLabel"), "1〜49ポイント");
}

// The friend's own band is drawn lit, and only it; a friend without a rank lights the first band. The panel is set up
// again when it is open already, and the band lit before goes out.
TEST_F(ProfileFriendPointLayerTest, OnlyTheFriendsOwnBandIsLit)
{
    const Color white = Color::White();
    Show(::friend_enum::LOYAL);
    EXPECT_EQ(BandColor("loyalBg"), ProfileFriendPointLayer::RankOnColor);
    EXPECT_EQ(BandColor("regularBg"), white);
    EXPECT_EQ(BandColor("normalBg"), white);

    Show(::friend_enum::NONE_RANK);
    EXPECT_EQ(BandColor("normalBg"), ProfileFriendPointLayer::RankOnColor);
    EXPECT_EQ(BandColor("loyalBg"), white);
}

// The rank's mark sits inside its place beside the name, whatever size its art is drawn at.
TEST_F(ProfileFriendPointLayerTest, TheRankMarkStaysInItsPlaceBesideTheName)
{
    Show(::friend_enum::NORMAL);
    const Rect mark = BoundsOf("friendIcon");
    const Rect place = BoundsOf("friendIconPlace");
    EXPECT_GE(mark.x, place.x - 0.5f);
    EXPECT_GE(mark.y, place.y - 0.5f);
    EXPECT_LE(mark.x + mark.width, place.x + place.width + 0.5f);
    EXPECT_LE(mark.y + mark.height, place.y + place.height + 0.5f);
    EXPECT_LT(BoundsOf("friendIconPlace").x + BoundsOf("friendIconPlace").width, BoundsOf("nameLabel").x + 0.5f);
}

// A creature without a picture of its own leaves no empty ring on the avatar.
TEST_F(ProfileFriendPointLayerTest, NoCreaturePictureShowsNoEmptyRing)
{
    Show(::friend_enum::NORMAL);
    EXPECT_FALSE(IsShown("pomletThumbFrame"));
    Show(::friend_enum::NORMAL, "http://127.0.0.1:1/images/pomlet.png");
    EXPECT_TRUE(IsShown("pomletThumbFrame"));
}

} // namespace
} // namespace Verant::Pomlet
