/*
 * Drives the guarantee call, item picker, comment box, confirmation and completion layers as a
 * player would, by tapping named nodes and moving time forward, then checks the shown text,
 * callbacks, sounds and vibration. A typical test opens a layer, calls its Setup with callbacks
 * that write to local variables, and uses Advance to let transitions and timed chat lines pass.
 * Server time is set before each test and reset after it. The delays matter: many checks hold only
 * between two steps of a timed sequence, so changing one Advance can move a later check into
 * another step.
 */
#include "support/game/RecordingSound.h"
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Random.h"
#include "engine/core/Shared.h"
#include "engine/device/Vibration.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

namespace Verant::Pomlet {

namespace {

// Counts the vibration requests and answers each with true, so a test can prove that a call buzzed
// exactly once.
struct RecordingVibration final : Vibration::StandIn {
    bool Vibrate() override
    {
        ++buzzes;
        return true;
    }
    int buzzes = 0;
};

class GuaranteeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(1'800'000'000'000);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the fixed server time does not carry over into
        // tests that run later in the same process.
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    /// Every line of the chat, in order.
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> lines;
        for (const Ref<Node>& line : FindAll("chatParent/message"))
            lines.push_back(line->Get<Text>()->PlainText());
        return lines;
    }

    // Builds one picker entry. The rarity is the same for every entry, so they differ only by id,
    // category and stock, which is what the picker tests tell apart.
    static DisplayParam Item(const std::string& id, ::item_enum::ItemCategory category, int stock)
    {
        DisplayParam item;
        item.itemId = id;
        item.category = category;
        item.rarity = ::item_enum::RARE;
        item.userStock = stock;
        return item;
    }

    RecordingVibration vibration;
    RecordingSound sound;
};

} // namespace

TEST_F(GuaranteeTest, LabelsTheKindOfItemsAndOffersThreeReactionsAtMostInTheirOrder)
{
    // MIX takes the theme's name while ALL shows the word MIX, so the enum names and the visible
    // words do not line up. ISLAND ignores the theme.
    EXPECT_EQ(GuaranteeGachaLayer::GachaTypeLabel(::gacha_enum::MIX, "夏祭り"), "夏祭りアイテム");
    EXPECT_EQ(GuaranteeGachaLayer::GachaTypeLabel(::gacha_enum::ALL, "夏祭り"), "MIXアイテム");
    EXPECT_EQ(GuaranteeGachaLayer::GachaTypeLabel(::gacha_enum::ISLAND, "夏祭り"), "アイランドアイテム");
    Random random(9);
    // Twenty draws from one seeded generator cover varied picks and still repeat from run to run.
    // With 5 reactions on offer, each draw must give 3 indices in ascending order.
    for (int run = 0; run < 20; ++run) {
        const std::vector<int> chosen = GuaranteeGachaLayer::ChooseReactions(5, random);
        ASSERT_EQ(chosen.size(), 3u);
        EXPECT_TRUE(std::ranges::is_sorted(chosen));
    }
    // With fewer than three on offer they are all returned, so 2 reactions give exactly 0 and 1
    // whatever the generator yields.
    EXPECT_EQ(GuaranteeGachaLayer::ChooseReactions(2, random), (std::vector<int>{0, 1}));
}

