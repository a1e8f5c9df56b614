/*
 * Plays through the shop's list of themes, its news event and its picked-out item by tapping
 * widgets and waiting for the next layer to appear. Each case goes through EnterShop first, which
 * brings the player to the island before entering the shop. The list's contents are read from the
 * data behind its layout, while layers, texts and icons are checked on the screen.
 */
#include "support/game/ShopGameJourney.h"

#include "app/shop/list/ShopGachaSelectLayer.h"
#include "app/shop/list/ShopReleaseItemLayout.h"
#include "gacha/gacha.client.h"

namespace Verant::Pomlet {

namespace {

class ShopPagesJourney : public ShopGameJourney {
protected:
    // Hides the base's method of the same name so that a case needs a single call to get from
    // nothing to the open shop.
    void EnterShop()
    {
        StartOnTheIsland();
        // The qualifier matters: without it the method would call itself without end.
        ShopGameJourney::EnterShop();
    }

    // Titles come in the order of the layout's source. The layout is used as soon as it is found,
    // so the list has to be open already.
    std::vector<std::string> ListedThemes()
    {
        std::vector<std::string> titles;
        for (const PomletShopReleaseData& theme :
             Find("ShopGachaSelectLayer/shopReleaseItemLayout")->Get<ShopReleaseItemLayout>()->Source())
            titles.push_back(theme.Title);
        return titles;
    }
};

} // namespace

TEST_F(ShopPagesJourney, TheListOfEveryThemeNarrowsByAWordAndLeadsToATheme)
{
    EnterShop();
    Tap("ShopNewsLayer/openGachaListButton");
    WaitFor("ShopGachaListSortLayer/sortSelectButton");
    WaitFor("ShopGachaSelectLayer/row");
    // Three themes exist here, one of them ended: 2 are listed at first, 3 with the toggle on, and
    // 2 again after the second tap.
    EXPECT_EQ(ListedThemes().size(), 2u) << "the ended theme is left out";
    EXPECT_EQ(TextOf("ShopGachaSelectLayer/titleText"), "ガチャ一覧");
    Screenshot("list");
    Tap("containsToggle");
    EXPECT_EQ(ListedThemes().size(), 3u) << "the ended theme shows on asking";
    // Switching back leaves the ended theme out before the search, so the word narrows the two
    // current themes.
    Tap("containsToggle");
    EXPECT_EQ(ListedThemes().size(), 2u);

    Tap("sortSelectButton");
    WaitFor("confirmButton");
    Tap("textTab");
    Type("searchInputField", "うみべ");
    Screenshot("keyword");
    Tap("confirmButton");
    WaitForGone("confirmButton");
    EXPECT_EQ(ListedThemes(), std::vector<std::string>{"うみべのなつやすみ"});
    EXPECT_TRUE(IsShown("filteredIcon"));

    // The theme opens over the list, and its close brings the list and its bar back in front.
    Tap("ShopGachaSelectLayer/row");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    Screenshot("theme");
    Tap("ShopGachaLayer/closeButton");
    WaitFor("ShopGachaSelectLayer/row");
    // The sort bar is a layer apart from the list, so its return is waited for separately.
    WaitFor("ShopGachaListSortLayer/sortSelectButton");
    Advance(1);
    Screenshot("back");

    Tap("ShopGachaSelectLayer/closeButton");
    WaitForGone("ShopGachaSelectLayer");
    EXPECT_FALSE(IsShown("ShopGachaListSortLayer"));
}

// Back from a theme the list is read again; when that fails, it keeps the themes it showed.
TEST_F(ShopPagesJourney, AFailedReloadOfTheListOfEveryThemeKeepsItsThemes)
{
    EnterShop();
    Tap("ShopNewsLayer/openGachaListButton");
    WaitFor("ShopGachaSelectLayer/row");
    ASSERT_EQ(ListedThemes().size(), 2u);
    Tap("ShopGachaSelectLayer/row");
    Tap("ShopFreebieLayer/receiveButton");
    Tap("ShopFreebieResultLayer/okButton");
    WaitForGone("ShopFreebieResultLayer");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    // Injected only now, after the first load of the list, so that the single refusal falls on the
    // reload that closing the theme causes.
    sandbox.Inject(::gacha::Gacha::ThemeInfoList, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    AllowError("ただいま混み合っています");
    Tap("ShopGachaLayer/closeButton");
    WaitForText("ただいま混み合っています");
    Tap("okButton");
    WaitFor("ShopGachaSelectLayer/row");
    Advance(1);
    // A count of 2, as before the theme was opened, shows that the refused reload did not empty
    // the list.
    EXPECT_EQ(ListedThemes().size(), 2u);
}

// The news's event of the themes that the operators brought back lists them, and one opens from there.
TEST_F(ShopPagesJourney, TheNewsEventListsTheThemesBroughtBackAndOpensOne)
{
    EnterShop();
    Tap("ShopNewsLayer/eventButton");
    WaitFor("ShopGachaSelectLayer/row");
    // The event holds one theme, where the full list shows two, so an unfiltered list would fail
    // here.
    EXPECT_EQ(ListedThemes(), std::vector<std::string>{"うみべのなつやすみ"});
    Advance(1);
    Screenshot("brought-back");
    Tap("ShopGachaSelectLayer/row");
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_FALSE(ShowsText("販売終了"));
}

TEST_F(ShopPagesJourney, APickedOutItemOpensItsBalloon)
{
    EnterShop();
    Tap("ShopNewsLayer/pickup");
    WaitFor("ShopPickupDetailLayer/gachaButton");
    Advance(0.5);
    Screenshot("balloon");
    Tap("ShopPickupDetailLayer/closeButton");
    WaitForGone("ShopPickupDetailLayer");
}

} // namespace Verant::Pomlet
