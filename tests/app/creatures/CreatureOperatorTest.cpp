#include "IslandLifeTest.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/PotCameraHandler.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/render/Camera.h"

using namespace Verant::Pomlet;

namespace {

using Attach = ExternalPomletAttachType;

/// The avatar and two creatures, with the registry that the island made for them.
class CreatureOperatorTest : public IslandLifeTest {
protected:
    void SetUp() override
    {
        IslandLifeTest::SetUp();
        CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80),
                      Creature("p2", "002-m-000", {40, 28}, 80)});
        ASSERT_EQ(controller->PomletList().size(), 2u);
        registry = controller->Operator();
        hom = controller->Diz();
        first = controller->PomletList()[0];
        second = controller->PomletList()[1];
        for (const Ref<IslandPomlet>& pomlet : controller->PomletList())
            pomlet->Agent()->Stop();
        hom->Agent()->Stop();
    }

    void Hug()
    {
        AttachConfig hug;
        hug.type = static_cast<int>(Attach::HomHug1);
        CreatureOperator::SetupPomletHomAttach(hom, first, hug);
    }

    Vec2 OnScreen(const Camera& camera, const Ref<IslandPomlet>& pomlet) const
    {
        return Vec2(camera.WorldToScreen(pomlet->GetNode().WorldPosition() + Vec3(0, 0.4f, 0)));
    }

    Ref<CreatureOperator> registry;
    Ref<IslandHom> hom;
    Ref<IslandPomlet> first;
    Ref<IslandPomlet> second;
};

} // namespace

TEST_F(CreatureOperatorTest, ShowingAgainLeavesHiddenWhoWasHiddenAtTheFirstHide)
{
    second->SetActive(false);
    registry->CharacterViewOnOff(false, false);
    EXPECT_FALSE(hom->SafeActiveSelf());
    EXPECT_FALSE(first->SafeActiveSelf());
    registry->CharacterViewOnOff(true, true);
    EXPECT_TRUE(hom->SafeActiveSelf());
    EXPECT_TRUE(first->SafeActiveSelf());
    EXPECT_FALSE(second->SafeActiveSelf());

    // The record stands until it is let go: the one hidden before is not switched either way.
    second->SetActive(true);
    registry->CharacterViewOnOff(false, false);
    EXPECT_TRUE(second->SafeActiveSelf());
    EXPECT_FALSE(first->SafeActiveSelf());

    registry->CharacterViewOnOff(true, true);
    registry->InitViewOnOffData();
    registry->CharacterViewOnOff(false, false);
    EXPECT_FALSE(second->SafeActiveSelf());
    EXPECT_FALSE(hom->SafeActiveSelf());
}

TEST_F(CreatureOperatorTest, AJoinedPairShowsOnlyWhenAvatarsAndCreaturesAreBothOn)
{
    Hug();
    registry->CharacterViewOnOff(true, false);
    EXPECT_FALSE(hom->SafeActiveSelf()); // It carries a creature, which is off.
    EXPECT_FALSE(first->SafeActiveSelf());
    EXPECT_FALSE(second->SafeActiveSelf());
    registry->CharacterViewOnOff(true, true);
    EXPECT_TRUE(hom->SafeActiveSelf());
    EXPECT_TRUE(first->SafeActiveSelf());

    CreatureOperator::SetupPomletHomDetach(hom, first, island);
    registry->CharacterViewOnOff(true, false);
    EXPECT_TRUE(hom->SafeActiveSelf());
    EXPECT_FALSE(first->SafeActiveSelf());
}

TEST_F(CreatureOperatorTest, ACarryingAvatarScalesWithItsCreatureAndBothReturnToTheirSize)
{
    Hug();
    using Status = PotCellObject::ScaleStatusType;
    EXPECT_TRUE(registry->CharacterScale(hom, nullptr, true, 1.0f));
    EXPECT_EQ(hom->ScaleStatus(), Status::Big);
    EXPECT_EQ(first->ScaleStatus(), Status::Big);
    // A step while the last one still plays is refused.
    EXPECT_FALSE(registry->CharacterScale(hom, nullptr, true, 1.0f));
    Advance(1);
    EXPECT_TRUE(registry->CharacterScale(nullptr, first, false, 1.0f));
    EXPECT_EQ(hom->ScaleStatus(), Status::Default);
    EXPECT_EQ(first->ScaleStatus(), Status::Default);

    // Apart, each takes its own step.
    CreatureOperator::SetupPomletHomDetach(hom, first, island);
    Advance(1);
    EXPECT_TRUE(registry->CharacterScale(hom, second, false, 1.0f));
    EXPECT_EQ(hom->ScaleStatus(), Status::Small);
    EXPECT_EQ(second->ScaleStatus(), Status::Small);
    EXPECT_EQ(first->ScaleStatus(), Status::Default);
    Advance(1);
    registry->ForceDefaultScale();
    Advance(1);
    EXPECT_EQ(hom->ScaleStatus(), Status::Default);
    EXPECT_EQ(second->ScaleStatus(), Status::Default);
    EXPECT_FALSE(registry->CharacterScale(nullptr, nullptr, true, 1.0f));
}

