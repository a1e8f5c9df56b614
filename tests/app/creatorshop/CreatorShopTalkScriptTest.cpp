/*
 * Runs short talk scripts through the parser, the localizer and the proxy, and checks what the
 * proxy asks of its screen and host. A Talk wires these together, with one RecordingTalk standing
 * in for both screen and host. StartTalk carries out lines until one has to wait, such as a text,
 * a choice, the souvenir's popup or a trick. The test then ends that wait with ProgressNext,
 * OnAnswerChosen, the stored callback or the engine's clock, and reads the recorder again.
 */
#include "app/creatorshop/talk/CreatorShopTalkScript.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

using CreatorShopTalkSystemParser::Parse;
using CreatorShopTalkSystemParser::ReadAllLine;

/// A screen and a host that write down what the talk asks of them.
class RecordingTalk final : public Object, public ICreatorShopTalkView, public ICreatorShopTalkHost {
public:
    void ShowText(const std::string& name, const std::string& text) override { said.push_back(name + ": " + text); }
    void HideText() override { ++hidden; }
    void ShowSelect(const std::array<std::string, 3>& texts) override
    {
        answers = std::vector<std::string>(texts.begin(), texts.end());
    }
    void HideSelect() override {}
    void SetModeVip(bool vip) override { modeVip = vip; }
    void CloseTalk(Weak<AbstractSubLayer> /*closeLayer*/) override { ++closed; }
    // Runs both callbacks at once and in their order, so a test sees the talk beyond the fade as
    // soon as StartTalk returns.
    void PlayVipFade(Callback<> whileDark, Callback<> afterwards) override
    {
        ++fades;
        whileDark();
        afterwards();
    }
    void OpenPackRecommend() override { ++packs; }
    // Keeps the callback instead of running it, so that the test decides when the popup closes,
    // even after the talk has ended.
    void OpenNovelty(Callback<> onClose) override
    {
        ++novelties;
        noveltyClosed = std::move(onClose);
    }
    // Gives null unless withEffects is set, which plays the part of an effect that does not come.
    // The node is also kept in effects, so a test can still ask whether it was destroyed.
    Task<Ref<Node>> LoadTrickEffect(std::string assetName) override
    {
        tricks.push_back(assetName);
        effects.push_back(withEffects ? Node::Create(assetName) : nullptr);
        co_return effects.back();
    }
    // Ends at once, so the time a trick takes in these tests is the hold written in the script.
    Task<> PlayTrickEffect(Ref<Node>, CancellationToken) override { co_return; }

    std::vector<std::string> said, answers, tricks;
    int hidden = 0, closed = 0, fades = 0, packs = 0, novelties = 0;
    // Starts as true, so that reading false proves the proxy switched the mode off.
    bool modeVip = true;
    bool withEffects = false;
    std::vector<Ref<Node>> effects;
    Callback<> noveltyClosed;
};

/// A talk over a script and its table, for a player with or without the status.
struct Talk {
    // The player's language is always "en". Without a table an id is shown as it stands, which is
    // why most tests expect the script's own words.
    Talk(std::string_view script, bool vip = false, std::string_view table = "")
        : recording(Make<RecordingTalk>()),
          proxy(Make<CreatorShopTalkProxy>(
              Weak<ICreatorShopTalkView>(recording.Get()), Weak<ICreatorShopTalkHost>(recording.Get()),
              CreatorShopTalkSystem(Parse(ReadAllLine(script))), CreatorShopTalkLocalizer(ReadAllLine(table), "en"),
              Make<CreatorShopVipInfo>([vip] {
                  ::streetstore::VipInfo info;
                  info.set_is_vip(vip);
                  info.mutable_vip_novelty_info()->set_id("souvenir");
                  return info;
              }())))
    {}

    // Has to stay above proxy: members are built in the order they are declared, and the proxy's
    // arguments use the recorder. The proxy is given only weak references, so this is what keeps
    // the recorder alive.
    Ref<RecordingTalk> recording;
    Ref<CreatorShopTalkProxy> proxy;
};

