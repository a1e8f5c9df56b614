#include "support/game/ScreenTest.h"
#include "support/game/WrappedLines.h"

#include "app/core/TimeUtility.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/giftcatalog/GiftCatalogDefines.h"
#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "giftbox/giftbox.pb.h"
#include "trade/trade.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// The box as its handler would have it, with what the screen asks of the handler counted.
class GiftboxListLayerTest : public ScreenTest {
protected:
    GiftboxListLayerTest() { TimeUtility::UpdateServerTime(DateTime(2026, 5, 16, 6, 0).UnixMilliseconds()); }

    Ref<GiftboxListLayer> OpenBox()
    {
        const auto box = Open(layers->AddLayerAsync<GiftboxListLayer>(LayerType::Middle, SubLayerType::GiftboxList));
        box->Setup({
            .onRequestList = {this, [this](GiftboxCategory category) { requested.push_back(category); }},
            .onOpenBox = {this, [this](const GiftboxData&) { ++taken; }},
            .onTapBox = {this, [this](GiftboxCategory, const GiftboxData&) { ++looked; }},
            .onOpenSendPresent = {this, [] {}},
            .showUpperLimit = {this, [this] { ++toldFull; }},
            .onBulkReceive = {this, [] {}},
            .onOpenTradeRequest = {this, [](GiftboxCategory) {}},
            .openTradeConfirmation = {this, [this](const ClientTradeData&) { ++tradesOpened; }},
            .onMoreTradeList = {this,
                                [this](GiftboxCategory category, int offset) { more.push_back({category, offset}); }},
        });
        Advance(0.5);
        return box;
    }

    static std::vector<::giftbox::GiftboxItem> Gifts(int count)
    {
        std::vector<::giftbox::GiftboxItem> gifts(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            gifts[static_cast<std::size_t>(index)].set_key("gift-" + std::to_string(index));
            gifts[static_cast<std::size_t>(index)].set_title("おくりもの" + std::to_string(index));
            gifts[static_cast<std::size_t>(index)].set_qty(1);
        }
        return gifts;
    }

    static std::vector<::trade::TradeData> Trades(int count)
    {
        std::vector<::trade::TradeData> trades(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            trades[static_cast<std::size_t>(index)].set_trade_id("trade-" + std::to_string(index));
            trades[static_cast<std::size_t>(index)].mutable_user_info()->mutable_hom()->set_name("ベン");
        }
        return trades;
    }

    Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
    std::vector<GiftboxCategory> requested;
    std::vector<std::pair<GiftboxCategory, int>> more;
    int toldFull = 0;
    int looked = 0;
    int taken = 0;
    int tradesOpened = 0;
};

} // namespace

// A full box says so once for the screen, and lists 500 gifts with rows for the few in sight, which the end of the
// list has too once it is scrolled there. A history never counts as full.
TEST_F(GiftboxListLayerTest, AFullBoxTellsOnceAndMakesRowsOnlyForTheGiftsInSight)
{
    const auto box = OpenBox();
    EXPECT_EQ(requested, std::vector{GiftboxCategory::GET}) << "the box asks for the gifts that wait at once";

    box->UpdateGiftbox(Gifts(499), GiftboxCategory::GET, *items);
    Advance(0.5);
    EXPECT_EQ(toldFull, 0) << "499 is not full";
    box->UpdateGiftbox(Gifts(500), GiftboxCategory::GET, *items);
    Advance(0.5);
    EXPECT_EQ(toldFull, 1);
    EXPECT_TRUE(IsShown("gift0"));
    EXPECT_LT(FindAll("openButton").size(), 20U) << "rows only for the gifts in sight";
    Find<ScrollView>("giftListLayout/Q7ScrollRect")->ScrollToBottom();
    Advance(0.5);
    EXPECT_TRUE(ShowsText("おくりもの499"));
    EXPECT_FALSE(IsShown("gift0"));

    box->UpdateGiftbox(Gifts(600), GiftboxCategory::GET, *items);
    Advance(0.5);
    EXPECT_EQ(toldFull, 1) << "once for the screen";
    box->SelectTab(GiftboxCategory::RECEIVED);
    box->UpdateGiftbox(Gifts(1000), GiftboxCategory::RECEIVED, *items);
    Advance(0.5);
    EXPECT_EQ(toldFull, 1);
    EXPECT_FALSE(IsShown("bulkButton")) << "only the gifts that wait are taken at once";
}

