/*
 * Compares plain values with what the shop's link readers and scene rules return, without a screen
 * or a fixture. The first group turns strings into typed parameters, routes and actions; the
 * second picks themes, stamps, announcements and tickets from lists. Rules that depend on time
 * take the current moment as an argument, so the cases pass fixed moments and set no clock.
 */
#include "app/shop/ShopLinks.h"
#include "app/shop/ShopSceneRules.h"

#include "enum/item_enum.pb.h"
#include "sale/shop/shop.pb.h"

#include <gtest/gtest.h>

using namespace Verant::Pomlet;
using namespace Verant::Pomlet::ShopLinks;
using namespace Verant::Pomlet::ShopSceneRules;

TEST(ShopLinksTest, TheLoadReadsEachFormOfTheParameterAndNothingElse)
{
    // The form has to match as a whole: a theme needs both ids, and two valid words joined by a
    // comma give nothing. Numbers must parse to their end, so 5x reads as 0 and not as 5. The
    // std::monostate value is the answer for a parameter that was not understood.
    const std::pair<std::string_view, ShopParameter> cases[] = {
        {"vozovo_gacha", VozovoGachaLink{}},
        {"theme_id=5,gacha_id=7", ThemeLink{5, 7}},
        // A number that does not parse reads as 0, which opens no theme.
        {"theme_id=,gacha_id=7", ThemeLink{0, 7}},
        {"theme_id=5x,gacha_id=7", ThemeLink{0, 7}},
        {"theme_id=5", std::monostate{}},
        {"gppack", PackLink{}},
        {"ticket_list", TicketListLink{}},
        {"gift_key=K1,item_id=9001-1-001", RevivalTicketLink{"K1", "9001-1-001"}},
        // A further "=" ends the value.
        {"gift_key=K1=x,item_id=I", RevivalTicketLink{"K1", "I"}},
        {"vozovo_store_id=s1", std::monostate{}},
        {"gppack,ticket_list", std::monostate{}},
        {"", std::monostate{}},
    };
    for (const auto& [parameter, expected] : cases)
        EXPECT_EQ(ReadParameter(parameter), expected) << parameter;
    // An open shop acts only on a theme, the bundle shop and the ticket list.
    EXPECT_EQ(ReadAction("theme_id=5,gacha_id=2"), (ShopParameter{ThemeLink{5, 2}}));
    EXPECT_EQ(ReadAction("vozovo_gacha"), ShopParameter{});
    EXPECT_EQ(ReadAction("gift_key=K,item_id=I"), ShopParameter{});
}

TEST(ShopLinksTest, SchemesJumpOnlyToPlacesAndActInTheShopItself)
{
    using Kind = SchemeRoute::Kind;
    // The second part of a jump is a scene, by name or number, and RouteScheme's second argument
    // is the current scene. When both are the shop, the third part alone is passed on, so
    // jump/12/gppack/more loses its last part. A jump without a third part, such as jump/Pot, goes
    // nowhere.
    const std::pair<std::string_view, SchemeRoute> cases[] = {
        {"jump/Shop/theme_id=5,gacha_id=2", {Kind::InShop, SceneType::Shop, "theme_id=5,gacha_id=2"}},
        {"jump/12/gppack/more", {Kind::InShop, SceneType::Shop, "gppack"}},
        {"jump/island/gpshop", {Kind::LoadScene, SceneType::Pot, "gpshop"}},
        // Only the third and fourth parts are passed on.
        {"jump/Park/park/gateid=1,areaid=2/x", {Kind::LoadScene, SceneType::Park, "park/gateid=1,areaid=2"}},
        {"revival_list", {Kind::RevivalList}},
        {"jump/Pot", {}},
        // A server-made link never opens a scene that a player is not sent to.
        {"jump/Title/x", {}},
        {"jump/LootboxAnim/x", {}},
        {"jump/Nowhere/x", {}},
        {"gacha/5", {}},
        {"", {}},
    };
    for (const auto& [link, route] : cases)
        EXPECT_EQ(RouteScheme(link, SceneType::Shop), route) << link;
}