TEST(CreatorShopTalkScriptTest, LinesAreCutAtSingleSpacesAndOnlyLinesThatFitAreKept)
{
    // Every space cuts, so two in a row or one in front make an empty word and the line no longer
    // fits. Commands and their fixed words must match in case, and the number after a trick's name
    // may be left out but must be a number.
    const struct {
        std::string line;
        bool kept;
    } cases[] = {
        {"text name hello", true},
        {"text name  hello", false},
        {" text name hello", false},
        {"text name", false},
        {"select show", true},
        {"select a b", true},
        {"select a b c", false},
        {"goto vip", true},
        {"check vip", true},
        {"check VIP", false},
        {"novelty", true},
        {"novelty now", false},
        {"zodovodi heart", true},
        {"zodovodi heart 1.5", true},
        {"zodovodi Heart", false},
        {"zodovodi heart soon", false},
        {"Text name hello", false},
        {"", false},
        {"   ", false},
        {"#main", true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(static_cast<bool>(CreatorShopTalkSystemParser::CreateCommand(each.line)), each.kept) << each.line;
}

TEST(CreatorShopTalkScriptTest, BlocksHoldTheirOwnLinesAndTheFirstOfADoubledLabelWins)
{
    // The first text stands before any label and "text c d" under a label without a name. Neither
    // joins a block, so main holds just its text and its goto.
    const auto table = Parse(ReadAllLine("text a b\n# main \ntext a b\ngoto vip\n#\ntext c d\n#vip\nnovelty\n"
                                         "#main\ntext x y\n"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("main").size(), 2u) << "the label is trimmed; the later \"main\" is left out";
    EXPECT_EQ(table.at("vip").size(), 1u);
}

TEST(CreatorShopTalkScriptTest, AScriptSavedWithCarriageReturnsReadsAsOneWithout)
{
    // A carriage return left on a line would make the id "hi" differ from the one in the table,
    // and "novelty" would no longer be a known command.
    Talk talk("#main\r\ntext who hi\r\nnovelty\r\ncheck vip\r\n", false,
              "who\tくるみ\tKurumi\t胡桃\r\nhi\tやあ\tHi\t嗨\r\n");
    talk.proxy->StartTalk(true);
    ASSERT_EQ(talk.recording->said, std::vector<std::string>{"Kurumi: Hi"});
    talk.proxy->ProgressNext();
    EXPECT_EQ(talk.recording->novelties, 1);
}

TEST(CreatorShopTalkScriptTest, AFirstVisitStartsAtMainAnyOtherAtVipAndABlockEndsTheTalk)
{
    const std::string script = "#main\ntext n first\n#vip\ntext n again\n";
    Talk first(script);
    first.proxy->StartTalk(true);
    EXPECT_EQ(first.recording->said, std::vector<std::string>{"n: first"});
    first.proxy->ProgressNext();
    EXPECT_EQ(first.recording->closed, 1) << "blocks do not run into each other";
    Talk later(script);
    later.proxy->StartTalk(false);
    EXPECT_EQ(later.recording->said, std::vector<std::string>{"n: again"});

    Talk none("#other\ntext n x\n");
    none.proxy->StartTalk(true);
    EXPECT_EQ(none.recording->closed, 1) << "no start block closes the talk at once";
}

TEST(CreatorShopTalkScriptTest, GotoItsOwnBlockOrANoneGoesOnWithTheNextLine)
{
    // The first two gotos are passed over, the one because main is already running, the other
    // because its label does not exist. Only "goto vip" jumps.
    Talk talk("#main\ngoto main\ngoto nowhere\ntext n after\ngoto vip\n#vip\ntext n vip\n");
    talk.proxy->StartTalk(true);
    ASSERT_EQ(talk.recording->said, std::vector<std::string>{"n: after"});
    talk.proxy->ProgressNext();
    EXPECT_EQ(talk.recording->said.back(), "n: vip");
}

TEST(CreatorShopTalkScriptTest, ExactlyThreeAnswersMakeAChoiceWhichGoesToItsLabel)
{
    const std::string table = "a\tあ\tApple\t蘋果\nb\tい\tBean\t豆\n";
    // Each select line adds an answer and its label, and "select show" opens the choice. The table
    // has no "c", so that answer shows its id.
    Talk talk("#main\nselect a left\nselect b main\nselect c right\nselect show\ntext n stay\n#left\ntext n left\n"
              "#right\ntext n right\n",
              false, table);
    talk.proxy->StartTalk(true);
    EXPECT_EQ(talk.recording->answers, (std::vector<std::string>{"Apple", "Bean", "c"}));
    // Select only marks the answer, here the first. OnAnswerChosen then acts on it, so the two are
    // called in this order.
    talk.proxy->SelectInfo().Select(0);
    talk.proxy->OnAnswerChosen();
    EXPECT_EQ(talk.recording->said, std::vector<std::string>{"n: left"});
    // The answers are cleared once one is chosen. Left over, they would count towards the three of
    // the next choice.
    EXPECT_TRUE(talk.proxy->SelectInfo().SelectList().empty());

    // The answer that names the running block goes on after the choice.
    Talk same("#main\nselect a left\nselect b main\nselect c right\nselect show\ntext n stay\n#left\n", false, table);
    same.proxy->StartTalk(true);
    same.proxy->SelectInfo().Select(1);
    same.proxy->OnAnswerChosen();
    EXPECT_EQ(same.recording->said, std::vector<std::string>{"n: stay"});

    // An answer without a label goes nowhere, as one whose label does not exist.
    Talk unlabelled("#main\nselect a\nselect b left\nselect c right\nselect show\ntext n stay\n#left\n", false, table);
    unlabelled.proxy->StartTalk(true);
    unlabelled.proxy->SelectInfo().Select(0);
    unlabelled.proxy->OnAnswerChosen();
    EXPECT_EQ(unlabelled.recording->said, std::vector<std::string>{"n: stay"});

    // Two answers or four are not a choice: nothing is shown, and the talk neither goes on to the
    // text nor closes.
    for (const std::string answers : {"select a x\nselect b y\n", "select a x\nselect b y\nselect c z\nselect d w\n"}) {
        Talk held("#main\n" + answers + "select show\ntext n never\n");
        held.proxy->StartTalk(true);
        EXPECT_TRUE(held.recording->answers.empty());
        EXPECT_TRUE(held.recording->said.empty());
        EXPECT_EQ(held.recording->closed, 0) << "held until the player skips";
    }
}

TEST(CreatorShopTalkScriptTest, CheckVipMovesAFrequentBuyerOnAndOffersThePackToAnyOther)
{
    const std::string script = "#main\ncheck vip\ntext n main\n#vip\ntext n vip\n";
    // With the status, "check vip" plays the fade and moves to the vip block, so "n: main" is not
    // said. Without it, the pack is offered and the talk waits.
    Talk buyer(script, true);
    buyer.proxy->StartTalk(true);
    EXPECT_EQ(buyer.recording->fades, 1);
    EXPECT_EQ(buyer.recording->said, std::vector<std::string>{"n: vip"});
    Talk other(script, false);
    other.proxy->StartTalk(true);
    EXPECT_EQ(other.recording->packs, 1);
    EXPECT_TRUE(other.recording->said.empty()) << "the pack's view holds the talk";

    Talk ending("#main\ncheck end\ntext n never\n");
    ending.proxy->StartTalk(true);
    EXPECT_EQ(ending.recording->closed, 1);
}

TEST(CreatorShopTalkScriptTest, TheSouvenirGoesOnWhenItsPopupClosesAndASkipFindsItInVip2)
{
    Talk talk("#main\nnovelty\ntext n thanks\n");
    talk.proxy->StartTalk(true);
    EXPECT_EQ(talk.recording->novelties, 1);
    EXPECT_FALSE(talk.recording->modeVip);
    EXPECT_TRUE(talk.recording->said.empty());
    // Stands for the player closing the popup, which is what carries the talk on to its next line.
    talk.recording->noveltyClosed();
    EXPECT_EQ(talk.recording->said, std::vector<std::string>{"n: thanks"});

    // The skip leaves the running block and looks through vip2 for the souvenir. The text and the
    // trick before it are not played, so "n: a" from the start remains the only thing said.
    Talk skipped("#vip\ntext n a\n#vip2\ntext n passed\nzodovodi good\nnovelty\ntext n after\n", true);
    skipped.proxy->StartTalk(false);
    skipped.proxy->ProgressToNovelty();
    EXPECT_EQ(skipped.recording->novelties, 1);
    EXPECT_TRUE(skipped.recording->tricks.empty()) << "the lines before the souvenir are passed over";
    EXPECT_EQ(skipped.recording->said, std::vector<std::string>{"n: a"});

    // Here vip2 holds no souvenir, so the skip has nothing to stop at and closes the talk.
    Talk without("#vip\ntext n a\n#vip2\ntext n b\n", true);
    without.proxy->StartTalk(false);
    without.proxy->ProgressToNovelty();
    EXPECT_EQ(without.recording->closed, 1);
}

TEST(CreatorShopTalkScriptTest, TheTableReadsThePlayersColumnAndShowsAMissingIdAsItStands)
{
    // The columns are the id, then ja, en and zh-TW, and a fifth is ignored. "short" lacks the
    // last column, so its line is dropped and the id is shown. "nl" has that column but empty,
    // which counts as a text of no length. A backslash and n written in the table become a line
    // break.
    const auto lines =
        ReadAllLine("hi\tやあ\tHi\t嗨\tmore\nshort\tあ\tA\n \tblank\tBlank\t空\nnl\t一\\n二\tOne\\nTwo\t\n");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "ja").GetText("hi"), "やあ");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "en").GetText("hi"), "Hi");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "zh-TW").GetText("hi"), "嗨");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "en").GetText("short"), "short");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "en").GetText("nl"), "One\nTwo");
    EXPECT_EQ(CreatorShopTalkLocalizer(lines, "zh-TW").GetText("nl"), "");
}

