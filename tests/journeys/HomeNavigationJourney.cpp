#include "journeys/HomeJourney.h"

#include "app/core/layer/AbstractSubLayer.h"
#include "support/game/MiddleScreens.h"

namespace Verant::Pomlet {

TEST_F(HomeJourney, AStreetListThatCannotBeFetchedSaysWhyAndOpensOnTheNextTap)
{
    sandbox.Inject(::roadmap::RoadMap::GetStrollBook,
                   Sandbox::Fault::Refuse("MapBusy", "ただいま地図を作っています").Times(1));
    ArriveHome();
    Tap("visitToggle");
    WaitFor("streetSelectButton");
    Advance(0.5);
    Tap("streetSelectButton");
    WaitForText("ただいま地図を作っています");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(IsShown("ParkSelectStreetLayer"));

    if (!IsShown("streetSelectButton"))
        Tap("visitToggle");
    WaitFor("streetSelectButton");
    Advance(0.5);
    Tap("streetSelectButton");
    WaitFor("ParkSelectStreetLayer");
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::GetStrollBook), 2);
}

TEST_F(HomeJourney, TheBackKeyAsksBeforeGoingBackToTheTitle)
{
    ArriveHome();
    PressBack();
    WaitForText("タイトルに戻りますか？");
    TapText("いいえ");
    WaitForGone("yesButton");
    EXPECT_TRUE(IsShown("reloadButton"));

    PressBack();
    Tap("yesButton");
    WaitFor("startButton");
}

TEST_F(HomeJourney, AnActionThatALinkLeftRunsOnceTheIslandIsOpenAndANonsenseOneIsIgnored)
{
    ArriveHome();
    const Ref<PotScene> scene = WaitFor<PotScene>();
    scene->SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("visit/nomycode")}});
    RunUntil([&] { return !scene->SceneHandler().IsLoading(); }, "the island again");
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(ShowsText("もうすぐ遊べるようになります"));

    scene->SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("recipe")}});
    WaitFor("RecipeListLayer");
    EXPECT_TRUE(IsShown("reloadButton"));
}

TEST_F(HomeJourney, TheFootersVisitAndMenuCardsOpenAndLeadOn)
{
    ArriveHome();
    Tap("visitToggle");
    WaitFor("officialButton");
    Advance(1);
    Screenshot("visit-menu");
    Tap("officialButton");
    WaitForText("研究所");
    WaitForText("ポムレット研究所");
    Advance(1);
    Screenshot("official");
    // The droppings' toast of the arrival was up when the page opened, and the page's rows came in after: it stays
    // at the top, where it slid in.
    ExpectToastsAtTheTop(Scenes::FindAll<ToastLayer>());
    Tap("closeButton");
    WaitForGone("FriendListLayer");
    Advance(1);

    Tap("menuToggle");
    WaitFor("subMenuRoot");
    // A new player's avatar has no picture yet: one is made for the card, and the server keeps it for others.
    RunUntil([&] { return !!Find<Q7RawImage>("homImage")->GetTexture(); }, "the avatar's picture on the card");
    EXPECT_FALSE(sandbox.State<stored::Thumbnails>().avatar_url().empty());
    Advance(1);
    Screenshot("side-menu");
    EXPECT_TRUE(IsShown("mycodeLable"));

    // The hidden shop's stain is a mark on the card's paper: nothing of it lies off the card or over its rounded
    // corner, where it would look like a flaw of the drawing rather than a way somewhere.
    ASSERT_TRUE(IsShown("stainButton"));
    RectTransform& card = *Find<RectTransform>("subMenuRoot/bg");
    const Rect paper = card.LocalRect();
    constexpr float CornerRadius = 40;
    const Vec2 cornerCentre{paper.x + CornerRadius, paper.Max().y - CornerRadius};
    const std::function<void(Node&)> onPaper = [&](Node& node) {
        if (!node.IsActiveInHierarchy())
            return;
        if (node.Get<Graphic>()) {
            const Rect mark = RectTransform::Of(node)->BoundsIn(card);
            SCOPED_TRACE(node.Name());
            EXPECT_GE(mark.x, paper.x);
            EXPECT_LE(mark.Max().y, paper.Max().y);
            EXPECT_LE(std::hypot(mark.x - cornerCentre.x, mark.Max().y - cornerCentre.y), CornerRadius);
        }
        for (const Ref<Node>& child : node.Children())
            onPaper(*child);
    };
    for (const Ref<Node>& child : Find("stainButton")->Children())
        onPaper(*child);

    // Another toggle takes the side menu's place, and turning it off again leaves the island bare.
    Tap("shopToggle");
    WaitFor("foodShopButton");
    WaitForGone("subMenuRoot");
    Tap("shopToggle");
    WaitForGone("foodShopButton");
    EXPECT_FALSE(IsShown("subMenuRoot"));
}

