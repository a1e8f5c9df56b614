/*
 * Opens the swipe image viewer on numbered pictures, works it by taps and flicks, and checks that
 * index, lit dot, description and callbacks stay in step. The fixture's helper waits half a second
 * after opening before it hands the viewer over. What the two callbacks tell is gathered in
 * reported and closes, which the tests compare after their gestures. The expected lists hold the
 * turns alone, so opening at a given index must not itself be reported.
 */
#include "support/game/ScreenTest.h"

#include "app/derovershop/SwipeImageViewerLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

class SwipeImageViewerLayerTest : public ScreenTest {
protected:
    // The urls and descriptions run in parallel, so picture 2 has the words "words 2" and a test
    // can tell from the text which one is shown.
    Ref<SwipeImageViewerLayer> OpenViewer(int count, int index)
    {
        SwipeImageViewerLayer::Arguments arguments;
        for (int each = 0; each < count; ++each) {
            arguments.imageUrls.push_back("banners/large-" + std::to_string(each) + ".png");
            arguments.descriptions.push_back("words " + std::to_string(each));
        }
        arguments.index = index;
        arguments.onIndexChanged = {this, [this](int shown) { reported.push_back(shown); }};
        arguments.onClose = {this, [this] { ++closes; }};
        const auto viewer = Open(SwipeImageViewerLayer::Open(layers, std::move(arguments)));
        Advance(0.5);
        return viewer;
    }

    /// The dot that is lit, or -1 when none or several are.
    int LitDot()
    {
        const std::vector<Ref<Node>> dots = FindAll("indicatorController/indicatorBaseObject");
        int lit = -1;
        for (int each = 0; each < static_cast<int>(dots.size()); ++each) {
            if (!dots[each]->Get<Toggle>()->IsOn())
                continue;
            // A second lit dot also gives -1, so a dot left on after a turn fails the test instead
            // of passing as the first one found.
            if (lit >= 0)
                return -1;
            lit = each;
        }
        return lit;
    }

    std::vector<int> reported;
    int closes = 0;
};

} // namespace

TEST_F(SwipeImageViewerLayerTest, TheButtonsTurnRoundAtBothEndsAndTheDotsAndWordsFollow)
{
    const auto viewer = OpenViewer(4, 2);
    EXPECT_EQ(FindAll("indicatorController/indicatorBaseObject").size(), 4u) << "one dot a picture, no template left";
    EXPECT_EQ(LitDot(), 2);
    EXPECT_EQ(TextOf("description"), "words 2");

    // Starting from 2 of 4, next gives 3 and then wraps to 0, prev wraps back to 3 and then gives
    // 2: each button crosses the end once.
    for (const auto& [button, shown] : {std::pair{"nextButton", 3}, std::pair{"nextButton", 0},
                                        std::pair{"prevButton", 3}, std::pair{"prevButton", 2}}) {
        Tap(button);
        EXPECT_EQ(viewer->Index(), shown) << button;
        EXPECT_EQ(LitDot(), shown) << button;
        EXPECT_EQ(TextOf("description"), "words " + std::to_string(shown));
    }
    EXPECT_EQ(reported, (std::vector{3, 0, 3, 2}));

    Tap("closeButton");
    Advance(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsShown("SwipeImageViewerLayer"));
}

TEST_F(SwipeImageViewerLayerTest, AFlickToTheLeftTurnsOnToTheRightBackAndAShortOneNot)
{
    const auto viewer = OpenViewer(3, 0);
    Flick("viewArea", {-300, 0});
    EXPECT_EQ(viewer->Index(), 1);
    // From 1 the first flick to the right gives 0, and the second wraps to 2, the last of three.
    Flick("viewArea", {300, 0});
    Flick("viewArea", {300, 0});
    EXPECT_EQ(viewer->Index(), 2) << "back from the first is the last";
    // A tenth of the distance of the flicks above: the index stays, and no fourth entry reaches
    // reported.
    Flick("viewArea", {-30, 0});
    EXPECT_EQ(viewer->Index(), 2) << "too short to be a flick";
    EXPECT_EQ(reported, (std::vector{1, 0, 2}));
}

TEST_F(SwipeImageViewerLayerTest, ASinglePictureStaysAndIsStillReported)
{
    const auto viewer = OpenViewer(1, 0);
    Tap("nextButton");
    Tap("prevButton");
    EXPECT_EQ(viewer->Index(), 0);
    EXPECT_EQ(LitDot(), 0);
    // Both taps land on 0 again and both are told, so a listener must accept the same index twice
    // in a row.
    EXPECT_EQ(reported, (std::vector{0, 0}));
}

} // namespace Verant::Pomlet
