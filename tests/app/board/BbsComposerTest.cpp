#include "support/game/ScreenTest.h"

#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "bbs/bbs.pb.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The composer on its own: what it lets through to its post action, and when it asks before closing.
class BbsComposerTest : public ScreenTest {
protected:
    BbsComposerTest()
    {
        composer =
            Open(layers->AddLayerAsync<BbsCreateCommentLayer>(LayerType::Middle, SubLayerType::BbsCreateCommentLayer));
    }

    void SetUpWith(std::string defaultText)
    {
        Await(composer->Setup({
            .threadId = "thread",
            .onPostComment = {composer, [this](const std::string&, std::string text, const std::string&,
                                               const BbsItemList&) { posted.push_back(std::move(text)); }},
            .onClose = {composer, [this](const std::string&, const std::string& text, bool,
                                         const BbsItemList&) { asked.push_back(text); }},
            .onRefused = {composer, [this](std::string reason) { refused.push_back(std::move(reason)); }},
            .defaultText = std::move(defaultText),
        }));
    }

    bool CanPost() { return Find<Q7Button>("postButton")->IsInteractable(); }

    Ref<BbsCreateCommentLayer> composer;
    std::vector<std::string> posted;
    std::vector<std::string> asked;
    std::vector<std::string> refused;
};

// Blank words cannot be posted; 250 characters as a reader counts them can, a 251st not, which the player is told,
// and what goes out is the text as typed, untrimmed.
TEST_F(BbsComposerTest, PostsWordsUpToTheLimitAsTyped)
{
    SetUpWith("");
    Type("inputDescription", "   ");
    Step();
    EXPECT_FALSE(CanPost());
    EXPECT_TRUE(IsShown("disablePostButton"));

    const std::string longest = std::string(249, 'a') + "👨‍👩‍👧";
    Type("inputDescription", " " + longest.substr(1));
    Step();
    EXPECT_TRUE(CanPost());
    composer->CheckEntry();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], " " + longest.substr(1));

    Type("inputDescription", longest + "b");
    Step();
    composer->CheckEntry();
    EXPECT_EQ(posted.size(), 1u) << "one character too many";
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("250"), std::string::npos) << refused[0];
    EXPECT_EQ(composer->Text(), longest + "b");
}

// A composer that still shows its default words closes without asking; any change, and the question comes with the
// words it would save.
TEST_F(BbsComposerTest, ClosingAsksOnlyWhenSomethingWasWritten)
{
    SetUpWith("ありがとう");
    composer->OnClose();
    Step();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(composer->HasBegunClosing());

    composer =
        Open(layers->AddLayerAsync<BbsCreateCommentLayer>(LayerType::Middle, SubLayerType::BbsCreateCommentLayer));
    SetUpWith("ありがとう");
    Type("inputDescription", "ありがとう！");
    composer->OnClose();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "ありがとう！");
    EXPECT_EQ(composer->Text(), "") << "parked while the question is open";
    composer->RevertNativeText();
    EXPECT_EQ(composer->Text(), "ありがとう！");
}

// Taking every item off at once is offered only while items are attached, and leaves words that can still be posted.
TEST_F(BbsComposerTest, TakingEveryItemOffLeavesTheWordsToPost)
{
    SetUpWith("");
    EXPECT_FALSE(IsShown("deleteAllButton"));
    BbsItemList items(2);
    items[0].set_item_id("2001-1-001-FO");
    items[1].set_item_id("2001-1-002-FO");
    composer->AttachItem(MakeShared<BbsItemList>(items));
    Step();
    EXPECT_TRUE(IsShown("deleteAllButton"));
    EXPECT_TRUE(CanPost()) << "items alone may be posted";

    Type("inputDescription", "a gift");
    Tap("deleteAllButton");
    Step();
    EXPECT_FALSE(IsShown("deleteAllButton"));
    EXPECT_TRUE(CanPost());
    composer->CheckEntry();
    EXPECT_EQ(posted, std::vector<std::string>{"a gift"});
}

/// A phone whose safe area leaves a bar at the foot of the screen.
class BbsComposerOnANotchedScreenTest : public ScreenTest {
protected:
    BbsComposerOnANotchedScreenTest() : ScreenTest(SafeAreaOfAPhone()) {}
};

// The composer's paper goes on down behind the bar at the foot of the screen, as every bottom sheet's does, while
// its buttons stay above the bar.
TEST_F(BbsComposerOnANotchedScreenTest, ThePaperReachesTheFootOfTheScreen)
{
    const auto composer =
        Open(layers->AddLayerAsync<BbsCreateCommentLayer>(LayerType::Middle, SubLayerType::BbsCreateCommentLayer));
    Await(composer->Setup({.threadId = "thread"}));
    Advance(0.5);
    EXPECT_NEAR(Find<RectTransform>("bg")->ScreenBounds().y, 0, 0.5);
    EXPECT_GE(Find<RectTransform>("postButton")->ScreenBounds().y, BottomBar);
    Screenshot("notched");
}

} // namespace
} // namespace Verant::Pomlet
