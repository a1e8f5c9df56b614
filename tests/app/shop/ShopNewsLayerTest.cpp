/*
 * Opens the shop's top page and its pickup balloon on a test screen, feeds them protobuf messages
 * written as text, and checks what is shown, where it lies and what a tap sends. OpenTop builds
 * the page from fixed themes and pickups plus the release entries that a test passes in. Its
 * callbacks write to one shared list, so a test can compare a run of taps with their records in
 * order. Layers need time to appear or go, which the tests grant through Advance before they look.
 * Link parsing and title cutting are checked without a page.
 */
#include "app/shop/top/ShopNewsLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/shop/top/ShopPickupDetailLayer.h"
#include "app/shop/top/ShopPickupItemLayout.h"
#include "app/shop/top/ShopTitles.h"
#include "engine/core/Shared.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "support/game/RecordingSound.h"
#include "support/game/ScreenTest.h"

#include "engine/ui/RectTransform.h"

#include "enum/shop_enum.pb.h"
#include "master/item_master.pb.h"
#include "sale/shop/shop.pb.h"

#include <google/protobuf/text_format.h>

namespace Verant::Pomlet {

namespace {

/// 30 June 2024, 10:00 UTC.
constexpr std::int64_t Now = 1719741600000;

// A text that does not parse fails the test with the text in the message, yet the function still
// returns whatever was read. ASSERT_TRUE could not stand here, since it can leave only a function
// that returns void.
template<typename T>
T Parse(const std::string& text)
{
    T message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

// The sale id is derived from the title, so "カタログ" gets "catalogue-カタログ" and entries with
// different titles never share an id.
PomletShopReleaseData Entry(::shop_enum::ShopSaleType type, const std::string& title, const std::string& link = {})
{
    ::shop::ShopReleaseData data;
    data.set_sale_type(type);
    data.set_title(title);
    data.set_link(link);
    data.set_sale_id("catalogue-" + title);
    return PomletShopReleaseData(data);
}

class ShopNewsLayerTest : public ScreenTest {
protected:
    ShopNewsLayerTest()
    {
        // The clock is set before a page opens because the first theme's end is judged against it:
        // 1719756000000 less Now is 14400000 ms, the four hours that bring up the end icon.
        TimeUtility::UpdateServerTime(Now);
        items->UpdateMaster(MakeShared<::master::ClientItemMstReply>(Parse<::master::ClientItemMstReply>(
            R"(checksum: "v1" item_list { id: "1000-1-010-F" name: "ひまわりのワンピース" category: fashion type: 101 })")));
    }

    // Each test gets the same three banners and two pickups; only the releases, the centred theme
    // and the tutorial flag vary. Despite its name, centerLink takes a theme id such as "13",
    // which is matched with the theme_id in a banner's link.
    Ref<ShopNewsLayer> OpenTop(std::vector<PomletShopReleaseData> releases, const std::string& centerLink = {},
                               bool isTutorial = false)
    {
        const auto layer = Open(layers->AddLayerAsync<ShopNewsLayer>(LayerType::Back, SubLayerType::ShopNewsLayer));
        // The three themes differ by what their banners must show: index 0 has an end date, index
        // 1 a discount of 25 and index 2 a discount of 100, which shows the free mark. Tests
        // address the banners by these indexes, so the order matters.
        std::vector<PomletShopData> themes;
        for (
            const char* text :
            {R"(title: "はるのおでかけ" link: "/gacha?theme_id=12" origin_price: 100 price: 100 end_date: 1719756000000)",
             R"(title: "なつやすみ" link: "/gacha?theme_id=13" origin_price: 120 price: 90 first_discount_rate: 25)",
             R"(title: "GPパック" link: "/pack/7" origin_price: 300 price: 300 first_discount_rate: 100)"})
            themes.emplace_back(Parse<::shop::ShopData>(text));
        std::vector<PomletShopPickupData> pickups;
        pickups.emplace_back(Parse<::shop::ShopPickupData>(R"(item_id: "1000-1-010-F" mark_text: "NEW" link: "/x")"));
        // The item master has no row for this id, so the page must leave the pickup out: two are
        // passed in and one is counted.
        pickups.emplace_back(Parse<::shop::ShopPickupData>(R"(item_id: "no-such-item" mark_text: "?")"));
        ShopNewsCallbacks callbacks;
        // Each callback puts its own word before the value, so one list tells both which callback
        // ran and in what order.
        callbacks.onSelectLink = {this, [this](const std::string& link) { sent.push_back("link " + link); }};
        callbacks.onSelectCatalog = {
            this, [this](const std::string& id, ::shop_enum::ShopSaleType) { sent.push_back("catalogue " + id); }};
        callbacks.onSelectPickup = {
            this, [this](const PomletShopPickupData& pickup, Vec3) { sent.push_back("pickup " + pickup.ItemId); }};
        callbacks.onGuarantee = {this, [this] { sent.push_back("guarantee"); }};
        layer->Setup(std::move(themes), std::move(pickups), std::move(releases), true, *items, std::move(callbacks),
                     isTutorial, centerLink, sound, nullptr, nullptr);
        // Half a second lets the page finish building and settle, so callers can look at it at
        // once.
        Advance(0.5);
        return layer;
    }

    Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
    RecordingSound sound;
    // Filled by the callbacks of OpenTop and never emptied between two pages of the same test.
    std::vector<std::string> sent;
};

} // namespace

TEST_F(ShopNewsLayerTest, ShowsTheBannersTwoGachasTheEventAndOnlyThePickupsTheMasterKnows)
{
    // Five gachas go in and the page shows two of them. There is no pack entry, which is why the
    // coming-soon sign stands in place of the pack list's button.
    std::vector<PomletShopReleaseData> releases;
    for (const char* title : {"ガチャ1", "ガチャ2", "ガチャ3", "ガチャ4", "ガチャ5"})
        releases.push_back(Entry(::shop_enum::GACHA, title, "/gacha?theme_id=1"));
    releases.push_back(Entry(::shop_enum::BOURSE, "カタログ"));
    releases.push_back(Entry(::shop_enum::REVIVAL_LIST, "復刻"));
    const auto layer = OpenTop(std::move(releases), "13");

    ScrollSnap& carousel = *Find("newsCarousel")->Get<ScrollSnap>();
    EXPECT_EQ(carousel.PanelCount(), 3);
    // Theme 13 is the second of the three themes, hence panel 1.
    EXPECT_EQ(carousel.TargetPanel(), 1) << "the banner of the theme opened last";
    EXPECT_EQ(FindAll("gachaItem").size(), 2u);
    EXPECT_TRUE(IsShown("packComingSoon"));
    EXPECT_FALSE(IsShown("openPackListButton"));
    EXPECT_TRUE(IsShown("shopEvent"));
    EXPECT_EQ(Find("shopPickupItemLayout")->Get<ShopPickupItemLayout>()->Count(), 1);
    // The pickup's mark stands out over its cell's corner and still lies whole inside the list, which clips.
    const Rect window = Find<RectTransform>("shopPickupItemLayout")->WorldBounds();
    const Rect mark = Find<RectTransform>("pickup/mark")->WorldBounds();
    // An intersection equals the mark only when the mark lies wholly inside the window; a cut edge
    // would make it smaller.
    EXPECT_EQ(window.Intersection(mark), mark) << "the pickup's mark is cut by the list's edge";
    EXPECT_EQ(TextOf("newsCarousel/shopNewsItem[1]/discountRateLabel"), "25");
    EXPECT_TRUE(IsShown("newsCarousel/shopNewsItem[2]/freeRoot"));
    EXPECT_TRUE(IsShown("newsCarousel/shopNewsItem[0]/endIcon")) << "four hours left";
    Screenshot("top");

    Tap("guaranteeNoticeButton");
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));
    Tap("newsCarousel/shopNewsItem[1]/button");
    // All the gachas carry the same link, so the record is the same whichever of the two cells is
    // tapped.
    Tap("gachaItem");
    Tap("eventButton");
    Tap("pickup");
    const std::vector<std::string> expected = {"guarantee", "link /gacha?theme_id=13", "link /gacha?theme_id=1",
                                               "pickup 1000-1-010-F"};
    EXPECT_EQ(sent, expected);
}

