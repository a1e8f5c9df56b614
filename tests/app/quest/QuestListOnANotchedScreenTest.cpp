#include "support/game/ScreenTest.h"

#include "app/quest/QuestListLayer.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {
namespace {

/// The quest screen on a phone whose safe area leaves a bar at the foot of the screen.
class QuestListOnANotchedScreenTest : public ScreenTest {
protected:
    QuestListOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone()) {}

    float FootOf(std::string_view name) { return Find<RectTransform>(name)->ScreenBounds().y; }
};

} // namespace

// The paper and every tab's list run on down behind the bar at the foot of the screen, the beginner course's tasks as
// the daily quests do, and no list runs on past the screen's foot, where its last rows could never be scrolled into
// view.
TEST_F(QuestListOnANotchedScreenTest, EveryTabsListEndsAtTheFootOfTheScreen)
{
    const auto screen = Open(layers->AddLayerAsync<QuestListLayer>(LayerType::Middle, SubLayerType::QuestList));
    screen->Setup({}, ::quest_enum::DAILY, {}, true, true);
    Advance(0.5);
    EXPECT_NEAR(FootOf("background"), 0, 0.5);
    EXPECT_NEAR(FootOf("scrollViewRect"), 0, 0.5);
    screen->UpdateList(::quest_enum::BEGINNER, {}, {}, nullptr);
    Advance(0.5);
    EXPECT_NEAR(FootOf("changeQuestData"), 0, 0.5);
    Screenshot("notched-beginner");
}

} // namespace Verant::Pomlet
