#include "journeys/HomeJourney.h"

namespace Verant::Pomlet {

TEST_F(HomeJourney, TheTreeIsWateredUntilItBearsAndThenHarvested)
{
    // From the level at which the quests count, so that the watering moves one.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(3);
    });
    ArriveHome();
    Advance(1);
    Screenshot("arrived");
    EXPECT_EQ(sandbox.CallCount(::myisland::MyIsland::GetMyIsland), 1);

    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    TapAt(TreeCrown());
    // The avatar puts its power into the watering.
    WaitFor("HomSkillEFF");
    Advance(0.2);
    Screenshot("power");
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    // The GP springs out of the tree as coins.
    WaitFor("DropCoin");
    Advance(0.3);
    Screenshot("coins");
    // The quests that the watering moved are announced once its rewards have been shown, not while they fall.
    EXPECT_EQ(sandbox.CallCount(::quest::Quest::Progress), checks);
    RunUntil([&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; }, "the check after the rewards");
    RunUntil([&] { return WaitFor<TreeObject>()->GetTreeAction() == TreeAction::CreateWaterNote; }, "the guide");
    Advance(2);
    Screenshot("watered");
    // After a watering the tree offers to ask friends for more, on the board's watering thread.
    CloseTheWateringThread();

    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 1);
    // Watered today, the tree answers a tap with its balloon's off look and sends nothing.
    TapAt(TreeCrown());
    RunUntil([&] { return WaitFor<TreeObject>()->Overhead()->IsPeeping(); }, "the balloon's off look");
    Screenshot("watered-today");
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 1);
    for (int watering = 2; watering <= 4; ++watering) {
        WaitForTheNextDaysWatering();
        TapTree(TreeAction::CreateWaterNote);
        CloseTheWateringThread();
    }
    WaitForTheNextDaysWatering();
    TapTree(TreeAction::Bear);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 5);
    Screenshot("bearing");

    TapTree(TreeAction::CreateHarvestNote);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::HarvestV2), 1);
    WaitForText("収穫成功！");
    Screenshot("harvested");
}

TEST_F(HomeJourney, ATreeHarvestedBeforeBearsAgainAndIsHarvestedAgain)
{
    ArriveHome();
    // The tree was harvested a while ago and has been watered since, one watering short of bearing again.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& tree = *player.State<stored::Island>().mutable_tree();
        tree.set_is_harvested(true);
        tree.set_current_water(tree.max_water() - 1);
    });
    Advance(1);
    TapTree(TreeAction::Bear);
    TapTree(TreeAction::CreateHarvestNote);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::HarvestV2), 1);
    WaitForText("収穫成功！");
}

TEST_F(HomeJourney, FoodTheTreeGivesFallsToTheGrassAtItsFoot)
{
    // This watering brings a food with its coins, and leaves the player at the first level.
    ::tree::TreeActionReply watered;
    auto& levels = *watered.mutable_growth_info()->mutable_changed_level_info();
    levels.mutable_before_info()->set_level(1);
    levels.mutable_current_info()->set_level(1);
    watered.mutable_reward_info()->set_gp(Sandbox::TutorialRules::TreeGp);
    auto& food = *watered.mutable_reward_info()->add_feed_list();
    food.set_item_id(Sandbox::TutorialRules::TreeFood);
    food.set_qty(1);
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Reply(watered));
    ArriveHome();
    Advance(1);
    TapAt(TreeCrown());
    WaitFor("Food");
    Advance(2);
    Screenshot("food-fallen");
    ExpectFoodsOnTheGrass();
}