TEST_F(GuaranteeTest, ACallRingsChatsLeadsToThePickerAndHangsUp)
{
    const auto call =
        Open(layers->AddLayerAsync<GuaranteeGachaLayer>(LayerType::Middle, SubLayerType::GuaranteeGachaLayer));
    std::vector<int> finished;
    int hangups = 0;
    int keyboards = 0;
    // The player's name holds a tag and a backslash followed by an n, two separate characters
    // here, to prove later that neither is interpreted when the name is put into a chat line.
    call->Setup(7, "夏祭り", ::gacha_enum::ISLAND, "<b>ホ\\nム</b>", 0, "", {this, [&] { ++hangups; }},
                {this, [&](int gacha) { finished.push_back(gacha); }}, {this, [&] { ++keyboards; }}, &sound);
    // Checked before any time passes: Setup itself starts the buzz.
    EXPECT_EQ(vibration.buzzes, 1);
    Advance(0.6);
    EXPECT_TRUE(IsShown("answerButton"));
    EXPECT_EQ(TextOf("centerText"), "zezジャから通心チャットが届いています\n通心チャットに応答しますか？");
    Screenshot("ringing");

    Tap("answerButton");
    // Long enough for the first line and its reactions, and the chat then waits for a tap. The
    // exact comparison of the chat lines below would fail on any extra line.
    Advance(3);
    // The first line, with the avatar's name as typed, and the first reactions after it.
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"もしもし、<b>ホ\\nム</b>さん？zezジャです！"});
    EXPECT_EQ(FindAll("reactionParent/reactionButton").size(), 3u);
    EXPECT_FALSE(IsShown("keybordButton"));
    Screenshot("reactions");

    Tap(*FindAll("reactionParent/reactionButton").front()->FindDescendant("button"));
    // Picking a reaction lets the rest of the talk play out. The total of six lines is asserted
    // first because the checks after it index into the vector.
    Advance(15);
    const std::vector<std::string> lines = ChatLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "夏祭りをたくさん回してくれてありがとう！");
    EXPECT_EQ(lines[4], "お礼にアイランドアイテムをひとつプレゼントしちゃいます♪");
    // The end of the talk does not report by itself. Only the tap on the button does, and it hands
    // back the gacha id 7 that Setup received.
    EXPECT_TRUE(finished.empty());
    Tap("toSelectItemButton");
    EXPECT_EQ(finished, std::vector<int>{7});
    EXPECT_FALSE(IsShown("chatScroll"));

    // The same layer is used again for the closing talk. Three lines instead of six or more show
    // that the earlier conversation was cleared first.
    call->StartClosingChat();
    Advance(10);
    EXPECT_EQ(ChatLines().size(), 3u);
    Tap("endReplyButton");
    Advance(1);
    EXPECT_TRUE(IsShown("keybordButton"));
    Tap("keybordButton");
    // The keyboard button only tells the owner. The typed text comes back through
    // OnClosingReaction, which the test calls itself in the next step.
    EXPECT_EQ(keyboards, 1);
    // A typed comment shows as typed: no places filled, no tags.
    call->OnClosingReaction(-1, "<b>{name}</b>");
    Advance(5);
    EXPECT_EQ(ChatLines()[3], "<b>{name}</b>");
    EXPECT_EQ(ChatLines()[4], "メッセージありがとう！うれしいな♪");
    EXPECT_FALSE(IsShown("endReplyButton"));
    Screenshot("closing");

    // Hanging up shows the ending text first and reports later: nothing after 1 second, one report
    // by 3.5 seconds.
    Tap("hangupButton");
    Advance(1);
    EXPECT_EQ(TextOf("centerText"), "zezジャとの\n通心チャットを終了しました");
    EXPECT_EQ(hangups, 0);
    Advance(2.5);
    EXPECT_EQ(hangups, 1);
    // Guards the fixed indices below. Only the first three sounds and the last are pinned, so what
    // plays between them is free to change.
    ASSERT_GE(sound.played.size(), 3u);
    EXPECT_EQ(sound.played[0], "se_ceiling_start");
    EXPECT_EQ(sound.played[1], "se_ceiling_login");
    EXPECT_EQ(sound.played[2], "se_ceiling_chat");
    EXPECT_EQ(sound.played.back(), "se_ceiling_logout");
}

// Covers the other Setup overload, which takes no gacha. Here the player places the call, so a
// dialling text comes before the chat, and the outcome is reported as a ChatStatus instead of a
// gacha id.
TEST_F(GuaranteeTest, TheConnectCardDialsThenOpensItsThemePicker)
{
    const auto call =
        Open(layers->AddLayerAsync<GuaranteeGachaLayer>(LayerType::Middle, SubLayerType::GuaranteeGachaLayer));
    std::vector<ChatStatus> opened;
    call->Setup("ホム", {}, {this, [&](ChatStatus status) { opened.push_back(status); }}, {}, nullptr);
    Advance(0.3);
    EXPECT_EQ(TextOf("centerText"), "zezジャと通心チャットを開始します");
    Tap("answerButton");
    Advance(1);
    EXPECT_EQ(TextOf("centerText"), "呼び出しています...");
    Advance(14);
    // Three lines, then the reactions.
    EXPECT_EQ(ChatLines().size(), 3u);
    Tap(*FindAll("reactionParent/reactionButton").front()->FindDescendant("button"));
    Advance(10);
    EXPECT_EQ(opened, std::vector{ChatStatus::SelectTheme});
    EXPECT_FALSE(IsShown("chatScroll"));
}