TEST_F(HomeJourney, EveryMenuEntryLeadsToItsFeatureOrSaysItIsNotThereAndLeavesTheIslandAsItWas)
{
    ArriveHome();
    constexpr std::string_view NotThereYet = "もうすぐ遊べるようになります";
    constexpr std::string_view QuestLevel = "この機能はホムLv3でつかえるようになります";
    // Where each entry is (in the headers, or behind a footer toggle) and the screen or words it leads to; none for
    // the word that the feature is not there yet.
    struct Case {
        std::string_view entry;
        std::string_view toggle = {};
        std::string_view leadsTo = {};
        /// What it may say instead, as the island stands.
        std::string_view orSays = {};
    };
    const std::vector<Case> cases{
        {"settingButton", {}, "SettingLayer"},
        {"questButton", {}, QuestLevel},
        {"giftboxButton", {}, "プレゼントボックス"},
        {"inventoryButton", {}, "InventoryLayer"},
        {"friendButton", {}, "FriendListLayer"},
        {"expTab/button", {}, "LevelUpBonusLayer"},
        {"staminaTab/button", {}, "LevelUpBonusLayer"},
        {"zevozuzTab/button", {}, "ZevozuzShopLayer"},
        {"vereraTab/button", {}, "VereraConvertLayer"},
        {"friendEntry", "menuToggle", "FriendListLayer"},
        {"giftEntry", "menuToggle", "プレゼントボックス"},
        {"questEntry", "menuToggle", QuestLevel},
        {"inventoryEntry", "menuToggle", "InventoryLayer"},
        {"loginEntry", "menuToggle", "LoginBonusHistoryListLayer"},
        {"settingEntry", "menuToggle", "SettingLayer"},
        {"moreButton", "menuToggle", "ProfileLayer"},
        {"profileCardButton", "menuToggle", "QRMainLayer"},
        {"wishListButton", "menuToggle", "WishlistLayer"},
        {"informationButton", "menuToggle", "AnnounceLayer"},
        {"howToButton", "menuToggle", "WebViewStretch"},
        {"foodShopButton", "shopToggle", "FeedShopLayer"},
        {"itemShopButton", "shopToggle", "ShopNewsLayer"},
        {"itemButton", "coordToggle", "InventoryLayer"},
        {"recipeButton", "recipeToggle", "RecipeListLayer"},
        {"storageButton", "recipeToggle", "StorageLayer"},
        {"bioRecordButton", "recipeToggle", "BioRecordLayer", "アクションアイテム作動中は開けません"},
        {"officialButton", "visitToggle", "FriendListLayer"},
        {"footprintButton", "visitToggle", "FriendListLayer"},
        {"friendListButton", "visitToggle", "FriendListLayer"},
        {"streetSelectButton", "visitToggle", "ParkSelectStreetLayer"},
        {"threadButton", "bbsToggle", "BbsBookmarkLayer"},
        {"myselfButton", "bbsToggle", "BbsPageLayer"},
        {"everyOneButton", "bbsToggle", "BbsCategoryLayer"},
    };
    const auto shows = [&](std::string_view what) { return IsShown(what) || ShowsText(what); };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.entry));
        if (!each.toggle.empty()) {
            Tap(each.toggle);
            WaitFor(each.entry);
            Advance(0.5);
        }
        Tap(each.entry);
        const std::string_view leadsTo = each.leadsTo.empty() ? NotThereYet : each.leadsTo;
        RunUntil([&] { return shows(leadsTo) || (!each.orSays.empty() && ShowsText(each.orSays)); }, leadsTo);
        Advance(1);
        // The back key takes down what opened, then the menu it was in.
        const auto open = [&] {
            return (!each.leadsTo.empty() && shows(leadsTo)) || (!each.toggle.empty() && IsShown(each.entry));
        };
        for (int press = 0; press < 4 && open(); ++press) {
            PressBack();
            Advance(1);
        }
        EXPECT_FALSE(open());
        EXPECT_FALSE(ShowsText("タイトルに戻りますか？"));
        // A place that is a scene of its own, such as the shop, leads back to the island with its key.
        WaitFor("reloadButton");
        EXPECT_EQ(WaitFor<PotScene>()->SceneHandler().CurrentScene(), SceneType::Pot);
        Advance(3); // The toast goes.
    }
    Screenshot("as-it-was");

    // The last two entries of the side menu leave the island: once more to it, and back to the title.
    Tap("menuToggle");
    Tap("refreshButton");
    WaitForHome();
    EXPECT_TRUE(IsShown("reloadButton"));
    Tap("menuToggle");
    Tap("returnTitleButton");
    WaitFor("startButton");
}

