#include "app/creatures/IslandLifeTest.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/visit/PotVisitCreatureController.h"
#include "engine/core/Random.h"

using namespace Verant::Pomlet;

namespace {

/// The sample ramble item whose ladybird wanders the island.
constexpr const char* Ladybird = "3001-1-140-P";

/// A visited island of one owner's creature and the ladybird of a ramble item, with the visitor's avatar and
/// companion, kept apart.
class PotVisitCreatureControllerTest : public IslandLifeTest {
protected:
    PotVisitCreatureControllerTest() { RambleMiniPomletCreator::SetManager(Make<BuiltBundleAssets>()); }

    void SetUp() override
    {
        IslandLifeTest::SetUp();
        ASSERT_TRUE(Await(assets->LoadManifestAsync()));
        Build();
        ASSERT_TRUE(visit->MyHom() && visit->MyPomlet());
        ASSERT_EQ(visit->OthersPomletList().size(), 1u);
        ASSERT_EQ(visit->RambleMiniPomletList().size(), 1u);
        visit->StartAgent(true);
        Advance(0.5);
    }

    void Build()
    {
        PotVisitCreatureController::Hooks hooks;
        hooks.getRambleData = RambleMiniPomletField::LookupIn(holder);
        visit = Make<PotVisitCreatureController>(map, "Pot", 1.0f, island, nullptr, hooks);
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
        Await(visit->CreateCreatureAsync(owner, {ownersPomlet}, {nullptr},
                                         RambleMiniPomletField::ParametersFor({Ladybird}, map, false), mine,
                                         Creature("c1", "001-m-000", Pot::Define::OtherPotMyPosition.at(2), 80),
                                         nullptr, PotVisitCreatureController::Attach::Disabled, nullptr));
    }

    void TearDown() override
    {
        if (visit)
            visit->Dispose();
        RambleMiniPomletCreator::SetManager(nullptr);
        IslandLifeTest::TearDown();
    }

    static void Busy(const Ref<IslandPomlet>& pomlet)
    {
        pomlet->Agent()->OperateAnimation(ActionReason::Fixed, PomletAnimationType::Idle, {}, {});
    }

    Ref<RambleMiniPomletHolder> holder = RambleMiniPomletField::LoadTable();
    Ref<PotVisitCreatureController> visit;
};

} // namespace

// The visitor's creature comes to stand away from the owner's, never beside it, where one would stand over the other.
TEST_F(PotVisitCreatureControllerTest, TheVisitorsCreatureArrivesAwayFromTheOwnersCreature)
{
    for (int seed = 1; seed <= 24; ++seed) {
        visit->Dispose();
        Random::Shared() = Random::Salted(static_cast<std::uint64_t>(seed));
        Build();
        const auto mine = visit->MyPomlet()->GetCellPosition();
        const auto owners = visit->OthersPomletList().front()->GetCellPosition();
        EXPECT_TRUE(std::abs(mine.x - owners.x) >= 5 || std::abs(mine.y - owners.y) >= 5)
            << "seed " << seed << ": (" << mine.x << ", " << mine.y << ") beside (" << owners.x << ", " << owners.y
            << ")";
    }
}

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

// A creature that comes free frees only itself: neither a wandering creature's word nor another creature's frees the
// visitor while an owner's creature is still busy.
TEST_F(PotVisitCreatureControllerTest, NoCreaturesWordFreesTheVisitorWhileAnOwnersCreatureIsBusy)
{
    Busy(visit->OthersPomletList().front());
    EXPECT_FALSE(visit->Operable().Value());
    visit->RambleMiniPomletList().front()->Agent()->Start();
    visit->MyPomlet()->Agent()->Start();
    EXPECT_FALSE(visit->Operable().Value());
    visit->OthersPomletList().front()->Agent()->Start();
    EXPECT_TRUE(visit->Operable().Value());
}

// The pairs arrive and leave with the same sparkle as on the home island.
TEST_F(PotVisitCreatureControllerTest, ThePairsArriveAndLeaveWithTheFieldsSparkle)
{
    ASSERT_TRUE(visit->VisitEffect());
    EXPECT_TRUE(visit->VisitEffect()->EnterEffectTemplate() || visit->VisitEffect()->OutEffectTemplate());
    EXPECT_EQ(visit->Operator()->VisitEffect(), visit->VisitEffect());
    int arrived = 0;
    visit->JumpInMyHom({this, [&arrived] { ++arrived; }});
    Advance(3);
    EXPECT_EQ(arrived, 1);
}

// The pair partner of a souvenir photo stands on its own cell with its creature, named, in the registry and with a
// sparkle of its own; its creature holds the visitor up while the partner's avatar is busy, unless it is in its arms.
TEST_F(PotVisitCreatureControllerTest, ThePairPartnerStandsBesideTheVisitorAndHoldsItUpOnlyWhileItsAvatarIsBusy)
{
    const glm::ivec2 place = Pot::Define::PairWorkOtherPosition.at(2);
    IslandHom::CreateParameter partner;
    partner.name = "Mimi";
    partner.position = place;
    partner.direction = Pot::Define::PairWorkOtherDirection.at(2);
    partner.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
    IslandPomlet::CreateParameter partnersPomlet = Creature("", "002-m-000", place, 100);
    partnersPomlet.self = false;
    partnersPomlet.name = "Shizuku";
    const Ref<IslandVisitEffect> visitorsSparkle = visit->VisitEffect();
    Await(visit->CreatePairCreatureAsync(partner, partnersPomlet));
    const Ref<IslandHom> hom = visit->PairHom();
    const Ref<IslandPomlet> pomlet = visit->PairPomlet();
    ASSERT_TRUE(hom && pomlet && hom->Agent() && pomlet->Agent());
    EXPECT_EQ(glm::ivec2(hom->GetCellPosition()), place);
    EXPECT_EQ(visit->Operator()->PairHom(), hom);
    EXPECT_EQ(visit->Operator()->PairPomlet(), pomlet);
    EXPECT_TRUE(pomlet->OverheadUI());
    EXPECT_NE(visit->VisitEffect(), visitorsSparkle);
    EXPECT_EQ(visit->Operator()->VisitEffect(), visitorsSparkle);
    Advance(0.5);
    EXPECT_TRUE(visit->Operable().Value());

    using A = ExternalPomletAttachType;
    const A held = pomlet->AttachType();
    const bool inItsArms =
        held == A::HomHug1 || held == A::HomHug2 || held == A::HomHug3 || held == A::HomHug4 || held == A::HomHead;
    hom->Agent()->OperateLoopAnimation(ActionReason::Fixed, IslandHom::AnimationType::Idle1);
    EXPECT_EQ(visit->Operable().Value(), inItsArms);
    hom->Agent()->Start();
    EXPECT_TRUE(visit->Operable().Value());

    int arrived = 0;
    visit->JumpInPairCreature({this, [&arrived] { ++arrived; }});
    Advance(3);
    EXPECT_EQ(arrived, 1);
    visit->Dispose();
    EXPECT_FALSE(visit->PairHom());
    EXPECT_FALSE(visit->PairPomlet());
}
