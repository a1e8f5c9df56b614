/*
 * Drives the shop's theme screen through its gacha tabs, banners, item sections, try-on mode and
 * ways of closing. OpenTheme builds the screen over the showcase and wires the delegate's calls
 * into the list sent, as short strings. The screen reports a tap there and often leaves the answer
 * to its caller, so the tests play the caller's part with UpdateInfo or SetLayerShow. Animations
 * and timed turns need Advance before their outcome is read.
 */
#include "app/shop/theme/ShopGachaLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "enum/billing_enum.pb.h"

#include "app/shop/theme/ShopItemListLayout.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "support/RecordingDevice.h"
#include "support/game/RecordingSound.h"
#include "support/game/ScreenTest.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

::gacha::DetailInfo Gacha(int id, ::gacha_enum::GachaType type, int originPrice, int price, bool guarantee = false)
{
    ::gacha::DetailInfo info;
    info.set_gacha_id(id);
    info.set_type(type);
    info.set_origin_price(originPrice);
    info.set_price(price);
    // The flag chat_event_flag is what brings up the guarantee notice.
    info.set_chat_event_flag(guarantee);
    return info;
}

/// Twelve entries over three categories, of which the player holds five; each entry's second item is never shown.
DisplayParamList Showcase()
{
    DisplayParamList list;
    constexpr ::item_enum::ItemCategory Categories[] = {::item_enum::pomlet_fashion, ::item_enum::fashion,
                                                        ::item_enum::island};
    // The categories take turns, four entries each, and indexes 0 to 4 are owned. That gives the 5
    // of 12 the tests expect.
    for (int index = 0; index < 12; ++index) {
        DisplayParam shown{.displayId = index, .itemId = "1000-1-0" + std::to_string(10 + index) + "-F"};
        shown.category = Categories[index % 3];
        shown.userStock = index < 5 ? 1 : 0;
        DisplayParam hidden = shown;
        // A stock of 3 on the hidden item must not reach the count, which stays at 5.
        hidden.userStock = 3;
        list.push_back({shown, hidden});
    }
    return list;
}

class ShopGachaLayerTest : public ScreenTest {
protected:
    Ref<ShopGachaLayer> OpenTheme(const ::gacha::ThemeDetailReply& theme, ShopGachaLayerMode mode = {},
                                  const ::gacha::DetailInfo* chosen = nullptr)
    {
        const auto layer = Open(layers->AddLayerAsync<ShopGachaLayer>(LayerType::Middle, SubLayerType::ShopGachaLayer));
        ShopGachaLayerDelegate delegate;
        // Serves several buttons, told apart by key: select, ratio, execute, close and
        // close_revival.
        delegate.onSelect = {
            this, [this](const std::string& key, const std::string& value) { sent.push_back(key + "=" + value); }};
        delegate.onShow = {this, [this] { sent.push_back("show"); }};
        delegate.onSelectImage = {this, [this](int index) { sent.push_back("image=" + std::to_string(index)); }};
        delegate.onGuarantee = {this, [this](int id) { sent.push_back("guarantee=" + std::to_string(id)); }};
        delegate.onSelectTab = {
            this, [this](::item_enum::ItemCategory category) { sent.push_back("tab=" + std::to_string(category)); }};
        // Display ID 1 is the one item worn, so try mode marks a single cell.
        delegate.isEquipped = {this, [](int displayId, const std::string&) { return displayId == 1; }};
        layer->SetDelegate(std::move(delegate));
        // A null chosen leaves the theme's first gacha selected, number 31 in Theme.
        layer->Setup(theme, chosen, {}, sound, mode, Showcase(), scenes, nullptr, nullptr);
        layer->SetRevival(false);
        layer->SetupAllCategory(Showcase());
        Advance(0.5);
        return layer;
    }

    // Two gachas: 31 at its full price, and 32 reduced from 120 to 90 and flagged for the notice.
    // The banners share one picture, as their number is what counts.
    static ::gacha::ThemeDetailReply Theme(int banners)
    {
        ::gacha::ThemeDetailReply theme;
        *theme.add_detail_info_list() = Gacha(31, ::gacha_enum::ISLAND_AND_FASHION, 100, 100);
        *theme.add_detail_info_list() = Gacha(32, ::gacha_enum::FASHION, 120, 90, true);
        for (int index = 0; index < banners; ++index)
            theme.add_banner_list()->set_image_url("https://pictures/banner.png");
        theme.set_concepts("はるのおでかけ");
        return theme;
    }

