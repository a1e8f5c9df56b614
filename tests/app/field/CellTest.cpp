/*
 * Checks the isometric grid's arithmetic, the map's paths and its random cells against worked
 * tables and whole ranges of input. The grid tests use Cell alone; the path tests build a CellMap
 * without a random source, and the random tests hand it a seeded one, so their draws repeat from
 * run to run. The projection table follows one rule: x is 0.4 times the difference of the cell's
 * coordinates, and y is 0.1 times their sum, minus 12.
 */
#include <gtest/gtest.h>

#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/IPotObject.h"
#include "engine/core/Random.h"

#include <cstdlib>

using namespace Verant::Pomlet;

namespace {

struct Projection {
    CellPosition cell;
    Vec3 scene;
};

} // namespace

TEST(IsometricGrid, ProjectsCellsToTheSceneAndBack)
{
    // {60, 0} gives x = 60 * 0.4 = 24 and y = 60 * 0.1 - 12 = -6; {0, 60} flips the sign of x and
    // keeps y.
    const Projection cases[] = {
        {{0, 0, 0}, {0, -12, 0}},  {{60, 60, 0}, {0, 0, 0}},   {{30, 30, 0}, {0, -6, 0}},
        {{60, 0, 0}, {24, -6, 0}}, {{0, 60, 0}, {-24, -6, 0}}, {{1, 0, 0}, {0.4f, -11.9f, 0}},
    };
    for (const auto& [cell, scene] : cases) {
        const Vec3 position = Cell::ToScreenSpace(cell);
        EXPECT_NEAR(position.x, scene.x, 1e-5) << Cell(cell).ToString();
        EXPECT_NEAR(position.y, scene.y, 1e-5) << Cell(cell).ToString();
        // The way back starts from the table's scene point, not from the value just computed, so
        // an error shared by both directions can't cancel itself out.
        EXPECT_EQ(Cell(scene).Position(), cell);
    }
    // Halfway between two centres belongs to the lower cell.
    EXPECT_EQ(Cell(Vec3(0.2f, -11.95f, 0)).Position(), CellPosition(0, 0, 0));
}

TEST(IsometricGrid, EveryCellComesBackFromItsScenePosition)
{
    for (int x = -150; x <= 260; x += 1) {
        // The range runs far past the island's 0 to 59 on both sides, because wide rooms use such
        // cells too. Stepping by 7 still pairs each x with 59 rows.
        for (int y = -150; y <= 260; y += 7) {
            const CellPosition cell(x, y, 0);
            ASSERT_EQ(Cell(Cell::ToScreenSpace(cell)).Position(), cell);
        }
    }
}

TEST(IsometricGrid, OrdersByHeightInStepsOfFive)
{
    // One cell step is 0.1 of height and worth 50 orders: 1.2 gives 20 and 1.1 gives 70. Heights
    // between the steps snap, so 1.195 and 1.205 share 20.
    const std::pair<float, int> cases[] = {
        {1.2f, 20},    {1.195f, 20},   {1.205f, 20}, {1.1f, 70},    {0.0f, 620},
        {-6.0f, 3620}, {-12.0f, 6620}, {1.3f, -25},  {-3.8f, 2520}, {-5.6f, 3420},
    };
    for (const auto& [y, order] : cases)
        EXPECT_EQ(Cell::CalculateOrderInLayer(Vec3(5, y, 3)), order) << y;
}

TEST(IsometricGrid, CellsAreEqualNodesByPlaceAlone)
{
    EXPECT_TRUE(Cell(3, 4, 0).Equals(Cell(3, 4, 9)));
    EXPECT_FALSE(Cell(3, 4, 0).Equals(Cell(4, 3, 0)));
    // Subtraction takes x and y apart (5 - 1 = 4, 2 - 7 = -5) and leaves z at 0 instead of 1 - 3.
    EXPECT_EQ((Cell(5, 2, 1) - Cell(1, 7, 3)).Position(), CellPosition(4, -5, 0));
    EXPECT_EQ(Cell(1, -2, 3).ToString(), "1, -2, 3");
}