TEST(CreatorShopTalkScriptTest, ATrickWhoseEffectDoesNotComeLetsTheTalkGoOn)
{
    // The recorder returns no effect here, so the hold of 2 seconds is not waited for: the text
    // follows within StartTalk, and no cancellation is left registered.
    Talk talk("#main\nzodovodi heart 2\ntext n after\n");
    talk.proxy->StartTalk(true);
    EXPECT_EQ(talk.recording->tricks, std::vector<std::string>{"Diz/001_08_heart_H"});
    EXPECT_EQ(talk.recording->said, std::vector<std::string>{"n: after"});
    EXPECT_EQ(talk.proxy->CancelController().Count(), 0u);
}

TEST(CreatorShopTalkScriptTest, AClosedTalkIgnoresTheWaitsThatEndAfterIt)
{
    // The second souvenir in vip2 is there for the skip to find. If the closed talk still
    // listened, novelties would rise to 2 and "n: thanks" would be said.
    Talk talk("#main\nnovelty\ntext n thanks\n#vip2\nnovelty\n", true);
    talk.proxy->StartTalk(true);
    ASSERT_EQ(talk.recording->novelties, 1);
    talk.proxy->MarkClosed();
    talk.recording->noveltyClosed();
    talk.proxy->ProgressToNovelty();
    EXPECT_TRUE(talk.recording->said.empty()) << "the popup's callback comes after the talk has closed";
    EXPECT_EQ(talk.recording->novelties, 1);
    // MarkClosed only records that the talk is over and does not ask the host to close it.
    EXPECT_EQ(talk.recording->closed, 0);
}