// Between a list and its buttons the box shows no words of its own on any tab, where a line once told of gifts that
// lapse, of the hundred last shown and of trades cancelled after three days.
TEST_F(GiftboxListLayerTest, NoLineStandsBetweenAListAndItsButtons)
{
    const auto box = OpenBox();
    for (const GiftboxCategory category :
         {GiftboxCategory::GET, GiftboxCategory::RECEIVED, GiftboxCategory::SEND, GiftboxCategory::TRADE_REQUEST,
          GiftboxCategory::TRADE_RECEIVE, GiftboxCategory::TRADE_LOG}) {
        box->SelectTab(category);
        if (category >= GiftboxCategory::TRADE_REQUEST)
            box->UpdateTrade(Trades(1), 1, category);
        else
            box->UpdateGiftbox(Gifts(1), category, *items);
        Advance(0.5);
        const int tab = static_cast<int>(category);
        for (const char* line : {"受け取らずに期限が過ぎたプレゼントは消えます", "最近の100件まで表示されます",
                                 "交換のリクエストは3日で自動キャンセルされます"})
            EXPECT_FALSE(ShowsText(line)) << "tab " << tab << ": " << line;
    }
}

// A trade that is over is marked completed or cancelled; one still open carries no mark on either side, where the
// rows once said in words of their own whose turn it was.
TEST_F(GiftboxListLayerTest, OnlyATradeThatIsOverCarriesAMark)
{
    const auto box = OpenBox();
    struct Case {
        GiftboxCategory category;
        ::trade_enum::State state;
        const char* mark; // none for an open trade
    };
    for (const Case& each : {Case{GiftboxCategory::TRADE_REQUEST, ::trade_enum::REQUESTED, nullptr},
                             Case{GiftboxCategory::TRADE_REQUEST, ::trade_enum::REPLY, nullptr},
                             Case{GiftboxCategory::TRADE_RECEIVE, ::trade_enum::REQUESTED, nullptr},
                             Case{GiftboxCategory::TRADE_RECEIVE, ::trade_enum::REPLY, nullptr},
                             Case{GiftboxCategory::TRADE_LOG, ::trade_enum::COMPLETE, "交換成立"},
                             Case{GiftboxCategory::TRADE_LOG, ::trade_enum::CANCELED, "キャンセル"}}) {
        box->SelectTab(each.category);
        std::vector<::trade::TradeData> trades = Trades(1);
        trades.front().set_state(each.state);
        box->UpdateTrade(trades, 1, each.category);
        Advance(0.5);
        const std::string label =
            std::to_string(static_cast<int>(each.category)) + "/" + std::to_string(static_cast<int>(each.state));
        ASSERT_TRUE(IsShown("trade0")) << label;
        EXPECT_EQ(IsShown("stateText"), each.mark != nullptr) << label;
        if (each.mark)
            EXPECT_EQ(TextOf("stateText"), each.mark) << label;
    }
}

// The titles that the game's own gifts carry keep their words whole beside the button that takes them, where a row
// read 「ポムレットのお」 over 「むかえ」; the shop's purchase shrinks a little to keep its phrases whole, and no title
// is cut short where its two lines hold it.
TEST_F(GiftboxListLayerTest, AGiftsTitleKeepsItsWordsWhole)
{
    const auto box = OpenBox();
    const char* titles[] = {"ポムレットのおむかえ", "マイショップでのお買い物", "A new pomlet", "Bought in a shop",
                            "波姆雷特來了",         "在商店購買的商品"};
    for (const char* title : titles) {
        std::vector<::giftbox::GiftboxItem> gifts = Gifts(1);
        gifts.front().set_title(title);
        box->UpdateGiftbox(gifts, GiftboxCategory::GET, *items);
        Advance(0.5);
        ExpectNoWordPartedThatFitsALine(box->GetNode());
        // A title of twelve characters or fewer stands whole; a longer one is cut as a name is.
        EXPECT_EQ(Find<Text>("titleText")->PlainText(),
                  std::string_view(title) == "Bought in a shop" ? "Bought in a..." : title);
        if (std::string_view(title) == "在商店購買的商品")
            EXPECT_EQ(Find<Text>("titleText")->LineCount(), 1) << "a line of two letters ended the title";
        if (std::string_view(title) == "マイショップでのお買い物") {
            const Ref<Text> label = Find<Text>("titleText");
            ASSERT_EQ(label->LineCount(), 2);
            EXPECT_EQ(label->Layout().Lines()[1].stops.front().offset, std::string_view("マイショップでの").size());
        }
    }
    Screenshot("titles");
}

