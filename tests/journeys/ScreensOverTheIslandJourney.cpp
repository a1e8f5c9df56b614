#include "support/game/GameJourney.h"

#include "app/creatures/IslandPomlet.h"
#include "app/field/PotCellObject.h"
#include "engine/scene/Node.h"
#include "engine/ui/input/HitTest.h"
#include "support/Steps.h"
#include "support/UiSearch.h"
#include "support/game/IslandTouch.h"
#include "tree/tree.client.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// A screen that the island's menus open over the island, hiding it.
struct CoveringScreen {
    const char* menu;
    const char* button;
    const char* screen;
};

constexpr CoveringScreen CoveringScreens[] = {
    {"coordToggle", "itemButton", "InventoryLayer"},
    {"recipeToggle", "recipeButton", "RecipeListLayer"},
    {"recipeToggle", "storageButton", "StorageLayer"},
};

/// The screens that cover the island, each tapped where it shows nothing that answers.
class ScreensOverTheIslandJourney : public GameJourney {
protected:
    /// The points of the screen, a grid of them, at which a touch reaches the island's gestures.
    std::vector<Vec2> PointsReachingTheIsland()
    {
        const Rect screen = BoundsOf("GestureLayer");
        std::vector<Vec2> reaching;
        for (const float y : Steps(screen.y + 10, screen.Max().y, 40))
            for (const float x : Steps(screen.x + 10, screen.Max().x, 40))
                if (const Ref<Node> touched = HitTest({x, y}); touched && touched->Name() == "GestureLayer")
                    reaching.emplace_back(x, y);
        return reaching;
    }

    /// The points of the same grid at which the screen takes a touch on its own background: no control of it, such
    /// as a recipe's picture or a creature's card, takes the press there, and nothing behind it hears of it.
    std::vector<Vec2> BlankPointsOf(std::string_view screenName)
    {
        const Ref<Node> screen = Find(screenName);
        const Rect bounds = BoundsOf("GestureLayer");
        UiSearch::Touches touches;
        std::vector<Vec2> blank;
        for (const float y : Steps(bounds.y + 10, bounds.Max().y, 40))
            for (const float x : Steps(bounds.x + 10, bounds.Max().x, 40))
                if (const Ref<Node> touched = touches.HitAt({x, y});
                    touched && touched->IsWithin(*screen) && !touches.ControlAt({x, y}))
                    blank.emplace_back(x, y);
        return blank;
    }
};

Vec2 NearestTo(Vec2 target, const std::vector<Vec2>& points)
{
    return *std::ranges::min_element(points, {}, [target](Vec2 point) { return glm::distance(point, target); });
}

} // namespace

// A tap on a screen's blank part, between its cells or below its last one, is the screen's: it neither waters the tree
// that stands behind it nor opens the record of a creature there. The taps land on the blank parts nearest the tree and
// the creature, wherever the creature happens to stand; where a cell lies over either, a tap there would rightly open
// the cell's detail.
TEST_F(ScreensOverTheIslandJourney, EachScreenTakesTheTapsOnItsBlankParts)
{
    StartOnTheIsland();
    Advance(1);
    const Vec2 tree = TreeCrown();
    WaitForIslandTaps();
    const std::vector<Ref<IslandPomlet>> pomlets = IslandPomlets();
    ASSERT_FALSE(pomlets.empty());
    const auto creature = ClearTouchPoint(*pomlets.front(), [this] { Step(); });
    ASSERT_TRUE(creature) << "the main creature stands nowhere clear";
    for (const CoveringScreen& way : CoveringScreens) {
        SCOPED_TRACE(way.screen);
        Tap(way.menu);
        Tap(way.button);
        WaitFor(way.screen);
        Advance(1);
        WaitForRest();
        const std::vector<Vec2> reaching = PointsReachingTheIsland();
        EXPECT_TRUE(reaching.empty()) << reaching.size() << " points reach the island, the first at " << reaching[0].x
                                      << ", " << reaching[0].y;
        const std::vector<Vec2> blank = BlankPointsOf(way.screen);
        ASSERT_FALSE(blank.empty()) << "the screen has no blank part";
        for (const Vec2 near : {tree, *creature}) {
            TapAt(NearestTo(near, blank));
            Advance(UiTest::PauseSeconds);
            ASSERT_TRUE(IsShown(way.screen)) << "a tap on its blank part closed the screen";
        }
        Advance(1);
        EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0) << "the tree behind the screen was watered";
        EXPECT_FALSE(IsShown("BioRecordLayer")) << "a creature's record opened over the screen";
        Screenshot(way.screen);
        PressBack();
        WaitForGone(way.screen);
        Advance(1);
    }
}

} // namespace Verant::Pomlet