TEST_F(HomeJourney, AFriendsHarvestLeavesThanksAtTheTreeThatATapCollectsOnce)
{
    ArriveHome();
    const std::string player = LeaveAFriendsThanksAtTheTree();
    const auto tree = WaitFor<TreeObject>();
    Screenshot("thanks-waiting");
    const IUserModel& model = WaitFor<PotScene>()->UserModel();
    const std::int64_t ddBefore = model.Wallet().TotalVerera().Value();
    const auto storedDd = [&] {
        std::int64_t dd = 0;
        sandbox.Edit(
            [&](Sandbox::Context& context) { dd = context.PlayerByMycode(player).State<stored::Wallet>().free_dd(); });
        return dd;
    };
    const std::int64_t storedBefore = storedDd();

    // A collection that the server turns away takes nothing: the thanks still wait, and the next tap collects them.
    sandbox.Inject(::tree::Tree::ReceiveReward, Sandbox::Fault::Refuse("TreeBusy", "ただいま木がねむっています"));
    TapAt(TreeCrown());
    WaitForText("ただいま木がねむっています");
    TapText("OK");
    Advance(1);
    sandbox.ClearFaults();
    EXPECT_EQ(storedDd(), storedBefore);
    RunUntil([&] { return tree->GetTreeAction() == TreeAction::OwnerBonus; }, "the tree's sparkle again");

    // A change ticket that an earlier watering dropped still lies about: its gift toast keeps waiting for its pick-up.
    const Ref<PotScene> home = WaitFor<PotScene>();
    home->TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 1);
    TapAt(TreeCrown());
    WaitForText("収穫のお礼を10ddもらいました");
    EXPECT_EQ(home->TemporaryData().Get<int>(TemporaryKey::DropExtraRewardToastQuantity, 0), 1);
    Screenshot("thanks-collected");
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::ReceiveReward), 2);
    EXPECT_EQ(model.Wallet().TotalVerera().Value(), ddBefore + 10);
    EXPECT_EQ(storedDd(), storedBefore + 10);
    // The player's own fruit still hangs there, and the tree offers it next.
    RunUntil([&] { return tree->GetTreeAction() == TreeAction::Bear; }, "the tree's fruit");
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::ReceiveReward), 2);
    EXPECT_EQ(storedDd(), storedBefore + 10);
}

// The thanks are collected once and told once: where another call holds the connecting mark as the collection's
// answer comes, the toast waits for the mark to go down, where before it was lost.
TEST_F(HomeJourney, AFriendsThanksCollectedWhileACallHoldsTheConnectingMarkAreToldOnceTheMarkGoesDown)
{
    ArriveHome();
    LeaveAFriendsThanksAtTheTree();
    const Ref<PotScene> home = WaitFor<PotScene>();
    const std::int64_t ddBefore = home->UserModel().Wallet().TotalVerera().Value();
    sandbox.Inject(::tree::Tree::ReceiveReward, Sandbox::Fault::Hold());
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::ReceiveReward) == 1; }, "the collection");
    Hold connecting = Await(home->LayerHandler().HoldLoading());
    sandbox.Release();
    const auto counted = [&] { return home->UserModel().Wallet().TotalVerera().Value() == ddBefore + 10; };
    EXPECT_EQ(ToastsTellingUntil("収穫のお礼を10ddもらいました", counted, "the thanks counted in"), 0);
    connecting.Release();
    const auto settled = [&, until = Time::Now() + 5] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("収穫のお礼を10ddもらいました", settled, "the toasts after the mark"), 1);
}