    RecordingDeviceInfo device;
    RecordingSound sound;
    RecordingScenes scenes;
    std::vector<std::string> sent;
};

} // namespace

TEST_F(ShopGachaLayerTest, ShowsTheThemesGachasByTabWithTheirPricesAndTheCollectedCount)
{
    const auto layer = OpenTheme(Theme(3));
    EXPECT_EQ(TextOf("getCount"), "GET 5種類/全12種類");
    // With price and origin price equal, one plain price is shown and the discount block stays
    // away.
    EXPECT_EQ(TextOf("normalPrice"), "100");
    EXPECT_FALSE(IsShown("discountRoot"));
    EXPECT_TRUE(IsShown("ISLAND_AND_FASHION"));
    EXPECT_TRUE(IsShown("FASHION"));
    EXPECT_FALSE(IsShown("ISLAND"));
    EXPECT_TRUE(IsShown("guaranteeNoticeButton"));
    Screenshot("theme");

    Tap("bannerCarousel/shopGachaBannerItem[0]/button");
    EXPECT_EQ(sent, std::vector<std::string>{"image=0"});
    sent.clear();
    Tap("ISLAND_AND_FASHION"); // Already chosen: nothing is sent.
    EXPECT_TRUE(sent.empty());
    Tap("FASHION");
    ASSERT_EQ(sent, std::vector<std::string>{"select=32"});
    // Choosing a tab just asks for gacha 32; the caller answers with its details, and the two
    // prices are read after that.
    layer->UpdateInfo(Gacha(32, ::gacha_enum::FASHION, 120, 90));
    Advance(0.2);
    EXPECT_EQ(TextOf("originPrice"), "120");
    EXPECT_EQ(TextOf("price"), "90");

    // The notice leads to the flagged gacha once, and the flag it clears is spent.
    Tap("guaranteeNoticeButton");
    EXPECT_EQ(sent.back(), "guarantee=32");
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));
    // SetRevival runs again to see that it does not bring the spent notice back.
    layer->SetRevival(false);
    Advance(0.2);
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));

    Tap("closeButton");
    EXPECT_EQ(sent.back(), "close=");
}

TEST_F(ShopGachaLayerTest, ThePricesMarkShowsTheCurrencyThatPaysTheTheme)
{
    // Collects the sprites of the marks on screen as bare pointers, which are compared and never
    // followed.
    const auto marks = [&] {
        std::vector<const Sprite*> shown;
        for (const Ref<Node>& node : FindAll("currencyIcons"))
            shown.push_back(node->Get<Q7Image>()->GetSprite().Get());
        return shown;
    };
    ::gacha::ThemeDetailReply theme = Theme(1);
    theme.set_currency_type(::billing_enum::primary_coin);
    const Ref<ShopGachaLayer> gp = OpenTheme(theme);
    const std::vector<const Sprite*> gems = marks();
    ASSERT_FALSE(gems.empty());
    // Closed first, so that the second search does not also find the marks of this screen.
    gp->Close();
    Advance(0.5);

    theme.set_currency_type(::billing_enum::secondary_coin);
    OpenTheme(theme);
    const std::vector<const Sprite*> coins = marks();
    ASSERT_EQ(coins.size(), gems.size());
    EXPECT_NE(coins.front(), gems.front());
    EXPECT_TRUE(std::ranges::all_of(coins, [&](const Sprite* mark) { return mark == coins.front(); }));
    Screenshot("paid-in-dd");
}

