#include "support/game/GameJourney.h"

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotObject.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "support/Environment.h"
#include "support/game/IslandTouch.h"

#include <optional>

namespace Verant::Pomlet {

namespace {

/// The home island's creatures living by their agents: they wander on the ground, a tap sends the main one, and a
/// carried one walks on from where it is set down.
class IslandCreaturesJourney : public GameJourney {
protected:
    void ArriveHome() { StartOnTheIsland(); }

    /// The first of the island's creatures, which walks where the player taps: the sample world's Maru.
    Ref<IslandPomlet> MainPomlet()
    {
        for (const Ref<IslandPomlet>& pomlet : Pomlets())
            if (pomlet->PomletId() == "001-m-000")
                return pomlet;
        throw std::runtime_error("The island has no main creature.");
    }

    /// Whether nothing else that a finger could take stands within reach of the point: the Diz, another creature or
    /// a dropping. A creature's or a rambling one's touch area reaches further above its feet than that, so it too, a
    /// step wider all round for one that walks or hops on, must miss the point.
    bool Clear(Vec3 point, const IslandPomlet* except = nullptr)
    {
        std::vector<Ref<Node>> others = FindAll("Diz");
        for (const char* name : {"Verera", "RambleMiniPomlet"})
            for (const Ref<Node>& other : FindAll(name))
                others.push_back(other);
        for (const Ref<IslandPomlet>& pomlet : Pomlets())
            if (pomlet.Get() != except)
                others.push_back(Ref<Node>(&pomlet->GetNode()));
        const bool farFromAll = std::ranges::none_of(others, [&](const Ref<Node>& other) {
            return glm::distance(Vec2(other->WorldPosition()), Vec2(point)) < 3.0f;
        });
        const std::array<Vec3, 5> reach{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)};
        const auto reaches = [&](const PotObject& creature) {
            return std::ranges::any_of(
                reach, [&](Vec3 step) { return creature.IsHit(*Camera::Main(), OnScreen(point + step)); });
        };
        const bool touchesNone = std::ranges::none_of(Pomlets(),
                                                      [&](const Ref<IslandPomlet>& pomlet) {
                                                          return pomlet.Get() != except && reaches(*pomlet);
                                                      }) &&
                                 std::ranges::none_of(FindAll("RambleMiniPomlet"), [&](const Ref<Node>& ramble) {
                                     return reaches(*ramble->Get<IslandRambleMiniPomlet>());
                                 });
        return farFromAll && touchesNone;
    }

    /// Whether a tap at the point falls on the ground alone: no creature, Diz or dropping takes it, nor a placed item
    /// that plays when tapped. The ground and the rug let a tap through.
    static bool OnlyTheGroundAt(Vec3 point)
    {
        const Vec2 screen = OnScreen(point);
        return std::ranges::none_of(Scenes::FindAll<PotObject>(), [&](const Ref<PotObject>& object) {
            const bool takesTaps = dynamic_cast<const PotCellObject*>(object.Get()) || object->HasAnimation();
            return takesTaps && object->GetNode().IsActiveInHierarchy() && object->IsHit(*Camera::Main(), screen);
        });
    }

    /// Whether a finger can reach the point: well inside the screen, clear of the headers and the footer.
    static bool WithinReach(Vec3 point)
    {
        const Vec2 screen = OnScreen(point);
        return screen.x > 80 && screen.x < 670 && screen.y > 300 && screen.y < 1034;
    }

    /// Whether the creature stands inside the ground's ellipse. The cell under a creature that walks or hops between
    /// two cells near the rim can have its corner just past the rim while the creature itself is on the ground.
    static bool OnGround(const PotObject& creature)
    {
        const Vec2 offset =
            (Vec2(creature.GetNode().WorldPosition()) - CellMap::GroundCentre) / CellMap::GroundHalfAxes;
        return glm::dot(offset, offset) <= 1.0f + 1e-4f;
    }
};

} // namespace