/// The balloon over the crown answers a tap on itself, and not only the tree under it does.
// A creature's record takes the touches over the island: the island header's buttons and the reload button, which
// would stand there answering no tap, step aside while it and its food list are open and come back once they close.
TEST_F(HomeJourney, TheSideButtonsStepAsideWhileACreaturesRecordIsOpen)
{
    StartOnTheIsland();
    WaitFor("settingButton");
    Tap("recipeToggle");
    Tap("bioRecordButton");
    WaitFor("BioRecordLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("settingButton"));
    EXPECT_FALSE(IsShown("questButton"));
    EXPECT_FALSE(IsShown("reloadButton"));
    Tap("feedButton");
    WaitFor("FoodListMenu");
    Advance(1);
    Screenshot("foods");
    EXPECT_FALSE(IsShown("settingButton"));
    // Back from the foods is back to the record, and back again closes it.
    PressBack();
    WaitForGone("FoodListMenu");
    WaitFor("BioRecordLayer");
    EXPECT_FALSE(IsShown("settingButton"));
    PressBack();
    WaitForGone("BioRecordLayer");
    WaitFor("settingButton");
    WaitFor("reloadButton");
    Tap("settingButton");
    WaitFor("SettingLayer");
}

namespace {

/// How far the top of a toast's box stands below the top of the screen, in canvas units.
float ToastBoxDrop(const ToastLayer& toast)
{
    const Rect whole = toast.GetNode().Get<RectTransform>()->WorldBounds();
    return (whole.Max().y - toast.BoxBounds().Max().y) / toast.GetNode().WorldScale().y;
}

/// Where a toast's box stands below the top of the screen when it leaves no room for the header.
constexpr float ToastBoxTop = 20;

} // namespace

// A toast slides in at the top of the screen, over the status header, keeping between the round buttons down the
// sides; only its box takes a tap, which closes it, and the tap after it reaches the header again.
TEST_F(HomeJourney, AToastStandsAtTheTopOverTheHeaderAndLeavesTheSideButtonsAndTheTreesBalloonFree)
{
    ArriveHome();
    Advance(1);
    ILayerHandler& layers = WaitFor<PotMainOperationScene>()->LayerHandler();
    layers.RemoveAllToasts(); // The island's own, of the day's droppings.
    Advance(1);
    const auto tree = WaitFor<TreeObject>();
    layers.AddToast("レベルアップ報酬が\nプレゼントボックスに届きました");
    Screenshot("toast");
    const std::vector<Ref<ToastLayer>> shown = ToastsAtRest();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NEAR(ToastBoxDrop(*shown.front()), ToastBoxTop, 0.5f) << "the toast asked for no room for the header";
    const Rect box = BoundsOf("ToastLayer/button");
    for (const char* free : {"reloadButton", "settingButton", "expTab/button"})
        EXPECT_FALSE(box.Overlaps(BoundsOf(free))) << free;
    for (const float y : Steps(box.y, box.Max().y, 2))
        for (const float x : Steps(box.x, box.Max().x, 4))
            ASSERT_FALSE(tree->IsHitOverhead(*Camera::Main(), {x, y})) << "covered at " << x << ", " << y;
    // The box lies over the header's GP: a tap there closes the toast, and the next one reaches the GP's button.
    const Vec2 gp = BoundsOf("zevozuzTab/button").Center();
    ASSERT_TRUE(box.Contains(gp));
    const Ref<Node> toastButton = Find("ToastLayer/button");
    RunUntil([&] { return shown.front()->Interactable(); }, "the toast to take taps");
    EXPECT_EQ(UiSearch::Touches().ControlAt(gp), toastButton);
    TapAt(gp);
    Advance(1);
    EXPECT_FALSE(IsShown("ToastLayer"));
    EXPECT_EQ(UiSearch::Touches().ControlAt(gp), Find("zevozuzTab/button"));
}

// A toast that asks for the header brings it out and stands below it, clear of its figures and buttons, which the
// header is brought out to show; one that does not ask stays at the top whatever screen lies under it.
TEST_F(HomeJourney, OnlyAToastThatAsksForTheHeaderStandsBelowIt)
{
    ArriveHome();
    Advance(1);
    ILayerHandler& layers = WaitFor<PotMainOperationScene>()->LayerHandler();
    layers.RemoveAllToasts();
    Advance(1);
    layers.AddToast(ToastType::None, "Diz Powerが足りません", WithHeader::Yes);
    std::vector<Ref<ToastLayer>> shown = ToastsAtRest();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NEAR(ToastBoxDrop(*shown.front()), ToastBoxTop + ToastLayer::HeaderRoom, 0.5f);
    const Rect box = BoundsOf("ToastLayer/button");
    for (const char* free : {"expTab/button", "staminaTab", "zevozuzTab/button", "vereraTab/button"})
        EXPECT_FALSE(box.Overlaps(BoundsOf(free))) << free;
    Screenshot("header");
    layers.RemoveAllToasts();
    Advance(1);
    layers.AddToast(ToastType::Check, "保存しました", WithHeader::No);
    shown = ToastsAtRest();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NEAR(ToastBoxDrop(*shown.front()), ToastBoxTop, 0.5f);
}

TEST_F(HomeJourney, TheTreesBalloonTakesATapOfItsOwn)
{
    ArriveHome();
    Advance(1);
    const auto tree = WaitFor<TreeObject>();
    ASSERT_EQ(tree->GetTreeAction(), TreeAction::Water);
    WaterThroughTheBalloon(*tree);
}

TEST_F(HomeJourney, ZoomedOrMovedTheTreesBalloonKeepsClearOfTheInterfaceOverTheIsland)
{
    ArriveHome();
    Advance(1);
    const auto tree = WaitFor<TreeObject>();
    const Rect screen = BoundsOf("GestureLayer");
    struct Move {
        int notches;
        const char* under; // the control under which the island is drawn until the crown stands, if any
    };
    // Six notches in, the crown reaches under the ticker; six more, and it lies beyond the top of the screen. Then
    // the island is drawn until the crown stands under the menu buttons, and then under the reload button, wherever
    // the island's camera framed it.
    const Move moves[] = {{6, nullptr}, {6, nullptr}, {0, "menuColumn"}, {0, "reloadButton"}};
    int round = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE(++round);
        for (int notch = 0; notch < move.notches; ++notch) {
            WheelAt(screen.Center() + Vec2(0, 200), 1);
            Advance(0.2);
        }
        if (move.under) {
            DrawTheIslandUntilTheCrownStandsUnder(BoundsOf(move.under));
            if (HasFatalFailure())
                return;
        }
        Advance(4); // The reload button comes back to its place.
        Screenshot("moved-" + std::to_string(round));
        ASSERT_TRUE(tree->Overhead()->IsIconActive());
        std::vector<Rect> taken;
        for (const Ref<GlobalHeader>& header : Scenes::FindAll<GlobalHeader>())
            taken.push_back(header->Rectangle().ScreenBounds());
        for (const Ref<GlobalTelopBar>& ticker : Scenes::FindAll<GlobalTelopBar>())
            taken.push_back(ticker->Rectangle().ScreenBounds());
        ASSERT_EQ(taken.size(), 2U);
        for (const char* part : {"menuColumn", "reloadButton", "beginnerQuestButton", "myShopButton",
                                 "myShopDisableButton", "activeMenuRoot"})
            if (IsShown(part))
                taken.push_back(BoundsOf(part));
        for (const Rect& area : taken)
            for (const float y : Steps(area.y, area.Max().y, 4))
                for (const float x : Steps(area.x, area.Max().x, 4))
                    ASSERT_FALSE(tree->IsHitOverhead(*Camera::Main(), {x, y})) << "covered at " << x << ", " << y;
        EXPECT_TRUE(screen.Contains(OnScreen(tree->GetIconPosition()))) << "the balloon is out of sight";
        // Moved aside, it bobs in one place while the island stands still.
        ExpectTheBalloonStaysPut(*tree, 120);
        if (HasFatalFailure())
            return;
    }
    // Still in reach, it takes a tap.
    WaterThroughTheBalloon(*tree);
}