TEST_F(ShopGachaLayerTest, LaysTheSectionsOutIslandFashionCreatureAndMarksWornItemsOnlyWhenTrying)
{
    const auto layer = OpenTheme(Theme(0));
    ShopItemListLayout& list = *Find("layout")->Get<ShopItemListLayout>();
    // A larger y is higher up: island, then fashion, then creature.
    EXPECT_GT(list.PotPosition().y, list.FashionPosition().y);
    EXPECT_GT(list.FashionPosition().y, list.PomletPosition().y);
    EXPECT_EQ(list.GetCollectStatus().total, 12);
    EXPECT_EQ(list.GetCollectStatus().owned, 5);
    EXPECT_FALSE(IsShown("cellWorn"));
    list.SetTryMode(true);
    Advance(0.1);
    EXPECT_EQ(FindAll("cellWorn").size(), 1u);

    // Set up anew and given just the creature section, the list counts four of the twelve entries,
    // one category's share, and shows no title.
    list.Setup(90, {}, {});
    list.SetPomlet(Showcase(), "");
    EXPECT_EQ(list.PotPosition(), Vec2(0, 0));
    EXPECT_EQ(list.GetCollectStatus().total, 4);
    EXPECT_FALSE(IsShown("titleLabel"));
}

TEST_F(ShopGachaLayerTest, GridWidthCountsTheCellsThatFit)
{
    // Width, cell, spacing, left, right, padding: the result.
    const std::tuple<float, float, float, float, float, float, float> cases[] = {
        {702, 150, 16, 0, 0, 0, 150 * 4 + 16 * 3},
        {702, 150, 16, 24, 24, 0, 150 * 4 + 16 * 3 + 48},
        {150, 150, 16, 0, 0, 0, -16},
        {151, 150, 16, 0, 0, 0, 150},
    };
    // Four cells with three gaps take 648, and a fifth would need 814, more than 702. The side
    // margins of 24 leave 654, still enough for four, and are added back to make 696. A width of
    // exactly one cell counts none, so the formula gives 0 * 150 - 16 = -16; one more unit of
    // width counts one.
    for (const auto& [width, cell, spacing, left, right, padding, expected] : cases)
        EXPECT_EQ(ShopItemListLayout::CalcTotalWidth(width, cell, spacing, left, right, padding), expected) << width;
}

TEST_F(ShopGachaLayerTest, KeepsFiveBannersOnADeviceWithLittleMemoryAndPagesOnlyWhenStill)
{
    // Set before the screen opens; eight banners are then cut to five.
    device.systemMemoryMegabytes = 1024;
    auto layer = OpenTheme(Theme(8));
    ScrollSnap& carousel = *Find("bannerCarousel")->Get<ScrollSnap>();
    EXPECT_EQ(carousel.PanelCount(), 5);
    // Gone before the next screen opens, so that the name bannerCarousel finds the new one.
    layer->Close(CloseMode::Force);
    Advance(0.5);

    device.systemMemoryMegabytes = 4096;
    layer = OpenTheme(Theme(3));
    ScrollSnap& three = *Find("bannerCarousel")->Get<ScrollSnap>();
    EXPECT_EQ(three.PanelCount(), 3);
    // The turns come four seconds apart after a first wait. The one due in the middle is held, so
    // panel 1 stays until the following turn.
    Advance(2 + 4.1);
    EXPECT_EQ(three.TargetPanel(), 1);
    Advance(2);
    layer->SetPlayBanner(true); // As a touch would, this holds the turn that follows within two seconds.
    Advance(2);
    EXPECT_EQ(three.TargetPanel(), 1);
    Advance(4);
    EXPECT_EQ(three.TargetPanel(), 2);
    Advance(4);
    EXPECT_EQ(three.TargetPanel(), 0); // From the last back to the first.
}

TEST_F(ShopGachaLayerTest, AnEndedThemeCoversTheDrawButtonAndRevivalClosesAsSuch)
{
    const auto layer = OpenTheme(Theme(0), {.isEnded = true});
    EXPECT_EQ(Find("buttonDisable")->Children().front()->Get<Text>()->GetColor(), DisabledButtonLook::Label)
        << "its words read on its face";
    Screenshot("ended");
    Tap("buttonDisable");
    Advance(0.3);
    EXPECT_TRUE(IsShown("shopBalloon"));
    Tap("ratioButton");
    EXPECT_EQ(sent.back(), "ratio=31");

    layer->SetRevival(true);
    Advance(0.2);
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));
    EXPECT_TRUE(IsShown("revivalButton"));
    // The back key is handled by the screen, and after SetRevival(true) it closes under a key of
    // its own instead of close.
    EXPECT_TRUE(layers->OnBack());
    EXPECT_EQ(sent.back(), "close_revival=");
}