TEST_F(IslandCreaturesJourney, AtOpenTheFirstCreatureStandsIdleAWhileBeforeTheIslandComesToLife)
{
    ArriveHome();
    const Ref<IslandPomlet> first = MainPomlet();
    const Vec3 standing = first->GetNode().WorldPosition();
    int idleFrames = 0;
    for (; idleFrames < 600 && first->CurrentAnimation() == PomletAnimationType::Idle; ++idleFrames) {
        EXPECT_EQ(first->GetNode().WorldPosition(), standing) << "it walked off while idling, at frame " << idleFrames;
        Step();
    }
    EXPECT_GT(idleFrames, 10) << "it had no moment to itself at open";

    // Then everyone goes about their day: within the game time of a plan or two, each creature has moved.
    const std::vector<Ref<IslandPomlet>> pomlets = Pomlets();
    std::vector<Vec3> starts;
    starts.reserve(pomlets.size());
    for (const auto& pomlet : pomlets)
        starts.push_back(pomlet->GetNode().WorldPosition());
    std::vector<bool> moved(pomlets.size(), false);
    for (int second = 0; second < 180 && std::ranges::find(moved, false) != moved.end(); ++second) {
        Advance(1);
        for (std::size_t index = 0; index < pomlets.size(); ++index)
            moved[index] =
                moved[index] || glm::distance(pomlets[index]->GetNode().WorldPosition(), starts[index]) > 0.5f;
    }
    EXPECT_EQ(std::ranges::find(moved, false), moved.end());
}

TEST_F(IslandCreaturesJourney, TheCreaturesWanderOverTheGroundAndNeverLeaveIt)
{
    ArriveHome();
    const std::vector<Ref<IslandPomlet>> pomlets = Pomlets();
    ASSERT_EQ(pomlets.size(), 2U);
    std::vector<Vec3> starts;
    starts.reserve(pomlets.size());
    for (const auto& pomlet : pomlets)
        starts.push_back(pomlet->GetNode().WorldPosition());

    // A creature may sleep or idle through a whole plan before it wanders, so the island runs until every one has
    // moved, within a bound of game time that no run of plans outlasts, and for 40 seconds at least.
    std::vector<bool> moved(pomlets.size(), false);
    const std::vector<bool> allMoved(pomlets.size(), true);
    for (int second = 0; second < 40 || (moved != allMoved && second < 180); ++second) {
        Advance(1);
        for (std::size_t index = 0; index < pomlets.size(); ++index) {
            EXPECT_TRUE(OnGround(*pomlets[index])) << pomlets[index]->PomletUid() << " at " << second << " s";
            if (glm::distance(pomlets[index]->GetNode().WorldPosition(), starts[index]) > 0.5f)
                moved[index] = true;
        }
        if (second == 6 || second == 20)
            Screenshot("wandering-" + std::to_string(second));
    }
    EXPECT_EQ(moved, allMoved);
}