// Removes the layer in the middle of dialling. The sounds are counted once the removal is done,
// and the 30 seconds that follow are longer than the whole dialling and opening talk of the test
// above, so a timed step that outlived its layer would show up as a sound or a callback.
TEST_F(GuaranteeTest, ACallTakenAwayWhileItDialsSaysNothingMore)
{
    const auto call =
        Open(layers->AddLayerAsync<GuaranteeGachaLayer>(LayerType::Middle, SubLayerType::GuaranteeGachaLayer));
    std::vector<ChatStatus> opened;
    call->Setup("ホム", {}, {this, [&](ChatStatus status) { opened.push_back(status); }}, {}, &sound);
    Advance(0.3);
    Tap("answerButton");
    Advance(2);
    Await(layers->ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::GuaranteeGachaLayer}));
    const std::size_t heard = sound.played.size();
    Advance(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(sound.played.size(), heard);
}

TEST_F(GuaranteeTest, ThePickerOffersTheGachasOwnKindAndEnablesTheButtonOnceAnItemIsChosen)
{
    const auto picker =
        Open(layers->AddLayerAsync<GuaranteeSelectLayer>(LayerType::Middle, SubLayerType::GuaranteeSelectLayer));
    ::gacha::DetailInfo detail;
    detail.set_type(::gacha_enum::FASHION);
    std::vector<std::string> chosen;
    int submits = 0;
    picker->Setup(detail, {this, [&](int, const std::string& id) { chosen.push_back(id); }},
                  {this, [&] { ++submits; }});
    // The detail is of type FASHION, so the island bench is dropped and two of the three entries
    // become cells. Only the dress has stock, which accounts for the single ×3 label and the
    // single getFrame.
    picker->SetupItems({{Item("dress", ::item_enum::fashion, 3)},
                        {Item("bench", ::item_enum::island, 0)},
                        {Item("hat", ::item_enum::fashion, 0)}});
    Advance(0.7);
    const auto cells = FindAll("cell");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(TextOf("stockLabel"), "×3");
    EXPECT_EQ(FindAll("getFrame").size(), 1u);
    EXPECT_FALSE(IsShown("title"));
    EXPECT_EQ(TextOf("balloon/message"), "どれにしようかな？ゆっくりえらんでね");
    EXPECT_FALSE(Find<Q7Button>("selectButton")->IsInteractable());

    // The second cell is the hat, because the dropped bench leaves no gap. The tap reports the id,
    // and the test then calls UpdateSelect in the owner's place before it looks for the frame and
    // submits.
    Tap(*cells[1]);
    EXPECT_EQ(chosen, std::vector<std::string>{"hat"});
    picker->UpdateSelect("hat");
    EXPECT_EQ(FindAll("selectFrame").size(), 1u);
    Screenshot();
    Tap("selectButton");
    EXPECT_EQ(submits, 1);
    // After submitting, a blocker is up over the picker.
    EXPECT_TRUE(IsShown("tapBlocker"));
}

// No gacha kind is named here, so the section carries a category title, which the single-kind
// picker above keeps hidden. Two items go in and one cell comes out, under the island title.
TEST_F(GuaranteeTest, ALuckyBagsPickerTitlesItsSectionsByCategory)
{
    const auto picker =
        Open(layers->AddLayerAsync<GuaranteeSelectLayer>(LayerType::Middle, SubLayerType::GuaranteeSelectLayer));
    picker->Setup({}, {});
    picker->SetupItems({{Item("bench", ::item_enum::island, 0)}, {Item("fruit", ::item_enum::fruit, 1)}});
    Advance(0.7);
    EXPECT_EQ(FindAll("cell").size(), 1u);
    EXPECT_EQ(TextOf("titleText"), "Island Item");
}