TEST(ShopLinksTest, ThemeScreenKeysAreMatchedInOrder)
{
    using Kind = ShopAction::Kind;
    // A value that does not fit its key yields the empty action: 52a is no number, 99999999999
    // exceeds a 32-bit int, and yes is neither true nor false. ReadParameter differs, as it turns
    // a bad number into 0.
    const std::tuple<std::string_view, std::string_view, ShopAction> cases[] = {
        {"gacha/close", "", {.kind = Kind::Close}},
        {"gacha/close_revival", "", {.kind = Kind::CloseRevival}},
        {"gacha/header_show", "False", {.kind = Kind::HeaderShow, .show = false}},
        {"gacha/header_show", "tRUE", {.kind = Kind::HeaderShow, .show = true}},
        {"gacha/header_show", "yes", {}},
        {"gacha/ratio", "51", {.kind = Kind::GachaRatio, .gachaId = 51}},
        {"gacha/execute", "52", {.kind = Kind::GachaExecute, .gachaId = 52}},
        {"gacha/execute", "52a", {}},
        {"gacha/execute", "99999999999", {}},
        {"lucky_bag/ratio", "bag-1", {.kind = Kind::LuckyBagRatio, .value = "bag-1"}},
        {"lucky_bag/execute", "bag-1", {}},
        {"store/purchase", "{}", {.kind = Kind::StorePurchase, .value = "{}"}},
        {"store/perfume_tutorial", "", {.kind = Kind::PerfumeTutorial}},
        {"gacha/try", "51", {}},
    };
    for (const auto& [key, value, action] : cases)
        EXPECT_EQ(ReadActionKey(key, value), action) << key << " " << value;
}

TEST(ShopLinksTest, AStorePurchaseReadsOnlyAsTheRecordItIs)
{
    EXPECT_EQ(ReadStorePurchase(R"({"currencyType":1,"price":300,"productIds":["a","b"]})"),
              (StoreItemPurchaseParam{1, 300, {"a", "b"}}));
    EXPECT_EQ(ReadStorePurchase(R"({"currencyType":2,"price":0})"), (StoreItemPurchaseParam{2, 0, {}}));
    // One bad field refuses the whole record: a missing or quoted currencyType, a fractional
    // price, a price beyond a 32-bit int, or productIds that is not a list of strings. Leaving
    // productIds out is allowed and gives an empty list.
    for (const std::string_view broken :
         {"", "[]", "{", R"({"price":300})", R"({"currencyType":"1","price":300})", R"({"currencyType":1,"price":1.5})",
          R"({"currencyType":1,"price":99999999999})", R"({"currencyType":1,"price":3,"productIds":[1]})",
          R"({"currencyType":1,"price":3,"productIds":"a"})"})
        EXPECT_EQ(ReadStorePurchase(broken), std::nullopt) << broken;
}

TEST(ShopLinksTest, ThemeLinksNameTheirThemeByNumber)
{
    EXPECT_EQ(ThemeIdOfLink("/gacha?theme_id=5"), "5");
    EXPECT_EQ(ThemeIdOfLink("/gacha?theme_id"), std::nullopt);
    EXPECT_EQ(ThemeIdOfLink("/shop?theme_id=5"), std::nullopt);
    EXPECT_TRUE(IsLinkOfTheme("/gacha?theme_id=12", 12));
    // The number is compared whole, so 12 is not taken for 1, and below, x does not count as theme
    // 0.
    EXPECT_FALSE(IsLinkOfTheme("/gacha?theme_id=12", 1));
    EXPECT_FALSE(IsLinkOfTheme("/gacha?theme_id=x", 0));
    EXPECT_FALSE(IsLinkOfTheme("", 0));
}