TEST_F(IslandCreaturesJourney, TheRamblingCreatureOfTheRambleItemHopsAboutTheGround)
{
    ArriveHome();
    const std::vector<Ref<Node>> rambles = FindAll("RambleMiniPomlet");
    ASSERT_EQ(rambles.size(), 1U) << "the sample island has one ramble item";
    const Vec3 start = rambles[0]->WorldPosition();
    bool moved = false;
    const Ref<IslandRambleMiniPomlet> banana = rambles[0]->Get<IslandRambleMiniPomlet>();
    for (int second = 0; second < 60 && !moved; ++second) {
        Advance(1);
        EXPECT_TRUE(OnGround(*banana)) << "at " << second << " s";
        moved = glm::distance(rambles[0]->WorldPosition(), start) > 0.5f;
    }
    EXPECT_TRUE(moved);
    Screenshot("hopping");

    // Picked up and carried off, it lands where it is let go and hops on from there.
    StandStillOnTheIsland();
    // It and the island's creatures are out of the way of the search for a free spot: where the draws set the
    // creatures, they can stand so that no cell has both the spot and the landing clear of them.
    banana->GetNode().SetWorldPosition({0, 100, 0});
    for (const Ref<IslandPomlet>& pomlet : Pomlets())
        pomlet->GetNode().SetWorldPosition({0, -100, 0});
    bool placed = false;
    for (int x = 0; x < CellMap::MapWidth && !placed; ++x) {
        for (int y = 0; y < CellMap::MapHeight && !placed; ++y) {
            const Vec3 spot = Cell::ToScreenSpace(x, y, 0);
            if (CellMap().IsOnGround(x, y) && CellMap().IsOnGround(x + 5, y) && WithinReach(spot) &&
                WithinReach(spot + Vec3(2, 1.1f, 0)) && Clear(spot) && Clear(spot + Vec3(2, 0.5f, 0))) {
                banana->GetNode().SetWorldPosition(spot);
                placed = true;
            }
        }
    }
    Step();
    const Vec3 before = banana->GetNode().WorldPosition();
    ASSERT_TRUE(placed) << "no clear spot to pick it up";
    PressPointer(OnScreen(before + Vec3(0, 0.6f, 0)));
    MovePointer(OnScreen(before + Vec3(2, 1.1f, 0)), 4);
    ReleasePointer();
    Step();
    // Where it landed, before its next hop, which its own draw sends anywhere.
    EXPECT_NEAR(banana->GetNode().WorldPosition().x, before.x + 2, 0.5);
    Advance(3);
    EXPECT_TRUE(banana->Agent()->Operable()) << "back to its own way";
}

// The avatar or a creature carried beyond the island's rim and let go there stands on the ground again, at its
// nearest: else it stood out in the sky, half over the rim or off the screen for as long as the island stayed open.
TEST_F(IslandCreaturesJourney, TheAvatarOrACreatureLetGoBeyondTheRimStandsOnTheGroundAgain)
{
    ArriveHome();
    WaitForIslandTaps();
    const Ref<IslandHom> hom = FindAll("Diz").front()->Get<IslandHom>();
    const Ref<IslandPomlet> creature = MainPomlet();
    for (PotCellObject* figure :
         {static_cast<PotCellObject*>(hom.Get()), static_cast<PotCellObject*>(creature.Get())}) {
        SCOPED_TRACE(figure->GetNode().Name());
        const std::optional<Vec2> from = ClearTouchPoint(*figure, [&] { Step(); });
        ASSERT_TRUE(from) << "it stands clear to be taken up";
        const Vec3 standing = figure->GetNode().WorldPosition();
        const Vec3 beyond = standing + Vec3(0, -10, 0);
        ASSERT_FALSE(CellMap().IsOnDrawnGround(beyond)) << "below the rim";
        Drag(*from, *from + (OnScreen(beyond) - OnScreen(standing)));
        Advance(1);
        const Vec3 landed = figure->GetNode().WorldPosition();
        EXPECT_TRUE(CellMap().IsOnDrawnGround(landed)) << "it stands at " << landed.x << ", " << landed.y;
        EXPECT_LT(landed.y, standing.y) << "nearest to where it was let go";
        WaitForIslandTaps();
    }
    Screenshot("set-down");
}

// A finger that drags the island while a creature just let go is still landing moves the island alone: the creature
// stays where it was set down. Before, the landing creature went with that finger, off the rim and out into the sky,
// and stayed there, where no ground is drawn.
TEST_F(IslandCreaturesJourney, DraggingTheIslandAsACreatureLandsLeavesTheCreatureWhereItWasSetDown)
{
    ArriveHome();
    WaitForIslandTaps();
    const Ref<IslandPomlet> creature = MainPomlet();
    const std::optional<Vec2> from = ClearTouchPoint(*creature, [&] { Step(); });
    ASSERT_TRUE(from) << "it stands clear to be taken up";
    PressPointer(*from);
    MovePointer(*from + Vec2(24, 0), 4);
    ReleasePointer();
    Step();
    ASSERT_EQ(creature->CurrentAnimation(), PomletAnimationType::PinchOut) << "it is still landing";
    const Vec3 landed = creature->GetNode().WorldPosition();
    const std::optional<Vec2> island = AStartForDraggingTheIsland();
    ASSERT_TRUE(island) << "no free point to drag the island from";
    PressPointer(*island);
    MovePointer(*island - Vec2(0, 500), 6);
    ReleasePointer();
    Step();
    const Vec3 now = creature->GetNode().WorldPosition();
    EXPECT_LT(glm::distance(Vec2(now), Vec2(landed)), 0.01f) << "it went with the finger to " << now.x << ", " << now.y;
    EXPECT_TRUE(CellMap().IsOnDrawnGround(now)) << "it stands at " << now.x << ", " << now.y;
}