TEST_F(CreatureOperatorTest, ARingThatSlipsOffWhileHeldOrRiddenComesBackWhenTheTwoPart)
{
    Await(first->UpdateItems(std::vector<std::string>{"2002-1-001-PF"}));
    ASSERT_EQ(first->Entity()->AttachItemList().size(), 1u);
    const Ref<AvatarItem> ring = first->Entity()->AttachItemList()[0];
    ASSERT_TRUE(ring->IsActive());

    // Held by the avatar, and carrying it: the second takes the avatar's riding items first, a frame later.
    for (const Attach type : {Attach::HomHug1, Attach::RidePomlet}) {
        SCOPED_TRACE(static_cast<int>(type));
        AttachConfig join;
        join.type = static_cast<int>(type);
        CreatureOperator::SetupPomletHomAttach(hom, first, join);
        Advance(0.5);
        EXPECT_EQ(first->AttachType(), type);
        EXPECT_TRUE(ring->Pushed());
        EXPECT_FALSE(ring->IsActive());

        CreatureOperator::SetupPomletHomDetach(hom, first, island);
        Advance(1);
        EXPECT_FALSE(ring->Pushed());
        EXPECT_TRUE(ring->IsActive());
    }
}

TEST_F(CreatureOperatorTest, HotelGuestsAreHitOnlyWhereNoOtherCreatureIs)
{
    const Ref<Camera> camera = PotCameraHandler::CreateIslandCamera(island);
    Advance(0.1);
    // A registry whose only own creature is the first; the second stays at the hotel.
    const auto mine = std::make_shared<std::vector<Ref<IslandPomlet>>>(1, first);
    const auto hotel = std::make_shared<std::vector<Ref<IslandPomlet>>>(1, second);
    const Ref<CreatureOperator> field = Make<CreatureOperator>(nullptr, mine, nullptr, nullptr);
    EXPECT_FALSE(field->TryGetHitCreature(*camera, OnScreen(*camera, second)));
    field->AddHotelPomlet(hotel);
    EXPECT_EQ(field->TryGetHitCreature(*camera, OnScreen(*camera, second)), Ref<PotCellObject>(second));
    EXPECT_EQ(field->TryGetHitCreature(*camera, OnScreen(*camera, first)), Ref<PotCellObject>(first));

    // As the other player's creature it is hit at once.
    const Ref<CreatureOperator> visit = Make<CreatureOperator>(nullptr, mine, nullptr, hotel);
    EXPECT_EQ(visit->TryGetHitCreature(*camera, OnScreen(*camera, second)), Ref<PotCellObject>(second));
    EXPECT_EQ(visit->OtherMyPomlet(), second);
}

// A creature held in the arms is drawn over its holder and takes a tap on its body, in whichever order the two were
// registered: the own pair of a visit comes avatar first.
TEST_F(CreatureOperatorTest, AHeldCreatureTakesATapOnItsBodyBeforeItsHolder)
{
    const Ref<Camera> camera = PotCameraHandler::CreateIslandCamera(island);
    Hug();
    Advance(0.1);
    const Vec2 body = OnScreen(*camera, first);
    ASSERT_TRUE(hom->IsHit(*camera, body)) << "the point lies on both";
    const Ref<CreatureOperator> pair = Make<CreatureOperator>(nullptr, nullptr, nullptr, nullptr);
    pair->AddPairHom(hom, first);
    EXPECT_EQ(pair->TryGetHitCreature(*camera, body), Ref<PotCellObject>(first));
    EXPECT_EQ(registry->TryGetHitCreature(*camera, body), Ref<PotCellObject>(first));
}
