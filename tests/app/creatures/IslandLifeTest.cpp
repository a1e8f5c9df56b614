/*
 * Checks where the avatar and creatures are placed, and that they stay active through ten minutes
 * of stepped time. Both tests build their island with the fixture's CreateIsland, and the long one
 * runs once per seed. It subscribes to each creature's clips, advances the clock window by window,
 * and gathers clips and visited cells in one Watch per creature, which the closing checks then
 * judge.
 */
#include "IslandLifeTest.h"

#include "app/assets/AssetHandler.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/CellMap.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/net/Url.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"

#include <set>

using namespace Verant::Pomlet;

namespace {

using Type = PomletAnimationType;

} // namespace

TEST_F(IslandLifeTest, TheAvatarAndTheCreaturesStandWhereTheIslandPutsThem)
{
    CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80)});
    ASSERT_TRUE(controller->Diz());
    ASSERT_EQ(controller->PomletList().size(), 1u);
    const Ref<IslandHom> hom = controller->Diz();
    EXPECT_EQ(hom->GetCellPosition(), CellPosition(36, 46, 0));
    EXPECT_EQ(hom->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_EQ(hom->GetNode().Name(), "Diz");
    const Ref<IslandPomlet> pomlet = controller->MainPomlet();
    EXPECT_EQ(pomlet->GetNode().Name(), "Pomlet");
    EXPECT_EQ(pomlet->GetDirection(), AvatarDef::Direction::LEFT_DOWN);
    EXPECT_NEAR(pomlet->GetNode().WorldPosition().x, 0.8f, 1e-4);
    // The fixture sets the island node at y -6, so this height is 0.4 above the island's origin.
    EXPECT_NEAR(pomlet->GetNode().WorldPosition().y, -5.6f, 1e-4);
    EXPECT_TRUE(controller->Operable().Value());
    EXPECT_TRUE(hom->Agent()->Operable());
}

/// Ten minutes of island life for several seeds: every creature keeps playing, the one that is fed wanders over
/// the island, the hungry one only sleeps where it is, and nothing goes wrong in the log.
class IslandLifeSeeds : public IslandLifeTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(IslandLifeSeeds, TenMinutesLeaveNoCreatureStuck)
{
    // Seeded before the island is made, so that draws from the shared generator during creation
    // follow the seed too.
    Random::Shared() = Random::Salted(GetParam());
    // The last number, satiation, sets the expected life: 80 and 90 are enough to wander, while 20
    // leaves only sleep.
    CreateIsland({Creature("fed", "001-m-000", Pot::Define::MyPotPosition.at(2), 80),
                  Creature("flier", "002-m-000", {40, 28}, 90), Creature("hungry", "003-m-000", {30, 36}, 20)});
    ASSERT_EQ(controller->PomletList().size(), 3u);

    struct Watch {
        int clips = 0;
        int clipsAtLastCheck = 0;
        std::set<std::pair<int, int>> cells;
        std::set<Type> played;
    };
    // Sized once and not grown afterwards, because each handler below keeps a reference to its
    // element.
    std::vector<Watch> watches(3);
    // Declared after the watches, so it is destroyed before the elements that the handlers refer
    // to.
    std::vector<Subscription> subscriptions;
    for (std::size_t index = 0; index < 3; ++index) {
        const Ref<IslandPomlet> pomlet = controller->PomletList()[index];
        subscriptions.push_back(
            pomlet->Entity()->Animation()->OnPlayAnimation().Subscribe(this, [&watch = watches[index]](Type type) {
                ++watch.clips;
                watch.played.insert(type);
            }));
    }
    const Vec3 hungryStart = controller->PomletList()[2]->GetNode().WorldPosition();

    constexpr int Minutes = 10;
    constexpr int Window = 30;
    // 600 seconds in windows of 30 give 20 checks. The second named in a failure is the start of
    // its window.
    for (int second = 0; second < Minutes * 60; second += Window) {
        Advance(Window);
        for (std::size_t index = 0; index < 3; ++index) {
            Watch& watch = watches[index];
            const Ref<IslandPomlet> pomlet = controller->PomletList()[index];
            // Sleeping is no exception: the hungry creature must also start at least one clip in
            // every window.
            EXPECT_GT(watch.clips, watch.clipsAtLastCheck) << pomlet->PomletUid() << " stood still at " << second;
            watch.clipsAtLastCheck = watch.clips;
            // Cells are sampled once per window, so the five required below are out of at most 20
            // samples, and cells crossed in between do not count.
            watch.cells.insert({pomlet->GetCellPosition().x, pomlet->GetCellPosition().y});
            EXPECT_TRUE(pomlet->Agent()->Operable()) << pomlet->PomletUid();
        }
        const auto homAnimation = controller->Diz()->CurrentAnimation();
        EXPECT_TRUE(homAnimation == IslandHom::AnimationType::Idle1 ||
                    homAnimation == IslandHom::AnimationType::Idle2 || homAnimation == IslandHom::AnimationType::Idle3);
    }
    EXPECT_GE(watches[0].cells.size(), 5u);
    EXPECT_GE(watches[1].cells.size(), 5u);
    EXPECT_TRUE(watches[1].played.contains(Type::Flying));
    EXPECT_TRUE(watches[0].played.contains(Type::Walk));
    EXPECT_EQ(watches[2].cells.size(), 1u);
    // Compared exactly, since a small shift within the same cell would pass the check on cells.
    EXPECT_EQ(controller->PomletList()[2]->GetNode().WorldPosition(), hungryStart);
    // Covers the clips reported since the subscription, not those started while the island was
    // being made.
    EXPECT_EQ(watches[2].played, std::set<Type>({Type::Sleep}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IslandLifeSeeds, ::testing::Values(1u, 7u, 42u));