TEST_F(IslandCreaturesJourney, ACreatureWhoseLevelRoseShowsItsNewLevelOverItAndTheBurstGoes)
{
    ArriveHome();
    Advance(1);
    const Ref<IslandPomlet> main = MainPomlet();
    // One digit, then two: the label stays just before the first digit shown.
    for (const int level : {7, 12}) {
        main->ShowLevelUp(level);
        Advance(0.4);
        const Ref<Node> burst = main->GetNode().FindDescendant("digits");
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->FindDescendant("tens")->IsActiveSelf(), level > 9);
        EXPECT_LT(burst->FindDescendant("lv")->LocalPosition().x,
                  burst->FindDescendant(level > 9 ? "tens" : "ones")->LocalPosition().x);
        Screenshot("level-" + std::to_string(level));
        RunUntil([&] { return !main->GetNode().FindDescendant("digits"); }, "the burst to go");
    }
}

/// Ten minutes of the home island for a few seeds, as the player would leave it: the creatures go on playing and keep
/// to the ground, take turns on the swing, the avatar goes through its idles, and nothing goes wrong in the log.
/// POMLET_ISLAND_SEEDS asks for other seeds: "1-40", "5,9" or both.
class IslandLifeJourney : public IslandCreaturesJourney, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(IslandLifeJourney, TenMinutesOnTheHomeIslandLeaveNoCreatureStuck)
{
    using Type = PomletAnimationType;
    Random::Shared() = Random::Salted(static_cast<std::uint64_t>(GetParam()));
    ArriveHome();
    const std::vector<Ref<IslandPomlet>> pomlets = Pomlets();
    ASSERT_EQ(pomlets.size(), 2U);
    std::vector<int> clips(pomlets.size(), 0);
    std::vector<int> clipsAtLastCheck(pomlets.size(), 0);
    std::vector<Subscription> subscriptions;
    subscriptions.reserve(pomlets.size());
    for (std::size_t index = 0; index < pomlets.size(); ++index)
        subscriptions.push_back(pomlets[index]->Entity()->Animation()->OnPlayAnimation().Subscribe(
            this, [&clips, index](Type) { ++clips[index]; }));
    const Ref<IslandHom> hom = FindAll("Diz").front()->Get<IslandHom>();
    ASSERT_TRUE(hom);