TEST(CellMapPaths, WalksDiagonallyFirstThenStraight)
{
    const CellMap map;
    using Path = std::vector<CellPosition>;
    // The start is left out and the target comes last. One diagonal uses up the shorter side, then
    // two straight steps cover what remains of x.
    EXPECT_EQ(map.FindPath({0, 0, 0}, {3, 1, 0}), (Path{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}));
    EXPECT_EQ(map.FindPath({0, 0, 0}, {-3, 2, 0}), (Path{{-1, 1, 0}, {-2, 2, 0}, {-3, 2, 0}}));
    EXPECT_EQ(map.FindPath({30, 30, 0}, {20, 35, 0}), (Path{{29, 31, 0},
                                                            {28, 32, 0},
                                                            {27, 33, 0},
                                                            {26, 34, 0},
                                                            {25, 35, 0},
                                                            {24, 35, 0},
                                                            {23, 35, 0},
                                                            {22, 35, 0},
                                                            {21, 35, 0},
                                                            {20, 35, 0}}));
    // Height plays no part: a different z alone needs no step, and the cells returned have z 0.
    EXPECT_TRUE(map.FindPath({7, 7, 0}, {7, 7, 4}).empty());
    EXPECT_EQ(map.FindPath({7, 7, 5}, {8, 8, 5}), (Path{{8, 8, 0}}));
    EXPECT_EQ(map.FindPath({7, 7, 0}, {7, 6, 0}), (Path{{7, 6, 0}}));
}

TEST(CellMapPaths, TakeTheLongerSideInStepsAndNeverTurnBackToDiagonals)
{
    const CellMap map;
    for (int dx = -15; dx <= 15; ++dx) {
        for (int dy = -15; dy <= 15; ++dy) {
            const auto path = map.FindPath({30, 30, 0}, {30 + dx, 30 + dy, 0});
            // A diagonal shortens both sides at once, so the longer side sets the length: dx =
            // -15, dy = 4 takes 15 steps, 4 of them diagonal.
            ASSERT_EQ(static_cast<int>(path.size()), std::max(std::abs(dx), std::abs(dy))) << dx << "," << dy;
            CellPosition previous(30, 30, 0);
            bool straight = false;
            for (const auto& step : path) {
                const bool diagonal = step.x != previous.x && step.y != previous.y;
                ASSERT_FALSE(straight && diagonal) << dx << "," << dy;
                straight = straight || !diagonal;
                ASSERT_EQ(std::max(std::abs(step.x - previous.x), std::abs(step.y - previous.y)), 1);
                previous = step;
            }
            // dx = dy = 0 gives an empty path, where back() would be undefined.
            if (!path.empty())
                EXPECT_EQ(path.back(), CellPosition(30 + dx, 30 + dy, 0));
        }
    }
}

TEST(CellMapCells, RandomCellsStayInTheIslandsBand)
{
    Engine::Random random(7);
    CellMap map(&random);
    for (int draw = 0; draw < 2000; ++draw) {
        const Cell cell = map.GetRandomValidCell();
        ASSERT_LE(std::abs(cell.x - cell.y), 22);
        ASSERT_GE(cell.x, 0);
        ASSERT_LT(cell.y, CellMap::MapHeight);
        ASSERT_EQ(cell.z, 0);
    }
    const Cell even = map.GetRandomValidCell([](int x, int y) { return (x + y) % 2 == 0; });
    EXPECT_EQ((even.x + even.y) % 2, 0);

    // A normal room uses the island's band, and ignores the validator.
    Engine::Random same(11);
    Engine::Random other(11);
    CellMap first(&same);
    CellMap second(&other);
    // Both generators start from seed 11, so equal cells mean that both calls drew the same
    // numbers. The validator refuses every cell, so it would show if it were asked.
    EXPECT_EQ(first.GetRandomValidCellWide(ParkDefines::ScreenType::Normal, [](int, int) { return false; }).Position(),
              second.GetRandomValidCell().Position());
}

TEST(CellMapCells, WideRoomsDrawFromTheirContentArea)
{
    Engine::Random random(3);
    CellMap map(&random);
    bool outsideIsland = false;
    for (int draw = 0; draw < 500; ++draw) {
        const Cell cell = map.GetRandomValidCellWide(ParkDefines::ScreenType::Wide, {});
        const Vec3 scene = Cell::ToScreenSpace(cell.x, cell.y, 0);
        // The content area is inset by 5 at the sides and 8 at top and bottom, so x stays within
        // 28.75 and y within 16.36. The slack of 0.5 and 0.2 is wider than one cell step, 0.4
        // across and 0.1 up.
        ASSERT_GE(scene.x, -33.75f + 5 - 0.5f);
        ASSERT_LE(scene.x, 33.75f - 5 + 0.5f);
        ASSERT_GE(scene.y, -24.36f + 8 - 0.2f);
        ASSERT_LE(scene.y, 24.36f - 8 + 0.2f);
        // Draws confined to the island would also pass the bounds above; this flag tells the two
        // areas apart.
        outsideIsland = outsideIsland || cell.x < 0 || cell.y < 0 || cell.x >= 60 || cell.y >= 60;
    }
    EXPECT_TRUE(outsideIsland);
}
