/*
 * Plays particle systems built from XML templates and checks their life cycle, their randomness
 * and what they draw. Most tests advance time and then read the particle count or the corners that
 * the system puts into a draw list, with no picture involved. The canvas test reads pixels from
 * the captured screen instead, and the last one takes a screenshot.
 */
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "support/Pixels.h"
#include "support/UiTest.h"

namespace Engine {

class ParticleTest : public UiTest {
protected:
    Ref<ParticleSystem> Spawn(std::string xml) { return LoadTemplate(std::move(xml))->Instantiate<ParticleSystem>(); }

    // Draws with an identity matrix into a list of its own, so the positions can be compared
    // exactly between moments or between systems.
    static std::vector<Vec2> Corners(ParticleSystem& system)
    {
        DrawList list;
        list.Begin(Matrix(1), Vec2(1000));
        system.Draw(list);
        std::vector<Vec2> corners;
        for (const Vertex& vertex : list.Vertices())
            corners.push_back(vertex.position);
        return corners;
    }
};

TEST_F(ParticleTest, StopsOnlyOnceItsChildrenHaveDiedToo)
{
    // The child waits 0.2 seconds, emits for 0.5 and its last particles live 0.5 more, so it can
    // last until 1.2. At 0.9 the parent has no particles left but still counts as alive; by 1.4 it
    // has stopped once and destroyed itself, and the reference tests false.
    const auto system =
        Spawn(R"(<ParticleSystem loop="false" duration="0.1" burst="3" lifetime="0.2" whenStopped="destroy">
        <ParticleSystem loop="false" delay="0.2" duration="0.5" rate="20" lifetime="0.5"/></ParticleSystem>)");
    int stops = 0;
    system->stopped.Connect(this, [&] { ++stops; });
    Step();
    EXPECT_EQ(system->ParticleCount(), 3);
    Advance(0.9);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsAlive());
    Advance(0.5);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(system);
}

TEST_F(ParticleTest, PausesResumesAndKeepsToItsLimit)
{
    // Sixty a second over one unpaused second would make 60 particles, and none dies within 5
    // seconds, so the count of 40 comes from the limit. Stopping lets the living ones run out
    // their 5 seconds.
    const auto system = Spawn(R"(<ParticleSystem rate="60" lifetime="5" maxParticles="40" startSpeed="1"/>)");
    Advance(0.5);
    system->Pause();
    const std::vector<Vec2> frozen = Corners(*system);
    Advance(0.5);
    EXPECT_EQ(Corners(*system), frozen);
    system->Play();
    Advance(0.5);
    EXPECT_EQ(system->ParticleCount(), 40);
    system->Stop();
    Advance(5);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, ASeedGivenAfterCreationDecidesTheRun)
{
    const auto effect = LoadTemplate(R"(<ParticleSystem burst="5" rate="9" radius="2" startSpeed="1 3"/>)");
    std::vector<Ref<ParticleSystem>> systems;
    for (const std::uint32_t seed : {7, 7, 8})
        systems.emplace_back(effect->Instantiate<ParticleSystem>())->SetSeed(seed);
    Advance(0.5);
    EXPECT_EQ(Corners(*systems[0]), Corners(*systems[1]));
    EXPECT_NE(Corners(*systems[0]), Corners(*systems[2]));
}

TEST_F(ParticleTest, ATrailIsLeftAlongTheWay)
{
    // One particle per ten units gives two over a move of 20, at 10 and at 20. A size of 0 folds
    // the four corners of each into its position. The first step fixes the starting point before
    // the move.
    const auto system = Spawn(R"(<ParticleSystem ratePerDistance="0.1" trail="true" startSize="0"/>)");
    Step();
    system->GetNode().SetLocalPosition({20, 0, 0});
    Step();
    const std::vector<Vec2> corners = Corners(*system);
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_EQ(corners.front(), Vec2(10, 0));
    EXPECT_EQ(corners.back(), Vec2(20, 0));
}

TEST_F(ParticleTest, InACanvasTheyAreFadedAndClippedWithIt)
{
    Show(R"(<Node anchor="fill" fill="#000000"><Node anchor="center" width="100" height="100" clip="true" alpha="0.5">
        <UiParticles anchor="center"><ParticleSystem burst="1" startSize="400" colors="#FF0000"/></UiParticles>
        </Node></Node>)");
    Step(2);
    const Bitmap picture = Screen::Capture();
    // Red at half alpha over black gives 800000. The particle is far wider than its clipping
    // parent, so the point to the right would be red without the clip.
    EXPECT_THAT(picture.At(picture.Width() / 2, picture.Height() / 2), IsColor("#800000"));
    EXPECT_THAT(picture.At(picture.Width() / 2 + 100, picture.Height() / 2), IsColor("#000000"));
}

TEST_F(ParticleTest, TheStockEffectsPlay)
{
    const Ref<Node> screen = Show(R"(<Node anchor="fill" fill="#8A6F55">
        <Node template="Effect/UiConfetti"/><Node template="Effect/UiSparkles" offset="0 -100"/>
        <Node id="burst" template="Effect/UiBurst" offset="0 -450" active="false"/></Node>)");
    Advance(1.5);
    // Shown late, so that the burst is just 0.2 seconds old when its particles are counted.
    screen->FindDescendant("burst")->SetActive(true);
    Advance(0.2);
    for (const Ref<ParticleSystem>& system : screen->GetAllInChildren<ParticleSystem>())
        EXPECT_GT(system->ParticleCount(), 0) << system->GetNode().Path();
    Screenshot();
}

} // namespace Engine
