/*
 * Checks that a creature given the shared-field agent draws random targets only on one side of a
 * limit, and that it never chooses to play without a toy lookup.
 */
#include "IslandLifeTest.h"

#include "app/creatures/IslandPomletAgentForMass.h"

using namespace Verant::Pomlet;

namespace {

using MassFieldAgentTest = IslandLifeTest;

} // namespace

TEST_F(MassFieldAgentTest, ACreatureOnTheSharedFieldWandersOnlyOnItsSideOfTheLimitAndLeavesTheToysAlone)
{
    CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80)});
    const Ref<IslandPomlet> pomlet = controller->MainPomlet();
    const Vec3 limit = Cell::ToScreenSpace(40, 36, 0);
    pomlet->SetupAgentForMass(map, limit, {}, {});
    // Fetched after SetupAgentForMass, since that call decides which agent type the creature has.
    IslandPomletAgent& agent = *pomlet->Agent();
    ASSERT_TRUE(dynamic_cast<IslandPomletAgentForMass*>(&agent));
    // Converted back from the same screen point the agent was given, so both sides share any
    // rounding.
    const int limitY = Cell::ToIsometricSpace(limit).y;
    bool xVaries = false;
    const CellPosition first = agent.FindRandomPosition();
    for (int draw = 0; draw < 200; ++draw) {
        const CellPosition target = agent.FindRandomPosition();
        ASSERT_GE(target.y, limitY);
        xVaries = xVaries || target.x != first.x;
    }
    EXPECT_TRUE(xVaries);
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_FALSE(agent.CanInteractAction()) << "without a toy lookup it never plays";
}