TEST_F(ShopGachaLayerTest, TryingOnAMixedGachaShowsItsCategoryTabsWhateverTheFirstGachaIs)
{
    ::gacha::ThemeDetailReply theme = Theme(0);
    const ::gacha::DetailInfo mixed = Gacha(33, ::gacha_enum::FASHION_AND_POMLET_FASHION, 100, 100);
    *theme.add_detail_info_list() = mixed;
    // The chosen gacha holds fashion and creature fashion, while the theme's first holds island
    // and fashion. The tabs must follow the chosen one, so no island tab appears.
    const auto layer = OpenTheme(theme, {}, &mixed);
    Await(layer->SwithTryMode());
    Advance(0.6);
    EXPECT_TRUE(layer->IsTryMode());
    EXPECT_FALSE(IsShown("contentsTop"));
    EXPECT_EQ(TextOf("tryText"), "戻る");
    EXPECT_FALSE(IsShown("island"));
    EXPECT_TRUE(IsShown("fashion"));
    EXPECT_TRUE(IsShown("pomlet_fashion"));
    EXPECT_EQ(sent.back(), "tab=" + std::to_string(::item_enum::fashion));
    EXPECT_EQ(Find("priceRoot")->Get<RectTransform>()->AnchoredPosition().y, -765);
    Screenshot("trying");

    Tap("pomlet_fashion");
    EXPECT_EQ(sent.back(), "tab=" + std::to_string(::item_enum::pomlet_fashion));
    // The same call leaves the mode again, and the prices go back from -765 to -590.
    Await(layer->SwithTryMode());
    Advance(0.6);
    EXPECT_TRUE(IsShown("contentsTop"));
    EXPECT_EQ(Find("priceRoot")->Get<RectTransform>()->AnchoredPosition().y, -590);
}

TEST_F(ShopGachaLayerTest, LongConceptsOpenAndCloseAndTheLowerPanelHides)
{
    ::gacha::ThemeDetailReply theme = Theme(1);
    theme.set_concepts(
        "はるのおでかけに ぴったりの ワンピースと ぼうしが そろいました。\nポムレットの リボンも あります。\n"
        "アイランドには さくらの 木と ベンチを どうぞ。");
    const auto layer = OpenTheme(theme);
    Tap("moreConceptsButton");
    Advance(0.3);
    EXPECT_EQ(TextOf("moreText"), "...閉じる");
    Screenshot("concepts");
    Tap("moreConceptsButton");
    EXPECT_EQ(TextOf("moreText"), "...さらに表示");

    Tap("hideButton");
    EXPECT_EQ(sent.back(), "show");
    // The hide button merely reports show; hiding the panel is the caller's part, done here by
    // hand.
    layer->SetLayerShow(false, false);
    Advance(0.5);
    EXPECT_FALSE(IsShown("header"));
    // The button that brings the panel back rests near the screen's bottom, where it went out of sight below it.
    const Rect button = BoundsOf("hideButton");
    EXPECT_GE(button.y, 0);
    EXPECT_LE(button.Max().y, BoundsOf("ShopGachaLayer").Center().y);
    // Emptied because the last entry is already show, and the next tap must add its own.
    sent.clear();
    Tap("hideButton");
    EXPECT_EQ(sent, std::vector<std::string>{"show"});
    EXPECT_TRUE(layers->OnBack()) << "with the panel hidden, the back key brings it back";
    EXPECT_EQ(sent.back(), "show");
}

TEST_F(ShopGachaLayerTest, TheTutorialShowsAFreeDraw)
{
    OpenTheme(Theme(0), {.isTutorial = true});
    // The gacha costs 100, but in the tutorial its price reads 0.
    EXPECT_EQ(TextOf("normalPrice"), "0");
    EXPECT_TRUE(IsShown("gray"));
    Tap("lotteryButton"); // Above the grey veil.
    EXPECT_EQ(sent.back(), "execute=31");
}

} // namespace Verant::Pomlet
