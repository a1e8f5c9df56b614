/*
 * Dresses creatures in items and follows the items through attaching, stacking, mirroring, hiding,
 * swinging and removal. Most tests start from Dressed, which creates a creature with a list of
 * ids, and then reach the items through AttachItemList, whose order is that of the accepted ids.
 * Stacking is checked in two ways, as the local z of a part and as the colour seen at a point of
 * the picture. The last test covers creation that fails and looks for leftovers among the scene's
 * root nodes.
 */
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "app/rigs/spring/SpringManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "support/Pixels.h"

using namespace Engine;
using namespace Verant::Pomlet;
using ::testing::Not;

namespace {

constexpr const char* Ribbon = "2001-1-001-PF";
constexpr const char* Crown = "2001-1-002-PF";
constexpr const char* PompomHat = "2001-1-003-PF";
constexpr const char* SwimRing = "2002-1-001-PF";

class PomletItems : public PomletTest {
protected:
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed creation is only
    // recorded here and the empty Ref still goes back to the caller.
    Ref<Pomlet> Dressed(std::vector<std::string> items)
    {
        const Ref<Pomlet> rig = Await(PomletCreator::CreateAsync("001-m-000", std::move(items), nullptr));
        EXPECT_TRUE(rig);
        return rig;
    }

    // The part must exist, since the node found is used without a check.
    static float LocalZ(const Pomlet& rig, std::string_view part) { return rig.GetChildNode(part)->LocalPosition().z; }
};

} // namespace

TEST_F(PomletItems, ItemsGoOnTheirBonesInOrderAndMissingOnesAreLeftOut)
{
    // Between two good ids stand an empty one, one that matches no item and one that is too short.
    // They are passed over without an error, and the good ones keep their order.
    const Ref<Pomlet> rig = Dressed({Crown, "", "2001-1-999-PF", "2001-1", Ribbon});
    EXPECT_EQ(rig->AttachItemIdList(), (std::vector<std::string>{Crown, Ribbon}));
    EXPECT_EQ(rig->GetChildNode("b_hat_crown")->Parent()->Name(), "b_hat");
    EXPECT_EQ(rig->GetChildNode("b_B_crownBack_s_BCL")->Parent()->Name(), "b_B");
    EXPECT_EQ(rig->GetChildNode("b_EAR_ribbon")->Parent()->Name(), "b_EAR");
    // Only the parts move onto the creature's bones; the item's own root object stays under
    // ItemsRoot.
    EXPECT_EQ(rig->AttachItemList()[0]->RootObject()->Parent().Get(), rig->ItemsRoot().Get());

    // Accessories: 2w + L on an ordinary bone, the sub-layer's depth + L + w on the body, w on a face bone.
    EXPECT_FLOAT_EQ(LocalZ(*rig, "b_hat_crown"), 2 * -0.005f - 0.4f);
    // Here L is -0.4, and w is -0.005 times the item's place counted from one. The crown is first,
    // so its back part lies at 0.9 - 0.4 - 0.005 = 0.495. The ribbon is second and gets -0.01
    // until the crown is gone.
    EXPECT_FLOAT_EQ(LocalZ(*rig, "b_B_crownBack_s_BCL"), 0.9f - 0.4f - 0.005f);
    EXPECT_FLOAT_EQ(LocalZ(*rig, "b_EAR_ribbon"), -0.01f);
    rig->DetachItem(Crown);
    EXPECT_EQ(rig->AttachItemIdList(), std::vector<std::string>{Ribbon});
    EXPECT_FALSE(rig->GetChildNode("b_hat_crown")) << "destroyed with its item";
    EXPECT_FLOAT_EQ(LocalZ(*rig, "b_EAR_ribbon"), -0.005f) << "moved up a place";
    // An unknown id is ignored, which leaves the ribbon for DetachAllItems to remove.
    rig->DetachItem("no-such-item");
    rig->DetachAllItems();
    EXPECT_TRUE(rig->AttachItemList().empty());
}

TEST_F(PomletItems, ARingPassesInFrontOfAndBehindTheBodyOnThePixels)
{
    const Ref<Pomlet> rig = Dressed({SwimRing});
    // Three colours far apart, so that a single pixel tells the body from the belly and both from
    // the ring.
    rig->SetColor({Color::FromRgb(0xFF8000), Color::FromRgb(0x3366CC), Color::FromRgb(0x202020)});
    EXPECT_THAT(At(0, 1.06f), IsColor("#3366CC")) << "the far half is behind the belly";
    const Rgba8 near = At(0, 0.34f);
    // Inside Not the wide tolerance makes the check stricter: the pixel has to be clearly
    // different from the belly, not just a shade off.
    EXPECT_THAT(near, Not(IsColor("#3366CC", 40)));
    EXPECT_THAT(near, Not(IsColor("#FF8000", 40))) << "the near half is in front of the body";

    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_THAT(At(0, 1.06f), IsColor("#3366CC")) << "the same stacking when mirrored";
    EXPECT_THAT(At(0, 0.34f), Not(IsColor("#3366CC", 40)));
}

