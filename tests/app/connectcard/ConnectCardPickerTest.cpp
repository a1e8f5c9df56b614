/*
 * Covers the two pickers of the connect card, one for a theme and one for the gachas within it,
 * and the size of the latter's footer labels. The layers get their data and callbacks through
 * Setup, and the tests compare what is reported with what is drawn. One test goes down to the
 * pixels of a screen capture, because a node that exists may still be hidden under another.
 */
#include "support/game/ScreenTest.h"

#include "app/connectcard/ConnectCardSelectCategoryLayer.h"
#include "app/connectcard/ConnectCardSelectThemeLayer.h"
#include "app/core/TimeUtility.h"
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "connectcard/connectcard.pb.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

class ConnectCardPickerTest : public ScreenTest {
protected:
    // Runs with a server time set by hand. That time is held outside the fixture, so TearDown
    // resets it, in reverse order of the setup.
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(1'800'000'000'000);
    }
    void TearDown() override
    {
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    // The end time equals the server time set in SetUp; the id is what a tap on the row reports.
    static ConnectCardThemeItemData Theme(int id, const std::string& title)
    {
        ::connectcard::GachaThemeSummary summary;
        summary.set_gacha_theme_id(id);
        summary.set_title(title);
        summary.set_text("夏のアイテムがいっぱい");
        summary.set_end_time(1'800'000'000'000);
        return ConnectCardThemeItemData(summary);
    }

    static DisplayParam Item(const std::string& id, ::item_enum::ItemCategory category)
    {
        DisplayParam item;
        item.itemId = id;
        item.category = category;
        return item;
    }

    // The titles as the rows show them, shortened where they were too long, from the first row to
    // the last.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (const Ref<Node>& title : FindAll("row/title"))
            titles.push_back(title->Get<Text>()->PlainText());
        return titles;
    }
};

} // namespace

TEST_F(ConnectCardPickerTest, ThemesStandInTheirOrderAndOnlyTheTappedOneIsMarked)
{
    const auto picker = Open(layers->AddLayerAsync<ConnectCardSelectThemeLayer>(
        LayerType::Middle, SubLayerType::ConnectCardSelectThemeLayer));
    std::vector<int> tapped;
    std::vector<ChatStatus> submitted;
    picker->Setup(ChatStatus::Select,
                  {Theme(1, "あいうえおかきくけこさし"), Theme(2, "あいうえおかきくけこさしす"), Theme(3, "C")},
                  {this, [&](int id) { tapped.push_back(id); }},
                  {this, [&](ChatStatus status) { submitted.push_back(status); }});
    picker->PlayChat(ChatStatus::Error);
    Advance(0.5);
    // Twelve characters fit a Japanese title; thirteen do not.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"あいうえおかきくけこさし", "あいうえおかきくけこさ...", "C"}));
    EXPECT_TRUE(FindAll("selectFrame").empty());
    // Nothing is chosen yet, so there is nothing to submit.
    EXPECT_FALSE(Find<Q7Button>("selectButton")->IsInteractable());
    EXPECT_EQ(TextOf("balloon/message"), "ごめんね、それはえらべないみたい…\nほかのものをえらんでね");

    const auto rows = FindAll("row");
    Tap(*rows[1]);
    EXPECT_EQ(tapped, std::vector<int>{2});
    // Marks one theme and then another: the frame has to move and not add up, so one remains, in
    // the third row.
    picker->UpdateSelect(2);
    picker->UpdateSelect(3);
    ASSERT_EQ(FindAll("selectFrame").size(), 1u);
    EXPECT_TRUE(FindAll("selectFrame").front()->IsWithin(*rows[2]));
    // The frame rings the chosen theme and covers nothing of it: its words still show inside.
    Advance(0.1);
    const Bitmap shown = Screen::Capture();
    const Rect box = rows[2]->Get<RectTransform>()->ScreenBounds();
    int inked = 0;
    // Counts the pixels that are not pure white. The inset of 16 on each side keeps the frame
    // itself out of the count. The box has y pointing up while the bitmap's rows run from the top,
    // so y = 0 is read from row Height() - 1.
    for (int y = static_cast<int>(box.y) + 16; y < static_cast<int>(box.y + box.height) - 16; ++y)
        for (int x = static_cast<int>(box.x) + 16; x < static_cast<int>(box.x + box.width) - 16; ++x)
            inked += shown.At(x, shown.Height() - 1 - y) == Rgba8::White() ? 0 : 1;
    EXPECT_GT(inked, 500) << "the chosen theme is blank under its frame";
    Screenshot();
    Tap("selectButton");
    // The status given to Setup comes back with the button, not the Error that the chat played.
    EXPECT_EQ(submitted, std::vector{ChatStatus::Select});
}

