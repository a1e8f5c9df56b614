#include "journeys/TutorialLessonsJourney.h"

namespace Verant::Pomlet {

TEST_F(TutorialLessonsJourney, TheSetArrivesAndThePlayerCaresForTheCreatureTheTreeVisitsShopsAndGoesHome)
{
    ArriveRegistered();
    PlayToTheHomeIsland(true);
    EXPECT_EQ(ServerStep(), 90);
    EXPECT_EQ(failuresSeen, 0);
    EXPECT_TRUE(visitedTreeBore) << "the visit's watering did not make the tree bear";
    // The lesson's watering was the day's: the tree at home offers no more water, as the server would refuse it.
    const Ref<TreeObject> tree = WaitFor<TreeObject>();
    EXPECT_FALSE(tree->Overhead()->IsIconActive()) << "the tree at home offers water again";
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::Peeping);
    const int waterings = sandbox.CallCount(::tree::Tree::WaterV2);
    TapOnIsland(tree->GetNode());
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), waterings);
    // The player's own profile shows the island whose picture the tutorial took, as friends' profiles do.
    const std::string island = WaitFor<PotScene>()->UserModel().Account().IslandThumbUrl();
    EXPECT_FALSE(island.empty());
}

// The watering that raises the level fills the Diz Power, and the bar shows the watering's cost on the way.
TEST_F(TutorialLessonsJourney, AWateringThatRaisesTheLevelShowsItsCostOnTheDizPowerBar)
{
    ArriveRegistered();
    Connect();
    shots = true;
    Care(TutorialStep::Connect, TutorialLessonsJourney::DroppingsTap::AfterTheBalloon);
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& level = *player.State<stored::Profile>().mutable_level();
        level.set_exp(level.need_exp() - 1);
    });
    ReadBalloon("アルケミカルツリー");
    ReadBalloon("HPwr");
    WaitFor("TutorialArrow");
    const Ref<StaminaGaugeBar> bar = FindComponent<StaminaGaugeBar>();
    ASSERT_TRUE(bar);
    const Ref<RectTransform> fill = bar->GetNode().FindDescendant("gauge")->Get<RectTransform>();
    const float full = fill->Width();
    TapOnIsland(WaitFor<TreeObject>()->GetNode());
    RunUntil([&] { return fill->Width() < full - 1; }, "the watering's cost on the bar");
    Screenshot("cost-on-the-bar");
}

// The back key, pressed as the record comes up, leaves it to the lesson, which goes on to its gauges: the record was
// gone, and the arrows of the gauges pointed at nothing.
TEST_F(TutorialLessonsJourney, TheBackKeyAsTheRecordOpensLeavesItOpenForTheLesson)
{
    ArriveRegistered();
    Connect();
    TapTheCreature();
    // The key comes as soon as the record has slid in and takes keys.
    Ref<BioRecordLayer> record;
    RunUntil([&] { return (record = FindComponent<BioRecordLayer>()) && !record->IsTransitionFinished(); },
             "the record to come up");
    RunUntil([&] { return record->IsTransitionFinished(); }, "the record to slide in");
    UiTest::PressBack();
    ReadBalloon("バイオレコード");
    WaitForText("お腹ゲージ");
    EXPECT_TRUE(IsShown("BioRecordLayer"));
    ExpectArrowAimedAt([&] { return AboveOnScreen("BioRecordLayer/satiationGauge", {0, 32}); }, "hunger gauge");
}

/// The footer's tab that a lesson's menu stands over, the choice that the lesson does not take, and what it then says.
struct RefusedChoice {
    std::string deviceStep;
    int serverStep;
    std::vector<std::string_view> balloons;
    std::string tab;
    std::string choice;
    std::string_view says;
};

class TutorialMenuChoiceJourney : public TutorialLessonsJourney, public ::testing::WithParamInterface<RefusedChoice> {};

// Only the lesson's own way leads on from its menu: another says which to take, and the lesson is back at the tab with
// the footer in its own colours, where the menu closed on nothing and left the footer grey.
TEST_P(TutorialMenuChoiceJourney, AnotherChoiceSaysWhichToTakeAndLeadsBackToTheTab)
{
    const RefusedChoice& choice = GetParam();
    ArriveRegistered(choice.deviceStep, choice.serverStep);
    for (const std::string_view balloon : choice.balloons)
        ReadBalloon(balloon);
    WaitFor<Tutorial::TutorialArrow>();
    const std::vector<Color> footerLook = WaitFor<PomletMainFooter>()->CurrentLook();
    const std::string tabPath = "PomletMainFooter/" + choice.tab;
    Tap(tabPath);
    WaitFor(choice.choice);
    Advance(1);
    Tap(choice.choice);
    WaitForText(choice.says);
    ExpectBackAtTheTab(choice.tab, footerLook);
    Screenshot("refused " + choice.choice.substr(choice.choice.rfind('/') + 1));
    EXPECT_FALSE(FindComponent<PotVisitScene>());
    EXPECT_FALSE(FindComponent<ShopScene>());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialMenuChoiceJourney,
    ::testing::Values(
        RefusedChoice{
            "Water", 50, {"水やりができたら"}, "visitToggle", "TutorialVisitMenu/parkButton", "おでかけのレッスンでは"},
        RefusedChoice{"Harvest", 70, {}, "shopToggle", "TutorialShopMenu/foodShopButton", "ショップのレッスンでは"}),
    [](const ::testing::TestParamInfo<RefusedChoice>& info) { return info.param.tab; });