// With 40 trades on the server and 20 listed, the box asks once for the page from 20 on; once all 40 are listed it
// asks no more, and an empty tab never asks.
TEST_F(GiftboxListLayerTest, MoreTradesAreAskedForOncePerPageUntilAllAreListed)
{
    const auto box = OpenBox();
    box->SelectTab(GiftboxCategory::TRADE_RECEIVE);
    box->UpdateTrade(Trades(20), 40, GiftboxCategory::TRADE_RECEIVE);
    Advance(0.5);
    EXPECT_TRUE(IsShown("trade0"));
    Tap("moreButton");
    Advance(0.5);
    ASSERT_EQ(more.size(), 1U);
    EXPECT_EQ(more[0], std::pair(GiftboxCategory::TRADE_RECEIVE, 20));
    EXPECT_FALSE(IsShown("moreButton")) << "one page at a time";

    box->UpdateTrade(Trades(40), 40, GiftboxCategory::TRADE_RECEIVE);
    Advance(0.5);
    EXPECT_FALSE(IsShown("moreButton"));
    EXPECT_TRUE(IsShown("tradeButton"));
    EXPECT_FALSE(IsShown("presentButton"));

    box->SelectTab(GiftboxCategory::TRADE_LOG);
    box->UpdateTrade({}, 0, GiftboxCategory::TRADE_LOG);
    Advance(0.5);
    EXPECT_TRUE(ShowsText("交換したことはありません"));
    EXPECT_FALSE(IsShown("moreButton"));
    EXPECT_EQ(more.size(), 1U);
}

// A gift that waits tells its time left in the box's ink, and in red with the clock once less than a day is left.
TEST_F(GiftboxListLayerTest, TheTimeLeftIsInkUntilItsLastDay)
{
    const auto box = OpenBox();
    const std::int64_t now = TimeUtility::UtcDateTimeToServerTime(TimeUtility::CurrentUtc());
    constexpr std::int64_t Hour = 60 * 60 * 1000;
    auto gifts = Gifts(4);
    gifts[0].set_expire_time(0);
    gifts[1].set_expire_time(now + 77 * Hour);
    gifts[2].set_expire_time(now + 23 * Hour + Hour / 2);
    gifts[3].set_expire_time(now + 30 * 1000);
    box->UpdateGiftbox(gifts, GiftboxCategory::GET, *items);
    Advance(0.5);
    const Color ink = GiftCatalogDefines::NORMAL_TEXT_COLOR;
    const Color red = GiftCatalogDefines::ERROR_TEXT_COLOR;
    const struct {
        std::string text;
        Color color;
        bool clock;
    } expected[] = {
        {"期限なし", ink, false}, {"残り3日", ink, false}, {"残り23時間", red, true}, {"まもなく", red, true}};
    for (int index = 0; index < 4; ++index) {
        const std::string cell = "gift" + std::to_string(index);
        const auto time = Find<Engine::Text>(cell + "/timeText");
        EXPECT_EQ(time->GetText(), expected[index].text) << cell;
        EXPECT_EQ(time->GetColor(), expected[index].color) << cell;
        EXPECT_EQ(IsShown(cell + "/clockIcon"), expected[index].clock) << cell;
    }
}