TEST_F(GuaranteeTest, TheCommentIsCutAtTwoHundredUnitsRefusesEmojiAndNeedsMoreThanSpaces)
{
    const auto comment =
        Open(layers->AddLayerAsync<GuaranteeCommentLayer>(LayerType::Middle, SubLayerType::GuaranteeCommentLayer));
    std::vector<std::string> posted;
    comment->Setup({this, [&](const std::string& text) { posted.push_back(text); }});
    Advance(0.5);
    const auto input = Find<Q7InputField>("inputDescription");
    const auto post = Find<Q7Button>("postButton");

    input->SetText("   ");
    EXPECT_FALSE(post->IsInteractable());
    input->SetText("abc");
    EXPECT_TRUE(post->IsInteractable());
    // The field held "abc" before this change, so the check passes whether the emoji alone is
    // dropped or the whole change is turned down.
    input->SetText("abc😀");
    EXPECT_EQ(input->GetText(), "abc");

    // 250 letters are cut to the first 200, and the message tells the player about the limit while
    // the cut text stays usable.
    input->SetText(std::string(250, 'a'));
    EXPECT_EQ(input->GetText(), std::string(200, 'a'));
    EXPECT_EQ(TextOf("errorMessage"), "最大200文字までです");
    // What was kept is what the next change starts from.
    input->SetText(input->GetText() + "😀");
    EXPECT_EQ(input->GetText(), std::string(200, 'a'));
    EXPECT_TRUE(post->IsInteractable());

    // Exactly 200 is still allowed, so the message clears. A different letter makes this a real
    // change from the 200 kept before.
    input->SetText(std::string(200, 'c'));
    EXPECT_EQ(TextOf("errorMessage"), "");
    Tap("postButton");
    EXPECT_EQ(posted, std::vector{std::string(200, 'c')});
}

TEST_F(GuaranteeTest, TheConfirmationStaysOpenOnOkAndCancelsOnTheBackKeyEvenWhileItsButtonsRest)
{
    const auto confirm =
        Open(layers->AddLayerAsync<GuaranteeConfirmLayer>(LayerType::Middle, SubLayerType::GuaranteeConfirmLayer));
    ::master::ClientItemMst master;
    master.set_id("1000-1-010-F");
    master.set_name("ひまわりのワンピース");
    master.set_category(::item_enum::fashion);
    ItemDetailViewParam param;
    param.ItemMaster = MakeShared<const ::master::ClientItemMst>(master);
    param.ItemDetail = MakeShared<const ::wishlist::ItemDetailInfo>();
    param.WishedProperty = MakeShared<ReactiveProperty<bool>>(false);
    // ShopDetail is built from ItemDetail, so that field must be filled first. The whole param is
    // moved into Setup afterwards and must not be read again.
    param.ShopDetail = ShopDetailInfo(param.ItemDetail, "");
    int oks = 0;
    int cancels = 0;
    confirm->Setup(std::move(param), {this, [&] { ++oks; }}, {this, [&] { ++cancels; }});
    Advance(0.5);
    EXPECT_EQ(TextOf("nameText"), "ひまわりのワンピース");
    Screenshot();
    // OK reports but leaves the layer up, so closing it is left to the owner.
    Tap("okButton");
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(IsShown("okButton"));

    // With the buttons resting neither tap counts, yet the back key still cancels once and closes
    // the layer.
    confirm->SetButtons(false);
    Tap("okButton");
    Tap("cancelButton");
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    layers->OnBack();
    Advance(0.5);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(IsShown("okButton"));
}

TEST_F(GuaranteeTest, TheCompletionClosesBeforeItReports)
{
    // Each way out needs its own layer, since a tap on either button closes it.
    for (const std::string button : {"closeButton", "presentBoxButton"}) {
        const auto complete = Open(
            layers->AddLayerAsync<GuaranteeCompleteLayer>(LayerType::Middle, SubLayerType::GuaranteeCompleteLayer));
        std::vector<std::string> reported;
        bool closing = false;
        // The callbacks read the transition state at the moment they run: an unfinished transition
        // there means that closing had already begun before the report.
        complete->Setup({this, [&] { reported.push_back("present"), closing = !complete->IsTransitionFinished(); }},
                        {this, [&] { reported.push_back("close"), closing = !complete->IsTransitionFinished(); }});
        Advance(0.5);
        Tap(button);
        EXPECT_EQ(reported, std::vector<std::string>{button == "closeButton" ? "close" : "present"});
        EXPECT_TRUE(closing);
    }
}

// Both ways out name themselves at the size of every button's label, where the longer one shrank to small print.
TEST_F(GuaranteeTest, TheCompletionsButtonsReadAtTheLabelsSize)
{
    Open(layers->AddLayerAsync<GuaranteeCompleteLayer>(LayerType::Middle, SubLayerType::GuaranteeCompleteLayer));
    Advance(0.5);
    for (const char* button : {"closeButton", "presentBoxButton"}) {
        const Ref<Text> label = Find(button)->GetInChildren<Text>();
        ASSERT_TRUE(label);
        // The layout's size is the one the text was fitted to, and the label's own size is the one
        // asked for. They are equal only when the label did not have to shrink.
        EXPECT_EQ(label->Layout().FontSize(), label->FontSize()) << label->GetText();
    }
}

} // namespace Verant::Pomlet
