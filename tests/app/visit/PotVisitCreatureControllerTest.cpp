#include "app/creatures/IslandLifeTest.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/visit/PotVisitCreatureController.h"
#include "engine/core/Random.h"

using namespace Verant::Pomlet;

namespace {

/// A visited island of one owner's creature, with the visitor's avatar and companion, kept apart.
class PotVisitCreatureControllerTest : public IslandLifeTest {
protected:
    void SetUp() override
    {
        IslandLifeTest::SetUp();
        Random::Shared() = Random(5);
        ASSERT_TRUE(Await(assets->LoadManifestAsync()));
        visit =
            Make<PotVisitCreatureController>(map, "Pot", 1.0f, island, nullptr, PotVisitCreatureController::Hooks{});
        IslandHom::CreateParameter owner;
        owner.position = Pot::Define::OtherPotOtherPosition.at(1);
        owner.direction = Pot::Define::OtherPotOtherDirection.at(1);
        owner.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        IslandPomlet::CreateParameter ownersPomlet =
            Creature("", "002-m-000", Pot::Define::OtherPotOtherPosition.at(2), 100);
        ownersPomlet.self = false;
        IslandHom::CreateParameter mine = owner;
        mine.position = Pot::Define::OtherPotMyPosition.at(1);
        mine.self = true;
        Await(visit->CreateCreatureAsync(owner, {ownersPomlet}, {nullptr}, {}, mine,
                                         Creature("c1", "001-m-000", Pot::Define::OtherPotMyPosition.at(2), 80),
                                         nullptr, true, nullptr));
        ASSERT_TRUE(visit->MyHom() && visit->MyPomlet());
        ASSERT_EQ(visit->OthersPomletList().size(), 1u);
        visit->StartAgent(true);
        Advance(0.5);
    }

    void TearDown() override
    {
        if (visit)
            visit->Dispose();
        IslandLifeTest::TearDown();
    }

    static void Busy(const Ref<IslandPomlet>& pomlet)
    {
        pomlet->Agent()->OperateAnimation(ActionReason::Fixed, PomletAnimationType::Idle, {}, {});
    }

    Ref<PotVisitCreatureController> visit;
};

} // namespace

// The visitor may act while every owner's creature is free and the companion may be commanded; a companion in the
// avatar's arms goes where the avatar goes, whatever it is busy with.
TEST_F(PotVisitCreatureControllerTest, TheVisitorActsWhileTheOwnersCreaturesAreFreeAndACarriedCompanionNeverHolds)
{
    EXPECT_TRUE(visit->Operable().Value());

    Busy(visit->OthersPomletList().front());
    EXPECT_FALSE(visit->Operable().Value());
    visit->OthersPomletList().front()->Agent()->Start();
    EXPECT_TRUE(visit->Operable().Value());

    Busy(visit->MyPomlet());
    EXPECT_FALSE(visit->Operable().Value());

    AttachConfig hug;
    hug.type = static_cast<int>(ExternalPomletAttachType::HomHug1);
    CreatureOperator::SetupPomletHomAttach(visit->MyHom(), visit->MyPomlet(), hug);
    Busy(visit->MyPomlet());
    EXPECT_TRUE(visit->Operable().Value());
}
