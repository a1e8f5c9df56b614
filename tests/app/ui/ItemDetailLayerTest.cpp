/*
 * Opens the item detail popup over made-up item, wish and shop data and checks what it shows and
 * which callbacks its buttons reach. Param builds the data for a plain popup, and its callbacks
 * write into the fixture, where a test reads them after a tap. The own-shop tests wrap the same
 * data in SetupMyShop and go through selling, editing and buying, price entry included. Popups are
 * closed and given time to leave before the next one opens, because nodes are looked up by name.
 * The clock and the language are shared between tests and are put back afterwards.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/myshop/MyShopPriceInfoView.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t Now = 1'800'000'000'000;
// A day in milliseconds, the unit of the server time above.
constexpr std::int64_t Day = 86'400'000;

class ItemDetailLayerTest : public ScreenTest {
protected:
    // The base class is set up first and the clock after it; TearDown goes the other way round.
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(Now);
    }
    void TearDown() override
    {
        // The server time is shared, so a fixed clock left in place would reach into the tests
        // that follow.
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    /// A dress sold in two gachas that have begun and in a lucky bag that has not.
    ItemDetailViewParam Param(::item_enum::ItemCategory category, int stock, bool wished)
    {
        ::master::ClientItemMst master;
        // The id returned by the unlock callback is compared with this one.
        master.set_id("1000-1-010-F");
        master.set_name("ひまわりのワンピース");
        // Holds a backslash and an n as two characters, as the master data would; the popup has to
        // turn them into a line break.
        master.set_description("夏の日差しのような\\nあかるい一着。");
        master.set_category(category);
        master.set_rarity(::item_enum::RARE);
        ::wishlist::ItemDetailInfo detail;
        detail.set_id(master.id());
        detail.set_wish_count(10);
        // Both gachas began before Now, three days and one day ago, and run for another week.
        // Every shop is entered twice: in its own list and, by start time alone, in the common
        // one.
        for (const auto& [name, start] : {std::pair{"夏のガチャ", Now - 3 * Day}, std::pair{"花のガチャ", Now - Day}}) {
            auto& gacha = *detail.add_gacha_list();
            gacha.set_name(name);
            gacha.set_start_time(start);
            gacha.set_end_time(Now + 7 * Day);
            gacha.set_theme_id(1);
            detail.add_list()->set_start_time(start);
        }
        auto& bag = *detail.add_lucky_bag_list();
        bag.set_name("ふくぶくろ");
        bag.set_start_time(Now + Day);
        bag.set_end_time(Now + 9 * Day);
        // The bag starts tomorrow. It is in the data like the gachas, so leaving it out of the
        // pages is up to the popup.
        detail.add_list()->set_start_time(Now + Day);

        ItemDetailViewParam param;
        // Copied into shared, read-only objects, because the local messages end with this function
        // while the popup goes on using the data.
        param.ItemMaster = MakeShared<const ::master::ClientItemMst>(master);
        param.ItemDetail = MakeShared<const ::wishlist::ItemDetailInfo>(detail);
        // Derived from the shared detail, so it has to come after it.
        param.ShopDetail = ShopDetailInfo(param.ItemDetail, "");
        param.Stock = stock;
        // Made anew on every call: the fixture then holds the property of the latest parameters,
        // not that of an earlier popup.
        wishedProperty = MakeShared<ReactiveProperty<bool>>(wished);
        param.WishedProperty = wishedProperty;
        param.OnToggleWish = {this, [this](bool wish) { toggledWish.push_back(wish); }};
        // A fixed 2 for any item, which is the number the use count shows for creature clothes.
        param.GetPomletUsingCount = {this, [](const std::string&) { return 2; }};
        param.OnPresent = {this, [this] { ++presents; }};
        param.OnTrade = {this, [this] { ++trades; }};
        return param;
    }

    Ref<ItemDetailLayer> OpenPopup()
    {
        auto popup = Open(layers->AddLayerAsync<ItemDetailLayer>(LayerType::Middle, SubLayerType::ItemDetail));
        return popup;
    }

    bool IsEnabled(std::string_view button) { return Find<Button>(button)->IsInteractable(); }

    Ref<ReactiveProperty<bool>> wishedProperty;
    std::vector<bool> toggledWish;
    int presents = 0;
    int trades = 0;
};

} // namespace

TEST_F(ItemDetailLayerTest, ShowsAFashionItemWithItsShopsWishesAndGifts)
{
    const auto popup = OpenPopup();
    std::vector<std::string> unlockAsked;
    // A stock of 3, already wished for, with a callback that notes which item is to be unlocked.
    popup->Setup(Param(::item_enum::fashion, 3, true), false, false,
                 {this, [&](const std::string& id) { unlockAsked.push_back(id); }}, false);
    Advance(0.5);
    EXPECT_EQ(TextOf("nameText"), "ひまわりのワンピース");
    EXPECT_EQ(TextOf("descriptionText"), "夏の日差しのような\nあかるい一着。");
    EXPECT_EQ(TextOf("itemStockText"), "所持数 : 3");
    // The callback would report 2 in use, but plain fashion has no such line.
    EXPECT_FALSE(IsShown("itemUseText"));
    EXPECT_TRUE(IsShown("rareIcon"));
    EXPECT_EQ(TextOf("wishlistCount"), "10");
    EXPECT_TRUE(IsShown("wishButtonIcon"));
    // The lucky bag has not begun: two pages, with a dot each and the arrow to the second.
    EXPECT_EQ(popup->ShopPageCount(), 2);
    EXPECT_EQ(FindAll("pagination/paginationToggle").size(), 2u);
    EXPECT_TRUE(IsShown("rightArrowButton"));
    EXPECT_FALSE(IsShown("leftArrowButton"));
    // The running gachas' buttons lie under no cover.
    const auto covered = [&](std::string_view label) {
        // Goes over every shop row, keeps those whose button bears the label, and reports for each
        // whether its cover is on.
        std::vector<bool> found;
        for (const Ref<Node>& row : FindAll("shopButtonParent"))
            if (row->FindDescendant("shopButtonText")->Get<Text>()->PlainText() == label)
                found.push_back(row->FindDescendant("disable")->IsActiveSelf());
        return found;
    };
    EXPECT_EQ(covered("ガチャへ"), (std::vector<bool>{false, false}));
    Screenshot("fashion");

    // The player's own change moves the server's count.
    Tap("wishlistButton");
    // The tap asks for the opposite of the present state: the item is wished for, so the handler
    // gets false.
    EXPECT_EQ(toggledWish, std::vector<bool>{false});
    // The count starts from the server's 10, which includes the player's own wish; taking it back
    // gives 9 and wishing again restores 10.
    popup->UpdateWishCount(false, true);
    EXPECT_EQ(TextOf("wishlistCount"), "9");
    popup->UpdateWishCount(true, true);
    EXPECT_EQ(TextOf("wishlistCount"), "10");

    Tap("presentButton");
    Tap("tradeButton");
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(trades, 1);
    // A locked item asks for its lock to go first.
    popup->UpdateItemLock(true);
    Tap("presentButton");
    // Still 1: the tap on the locked item went to the unlock callback instead of the present one.
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(unlockAsked, std::vector<std::string>{"1000-1-010-F"});

    // The service sets the open popup up again: the pages stay as they were.
    popup->Setup(Param(::item_enum::fashion, 1, false), false, false, {}, false);
    // Setup ran on a popup already open. Pages and dots added to the old ones would show up here
    // as more than two.
    Advance(0.6);
    EXPECT_EQ(popup->ShopPageCount(), 2);
    EXPECT_EQ(FindAll("pagination/paginationToggle").size(), 2u);
    // The stock is now 1 where it was 3, and that is what closes both giving and trading.
    EXPECT_FALSE(IsEnabled("presentButton"));
    EXPECT_FALSE(IsEnabled("tradeButton"));
    // A closed button has a second one in its place, which takes the tap and opens the balloon
    // with the reason.
    Tap("presentDisableButton");
    WaitForText("presentBalloonText", "このアイテムはプレゼントできません");
}

TEST_F(ItemDetailLayerTest, LaysOutEachKindOfItem)
{
    const auto popup = OpenPopup();
    // Creature clothes show how many are in use beside the stock, unlike the fashion item above.
    popup->Setup(Param(::item_enum::pomlet_fashion, 3, false), true, false, {}, false);
    Advance(0.5);
    EXPECT_EQ(TextOf("itemStockText"), "所持数 : 3");
    EXPECT_EQ(TextOf("itemUseText"), "使用中 : 2");
    // A stranger's item cannot be given, and says why.
    EXPECT_FALSE(IsEnabled("presentButton"));
    Tap("tradeDisableButton");
    WaitForText("tradeBalloonText", "フレンドになることで利用が可能です");
    // Both explanations at once stand side by side, each over its own button.
    Tap("presentDisableButton");
    WaitForText("presentBalloonText", "フレンドになることで利用が可能です");
    EXPECT_FALSE(BoundsOf("presentBalloon").Overlaps(BoundsOf("tradeBalloon")));
    Screenshot("creature-fashion");
    // Let the first popup go before the next opens, or the name lookups below could meet nodes of
    // both.
    popup->OnClose();
    Advance(0.5);

    const auto food = OpenPopup();
    auto param = Param(::item_enum::food, 0, false);
    int purchases = 0;
    // The param is moved into Setup next, so the callback has to be set beforehand.
    param.OnPurchase = {this, [&] { ++purchases; }};
    food->Setup(std::move(param), false, false, {}, false);
    Advance(0.5);
    EXPECT_FALSE(IsShown("iconGroup"));
    EXPECT_TRUE(IsShown("rareIconInItemName"));
    EXPECT_FALSE(IsShown("buttonsParent"));
    EXPECT_FALSE(IsShown("shopInfoParent"));
    EXPECT_FALSE(IsShown("itemLockButton"));
    Tap("purchaseButton");
    EXPECT_EQ(purchases, 1);
    Screenshot("food");
    // The back key is taken by the popup, which closes itself; there is nothing to confirm for a
    // plain item.
    EXPECT_TRUE(layers->OnBack());
    Advance(0.5);
    EXPECT_FALSE(IsShown("ItemDetailLayer"));
}

// The price entry takes a whole number within the bounds and reopens with the reason otherwise; a text longer than
// the largest price has digits is too much whatever it reads as, and one that is no number closes without a word.
TEST_F(ItemDetailLayerTest, ThePriceEntryTakesOnlyAPriceWithinTheBounds)
{
    const auto popup = OpenPopup();
    popup->SetupMyShop(Param(::item_enum::fashion, 3, false),
                       {.ViewType = MyShopDefines::ItemDetailViewType::Sell, .MinPrice = 100}, {}, false, {});
    std::vector<int> taken;
    MyShopPriceInfoView& view = popup->PriceInfoView<MyShopPriceInfoView>();
    // The bounds and both texts are given here, so the cases can be worked out from 100 and
    // 999999.
    view.Setup({this, [&](int price, Callback<void(bool)>) { taken.push_back(price); }}, {}, 100, 999999, "over",
               "under");
    Advance(0.5);
    Tap("hideButton");
    const Ref<Node> balloon = Find("priceInput")->FindDescendant("balloon");
    ASSERT_TRUE(balloon);
    const Ref<Text> balloonText = balloon->GetInChildren<Text>(Search::IncludeInactive);
    ASSERT_TRUE(balloonText);
    // 999999 has six digits, so a seven-character text is over even when it reads as 500, as
    // 0000500 does. Trailing spaces, the full-width one included, are dropped first, and a lone
    // full-width space counts as no entry. 999999 itself is still taken.
    const std::tuple<const char*, std::optional<int>, const char*> cases[] = {
        {"500", 500, ""},
        {"500 　", 500, ""},
        {"1000000", {}, "over"},
        {"0000500", {}, "over"},
        {"50", {}, "under"},
        {"-5", {}, "under"},
        {"abc", {}, ""},
        {"", {}, "出品金額を入力してください"},
        {"　", {}, "出品金額を入力してください"},
        {"999999", 999999, ""},
    };
    for (const auto& [text, price, reason] : cases) {
        SCOPED_TRACE(text);
        taken.clear();
        // The balloon and the list are cleared each time, or the result of the case before could
        // pass for this one.
        balloon->SetActive(false);
        view.SendInputPrice(text);
        // No call turns into nullopt, so one comparison covers both a price taken and a price
        // refused.
        EXPECT_EQ(taken.empty() ? std::nullopt : std::optional<int>(taken.front()), price);
        // Looks at the first character of the expected reason: with none, the balloon has to stay
        // closed.
        EXPECT_EQ(balloon->IsActiveSelf(), *reason != 0);
        if (*reason)
            EXPECT_EQ(balloonText->PlainText(), reason);
    }
}

TEST_F(ItemDetailLayerTest, ServesThePlayersOwnShop)
{
    int sold = 0;
    int quitAsked = 0;
    int backToEdit = 0;
    // Used for three popups in turn; between them the view type changes, and once the average
    // price too.
    MyShopItemDetailViewParam shop{
        .OnBackToEdit = {this,
                         [&](Callback<> toListing) {
                             // Agrees at once by calling the continuation it was given. A shop
                             // that kept it without calling would leave the popup in price
                             // editing.
                             ++backToEdit;
                             toListing();
                         }},
        .OnConfirmSell = {this, [&] { ++sold; }},
        .ViewType = MyShopDefines::ItemDetailViewType::Sell,
        .SellPrice = 12345,
        .MinPrice = 100,
        .AverageMinPrice = 0,
        .AverageMaxPrice = 500,
        .ProfitPrice = 11111,
        .Fee = 10,
    };
    const auto popup = OpenPopup();
    popup->SetupMyShop(Param(::item_enum::fashion, 3, false), shop, {this, [&] { ++quitAsked; }}, false, {});
    Advance(0.5);
    EXPECT_EQ(TextOf("minPriceText"), "最低販売価格：100GP");
    EXPECT_EQ(TextOf("averagePriceText"), "参考販売価格：0GP ~ 500GP");
    EXPECT_EQ(TextOf("noteText"), "※もらえるGPは販売価格から手数料10%を引かれた額です");
    EXPECT_FALSE(IsShown("buttonsParent"));
    EXPECT_FALSE(IsShown("shopInfo"));
    // Selling stays closed until a price has been completed, although the parameters already carry
    // a SellPrice.
    EXPECT_FALSE(IsEnabled("confirmSellButton"));
    // Enters the price directly on the view. 11111 is what is left of 12345 after the 10% fee,
    // 11110.5, rounded up.
    Find<MyShopPriceInfoView>("myShopPriceInfoView")->CompleteInput(12345, 11111, shop.ViewType);
    Tap("confirmSellButton");
    EXPECT_EQ(sold, 1);
    Screenshot("sell");
    // With a price entered, leaving asks first.
    EXPECT_TRUE(layers->OnBack());
    // The back key has been taken but the popup stays open, since the quit callback does not close
    // it; the test therefore closes it by hand.
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(IsShown("myShopGroup"));
    popup->Close();
    Advance(0.5);

    shop.ViewType = MyShopDefines::ItemDetailViewType::Edit;
    // A highest average of 0 means that there is no average yet and gives a sentence in its place.
    // In the sale above the lowest was 0 with a highest of 500, and that was still written as a
    // range.
    shop.AverageMaxPrice = 0;
    const auto edit = OpenPopup();
    edit->SetupMyShop(Param(::item_enum::fashion, 3, false), shop, {}, false, {});
    Advance(0.5);
    EXPECT_EQ(TextOf("sellPriceText"), "12,345GP");
    // The takings read as the price does, and as they read once a new price is entered.
    EXPECT_EQ(TextOf("profitPriceText"), "11,111GP");
    EXPECT_EQ(TextOf("averagePriceText"), "参考販売価格：参考価格はまだありません");
    Tap("changePriceButton");
    EXPECT_TRUE(IsShown("backToEditButton"));
    EXPECT_FALSE(IsShown("removeSellingItemButton"));
    // Changing the price drops the old takings to 0 until a new one has been entered.
    EXPECT_EQ(TextOf("profitPriceText"), "0GP");
    // In price editing the back key returns to the listing through the shop.
    EXPECT_TRUE(layers->OnBack());
    EXPECT_EQ(backToEdit, 1);
    EXPECT_FALSE(IsShown("backToEditButton"));
    EXPECT_TRUE(IsShown("removeSellingItemButton"));
    // Back in the listing, a second press of the back key closes the popup, with no question
    // asked.
    EXPECT_TRUE(layers->OnBack());
    Advance(0.5);
    EXPECT_FALSE(IsShown("ItemDetailLayer"));

    shop.ViewType = MyShopDefines::ItemDetailViewType::Buy;
    const auto buy = OpenPopup();
    buy->SetupMyShop(Param(::item_enum::fashion, 0, false), shop, {}, false, {});
    Advance(0.5);
    // The buyer's price is grouped like the seller's, but the label holds the number without the
    // GP behind it.
    EXPECT_EQ(TextOf("buyPriceText"), "12,345");
    EXPECT_FALSE(IsShown("myShopPriceInfoGroup"));
    Screenshot("buy");
}

TEST_F(ItemDetailLayerTest, ReadsInEveryLanguage)
{
    // The give button says what it does, apart from the present box that shares its Japanese word.
    const std::pair<const char*, const char*> Languages[] = {{"en", "Give"}, {"zh-TW", "贈送"}};
    for (const auto& [language, give] : Languages) {
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto popup = OpenPopup();
        // Set up as a stranger's item, so that the give button is closed and its balloon of
        // reasons can be opened in each language.
        popup->Setup(Param(::item_enum::pomlet_fashion, 3, true), true, false, {}, false);
        Advance(0.5);
        EXPECT_EQ(TextOf("presentButton"), give) << language;
        Tap("presentDisableButton");
        Advance(0.5);
        Screenshot(language);
        // Closed within the pass, so that the next language starts on a popup of its own.
        popup->OnClose();
        Advance(0.5);
    }
    // Without this the tests run afterwards would meet Traditional Chinese, the last language of
    // the loop.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