TEST_F(HomeJourney, AStillIslandLetsTheTreesBalloonBobInOnePlace)
{
    ArriveHome();
    Advance(3);
    // The message of the day's droppings, which the balloon keeps out from under, has gone.
    RunUntil([&] { return !IsShown("ToastLayer") && !IsShown("ToastImageLayer"); }, "the island's toasts to go");
    const auto tree = WaitFor<TreeObject>();
    ASSERT_TRUE(tree->Overhead()->IsIconActive());
    // Over some bobs of the balloon, with nothing moved, the place it floats from stays where it is.
    ExpectTheBalloonStaysPut(*tree, 240);
}

// The quests open at a level of the settings: until then their button and the menu's entry look as any other, and a
// tap on either names the level in a notice instead of opening the quests.
TEST_F(HomeJourney, TheQuestsNameTheLevelThatOpensThemWhenTappedBeforeIt)
{
    ArriveHome();
    Advance(1);
    EXPECT_FALSE(Find<Q7Button>("questButton")->LooksDisabled());
    EXPECT_FALSE(Find("questButton")->FindDescendant("levelText")) << "no lock on the button";
    Screenshot("quests-before-their-level");
    Tap("questButton");
    WaitForText("この機能はホムLv3でつかえるようになります");
    TapText("OK");
    Advance(1);
    Tap("menuToggle");
    WaitFor("questEntry");
    Advance(1);
    EXPECT_FALSE(Find("questEntry")->FindDescendant("levelText")) << "nor on the menu's entry";
    Screenshot("menu-quests-before-their-level");
}