TEST_F(ConnectCardPickerTest, EachGachaOfTheThemeHasItsTabAndListsItsOwnKind)
{
    const auto picker = Open(layers->AddLayerAsync<ConnectCardSelectCategoryLayer>(
        LayerType::Middle, SubLayerType::ConnectCardSelectCategoryLayer));
    ::gacha::ThemeDetailReply theme;
    // Two gachas, so two tabs; MIX has none and must stay hidden.
    for (const auto& [id, type] : {std::pair{11, ::gacha_enum::FASHION}, std::pair{12, ::gacha_enum::ISLAND}}) {
        auto& gacha = *theme.add_detail_info_list();
        gacha.set_gacha_id(id);
        gacha.set_type(type);
    }
    // The same three rewards are returned for either gacha, so the layer has to sort them by
    // category itself: dress and hat under FASHION, bench under ISLAND.
    DisplayParamList rewards = {{Item("dress", ::item_enum::fashion)},
                                {Item("bench", ::item_enum::island)},
                                {Item("hat", ::item_enum::fashion)}};
    int updates = 0;
    picker->Setup(theme, {this, [&](GuaranteeSelectItemListLayout&) { ++updates; }}, {}, {}, {},
                  {this, [&](int) { return rewards; }});
    Advance(0.5);
    EXPECT_TRUE(IsShown("FASHION"));
    EXPECT_TRUE(IsShown("ISLAND"));
    EXPECT_FALSE(IsShown("MIX"));
    EXPECT_TRUE(Find<PomletToggle>("FASHION")->IsOn());
    EXPECT_EQ(FindAll("cell").size(), 2u);
    EXPECT_EQ(picker->CurrentGachaId(), 11);
    EXPECT_EQ(ConnectCardSelectCategoryLayer::Parse("FASHION_A"), ::gacha_enum::FASHION_A);
    // The name must match in case as well; anything else becomes the unknown type.
    EXPECT_EQ(ConnectCardSelectCategoryLayer::Parse("Fashion"), ::gacha_enum::GACHA_TYPE_UNKNOWN);
    Screenshot();

    Tap("ISLAND");
    EXPECT_EQ(picker->CurrentGachaId(), 12);
    EXPECT_EQ(FindAll("cell").size(), 1u);
    // One update in the whole test, although the list was shown for two tabs.
    EXPECT_EQ(updates, 1);
}

// The way back to the gachas names itself at a label's size beside the choice, where it shrank to fit half the footer.
TEST_F(ConnectCardPickerTest, TheFootersButtonsReadAtTheLabelsSize)
{
    Open(layers->AddLayerAsync<ConnectCardSelectCategoryLayer>(LayerType::Middle,
                                                               SubLayerType::ConnectCardSelectCategoryLayer));
    Advance(0.5);
    for (const char* button : {"reSelectButton", "selectButton"}) {
        const Ref<Text> label = Find(button)->GetInChildren<Text>();
        ASSERT_TRUE(label);
        // The layout's size is the one the text was set in, the label's the one it asked for; they
        // differ once the text has been shrunk to fit.
        EXPECT_EQ(label->Layout().FontSize(), label->FontSize()) << label->GetText();
    }
}

} // namespace Verant::Pomlet