/// The shop lesson in another language than the journey's: the language and the words of the lesson's balloon there.
struct NewsLesson {
    std::string language;
    std::string_view says;
};

class TutorialNewsJourney : public TutorialLessonsJourney, public ::testing::WithParamInterface<NewsLesson> {};

// The arrow at the news points into its banner and leaves the shop's title and every other text of its top page
// readable, beside a balloon that runs longer or shorter in each language and once that is read.
TEST_P(TutorialNewsJourney, TheArrowAtTheNewsLeavesTheShopsTextsReadable)
{
    const NewsLesson& lesson = GetParam();
    ArriveRegistered("Harvest", 70, lesson.language);
    shots = true;
    WaitFor<Tutorial::TutorialArrow>();
    Tap("PomletMainFooter/shopToggle");
    WaitFor("TutorialShopMenu/itemShopButton");
    Advance(1);
    Tap("TutorialShopMenu/itemShopButton");
    PictureOfTheBalloon(lesson.says, "news balloon");
    ExpectBalloonClearOfTheNews();
    ExpectArrowAtTheNews("beside the balloon");
    ReadBalloon(lesson.says);
    ExpectArrowAtTheNews("once the balloon is read");
    Picture("news");
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialNewsJourney,
                         ::testing::Values(NewsLesson{"en", "New Zez Shop"}, NewsLesson{"zh-TW", "新zez商店"}),
                         [](const ::testing::TestParamInfo<NewsLesson>& info) {
                             return info.param.language == "en" ? std::string("English") : std::string("Chinese");
                         });

// A bundle bought in the GP shop while the lessons run waits in the present box until they are over: its popup offers
// no way there and leaves the newcomer in the lessons, where that way led to the home island halfway through them, from
// which the lessons could not be taken up again where they stood.
TEST_F(TutorialLessonsJourney, ABundleBoughtDuringTheLessonsLeavesTheNewcomerInThem)
{
    ArriveRegistered("Harvest", 70);
    WaitFor<Tutorial::TutorialArrow>();
    Tap("PomletMainFooter/shopToggle");
    WaitFor("TutorialShopMenu/itemShopButton");
    Advance(1);
    Tap("TutorialShopMenu/itemShopButton");
    ReadBalloon("ニューzezショップ");
    const Ref<ShopScene> shop = FindComponent<ShopScene>();
    ASSERT_TRUE(shop);
    // The GP shop as the shop's scene makes it, for its ways there.
    auto& provider = dynamic_cast<IApplicationProvider&>(shop->AppHandlers());
    const auto gpShop = Make<ZevozuzShopHandler>(provider, provider.Sound());
    gpShop->OpenPackageShop({});
    WaitFor("PackageShopLayer/lCell[0]/purchaseButton");
    Advance(1);
    Tap("PackageShopLayer/lCell[0]/purchaseButton");
    Tap("AgeVerifyPopup/age3TierButton");
    WaitForText("ブロンズを獲得しました！");
    Tap("ZevozuzBonusPopupLayer/okButton");
    WaitForText("はじめてのおにわセットをプレゼントボックスにお届けしました。");
    Screenshot("bundle delivered");
    EXPECT_FALSE(IsShown("PackageShopCompletePopup/presentBoxButton")) << "the lessons offer a way out of them";
    EXPECT_FALSE(IsShown("TutorialArrow/arrow")) << "the lesson's arrow shows through the shop over what it points at";
    Tap("PackageShopCompletePopup/closeButton");
    WaitForGone("PackageShopCompletePopup");
    EXPECT_EQ(FindComponent<ShopScene>(), shop);
    EXPECT_FALSE(FindComponent<PotScene>());
    Tap("PackageShopLayer/closeButton");
    WaitForGone("PackageShopLayer");
    WaitFor("TutorialArrow/arrow");
    Screenshot("back at the lesson");
}

// A newcomer who leaves the shop before its draw comes back to the shop's lesson: the island read the server's step
// as the visit had left it, so it played the harvest again on a tree already harvested, which no tap moved on.
TEST_F(TutorialLessonsJourney, TheShopLeftBeforeItsDrawLeadsBackToItsLessonAndNotToTheHarvestDone)
{
    ArriveRegistered("Water", 50);
    Visit();
    Harvest();
    Tap("PomletMainFooter/shopToggle");
    WaitFor("TutorialShopMenu/itemShopButton");
    Advance(1);
    Tap("TutorialShopMenu/itemShopButton");
    ReadBalloon("ニューzezショップ");
    UiTest::PressBack();
    scene = WaitFor<TutorialPotScene>();
    RunUntil([&] { return FindComponent<Tutorial::TutorialToast>() || IsShown("TutorialArrow"); },
             "the lesson to resume");
    Advance(1);
    Screenshot("back from the shop");
    EXPECT_FALSE(ShowsText("おつかれさまでした")) << "the harvest's lesson plays again";
    ASSERT_EQ(scene->Step(), TutorialStep::Harvest);
    const Rect tab = BoundsOf("PomletMainFooter/shopToggle");
    const auto arrows = Scenes::FindAll<Tutorial::TutorialArrow>();
    ASSERT_EQ(arrows.size(), 1U);
    EXPECT_NEAR(arrows.front()->Bounds().Center().x, tab.Center().x, 10) << "the arrow points elsewhere";
    Shop();
    Guides();
    WaitForHome();
    EXPECT_EQ(ServerStep(), 90);
}

