/*
 * Feeds pointer positions to FoodListInputModel without any screen, and checks at which move a
 * drag turns into a feeding drag. Begin sets the start, ValidatePosition answers true on the move
 * that decides it, and Reset drops both.
 */
#include "app/care/FoodListInputHandler.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

TEST(FoodListInputModelTest, ADragFeedsOnceItIsFarEnoughAndPointsUp)
{
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        int feedsAt; // The move that makes it a feeding drag, or -1.
    };
    // Moves are offsets from the start. 63 straight up is too short and 65 is enough; once the
    // circle has been left, as by {-90, 0}, a later {0, 10} feeds although it is back inside.
    const Case cases[] = {
        {"straight up", {{0, 30}, {0, 65}}, 1},
        {"never leaves the circle", {{40, 40}, {-40, 40}, {0, 63}}, -1},
        {"sideways, then bends up above the start", {{80, 10}, {70, 75}}, 1},
        {"past the circle and back inside, up", {{-90, 0}, {0, 10}}, 1},
        {"down", {{0, -100}, {5, -120}}, -1},
        {"exactly diagonal counts as up", {{50, 50}}, 0},
    };
    for (const Case& c : cases) {
        FoodListInputModel model(std::nullopt);
        model.Begin({100, 100});
        // Keeps the first move that was answered with true; -1 stands for none, as in feedsAt.
        int fed = -1;
        for (std::size_t index = 0; index < c.moves.size(); ++index)
            if (model.ValidatePosition(Vec2(100, 100) + c.moves[index]) && fed < 0)
                fed = static_cast<int>(index);
        EXPECT_EQ(fed, c.feedsAt) << c.what;
        EXPECT_EQ(model.IsFeeding(), c.feedsAt >= 0) << c.what;
    }
}

TEST(FoodListInputModelTest, NothingFeedsBeforeTheBeginAndAResetStartsAgain)
{
    FoodListInputModel model(std::nullopt);
    // Far and straight up, yet refused, because no start has been set.
    EXPECT_FALSE(model.ValidatePosition({0, 500}));
    model.Begin({0, 0});
    EXPECT_TRUE(model.ValidatePosition({0, 100}));
    EXPECT_FALSE(model.ValidatePosition({0, 200})); // Told once.
    model.Reset();
    EXPECT_FALSE(model.IsFeeding());
    EXPECT_EQ(model.BeginPosition(), Vec2(0));
}

} // namespace Verant::Pomlet