TEST_F(HomeJourney, LeavingOrLosingFocusWhileTheIslandLoadsOrACallRunsEndsOnAUsableScreen)
{
    ArriveHome();
    const auto away = [] {
        Application::OnFocus().Emit(false);
        Application::OnFocus().Emit(true);
    };

    // The island's call is slow: the player leaves the game and comes back, and presses back, while it loads.
    sandbox.Inject(::myisland::MyIsland::GetMyIsland, Sandbox::Fault::Hold());
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    const int islandCalls = sandbox.CallCount(::myisland::MyIsland::GetMyIsland);
    RunUntil([&] { return sandbox.CallCount(::myisland::MyIsland::GetMyIsland) == islandCalls + 1; },
             "the island's call");
    away();
    UiTest::PressBack();
    Advance(1);
    sandbox.Release();
    WaitForHome();
    Advance(1);
    Screenshot("after-a-slow-load");
    EXPECT_FALSE(ShowsText("タイトルに戻りますか？"));
    EXPECT_TRUE(IsShown("reloadButton"));

    // The game loses focus while the tree is watered; the watering ends as ever and the tree takes the next tap.
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Hold());
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering call");
    away();
    sandbox.Release();
    const auto tree = WaitFor<TreeObject>();
    RunUntil([&] { return tree->GetTreeAction() == TreeAction::CreateWaterNote; }, "the tree's next action");
    Advance(2);
    CloseTheWateringThread();

    // The player is sent to the title in the middle of the next day's watering: the late reply changes nothing there,
    // and the island opens as ever the next time.
    sandbox.ClearFaults();
    WaitForTheNextDaysWatering();
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Hold());
    const int waterings = sandbox.CallCount(::tree::Tree::WaterV2);
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == waterings + 1; }, "the watering call");
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Title);
    sandbox.Release();
    WaitFor("startButton");
    Advance(3);
    Screenshot("title-after-a-cut-watering");
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::HarvestV2), 0);
    Tap("startButton");
    WaitForHome();
    EXPECT_TRUE(IsShown("reloadButton"));
}