/// Tricks whose effects come, on the engine's clock.
class CreatorShopTalkTrickTest : public EngineTest {};

TEST_F(CreatorShopTalkTrickTest, AScriptThatGoesRoundInCirclesEndsTheTalkRatherThanTheGame)
{
    ExpectError("goes round in circles");
    // Neither block has a line that waits, so without a limit StartTalk would jump between them
    // and not return.
    Talk talk("#main\ngoto other\n#other\ngoto main\n");
    talk.proxy->StartTalk(true);
    EXPECT_EQ(talk.recording->closed, 1);
}

TEST_F(CreatorShopTalkTrickTest, ASkipsQuestionHoldsTheTricksWaitUntilItIsAnswered)
{
    Talk talk("#main\nzodovodi heart 1\ntext n after\n");
    talk.recording->withEffects = true;
    talk.proxy->StartTalk(true);
    // Lets the trick get under way, so that its wait is registered before the pause is made.
    Step();
    ASSERT_EQ(talk.proxy->CancelController().Count(), 1u);
    talk.proxy->CancelController().Pause();
    // Twice the trick's hold of 1 second, so only the pause can be keeping the talk back.
    Advance(2);
    EXPECT_TRUE(talk.recording->said.empty()) << "the hold stops counting while the question is open";
    talk.proxy->CancelController().Restart();
    // None of the paused time counts: after 0.5 seconds the hold is still running, and 0.7 more
    // brings it to 1.2, past its end.
    Advance(0.5);
    EXPECT_TRUE(talk.recording->said.empty());
    Advance(0.7);
    EXPECT_EQ(talk.recording->said, std::vector<std::string>{"n: after"});
    EXPECT_TRUE(talk.recording->effects.front()->IsDestroyed());
    EXPECT_EQ(talk.proxy->CancelController().Count(), 0u);
}

// A trick paused by the skip's question and stopped by its "はい" leaves no pause behind: run again, it plays and
// the talk goes on.
TEST_F(CreatorShopTalkTrickTest, AStoppedTrickRunsAgainWithoutThePauseOfItsSkip)
{
    Talk talk("#main\nzodovodi good 0.5\ntext n done\n#other\ngoto main\n");
    talk.recording->withEffects = true;
    talk.proxy->StartTalk(true);
    Step();
    // Paused first and then cancelled, as when the question opens and is answered with yes.
    talk.proxy->CancelController().Pause();
    talk.proxy->CancelController().Cancel();
    Advance(1);
    EXPECT_TRUE(talk.recording->said.empty()) << "a stopped trick does not carry the talk on";
    EXPECT_TRUE(talk.recording->effects.front()->IsDestroyed());
    EXPECT_EQ(talk.proxy->CancelController().Count(), 0u);

    // The other block leads back to main by its goto, which runs the same trick a second time.
    talk.proxy->TalkSystem().SelectTalk("other");
    talk.proxy->ProgressNext();
    ASSERT_EQ(talk.recording->tricks.size(), 2u);
    // Longer than the hold of 0.5 seconds. Had the pause outlived the cancel, the hold would not
    // count down and "n: done" would not be said.
    Advance(1);
    EXPECT_EQ(talk.recording->said, std::vector<std::string>{"n: done"});
}

} // namespace

} // namespace Verant::Pomlet