TEST(ShopLinksTest, TheShopSendsThePlayerBackWhereTheyCameFrom)
{
    // More than one flag can be set, and the first match wins in the order lucky bag, Derover
    // shop, creator shop; with none the player goes to Pot.
    EXPECT_EQ(OriginScene({.fromLuckyBag = true, .fromDeroverShop = true}), SceneType::LuckyBag);
    EXPECT_EQ(OriginScene({.fromDeroverShop = true, .fromCreatorShop = true}), SceneType::DeroverShopScene);
    EXPECT_EQ(OriginScene({.fromCreatorShop = true}), SceneType::CreatorShopScene);
    EXPECT_EQ(OriginScene({}), SceneType::Pot);
    EXPECT_EQ(RecipeScheme("b-12"), "recipe/bourseId=b-12/openfruits");
    EXPECT_EQ(RecipeScheme(""), "recipe/bourseId=/openfruits");
    // Slash, comma, question mark and equals sign have a meaning in schemes and links. An id with
    // one of them is replaced by an empty one, so 1/quest cannot add a part of its own to the
    // path.
    for (const std::string_view unsafe : {"1/quest", "1,x=2", "1?a", "a=b"})
        EXPECT_EQ(RecipeScheme(unsafe), "recipe/bourseId=/openfruits") << unsafe;
}

TEST(ShopLinksTest, BackgroundsCycleWithTheIslandsOwnAsAnExtraStep)
{
    std::vector<BackgroundStep> steps;
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        // Each returned index is fed into the next call. With 3 colours and the island there are 4
        // steps: indexes 1, 2 and 3 carry colours 0, 1 and 2, and index 0 carries no colour and
        // stands for the island. The last flag is true on the step that returns to 0.
        steps.push_back(*NextBackground(index, 3, true));
        index = steps.back().index;
    }
    EXPECT_EQ(steps,
              (std::vector<BackgroundStep>{{1, 0, false}, {2, 1, false}, {3, 2, false}, {0, std::nullopt, true}}));
    // Without the island, index and colour are the same number, so after 2 comes 0 with colour 0.
    EXPECT_EQ(NextBackground(2, 3, false), (BackgroundStep{0, 0, true}));
    // Without colours and without the island there is nothing to switch to.
    EXPECT_EQ(NextBackground(0, 0, false), std::nullopt);
    EXPECT_EQ(NextBackground(0, 0, true), (BackgroundStep{0, std::nullopt, true}));
}

namespace {

PomletShopData Theme(std::string link, int endInDays, bool prioritized = false, int revivalInDays = -1)
{
    PomletShopData data(::shop::ShopData{});
    data.Link = std::move(link);
    const DateTime now = DateTime::FromUnixMilliseconds(0);
    data.EndDate = now.AddDays(endInDays);
    // A negative day count means no revival, written as the earliest date.
    data.RevivalEndDate = revivalInDays < 0 ? DateTime::Earliest() : now.AddDays(revivalInDays);
    data.Prioritized = prioritized;
    return data;
}

std::vector<std::string> Links(const std::vector<PomletShopData>& themes)
{
    std::vector<std::string> links;
    links.reserve(themes.size());
    for (const auto& theme : themes)
        links.push_back(theme.Link);
    return links;
}

} // namespace

TEST(ShopSceneRulesTest, NewsShowsTenThemesOnSaleWithThePrioritisedFirst)
{
    std::vector<PomletShopData> list;
    list.reserve(15); // Twelve on sale, then three that are not.
    for (int i = 0; i < 12; ++i)
        list.push_back(Theme(std::to_string(i), 5, i == 11));
    list.push_back(Theme("ended", -1));
    list.push_back(Theme("revived", -1, false, 1));
    list.push_back(Theme("at-now", 0));
    const auto shown = NewsThemes(list, false, DateTime::FromUnixMilliseconds(0));
    // The prioritised 11 moves to the front and the rest keep their order, so the ten places hold
    // 11 and 0 to 8, while 9 and 10 fall out.
    EXPECT_EQ(Links(shown), (std::vector<std::string>{"11", "0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(Links(NewsThemes({Theme("ended", -1), Theme("revived", -1, false, 1)}, false,
                               DateTime::FromUnixMilliseconds(0))),
              (std::vector<std::string>{"revived"}));
}

