/*
 * Checks the gacha list at three depths: the sort and filter model alone, the whole layer on a
 * test screen, and the row model that prepares a theme's text. Theme() sets dates relative to Now,
 * and the fixture sets the server clock to the same moment, so results do not depend on the real
 * date. The fixture also acts as the layer's selecter and scene handler, so a tapped row lands in
 * picked. Screen cases open the layer through OpenList, act by node name, and call Advance where a
 * change needs time.
 */
#include "app/shop/list/ShopGachaSelectLayer.h"

#include "app/core/TimeUtility.h"
#include "app/shop/list/ShopGachaListSortLayer.h"
#include "app/ui/widgets/Q7InputField.h"
#include "support/game/ScreenTest.h"

#include "enum/gacha_enum.pb.h"
#include "sale/shop/shop.pb.h"

namespace Verant::Pomlet {

namespace {

using namespace ShopGachaListSetting;

/// 30 June 2024, 10:00 UTC.
constexpr std::int64_t Now = 1719741600000;
constexpr std::int64_t Day = 86400000;

/// A theme that started `started` days ago and ends in `ends` days, last drawn `used` days ago.
PomletShopReleaseData Theme(const std::string& title, int started, int ends,
                            std::vector<::gacha_enum::GachaType> types = {::gacha_enum::FASHION}, int used = 0)
{
    PomletShopReleaseData theme{::shop::ShopReleaseData()};
    theme.Title = title;
    theme.Link = "/gacha?theme_id=" + title;
    theme.OriginStartDate = TimeUtility::ServerTimeToUtcDateTime(Now - started * Day).ToLocal();
    theme.StartDate = theme.OriginStartDate;
    theme.EndDate = TimeUtility::ServerTimeToUtcDateTime(Now + ends * Day).ToLocal();
    theme.OriginEndDate = theme.EndDate;
    theme.LastUseAt = TimeUtility::ServerTimeToUtcDateTime(Now - used * Day).ToLocal();
    theme.OnSale = ends > 0;
    theme.CategoryList = std::move(types);
    return theme;
}

std::vector<std::string> Titles(const std::vector<PomletShopReleaseData>& list)
{
    std::vector<std::string> titles;
    titles.reserve(list.size());
    for (const PomletShopReleaseData& theme : list)
        titles.push_back(theme.Title);
    return titles;
}

class ShopGachaListTest : public ScreenTest, public IShopReleaseItemSelecter, public IGetShopSceneHandlers {
protected:
    ShopGachaListTest() { TimeUtility::UpdateServerTime(Now); }

    void OnSelectGachaItemEvent(const std::string& link, GachaListType, bool isRevival) override
    {
        picked.push_back(link + (isRevival ? " revival" : ""));
    }
    ILayerHandler& GetLayerHandler() const override { return *layers; }

    Ref<ShopGachaSelectLayer> OpenList(GachaListType type, std::vector<PomletShopReleaseData> themes)
    {
        const auto list =
            Open(layers->AddLayerAsync<ShopGachaSelectLayer>(LayerType::Middle, SubLayerType::ShopGachaSelectLayer));
        // The fixture is passed twice, once for each interface it implements. The half second that
        // follows gives the layer time to settle before a test looks for rows.
        list->Setup(std::move(themes), *this, type, *this);
        Advance(0.5);
        return list;
    }

    std::vector<std::string> Shown(const ShopGachaSelectLayer&)
    {
        return Titles(Find("shopReleaseItemLayout")->Get<ShopReleaseItemLayout>()->Source());
    }