/// The footer's menu guides in the other languages than the journey's.
class TutorialGuidesJourney : public TutorialLessonsJourney, public ::testing::WithParamInterface<std::string> {};

// Each guide waits for its menu to pop in and points from above at its button, whatever the language's words; the
// pictures of each are in build/screenshots/Languages-TutorialGuidesJourney.
TEST_P(TutorialGuidesJourney, EachGuidePointsAtItsButtonFromAbove)
{
    ArriveRegistered("Gacha", 80, GetParam());
    shots = true;
    const std::pair<const char*, const char*> guides[] = {{"PomletMainShopMenu", "itemShopButton"},
                                                          {"PomletMainCoordMenu", "islandButton"},
                                                          {"PomletMainRecipeMenu", "bioRecordButton"},
                                                          {"PomletMainVisitMenu", "officialButton"},
                                                          {"PomletMainBbsMenu", "everyOneButton"}};
    std::vector<std::string> menus;
    for (const auto& [menu, button] : guides)
        menus.emplace_back(menu);
    WatchTheMenus(menus);
    ReadTheOpenBalloon("the shop's last words");
    for (const auto& [menu, button] : guides) {
        ExpectArrowOverTheButton(menu, button, 0.7);
        Picture(menu);
        ReadTheOpenBalloon(menu);
    }
    watchedMenus.clear();
    WaitFor("TutorialTipsImage/guideImage");
    Advance(1);
    Picture("help");
    ReadTheOpenBalloon("the help");
    WaitForHome();
    EXPECT_EQ(ServerStep(), 90);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialGuidesJourney, ::testing::Values("en", "zh-TW"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "en" ? std::string("English") : std::string("Chinese");
                         });

/// A call of the tutorial's way fails once, by an error status or by a lost connection. Each plays the whole second
/// half of the tutorial, so ./test plays a sample of them and the others with `POMLET_TUTORIAL_FAULTS=all`.
struct LessonFault {
    std::string_view path;
    bool dropped;
    bool sampled = false;
};

class TutorialLessonsFaultJourney : public TutorialLessonsJourney, public ::testing::WithParamInterface<LessonFault> {};

// Whatever fails, the player can go on, and the tutorial ends where the server says it does.
TEST_P(TutorialLessonsFaultJourney, AFailedCallOfTheLessonsIsTriedAgainAndTheTutorialEndsAtHome)
{
    const LessonFault fault = GetParam();
    // Every call is a test of its own whatever the environment, so that the tests listed when the program was built
    // are the tests there are.
    const char* const wanted = std::getenv("POMLET_TUTORIAL_FAULTS");
    if (!fault.sampled && !(wanted && std::string_view(wanted) == "all"))
        GTEST_SKIP() << "played with POMLET_TUTORIAL_FAULTS=all";
    ArriveRegistered();
    sandbox.Inject(std::string(fault.path), fault.dropped
                                                ? Sandbox::Fault::Drop()
                                                : Sandbox::Fault::Status(RpcStatusCode::Unavailable, "out of order"));
    PlayToTheHomeIsland(false);
    EXPECT_EQ(ServerStep(), 90);
    EXPECT_EQ(scene->UserModel().Tutorial().Completed(), true);
}

/// Every call of the way, each failing in turn; the sample is what ./test plays.
constexpr LessonFault LessonFaults[] = {
    {"/care.Care/Feed", false},
    {"/care.Care/Shower", true},
    {"/care.Care/Toilet", false},
    {"/tree.Tree/WaterV2", true, true},
    {"/tutorial.Tutorial/GetTutorialVisitorMycode", false, true},
    {"/island.Visitor/GetVisitorHome", true},
    {"/tutorial.Tutorial/GetTutorialInfo", false},
    {"/tree.Tree/HarvestV2", true},
    {"/gacha.Gacha/TutorialTurnCoin", false},
    {"/tutorial.Tutorial/UpdateTutorialInfo", true, true},
};

INSTANTIATE_TEST_SUITE_P(Calls, TutorialLessonsFaultJourney, ::testing::ValuesIn(LessonFaults),
                         [](const ::testing::TestParamInfo<LessonFault>& info) {
                             std::string name(info.param.path.substr(info.param.path.rfind('/') + 1));
                             return name + (info.param.dropped ? "Dropped" : "Refused");
                         });

} // namespace Verant::Pomlet
