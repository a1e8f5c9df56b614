/*
 * Plays the gacha shop's help chat through taps and the texts it shows, against a sandbox server
 * whose state and calls the tests can read. A shared opening step fixes the date, arrives on the
 * island, enters the shop and waits for the greeting, so a test's edits to the player must be made
 * before the chat asks for its counts. The last test starts no game: it checks the arithmetic and
 * the choice of question list directly.
 */
#include "support/game/ShopGameJourney.h"

#include "app/chatbot/ChatBotLayer.h"
#include "app/shop/ShopScene.h"
#include "gacha/gacha.client.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"

#include <functional>

namespace Verant::Pomlet {

namespace {

/// The help chat of the gacha shop, as a player asks it: the greeting by name, the questions, and how many draws are
/// left until a theme's guaranteed pick.
class ChatBotJourney : public ShopGameJourney {
protected:
    /// `onTheIsland` runs once the player has arrived on the island.
    void OpenTheChat(const std::function<void()>& onTheIsland = {})
    {
        // Set before the game starts, because the calendar of years depends on it: the draws test
        // expects 2026 to be offered.
        SetDate(DateTime(2026, 5, 1, 3, 0, 0));
        StartOnTheIsland();
        if (onTheIsland)
            onTheIsland();
        EnterShop();
        Tap("ShopNewsLayer/chatBotButton");
        WaitFor<ChatBotLayer>();
        RunUntil([&] { return sandbox.CallCount(::gacha::Gacha::GetTenjouCountList) > 0; }, "the counts asked for");
        WaitForText("ヘルプチャットのポムボットです");
        WaitForText("知りたいことをえらんでね");
    }
};

TEST_F(ChatBotJourney, TheBotGreetsByNameAndTellsTheDrawsLeftUntilAThemesGuaranteedPick)
{
    // Must come before the arrival, which signs up the player whom the bot later greets by this
    // name.
    NameNewPlayersWithMarks();
    OpenTheChat([&] {
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& count = *player.State<stored::GachaRecord>().add_counts();
            count.set_theme_id(5);
            count.set_gacha_id(51);
            // Seven draws made and 23 left in the bot's answer below put the guaranteed pick at 30
            // draws.
            count.set_count(7);
        });
    });
    WaitForText("こんにちは、" + std::string(MarkedHomName) + "さん！");
    Screenshot("greeting");

    TapText("天井までの回数");
    WaitForText("どのガチャのことかな？");
    WaitForText("ガチャをえらんでね");
    WaitForText("2026年");
    EXPECT_TRUE(ShowsText("2021年")) << "the calendar reaches back to 2021";
    Screenshot("calendar");
    TapText("2025年");
    TapText("1月");
    Screenshot("themes");
    TapText("はらっぱピクニック");
    // The theme has island and dress-up gachas: the bot asks which.
    WaitForText("どの天井を知りたい？");
    Screenshot("which");
    TapText("きせかえ");
    WaitForText("天井まであと23回だよ");
    WaitForText("がんばってね！");
    Screenshot("draws-left");
}

TEST_F(ChatBotJourney, AShortAnswerShowsTwoQuotesAndEndsTheChat)
{
    OpenTheChat();
    TapText("通心チャットについて");
    WaitForText("どれが知りたい？");
    TapText("GPはかかるの？");
    WaitForText("通心チャットにGPはいらないよ");
    WaitForText("通心チャットがかかってくるよ");
    Advance(3);
    Screenshot("answered");
    Tap("chatBotButton");
    WaitForGone("ChatBotLayer");
}

TEST_F(ChatBotJourney, ClosingTheChatWhileTheBotTypesStopsItQuietly)
{
    // The shared opening is not used here, since it waits until the greeting has been typed, and
    // this chat has to close before that.
    SetDate(DateTime(2026, 5, 1, 3, 0, 0));
    StartOnTheIsland();
    EnterShop();
    Tap("ShopNewsLayer/chatBotButton");
    WaitForText("・・・");
    // The path names the layer because the shop's news layer has a button of the same name, the
    // one that opened the chat.
    Tap("ChatBotLayer/chatBotButton");
    WaitForGone("ChatBotLayer");
    // The greeting's waits end with the screen: nothing more is typed, and nothing goes wrong.
    Advance(5);
    EXPECT_FALSE(ShowsText("ヘルプチャットのポムボットです"));
}