    std::vector<std::string> picked;
};

} // namespace

TEST_F(ShopGachaListTest, TheModelDropsEndedThemesNarrowsByCategoryAndWordAndSortsStably)
{
    using ::gacha_enum::ALL;
    using ::gacha_enum::FASHION;
    using ::gacha_enum::ISLAND;
    using ::gacha_enum::ISLAND_AND_FASHION;
    using ::gacha_enum::POMLET_FASHION;
    PomletShopReleaseData ended = Theme("ended", 30, -1, {ISLAND});
    PomletShopReleaseData revived = Theme("revived", 40, -2, {POMLET_FASHION});
    // This flag keeps the theme in the list two days past its end; ended, one day past its end,
    // lacks it and is dropped.
    revived.IsRevival = true;
    const std::vector<PomletShopReleaseData> themes = {Theme("spring dress", 10, 5, {FASHION}, 3),
                                                       Theme("summer isle", 3, 5, {ISLAND_AND_FASHION}, 1),
                                                       Theme("autumn all", 20, 9, {ALL}, 1), ended, revived};

    struct Case {
        ShopGachaSortSettings settings;
        std::vector<std::string> expected;
    };
    // By default the latest start comes first: 3, 10, 20 and 40 days ago. IsContains lets ended
    // (30 days) back in between the last two. The FASHION filter passes FASHION and ALL but
    // neither ISLAND_AND_FASHION nor POMLET_FASHION, while ISLAND does pass ISLAND_AND_FASHION.
    // RELEASE_DESC follows the end date here, earliest first: -2, 5, 5 and 9 days, with the later
    // start ahead in the tie.
    const Case cases[] = {
        {{}, {"summer isle", "spring dress", "autumn all", "revived"}},
        {{.IsContains = true}, {"summer isle", "spring dress", "autumn all", "ended", "revived"}},
        {{.FilterSetting = ShopFilter::ISLAND}, {"summer isle", "autumn all"}},
        {{.FilterSetting = ShopFilter::FASHION}, {"spring dress", "autumn all"}},
        {{.FilterSetting = ShopFilter::ALL}, {"summer isle", "spring dress", "autumn all", "revived"}},
        {{.FilterText = "isle"}, {"summer isle"}},
        {{.FilterText = "Isle"}, {}},
        {{.SortSetting = ShopSort::RELEASE_DESC}, {"revived", "summer isle", "spring dress", "autumn all"}},
        // A tie on the last draw goes to the later start, or the earlier one in descending order.
        {{.SortSetting = ShopSort::EXECUTION_ASC}, {"revived", "summer isle", "autumn all", "spring dress"}},
        {{.SortSetting = ShopSort::EXECUTION_DESC}, {"spring dress", "autumn all", "summer isle", "revived"}},
    };
    for (const Case& test : cases) {
        ShopGachaSortModel model;
        model.settings = test.settings;
        EXPECT_EQ(Titles(model.SortAndFilter(themes)), test.expected)
            << static_cast<int>(test.settings.SortSetting) << " " << static_cast<int>(test.settings.FilterSetting)
            << " " << test.settings.FilterText << " " << test.settings.IsContains;
    }
}

TEST_F(ShopGachaListTest, ThemeEndsAtItsMomentWhateverTheZone)
{
    // A theme that ended an hour ago is gone, and one that ends in an hour stays.
    PomletShopReleaseData gone = Theme("gone", 5, 0);
    // Day / 24 is 3600000 ms, one hour. Both themes were built with 0 days and so have OnSale
    // false, yet staying is kept: the end moment decides, not the flag.
    gone.EndDate = TimeUtility::ServerTimeToUtcDateTime(Now - Day / 24).ToLocal();
    PomletShopReleaseData staying = Theme("staying", 5, 0);
    staying.EndDate = TimeUtility::ServerTimeToUtcDateTime(Now + Day / 24).ToLocal();
    EXPECT_EQ(Titles(ShopGachaSortModel().ThemeListFilterdContais({gone, staying})),
              std::vector<std::string>{"staying"});
}

TEST_F(ShopGachaListTest, TheFullListSortsFiltersAndKeepsItsBarWithIt)
{
    const auto list = OpenList(GachaListType::ALL_LIST, {Theme("はるのガチャ", 10, 5), Theme("なつのガチャ", 3, 5),
                                                         Theme("おわったガチャ", 30, -1)});
    const Ref<ShopGachaListSortLayer> bar = list->SortBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"なつのガチャ", "はるのガチャ"}));
    EXPECT_FALSE(IsShown("line"));
    Screenshot("all");

    Tap("containsToggle");
    Advance(0.2);
    EXPECT_EQ(Shown(*list).size(), 3u);

    // Choices dropped by the back button leave everything as it was.
    Tap("sortSelectButton");
    Advance(0.5);
    Tap("filterTab");
    Tap("islandFilter");
    Tap("backButton");
    Advance(0.5);
    // The bar must still hold NONE although the island filter was tapped in the popup: leaving by
    // the back button discards the choice.
    EXPECT_EQ(bar->Param()->currentSettings.FilterSetting, ShopFilter::NONE);
    EXPECT_EQ(Shown(*list).size(), 3u);

    // A keyword that matches nothing shows the empty picture; an emoji never wipes the keyword in force.
    Tap("sortSelectButton");
    Advance(0.5);
    Tap("textTab");
    Q7InputField& field = *Find("searchInputField")->Get<Q7InputField>();
    field.SetText("  ふゆ ");
    // No player is typing, so the test signals the end of the edit itself. The spaces around the
    // word are gone when the field is read below.
    field.onEndEdit.Emit(field.GetText());
    field.SetText("ふゆ🎄");
    EXPECT_EQ(field.GetText(), "ふゆ");
    Screenshot("popup");
    Tap("confirmButton");
    Advance(0.5);
    EXPECT_TRUE(Shown(*list).empty());
    EXPECT_TRUE(IsShown("noItemImage"));
    EXPECT_TRUE(IsShown("filteredIcon"));

    list->SetActive(false);
    EXPECT_FALSE(bar->GetNode().IsActiveSelf());
    list->SetActive(true);
    Tap("closeButton");
    Advance(0.5);
    // The test never resets bar, so a false here means that closing the list destroyed the layer
    // it referred to.
    EXPECT_FALSE(bar);
}