TEST_F(ShopNewsLayerTest, TurnsTheBannersWhenStillAndNotInTheTutorial)
{
    OpenTop({});
    ScrollSnap& carousel = *Find("newsCarousel")->Get<ScrollSnap>();
    // The sum is 14.1 seconds, on top of the half second that OpenTop has already run.
    Advance(2 + 4 * 3 + 0.1);
    EXPECT_EQ(carousel.TargetPanel(), 0) << "from the last banner back to the first";
    EXPECT_FALSE(IsShown("shopEvent"));
    // The first page has to be gone before the second opens, because both use the same node names
    // and the lookups below go by name. The task is not awaited; the Advance after it gives the
    // removal its time.
    layers->ClearLayerAsync(LayerType::Back).Forget();
    Advance(0.5);

    OpenTop({}, {}, true);
    ScrollSnap& still = *Find("newsCarousel")->Get<ScrollSnap>();
    Advance(10);
    EXPECT_EQ(still.TargetPanel(), 0);
    EXPECT_FALSE(IsShown("leftButton"));
    EXPECT_TRUE(IsShown("gray"));
    // Lifted over the veil, the carousel keeps the size of its banners, whole and under their heading.
    const Rect lifted = Find<RectTransform>("newsCarousel")->WorldBounds();
    const Rect banner = FindAll("shopNewsItem").back()->Get<RectTransform>()->WorldBounds();
    EXPECT_FLOAT_EQ(lifted.width, banner.width);
    EXPECT_FLOAT_EQ(lifted.height, banner.height);
    // World y grows upwards, so the carousel is under the heading when its top is no higher than
    // the heading's bottom.
    EXPECT_LE(lifted.Max().y, Find<RectTransform>("newsLabel")->WorldBounds().Min().y);
    Screenshot("tutorial");
}