// Each row tells when its gift came, was taken or was sent, by its tab; a gift that waits tells how long it may still
// be taken below that, and a history's row without its time tells none, in each of the game's languages.
TEST_F(GiftboxListLayerTest, EachRowTellsWhenItsGiftChangedHands)
{
    const auto box = OpenBox();
    constexpr std::int64_t Hour = 60 * 60 * 1000;
    const std::int64_t now = TimeUtility::UtcDateTimeToServerTime(TimeUtility::CurrentUtc());
    auto gifts = Gifts(2);
    for (auto& gift : gifts) {
        gift.set_delivery_time(now - 2 * Hour);
        gift.set_open_time(now - Hour);
        gift.set_send_time(now - 3 * Hour);
        gift.set_expire_time(now + 50 * Hour);
    }
    gifts[1].set_open_time(0);
    const struct {
        GiftboxCategory category;
        const char* time;
        bool deadline;
    } tabs[] = {
        {GiftboxCategory::GET, "04:00", true},
        {GiftboxCategory::RECEIVED, "05:00", false},
        {GiftboxCategory::SEND, "03:00", false},
    };
    const std::pair<const char*, const char*> languages[] = {{Q7Define::LanguageJapanese, "sat"},
                                                             {Q7Define::LanguageEnglish, "sat"},
                                                             {Q7Define::LanguageChineseTraditional, "週六"}};
    for (const auto& [language, saturday] : languages) {
        LocalizeManager::Instance().SetCurrentLang(language);
        for (const auto& tab : tabs) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(static_cast<int>(tab.category)));
            box->SelectTab(tab.category);
            box->UpdateGiftbox(gifts, tab.category, *items);
            Advance(0.5);
            EXPECT_EQ(Find<Engine::Text>("gift0/dateText")->PlainText(),
                      std::string("2026.05.16(") + saturday + ") " + tab.time);
            EXPECT_EQ(IsShown("gift0/timeText"), tab.deadline);
            EXPECT_EQ(IsShown("gift1/dateText"), tab.category != GiftboxCategory::RECEIVED) << "no time, no date";
            if (tab.category == GiftboxCategory::GET)
                Screenshot(std::string("waiting-") + language);
        }
    }
    LocalizeManager::Instance().SetCurrentLang(Q7Define::LanguageJapanese);
}

// A row that the list binds again, as every list handed in and every scroll does, answers a tap once, however quick:
// the gift's row opens it once, its button takes it once, and a trade's row opens it once.
TEST_F(GiftboxListLayerTest, ARowBoundAgainAnswersEachTapOnce)
{
    const auto box = OpenBox();
    const auto quickTap = [&](std::string_view target) {
        PressPointer(BoundsOf(target).Center());
        ReleasePointer();
        Advance(0.5);
    };
    for (int list = 0; list < 3; ++list) {
        box->UpdateGiftbox(Gifts(3), GiftboxCategory::GET, *items);
        Advance(0.5);
    }
    quickTap("gift0/cellButton");
    EXPECT_EQ(looked, 1);
    quickTap("gift0/openButton");
    EXPECT_EQ(taken, 1);

    box->SelectTab(GiftboxCategory::TRADE_RECEIVE);
    for (int list = 0; list < 3; ++list) {
        box->UpdateTrade(Trades(2), 2, GiftboxCategory::TRADE_RECEIVE);
        Advance(0.5);
    }
    quickTap("trade0/confirmationButton");
    EXPECT_EQ(tradesOpened, 1);
}

// The back key closes the box at once, also while it is still sliding in.
TEST_F(GiftboxListLayerTest, TheBackKeyClosesTheBoxAlsoWhileItSlidesIn)
{
    const auto opening = layers->AddLayerAsync<GiftboxListLayer>(LayerType::Middle, SubLayerType::GiftboxList);
    RunUntil([&] { return IsShown("GiftboxList") && !Find<GiftboxListLayer>("GiftboxList")->IsTransitionFinished(); },
             "the box sliding in");
    EXPECT_TRUE(layers->OnBack());
    RunUntil([&] { return !layers->Exists(LayerType::Middle, SubLayerType::GiftboxList); }, "the box closed", 2);
}

} // namespace Verant::Pomlet