TEST_F(ShopGachaListTest, TheOtherListsKeepTheirOrderWithoutABar)
{
    PomletShopReleaseData operation = Theme("operation", 10, -3);
    operation.OperationRevivalEndDate = TimeUtility::ServerTimeToUtcDateTime(Now + Day).ToLocal();
    operation.RepubEndDate = TimeUtility::ServerTimeToUtcDateTime(Now + Day).ToLocal();
    // The first theme started 50 days ago and operation 10, so the full list's default order would
    // put operation first; here the given order stands.
    auto list = OpenList(GachaListType::USE_TICKET_LIST, {Theme("old", 50, -9), operation});
    EXPECT_FALSE(list->SortBar());
    EXPECT_TRUE(IsShown("line"));
    EXPECT_TRUE(IsShown("attention"));
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"old", "operation"}));
    EXPECT_FALSE(IsShown("notSale")) << "a ticket brings an ended theme back";
    Screenshot("ticket");
    Tap("row[1]");
    Tap("row[0]");
    // Rows were tapped from the second to the first, hence the order. Of the two, operation is
    // reported as a revival; its revival dates lie a day ahead.
    EXPECT_EQ(picked, (std::vector<std::string>{"/gacha?theme_id=operation revival", "/gacha?theme_id=old"}));
    // Close the ticket list before opening the next one, because the checks look nodes up by name
    // and both lists use the same names.
    list->GachaListClose();
    Advance(0.5);

    list = OpenList(GachaListType::REVIVAL_LIST, {Theme("old", 50, -9), operation});
    EXPECT_FALSE(IsShown("attention"));
    EXPECT_TRUE(IsShown("notSale"));
}

TEST_F(ShopGachaListTest, ARowCutsLongTitlesAndWritesTheFirstSalesPeriod)
{
    PomletShopReleaseData theme = Theme(std::string(44, 'a'), 0, 0);
    theme.OriginStartDate = DateTime::FromUnixMilliseconds(0);
    ShopReleaseItemModel model(theme);
    // The limit is 43 characters: 44 are cut to 43 plus three dots, and exactly 43 stay whole.
    EXPECT_EQ(model.GetFixedTitle(), std::string(43, 'a') + "...");
    theme.Title = std::string(43, 'a');
    theme.OriginStartDate = DateTime::Earliest();
    theme.OriginEndDate = DateTime::Earliest();
    EXPECT_EQ(ShopReleaseItemModel(theme).GetFixedTitle(), theme.Title);
    EXPECT_EQ(ShopReleaseItemModel(theme).GetSaleDate(), "");
    theme.isNew = true;
    theme.RevivalEndDate = TimeUtility::ServerTimeToUtcDateTime(Now).ToLocal();
    // The theme's own isNew flag is not enough: with a revival end set beside it, the row model
    // answers false.
    EXPECT_FALSE(ShopReleaseItemModel(theme).IsNew);
}

} // namespace Verant::Pomlet