TEST(ShopSceneRulesTest, TheTutorialShowsOnlyItsNewestThemeWhileOnSale)
{
    auto older = Theme("older", 5);
    auto newer = Theme("newer", 5);
    older.EnableTutorial = newer.EnableTutorial = true;
    older.StartDate = DateTime::FromUnixMilliseconds(1);
    newer.StartDate = DateTime::FromUnixMilliseconds(2);
    const auto now = DateTime::FromUnixMilliseconds(0);
    EXPECT_EQ(Links(NewsThemes({older, Theme("plain", 5), newer}, true, now)), (std::vector<std::string>{"newer"}));
    // An end equal to now already counts as ended. The rule then returns nothing instead of
    // falling back to older, which is still on sale.
    newer.EndDate = now;
    EXPECT_TRUE(NewsThemes({older, newer}, true, now).empty());
}

TEST(ShopSceneRulesTest, TheLatestPickOfEqualOnesIsTheLast)
{
    std::vector<StampGachaData> stamps(3, StampGachaData(::shop::StampGachaData{}));
    for (int i = 0; i < 3; ++i) {
        stamps[i].GachaId = i;
        // The times are 10, 20 and 20, so ids 1 and 2 tie and the later one in the list is
        // expected.
        stamps[i].LastPickTime = DateTime::FromUnixMilliseconds(i == 0 ? 10 : 20);
    }
    EXPECT_EQ(LatestStampGacha(stamps)->GachaId, 2);
    EXPECT_EQ(LatestStampGacha({}), std::nullopt);
}

TEST(ShopSceneRulesTest, ReadAnnouncementsAreKeptInTheOrderShown)
{
    EXPECT_FALSE(IsReadPopup("", "a"));
    EXPECT_TRUE(IsReadPopup("a,b", "b"));
    // Entries are compared whole between commas, so b is not found inside bc.
    EXPECT_FALSE(IsReadPopup("a,bc", "b"));
    EXPECT_EQ(AddReadPopup("a,b", "c"), "a,b,c");
    EXPECT_EQ(AddReadPopup("", "c"), "c");
}

TEST(ShopSceneRulesTest, TicketsExpiringWithinADayAreCountedButTheOneTheDrawUses)
{
    const DateTime now = DateTime::FromUnixMilliseconds(1'000'000'000'000);
    const auto in = [&](double hours) { return now.AddHours(hours).UnixMilliseconds(); };
    using Tickets = std::vector<Ticket>;
    // A ticket is a rarity, an expiry in milliseconds and a count. One ticket of the drawn rarity
    // is left out if it is itself about to expire: two rare ones with 2 hours left give 2 - 1 = 1.
    // In the fifth case the rare ticket has 30 hours left, so nothing is subtracted and the normal
    // ticket with 1 hour gives 1.
    const std::tuple<Tickets, ::item_enum::ItemRarity, int> cases[] = {
        {{{::item_enum::RARE, in(2), 1}}, ::item_enum::RARE, 0},
        {{{::item_enum::RARE, in(2), 2}}, ::item_enum::RARE, 1},
        {{{::item_enum::RARE, in(2), 1}, {::item_enum::RARE, in(3), 1}}, ::item_enum::RARE, 1},
        // An expired ticket is about to expire; tickets of other rarities count too.
        {{{::item_enum::NORMAL, in(-2), 1}, {::item_enum::RARE, in(2), 1}}, ::item_enum::RARE, 1},
        {{{::item_enum::RARE, in(30), 1}, {::item_enum::NORMAL, in(1), 1}}, ::item_enum::RARE, 1},
        {{{::item_enum::RARE, in(30), 1}}, ::item_enum::RARE, 0},
    };
    for (const auto& [tickets, rarity, expected] : cases)
        EXPECT_EQ(ExpiringTicketCount(tickets, rarity, now), expected);
    EXPECT_EQ(RetryTicketCount({{::item_enum::RETRY, in(30), 2}, {::item_enum::RARE, in(30), 1}}), 2);
}