TEST(ChatBotRulesTest, ThePickedThemesCountsAloneDecideWhatIsLeftAndWhenThePickIsDue)
{
    ChatBotCeilings ceilings;
    std::vector<::gacha::TenjouCountInfo> counts(3);
    counts[0].set_theme_name("はらっぱ");
    counts[0].set_gacha_type(::gacha_enum::ISLAND);
    counts[0].set_cur_tenjou_count(37);
    counts[0].set_tenjou_gacha_interval(100);
    counts[1].set_theme_name("うみべ");
    counts[1].set_gacha_type(::gacha_enum::FASHION);
    counts[1].set_cur_tenjou_count(5);
    counts[1].set_tenjou_gacha_interval(30);
    // A copy of the first entry, so it stays an island gacha with an interval of 100; at 120 draws
    // it is past its pick.
    counts[2] = counts[0];
    counts[2].set_cur_tenjou_count(120);
    counts[2].set_theme_name("ゆき");

    ceilings.Pick("うみべ", counts);
    EXPECT_EQ(ceilings.ceilingInterbalFashion - ceilings.fashionCeiling, 25);
    // Picks again on the same object, so what the first pick stored must be cleared: 100 - 37
    // leaves 63 for the island, and the dress-up interval of 30 goes back to 0.
    ceilings.Pick("はらっぱ", counts);
    EXPECT_EQ(ceilings.ceilingInterbalIsland - ceilings.islandCeiling, 63);
    EXPECT_EQ(ceilings.ceilingInterbalFashion, 0) << "another theme's dress-up count is not kept";
    EXPECT_FALSE(ceilings.Reached(ChatType::IslandCeilingAnswer));
    // An interval of 0 stands for no pick. Comparing count with interval alone would call 0 of 0
    // due.
    EXPECT_FALSE(ceilings.Reached(ChatType::FashionCeilingAnswer)) << "no pick, none due";
    ceilings.Pick("ゆき", counts);
    EXPECT_TRUE(ceilings.Reached(ChatType::IslandCeilingAnswer)) << "past the interval is due too";

    using enum ::gacha_enum::GachaType;
    struct Case {
        std::vector<int> categories;
        ChatType list;
    };
    // The order of the categories does not matter, as the second row shows. A type that mixes two
    // kinds decides the list even beside ALL, while MIX alone or no category at all gives no
    // question.
    for (const auto& [categories, list] : std::vector<Case>{
             {{ISLAND, FASHION, POMLET_FASHION}, ChatType::IslandAndFashionQuestion},
             {{POMLET_FASHION, FASHION}, ChatType::FashionAndPomletFashionQuestion},
             {{ISLAND, POMLET_FASHION}, ChatType::IslandAndPomletFashionQuestion},
             {{ISLAND}, ChatType::IslandOnlyQuestion},
             {{FASHION}, ChatType::FashionOnlyQuestion},
             {{POMLET_FASHION}, ChatType::PomletFashionOnlyQuestion},
             {{ISLAND_AND_FASHION}, ChatType::MixIslandAndFashionQuestion},
             {{ISLAND_AND_POMLET_FASHION}, ChatType::MixIslandAndPomletQuestion},
             {{FASHION_AND_POMLET_FASHION, ALL}, ChatType::MixFashionAndPomletQuestion},
             {{ALL}, ChatType::MixAllQuestion},
             {{MIX}, ChatType::None},
             {{}, ChatType::None},
         })
        EXPECT_EQ(ChatBotLayer::QuestionListFor(categories), list) << categories.size();
}

} // namespace
} // namespace Verant::Pomlet
