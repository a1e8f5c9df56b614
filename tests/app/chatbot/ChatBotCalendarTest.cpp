/*
 * Tests the help chat's calendar, in which years unfold into months and months into the themes
 * that started in them. OpenCalendar hands the layout its column, the themes, a callback and a
 * fixed present, so the outcome does not depend on the day of the run. Rows are opened by tapping
 * their text and counted by type in the column.
 */
#include "support/game/ScreenTest.h"

#include "app/chatbot/ChatBotLayer.h"
#include "app/chatbot/ChatBotLayouts.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Node.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

/// The help chat's calendar of past themes, with the present at noon on 15 March 2024 on the device's clock.
class ChatBotCalendarTest : public ScreenTest {
protected:
    // Noon on the device's clock, turned into UTC milliseconds. Being twelve hours from either
    // midnight keeps the date clear of the day's edges.
    static std::int64_t Local(int year, int month, int day)
    {
        return DateTime(year, month, day, 12, 0, 0).ToUtc().UnixMilliseconds();
    }

    static ::gacha::ThemeInfo Theme(const std::string& name, std::int64_t start)
    {
        ::gacha::ThemeInfo theme;
        theme.set_theme_name(name);
        theme.set_start_at(start);
        return theme;
    }

    /// How many rows of that kind the column shows.
    template<typename Row>
    int Shown()
    {
        // Hidden rows stay children of the column, so a row counts when it is active itself and
        // also carries the wanted component.
        int count = 0;
        for (int index = 0; index < column->ChildCount(); ++index)
            if (const Ref<Node> row = column->Child(index); row->IsActiveSelf() && row->Get<Row>())
                ++count;
        return count;
    }

    // Sets column, which Shown reads, so it has to run before any row is counted.
    void OpenCalendar(const std::vector<::gacha::ThemeInfo>& themes)
    {
        Open(layers->AddLayerAsync<ChatBotLayer>(LayerType::Middle, SubLayerType::ChatBotLayer));
        column = Find("chatParent");
        Find<ChatBotThemeSelectLayout>("chatBotThemeSelectLayout")
            ->Setup(column, themes, {this, [this](const std::string& name) { picked.push_back(name); }},
                    Local(2024, 3, 15));
        Advance(0.5);
    }

    Ref<Node> column;
    std::vector<std::string> picked;
};

} // namespace

TEST_F(ChatBotCalendarTest, TheYearsRunDownTo2021AndEachOpensItsMonthsSoFarWithTheirThemes)
{
    // One theme from an earlier year, one already started this month, one that starts five days
    // after the present, and one whose start of 0 falls in 1970 and must add no year.
    OpenCalendar({Theme("むかしのガチャ", Local(2022, 11, 10)), Theme("はるのガチャ", Local(2024, 3, 1)),
                  Theme("あとのガチャ", Local(2024, 3, 20)), Theme("ひづけなし", 0)});
    EXPECT_EQ(Shown<ChatBotYear>(), 4) << "2024 down to 2021";
    EXPECT_EQ(Shown<ChatBotMonth>(), 0) << "only the years show at first";

    TapText("2024年");
    EXPECT_EQ(Shown<ChatBotMonth>(), 3) << "January to March";
    EXPECT_EQ(Shown<ChatBotGrayMonth>(), 9) << "April to December are still to come";
    TapText("2021年");
    // The three months of 2024 stay open and July to December 2021 add six.
    EXPECT_EQ(Shown<ChatBotMonth>(), 3 + 6) << "2021 begins in July";

    // 2021 begins in July, so 2024 has the one March on show and the text names a single row.
    TapText("3月");
    EXPECT_TRUE(ShowsText("はるのガチャ"));
    EXPECT_FALSE(ShowsText("あとのガチャ")) << "a theme that starts later this month is not listed yet";
    EXPECT_FALSE(ShowsText("販売ガチャはありません"));
    Screenshot("march");

    // Closing the year leaves the themes of its open month where they are.
    TapText("2024年");
    // Nine less the three of 2024, which leaves those of 2021.
    EXPECT_EQ(Shown<ChatBotMonth>(), 6);
    EXPECT_TRUE(ShowsText("はるのガチャ"));

    TapText("はるのガチャ");
    EXPECT_EQ(picked, std::vector<std::string>{"はるのガチャ"});
    for (const Ref<Node>& button : FindAll("yearButton"))
        EXPECT_FALSE(button->Get<Q7Button>()->IsInteractable()) << "the calendar is done with once a theme is picked";
}

TEST_F(ChatBotCalendarTest, AMonthWithoutThemesSaysSoAndItsRowLeadsNowhere)
{
    // The years and months come from the present and not from the themes, so they can be opened
    // without any theme.
    OpenCalendar({});
    TapText("2023年");
    TapText("5月");
    WaitForText("販売ガチャはありません");
    EXPECT_FALSE(Find<Q7Button>("noGachaButton")->IsInteractable());
    Screenshot("empty-month");
}

} // namespace Verant::Pomlet