// In the tutorial the grey over the page takes every touch but the banners' above it, so that neither the page's
// buttons nor its gachas and GP packs, whose ways lead out of the lesson, are within reach, scrolled to or not.
TEST_F(ShopNewsLayerTest, InTheTutorialOnlyTheBannersTakeATouch)
{
    // One gacha and one pack fill both lists, so that there is something in each that could
    // wrongly take a touch.
    OpenTop({Entry(::shop_enum::GACHA, "ガチャ1", "/gacha?theme_id=1"), Entry(::shop_enum::POMLET_PACK, "パック")}, {},
            true);
    const Rect page = Find<RectTransform>("ShopNewsLayer")->WorldBounds();
    // The drag goes up the middle of the page, from a fifth to four fifths of its height, as a
    // player would scroll to the lower lists.
    Drag(Vec2(page.x + page.width / 2, page.y + page.height * 0.2f),
         Vec2(page.x + page.width / 2, page.y + page.height * 0.8f));
    Advance(1);
    for (const char* control : {"closeButton", "chatBotButton", "shopPickupItemLayout", "openGachaListButton",
                                "gachaItemLayout", "openPackListButton", "packItemLayout"})
        EXPECT_FALSE(TouchPointOf(control)) << control << " takes a touch";
    // The banner still answers, and its record is the only one, so the drag before it set nothing
    // off.
    Tap("newsCarousel/shopNewsItem[0]/button");
    EXPECT_EQ(sent, std::vector<std::string>{"link /gacha?theme_id=12"});
}

TEST_F(ShopNewsLayerTest, ReadsThemeIdsFromLinks)
{
    // A link without a theme_id, the empty one included, gives an empty id and no error.
    const std::pair<const char*, const char*> cases[] = {
        {"/gacha?theme_id=12", "12"}, {"/pack/3", ""}, {"", ""}, {"/gacha?other=4", ""}};
    for (const auto& [link, id] : cases)
        EXPECT_EQ(ShopNewsLayer::ThemeIdOfLink(link), id) << link;
}

TEST_F(ShopNewsLayerTest, CutsTitlesByCharacterAndLanguage)
{
    // In Japanese twelve characters stay whole, while thirteen are cut to eleven and three dots.
    // The limit and the length kept therefore differ by one.
    EXPECT_EQ(ShopEntryTitle("あいうえおかきくけこさし"), "あいうえおかきくけこさし");
    EXPECT_EQ(ShopEntryTitle("あいうえおかきくけこさしす"), "あいうえおかきくけこさ...");
    EXPECT_EQ(ShortenText("🐣🐥🐤🐔🐧🐦🕊", 6, 6), "🐣🐥🐤🐔🐧🐦...") << "no emoji is cut in half";
    // The manager is a single shared instance, so the language holds for each later call until it
    // is set again below.
    LocalizeManager::Instance().SetCurrentLang("en");
    // English allows twenty characters: this title has 21 and keeps 19 before the dots, while the
    // next has exactly 20 and stays whole.
    EXPECT_EQ(ShopEntryTitle("A spring outing theme"), "A spring outing the...");
    EXPECT_EQ(ShopEntryTitle("A spring outing them"), "A spring outing them");
    // A picked item's name is cut at six characters in every language.
    EXPECT_EQ(ShopPickupName("Wings"), "Wings");
    EXPECT_EQ(ShopPickupName("Butterfly Wings"), "Butter...");
    LocalizeManager::Instance().SetCurrentLang("ja");
    EXPECT_EQ(ShopPickupName("ちょうのはね"), "ちょうのはね");
    EXPECT_EQ(ShopPickupName("ちょうのはねかざり"), "ちょうのはね...");
}

TEST_F(ShopNewsLayerTest, ThePickupBalloonFollowsTheLinkAndCloses)
{
    const auto balloon =
        Open(layers->AddLayerAsync<ShopPickupDetailLayer>(LayerType::Back, SubLayerType::ShopPickupDetailLayer));
    // The balloon gets the item master first, because the pickup given to Setup carries just an
    // item id and the name shown has to be looked up.
    balloon->Initialize(*items);
    std::string followed;
    balloon->Setup(
        PomletShopPickupData(Parse<::shop::ShopPickupData>(
            R"(item_id: "1000-1-010-F" text: "はるの新作" button_text: "ガチャへ" link: "/gacha?theme_id=12")")),
        {this, [&](const std::string& link) { followed = link; }});
    Advance(0.5);
    EXPECT_FALSE(IsShown("imageRoot"));
    // The master's name has ten characters and is cut after the sixth, by the same rule as
    // ShopPickupName.
    EXPECT_EQ(TextOf("nameLabel"), "ひまわりのワ...");
    EXPECT_TRUE(IsShown("mark")) << "a pickup without a mark's words still shows the mark in its colour";
    Screenshot("balloon");
    Tap("gachaButton");
    Advance(0.5);
    EXPECT_EQ(followed, "/gacha?theme_id=12");
    EXPECT_FALSE(IsShown("balloonRoot"));
}

} // namespace Verant::Pomlet