    constexpr int Seconds = 10 * 60;
    constexpr int Window = 30;
    int swings = 0;
    std::vector<bool> wasSwinging(pomlets.size(), false);
    for (int second = 1; second <= Seconds; ++second) {
        Advance(1);
        for (std::size_t index = 0; index < pomlets.size(); ++index) {
            const IslandPomlet& pomlet = *pomlets[index];
            const bool swinging = pomlet.Agent()->IsPomletActionPlaying();
            if (swinging && !wasSwinging[index])
                ++swings;
            wasSwinging[index] = swinging;
            // On a toy it sits where the toy holds it.
            if (!swinging)
                EXPECT_TRUE(OnGround(pomlet)) << pomlet.PomletUid() << " at " << second << " s";
        }
        if (second % Window != 0)
            continue;
        for (std::size_t index = 0; index < pomlets.size(); ++index) {
            EXPECT_GT(clips[index], clipsAtLastCheck[index])
                << pomlets[index]->PomletUid() << " stood still until " << second << " s";
            clipsAtLastCheck[index] = clips[index];
        }
        const auto idle = hom->CurrentAnimation();
        EXPECT_TRUE(idle == IslandHom::AnimationType::Idle1 || idle == IslandHom::AnimationType::Idle2 ||
                    idle == IslandHom::AnimationType::Idle3)
            << "the avatar at " << second << " s";
    }
    EXPECT_GT(swings, 0);
    Screenshot(Format("seed-{0}", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IslandLifeJourney,
                         ::testing::ValuesIn(NumbersFromEnvironment("POMLET_ISLAND_SEEDS", {3, 8, 13})));

TEST_F(IslandCreaturesJourney, ACreatureTakenUpWhileAnotherIsSetDownIsCarriedAndSetDownInTurn)
{
    ArriveHome();
    Advance(1);
    std::vector<Ref<IslandPomlet>> pomlets = Pomlets();
    ASSERT_EQ(pomlets.size(), 2U);
    StandStillOnTheIsland();
    // Each is set somewhere clear of the other and of the Diz, so that a finger takes the one it means; the second
    // also clear of where the first is set down, since it is taken up while the first lands there.
    const Vec3 setDown(2, 0.5f, 0);
    const auto clearAt = [&](Vec3 spot, const IslandPomlet* creature) {
        return Clear(spot, creature) && Clear(spot + Vec3(2, 1, 0), creature);
    };
    // Every cell is tried: where the draws put the Diz and the small creatures, every other one may leave none clear.
    int placed = 0;
    for (int x = 0; x < CellMap::MapWidth && placed < 2; ++x)
        for (int y = 0; y < CellMap::MapHeight && placed < 2; ++y) {
            const Vec3 spot = Cell::ToScreenSpace(x, y, 0);
            if (!CellMap().IsOnGround(x, y) || !WithinReach(spot) || !WithinReach(spot + Vec3(2, 1.5f, 0)) ||
                !clearAt(spot, pomlets[placed].Get()))
                continue;
            if (placed == 1) {
                const Vec3 firstAt = pomlets[0]->GetNode().WorldPosition();
                pomlets[0]->GetNode().SetWorldPosition(firstAt + setDown);
                const bool clearOfItsLanding = clearAt(spot, pomlets[1].Get());
                pomlets[0]->GetNode().SetWorldPosition(firstAt);
                if (!clearOfItsLanding)
                    continue;
            }
            pomlets[placed++]->GetNode().SetWorldPosition(spot);
        }
    ASSERT_EQ(placed, 2) << "no clear spots";
    Step();

    // The first is let go and, while it is still being set down, the second is taken up and carried.
    const auto carry = [&](Vec3 from) {
        PressPointer(OnScreen(from + Vec3(0, 0.6f, 0)));
        MovePointer(OnScreen(from + Vec3(2, 1.1f, 0)), 4);
        ReleasePointer();
        Step();
    };
    const Vec3 first = pomlets[0]->GetNode().WorldPosition();
    carry(first);
    ASSERT_EQ(pomlets[0]->CurrentAnimation(), PomletAnimationType::PinchOut);
    // The second is held on while the first lands, then carried on further.
    const Vec3 second = pomlets[1]->GetNode().WorldPosition();
    PressPointer(OnScreen(second + Vec3(0, 0.6f, 0)));
    MovePointer(OnScreen(second + Vec3(1, 0.85f, 0)), 4);
    RunUntil([&] { return pomlets[0]->CurrentAnimation() != PomletAnimationType::PinchOut; }, "the first to land");
    MovePointer(OnScreen(second + Vec3(2, 1.1f, 0)), 4);
    ReleasePointer();
    Step();
    EXPECT_NEAR(pomlets[1]->GetNode().WorldPosition().x, second.x + 2, 0.5);
    Advance(3);
    for (const Ref<IslandPomlet>& pomlet : pomlets)
        EXPECT_NE(pomlet->CurrentAnimation(), PomletAnimationType::PinchLoop)
            << pomlet->PomletUid() << " is still held in the air";
    Screenshot("both-set-down");
}

// The island's floor, fence and sky are placed items under every tap on the ground. A tap on the floor is the
// ground's all the same: the main creature walks to where the player tapped.
TEST_F(IslandCreaturesJourney, ATapOnTheFloorSendsTheMainCreatureThere)
{
    ArriveHome();
    Advance(1);
    const Ref<IslandPomlet> main = MainPomlet();
    for (const Ref<IslandPomlet>& pomlet : Pomlets())
        if (pomlet != main)
            pomlet->Agent()->Stop();
    const Vec3 from = main->GetNode().WorldPosition();
    std::optional<Vec3> target;
    for (int x = 0; x < CellMap::MapWidth && !target; x += 2)
        for (int y = 0; y < CellMap::MapHeight && !target; y += 2) {
            const Vec3 spot = Cell::ToScreenSpace(x, y, 0);
            if (CellMap().IsOnGround(x, y) && WithinReach(spot) && Clear(spot) &&
                glm::distance(Vec2(spot), Vec2(from)) > 4.0f)
                target = spot;
        }
    ASSERT_TRUE(target) << "no clear spot of the floor";
    WaitForIslandTaps();
    TapAt(OnScreen(*target));
    RunUntil([&] { return glm::distance(Vec2(main->GetNode().WorldPosition()), Vec2(*target)) < 1.5f; },
             "the main creature at the tapped spot");
    EXPECT_FALSE(IsShown("BioRecordLayer")) << "the tap was the ground's";
    Screenshot("walked-to-the-tap");
}

// The grass drawn out to the island's rim takes a tap as the ground: the main creature walks as near it as it may go,
// and the cliff below the rim is no place to walk to.
TEST_F(IslandCreaturesJourney, ATapOnTheGrassByTheRimSendsTheMainCreatureAsNearAsItMayGo)
{
    ArriveHome();
    Advance(1);
    const Ref<IslandPomlet> main = MainPomlet();
    StandStillOnTheIsland();
    WaitForIslandTaps();

    const Vec3 cliff(0, -14, 0);
    const Vec3 standing = main->GetNode().WorldPosition();
    TapAt(OnScreen(cliff));
    Advance(2);
    EXPECT_EQ(main->GetNode().WorldPosition(), standing) << "the cliff is no ground";

    // Along the lower rim, where the grass is drawn but no creature stands; the others step aside.
    for (const Ref<IslandPomlet>& pomlet : Pomlets())
        if (pomlet != main)
            pomlet->GetNode().SetWorldPosition({0, 100, 0});
    for (const Ref<Node>& ramble : FindAll("RambleMiniPomlet"))
        ramble->SetWorldPosition({0, 100, 0});
    std::optional<Vec3> found;
    for (float x = 7.5f; x >= 5 && !found; x -= 0.5f)
        for (const float side : {1.0f, -1.0f})
            for (const float y : {-9.6f, -10.0f, -9.2f, -10.4f})
                if (const Vec3 spot(side * x, y, 0);
                    !found && !CellMap().IsOnGround(Cell(spot).x, Cell(spot).y) &&
                    CellMap().IsOnDrawnGround(Cell::ToScreenSpace(Cell(spot).Position())) && WithinReach(spot) &&
                    Clear(spot, main.Get()) && OnlyTheGroundAt(spot) && glm::distance(Vec2(spot), Vec2(standing)) > 3)
                    found = spot;
    ASSERT_TRUE(found) << "no clear spot by the rim";
    const Vec3 rim = *found;
    const Vec3 nearest = CellMap().NearestOnGround(rim);
    Advance(1);
    TapAt(OnScreen(rim));
    RunUntil([&] { return glm::distance(Vec2(main->GetNode().WorldPosition()), Vec2(nearest)) < 0.5f; },
             "the main creature at the rim");
    EXPECT_TRUE(OnGround(*main));
    EXPECT_FALSE(IsShown("BioRecordLayer")) << "the tap was the ground's";
    Screenshot("walked-to-the-rim");
}

} // namespace Verant::Pomlet