TEST_F(PomletItems, AsymmetricPartsSwapWhenTheCreatureIsMirrored)
{
    const Ref<Pomlet> rig = Dressed({Ribbon});
    const Ref<Node> root = rig->AttachItemList()[0]->RootObject();
    // Both sides are present in the item all the time and differ only in whether their m_ribbon is
    // switched on. IsActiveSelf reads that switch alone, whatever the parents are set to.
    const auto shown = [&](std::string_view side) {
        return root->Find("mesh")->Find(side)->Find("m_ribbon")->IsActiveSelf();
    };
    EXPECT_TRUE(shown("right_down"));
    EXPECT_FALSE(shown("left_down"));
    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_FALSE(shown("right_down"));
    EXPECT_TRUE(shown("left_down"));

    const auto mirror = Node::Create("mirror");
    mirror->SetLocalScale({-1, 1, 1});
    // The creature faces left and its new parent mirrors it once more, so it looks right again.
    // Nothing tells the item about this; the change is picked up during the next frame, hence the
    // Step.
    rig->GetNode().SetParent(mirror);
    Step();
    EXPECT_TRUE(shown("right_down")) << "a mirroring parent undoes the turn, by itself";

    EXPECT_TRUE(rig->PushItem(rig->AttachItemList()[0]));
    // Showing the creature must not undo a push. Only the matching PopItem brings the ribbon back.
    rig->SetSafeActive(true);
    EXPECT_FALSE(shown("right_down")) << "a pushed item stays hidden";
    EXPECT_TRUE(rig->PopItem(rig->AttachItemList()[0]));
    EXPECT_TRUE(shown("right_down"));
}

TEST_F(PomletItems, PushingAllReachesEveryItem)
{
    const Ref<Pomlet> rig = Dressed({Ribbon, Crown, SwimRing});
    // One item is already pushed when all are pushed, and that must not keep the others from being
    // reached.
    ASSERT_TRUE(rig->PushItem(rig->AttachItemList()[0]));
    EXPECT_TRUE(rig->PushItemAll());
    for (const Ref<AvatarItem>& item : rig->AttachItemList())
        EXPECT_TRUE(item->Pushed()) << item->ItemId();
    // Pushes are counted: one alone and one with all make 2. PopItemAll takes away one, so this
    // item is still pushed at the end.
    EXPECT_EQ(rig->AttachItemList()[0]->PushCount(), 2);
    EXPECT_TRUE(rig->PopItemAll());
    EXPECT_TRUE(rig->AttachItemList()[0]->Pushed());
}

TEST_F(PomletItems, APompomSwingsOnItsSpringAndPausesAroundATurn)
{
    const Ref<Pomlet> rig = Dressed({PompomHat});
    const Ref<SpringManager> springs = rig->AttachItemList()[0]->RootObject()->Get<SpringManager>();
    ASSERT_TRUE(springs);
    const Ref<Node> pom = rig->GetChildNode("pomSpring");
    // Lets the spring come to rest, so that the angles read next are a steady starting point.
    Step(30);
    const Vec3 still = pom->LocalEuler();
    for (int frame = 0; frame < 10; ++frame) {
        // Moves 0.05 a frame from 0 up to 0.45, enough to turn the pompom by more than one degree.
        rig->SetPosition(0.05f * frame, 0, 0);
        Step();
    }
    EXPECT_GT(glm::distance(pom->LocalEuler(), still), 1) << "it lags behind as the creature moves";
    // No frame runs between the turn and the check, so the springs must be back at full strength
    // by the time SetDirection returns.
    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_EQ(springs->dynamicRatio, 1) << "paused and resumed around the turn";
}

TEST_F(PomletItems, ACreatureThatCannotBeMadeLeavesNoItemsBehind)
{
    EXPECT_FALSE(Await(PomletCreator::CreateAsync("999-m-000", std::vector<std::string>{Ribbon, Crown}, nullptr)));
    // Gives nodes marked for destruction a frame to go. Items that never reached a creature would
    // be left as roots with a name ending in -PF.
    Step();
    int items = 0;
    Scenes::ForEachRoot([&](Node& root) { items += root.Name().ends_with("-PF"); });
    EXPECT_EQ(items, 0);

    // A torso of named items is made of all of them or not at all, before any body is made.
    EXPECT_THROW(Await(PomletCreator::CreateAccTorsoAsync({Ribbon, "2001-1-999-PF", Crown}, nullptr)), Error);
    // CreateAsync leaves out an id it does not know, whereas the torso throws, even though the ids
    // around the bad one are good.
    Step();
    int torsos = 0;
    Scenes::ForEachRoot([&](Node& root) { torsos += root.Name().starts_with("PomletAcc"); });
    EXPECT_EQ(torsos, 0);
    const Ref<Pomlet> torso = Await(PomletCreator::CreateAccTorsoAsync({Ribbon, Crown}, nullptr));
    ASSERT_TRUE(torso);
    EXPECT_EQ(torso->AttachItemIdList(), (std::vector<std::string>{Ribbon, Crown}));
    EXPECT_FALSE(torso->GetNode().Get<Animator>()->IsEnabled()) << "it stands still";
    // The same flat depth of 0.001 as a whole creature that faces right.
    EXPECT_EQ(torso->GetScaleVec(), Vec3(1, 1, 0.001f));
}