TEST_F(HomeJourney, AFifthLevelBringsAVisitorWhoCelebratesOnceAndGoes)
{
    ArriveHome();
    Advance(1);
    // The watering is the one that makes the tree bear, so that the tree's balloon stands again once the visitor goes.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& level = *player.State<stored::Profile>().mutable_level();
        level.set_level(4);
        level.set_exp(98);
        auto& tree = *player.State<stored::Island>().mutable_tree();
        tree.set_current_water(tree.max_water() - 1);
    });
    TapAt(TreeCrown());
    RunUntil([] { return static_cast<bool>(PotSceneModel::PendingLevelUpEffect()); }, "the milestone");
    // The visitor comes, and its creatures pull their poppers for the player. The level's reward is told meanwhile, in
    // its turn among the toasts, which the daily quest that the watering cleared may take first.
    bool rewardTold = false;
    const auto tellsTheReward = [&] { return rewardTold = rewardTold || ShowsText("レベルアップ報酬が"); };
    RunUntil(
        [&] {
            tellsTheReward();
            return IsShown("PartyPopperEFF");
        },
        "the visitor's popper");
    EXPECT_FALSE(PotSceneModel::PendingLevelUpEffect());
    WaitFor("PomletPartyPopperEFF");
    Advance(0.4);
    Screenshot("visitor");
    // Nothing of the island stands in front of the visitor and its creature where they cheer.
    const Ref<PotObject> swing = FindActionItem("3001-1-004-P");
    ASSERT_TRUE(swing);
    for (const std::string_view popper : {"PartyPopperEFF", "PomletPartyPopperEFF"}) {
        const Vec3 at = Find(popper)->WorldPosition();
        for (const float up : {-1.5f, 0.0f, 1.0f})
            EXPECT_FALSE(swing->IsHit(*Camera::Main(), OnScreen(at + Vec3(0, up, 0)))) << popper << " " << up;
    }
    RunUntil(
        [&] {
            tellsTheReward();
            return WaitFor<TreeObject>()->Overhead()->IsIconActive();
        },
        "the visitor to leave");
    RunUntil(tellsTheReward, "the level's reward told");
    // It came for this level only.
    EXPECT_FALSE(PotSceneModel::PendingLevelUpEffect());
}

// A level is reached once, and its reward is told once: where a call holds the connecting mark as the header's level
// mark plays out, the toast waits for the mark to go down, where a toast asked for under it was dropped.
TEST_F(HomeJourney, ALevelReachedWhileACallHoldsTheConnectingMarkIsToldOnceTheMarkGoesDown)
{
    ArriveHome();
    Advance(1);
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& level = *player.State<stored::Profile>().mutable_level();
        level.set_level(2);
        level.set_exp(std::max(level.need_exp() - 1, 0));
    });
    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.State<stored::Profile>().level().level() == 3; }, "the watering's level");
    Hold connecting = Await(WaitFor<PotScene>()->LayerHandler().HoldLoading());
    const auto underTheMark = [&, until = Time::Now() + 6] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("レベルアップ報酬が", underTheMark, "the level's mark to play out"), 0);
    connecting.Release();
    const auto told = [&, until = Time::Now() + 8] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("レベルアップ報酬が", told, "the toasts after the mark"), 1);
}

TEST_F(HomeJourney, WithTooLittleDizPowerTheTreeSaysSoAndNothingIsSent)
{
    sandbox.Edit([](Sandbox::Context& context) {
        auto& costs = *context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
                           .mutable_hp_setting()
                           ->mutable_consume_setting();
        costs.set_water(11); // More than a new player's full Diz Power.
    });
    ArriveHome();
    Advance(1);
    TapAt(TreeCrown());
    WaitForText("Diz Powerが足りません");
    Screenshot("tired");
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0);
}

