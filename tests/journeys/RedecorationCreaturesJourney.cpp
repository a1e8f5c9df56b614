#include "support/game/GameJourney.h"

#include "app/core/scene/FadeLayer.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/PotLayouter.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/redecoration/PotLayoutScene.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/scene/Node.h"

#include "common/common_pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

/// The avatar, the main creature and the rambling creatures while a new player redecorates.
class RedecorationCreaturesJourney : public GameJourney {
protected:
    std::size_t Ramblers() { return FindAll("RambleMiniPomlet").size(); }
};

} // namespace

TEST_F(RedecorationCreaturesJourney, TheRamblersFollowTheRambleItemsAndTheAvatarIsCarriedAndHidden)
{
    const auto scene = OpenRedecoration();
    RunUntil([&] { return Ramblers() == 1; }, "the banana creature of the saved layout");
    Screenshot("preview");

    // Taken off the island, the ramble item takes its creature along. Its cell is further down the list.
    Wheel("grid", -5);
    Advance(1);
    Tap("grid/3002-1-140-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3002-1-140-P"); }, "the ramble item gone");
    RunUntil([&] { return Ramblers() == 0; }, "its creature gone");

    // The avatar is carried to another place, and stays where it is let go.
    const Ref<IslandHom> hom = WaitFor<IslandHom>();
    const CellPosition start = hom->GetCellPosition();
    const Vec2 from = OnScreen(hom->GetNode().WorldPosition() + Vec3(0, 1.2f, 0));
    Drag(from, from + Vec2(160, 60));
    Advance(0.5);
    EXPECT_NE(hom->GetCellPosition(), start);
    Screenshot("carried");

    Tap("homOnOffButton");
    Advance(0.3);
    EXPECT_FALSE(hom->SafeActiveSelf());
    Screenshot("avatar-hidden");
    Tap("homOnOffButton");
    Advance(0.3);
    EXPECT_TRUE(hom->SafeActiveSelf());

    // Undo brings the item back, and its creature with it.
    Tap("undoButton");
    RunUntil([&] { return Ramblers() == 1; }, "its creature back");

    // Reload puts it back on its own cell.
    Tap("reloadButton");
    const Ref<FadeLayer> curtain = WaitFor<FadeLayer>();
    Advance(1.5);
    EXPECT_EQ(hom->GetCellPosition(), start);
    EXPECT_TRUE(curtain->IsDestroyed() || !curtain->GetNode().IsActiveInHierarchy()) << "the curtain lifts again";
}

// A creature that medicine has dyed and that has grown stands in the redecoration as it stands at home.
TEST_F(RedecorationCreaturesJourney, TheMainCreatureKeepsItsColoursAndItsSize)
{
    StartOnTheIsland();
    const Ref<PomletProperty> main = WaitFor<PotScene>()->UserModel().Account().GetMainPomletProperty();
    ASSERT_TRUE(main);
    const std::vector<Color> dyed = {Color{0.91f, 0.42f, 0.54f, 1}, Color{0.97f, 0.78f, 0.83f, 1},
                                     Color{0.48f, 0.22f, 0.28f, 1}};
    main->SetColors(dyed);
    ::common::PomletSizeInfo grown;
    grown.set_size(3000);
    main->SetSize(grown);

    RedecorateFromHome();
    const Ref<IslandPomlet> pomlet = WaitFor<IslandPomlet>();
    ASSERT_TRUE(pomlet->Entity());
    const BodyColors shown = pomlet->Entity()->GetColor();
    EXPECT_EQ(shown[0], dyed[0]);
    EXPECT_EQ(shown[1], dyed[1]);
    EXPECT_EQ(shown[2], dyed[2]);
    EXPECT_NEAR(pomlet->Entity()->GetScale(), IslandPomlet::SizeInfoToScale(3000), 1e-4);
    Screenshot("dyed");
}

} // namespace Verant::Pomlet