TEST_F(HomeJourney, AnIslandWhoseCallFailsSaysSoAndTheNextTryOpensIt)
{
    ArriveHome();
    sandbox.Inject(::myisland::MyIsland::GetMyIsland,
                   Sandbox::Fault::Refuse("IslandBusy", "島のようすを読めませんでした"));
    Tap("reloadButton");
    WaitForText("島のようすを読めませんでした");
    Advance(1);
    Screenshot("refused");
    TapText("OK");
    WaitForHome();
    Advance(1);
    // The island stands without what the server would have said of it, and its reload button tries again.
    Screenshot("after-refused");
    EXPECT_FALSE(ShowsText("島のようすを読めませんでした"));
    Tap("reloadButton");
    WaitForHome();
    Advance(1);
    TapTree(TreeAction::CreateWaterNote);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 1);
}

TEST_F(HomeJourney, AFailedLoginBonusCallOfANewDayLeavesAUsableIsland)
{
    ArriveHome();
    // A new day: the island asks for the day's login bonuses on its way in, and the server refuses.
    WaitFor<PotScene>()->LocalData().SetValue(LocalSaveKey::LastUpdateLoginBonusDate, std::string());
    sandbox.Inject(::loginbonus::Loginbonus::ProcessingUserLogboInfoList,
                   Sandbox::Fault::Refuse("LogboBusy", "ログインボーナスを読めませんでした"));
    Tap("reloadButton");
    WaitForText("ログインボーナスを読めませんでした");
    Advance(1);
    Screenshot("refused");
    TapText("OK");
    WaitForHome();
    Advance(1);
    Screenshot("after");
    TapTree(TreeAction::CreateWaterNote);
    // The next island asks again, and remembers the day once the server has answered.
    const int asked = sandbox.CallCount(::loginbonus::Loginbonus::ProcessingUserLogboInfoList);
    Tap("reloadButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::loginbonus::Loginbonus::ProcessingUserLogboInfoList), asked + 1);
    Tap("reloadButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::loginbonus::Loginbonus::ProcessingUserLogboInfoList), asked + 1);
}

TEST_F(HomeJourney, TheReloadButtonBringsTheGpThatWasBoughtOnTheWebMeanwhile)
{
    ArriveHome();
    // The day's droppings have just been counted in: the balances are to be fetched anew as well.
    WaitForText("21dd、出ました");
    const std::int64_t bought = sandbox.State<stored::Wallet>().paid_gp() + 500;
    sandbox.EditPlayer([&](Sandbox::Player player) { player.State<stored::Wallet>().set_paid_gp(bought); });
    Tap("reloadButton");
    WaitForHome();
    // The server counts purchases made outside the game only when the wallet is asked for them.
    const auto asked = sandbox.Requests(::billing::Billing::GetUserBillingAmount);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(asked.back().web_payment_update_check());
    EXPECT_EQ(asked.back().select_type(), ::billing::SELECT_ALL_COIN);
    const IUserModel& model = WaitFor<PotScene>()->UserModel();
    EXPECT_EQ(model.Wallet().TotalZevozuz().Value(), bought + sandbox.State<stored::Wallet>().free_gp());
}

// A screen that opens when its call ends has no tap's lock before it. While it opens, its controls take nothing, and
// a tap on it does not reach the header behind: the inventory does not open over the quest list.
TEST_F(HomeJourney, ATapOnAScreenAsItOpensReachesNothingBehindIt)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
    });
    ArriveHome();
    Advance(1);
    const Vec2 inventory = BoundsOf("inventoryButton").Center();
    sandbox.Inject(::quest::Quest::ProgressList, Sandbox::Fault::Delay(std::chrono::milliseconds(1000)));
    Tap("questButton");
    RunUntil([&] { return IsShown("QuestList"); }, "the quest list");
    Step(5);
    ASSERT_FALSE(Find<AbstractSubLayer>("QuestList")->HasOpened()) << "the quest list opened before the tap";
    TapAt(inventory);
    Advance(3);
    EXPECT_TRUE(FullScreensOfTheMiddleOpenAtOnce().empty());
    EXPECT_FALSE(IsShown("InventoryLayer")) << "the tap on the opening quest list opened the inventory behind it";
    EXPECT_TRUE(IsShown("QuestList"));
}

} // namespace Verant::Pomlet