TEST_F(HomeJourney, TheDayDroppingsAreCountedAndATapPicksThemUp)
{
    ArriveHome();
    // Their potty time has come on the first visit: each leaves a fifth of its belly (60 and 45) as dd.
    WaitForText("21dd、出ました");
    WaitFor("Verera");
    Screenshot("droppings");

    const std::vector<Ref<Node>> droppings = FindAll("Verera");
    ASSERT_EQ(droppings.size(), 2U);
    // One tap picks up every dropping on the island; their dd fly into the header from where they lay.
    TapAt(OnScreen(droppings.front()->WorldPosition()));
    WaitFor("emitter");
    WaitForGone("Verera");
    Screenshot("collected");
}

TEST_F(HomeJourney, TheDizLetsGoOfTheHeartLinkAndTheInterfaceHidesUntilItLinksAgain)
{
    ArriveHome();
    Advance(1);
    const Ref<Node> diz = FindAll("Diz").front();
    const Vec2 dizPoint = OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0));
    TapAt(dizPoint);
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5);
    Screenshot("hom-action");
    Tap("connectOffButton");
    WaitForGone("reloadButton");
    Advance(1);
    Screenshot("link-off");
    // Below, the reload button hides when the screen is left alone, and a touch, however quick, brings it back.
    Advance(4);
    EXPECT_FALSE(IsShown("reloadButton"));
    PressPointer(OnScreen(diz->WorldPosition() + Vec3(4, -2, 0)));
    ReleasePointer();
    Advance(0.6);
    EXPECT_TRUE(IsShown("reloadButton"));

    // Unlinked, the Diz is still carried where a drag takes it.
    const Vec3 before = diz->WorldPosition();
    Drag(dizPoint, OnScreen(before + Vec3(-3, 5.8f, 0)));
    Advance(0.5);
    EXPECT_NEAR(diz->WorldPosition().x, before.x - 3, 0.5);

    TapAt(OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0)));
    WaitForText("通心を始めますか？");
    Advance(0.3); // A tap on the island holds the buttons for a moment.
    Tap("okButton");
    // The hearts join before the link is on again.
    Advance(0.5);
    Screenshot("joining");
    EXPECT_TRUE(IsShown("okButton"));
    WaitForGone("okButton");
    WaitFor("reloadButton");
}

TEST_F(HomeJourney, ACreatureGoesWhereADragCarriesIt)
{
    ArriveHome();
    Advance(1);
    // The Diz, taken by its head, above the creatures that may pass at its feet.
    const Ref<Node> pomlet = FindAll("Diz").front();
    const Vec3 before = pomlet->WorldPosition();
    Drag(OnScreen(before + Vec3(0, 4.8f, 0)), OnScreen(before + Vec3(-3, 5.8f, 0)));
    Advance(0.5);
    Screenshot("carried");
    EXPECT_NEAR(pomlet->WorldPosition().x, before.x - 3, 0.5);
    EXPECT_NEAR(pomlet->WorldPosition().y, before.y + 1, 0.5);
}

TEST_F(HomeJourney, ARefusedWateringShowsTheServersWordsAndTheTreeCanBeTappedAgain)
{
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Refuse("TreeBusy", "ただいま木がねむっています"));
    ArriveHome();
    Advance(1);
    TapAt(TreeCrown());
    WaitForText("ただいま木がねむっています");
    Screenshot("refused");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(ShowsText("ただいま木がねむっています"));

    sandbox.ClearFaults();
    TapTree(TreeAction::CreateWaterNote);
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 2);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// A journey's picture of an arrival waits for the curtain to lift and the status header to slide in after it, so that
// it shows the island as the player is left with it, not the moment before the header comes.
TEST_F(HomeJourney, APictureOfTheIslandAsItArrivesShowsItsStatusHeader)
{
    StartOnTheIsland();
    WaitForIslandTaps();
    // The island opens in its view, the camera a little below the island's middle.
    EXPECT_NEAR(Camera::Main()->GetNode().LocalPosition().y, -2.0f, 0.01f);
    Tap("reloadButton");
    Screenshot("arrived");
    const Ref<GlobalHeader> header = WaitFor<GlobalHeader>();
    EXPECT_TRUE(header->IsShowHeader());
    EXPECT_TRUE(header->IsAtRest());
    EXPECT_TRUE(Scenes::FindAll<FadeLayer>().empty());
}

} // namespace Verant::Pomlet
