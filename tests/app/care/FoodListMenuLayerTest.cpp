/*
 * Drives the food list of the player's own creature and the one shown for another player's
 * creature, through taps and direct calls. A FoodList is built from test foods and handed to SetUp
 * with callbacks that write into a Reports record; the tests then compare that record with what
 * the cells show. Later calls to UpdateFoodList, UpdateFeedItemStock and SetFeedButtonInteractable
 * change cells that already exist, so much of the checking is about state that must be cleared or
 * must survive such a change.
 */
#include "support/game/ScreenTest.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using FoodListMenuLayerTest = ScreenTest;

// The id doubles as the name. Infinite supply belongs to the item master while the stock is the
// player's own, so a food can have stock 0 and still never run out.
ClientFoodData Food(const std::string& id, int stock, bool infinite = false, bool mystery = false)
{
    ::master::ClientItemMst master;
    master.set_id(id);
    master.set_name(id);
    master.set_add_satiation(10);
    master.set_infinite_stock(infinite);
    return {.itemMst = Share(std::move(master)), .stock = stock, .IsMysteryFeed = mystery};
}

// Keys each food by its own id and closes the list with an entry \"0\" that holds no food, which
// becomes the add cell. Foods({}) therefore still gives one cell, and four foods give five.
FoodList Foods(std::vector<ClientFoodData> foods)
{
    FoodList list;
    for (ClientFoodData& food : foods)
        list.emplace_back(food.itemMst->id(), std::move(food));
    list.emplace_back("0", std::nullopt);
    return list;
}

// What the callbacks were told, in order of arrival. GoogleTest builds a new fixture for each
// test, so it starts out empty.
struct Reports {
    std::vector<std::string> fed;
    std::vector<FoodTabType> tabs;
    int closed = 0;
};

} // namespace

class FoodListMenuLayerTestBase : public FoodListMenuLayerTest {
protected:
    // Opens the list with satiation 20 and smell 40, waits for SetUp to finish and lets half a
    // second pass, so the callers find the cells in place. Without a skin argument, nullptr is
    // passed on. The callbacks write into the fixture's reports.
    Ref<FoodListMenuLayer> OpenList(const FoodList& foods, FoodTabType tab = FoodTabType::Normal,
                                    const PomletSkinSetting* skin = nullptr)
    {
        const auto list = Open(layers->AddLayerAsync<FoodListMenuLayer>(LayerType::Middle, SubLayerType::FoodListMenu));
        BioRecordPomletData data;
        data.SetSatiation(20);
        data.SetSmell(40);
        FoodListMenuBase::Actions actions{
            .onFeed = {this, [this](const std::string& id, const auto&) { reports.fed.push_back(id); }},
            .onClose = {this, [this] { ++reports.closed; }},
            .onTabChanged = {this, [this](FoodTabType type) { reports.tabs.push_back(type); }},
        };
        Await(list->SetUp(data, foods, std::move(actions), tab, {.layerHandler = layers.Get()}, skin));
        Advance(0.5);
        return list;
    }

    // Cells are addressed by their position in the list, starting at 0; the add cell comes after
    // the last food.
    std::string StockText(int index) { return TextOf(Format("foodItem[{0}]/foodStock", index)); }

    Reports reports;
};

TEST_F(FoodListMenuLayerTestBase, ShowsStocksAndReportsTapsButNeverAFoodThatIsOut)
{
    const auto list = OpenList(Foods({Food("8000-1-001-FO", 4), Food("8000-1-002-FO", 0), Food("8000-1-003-FO", 120),
                                      Food("8000-1-004-FO", 0, true)}));
    EXPECT_EQ(TextOf("satiationGauge"), "20%");
    EXPECT_EQ(TextOf("smellGauge"), "40%");
    const auto& cells = list->FoodItems();
    // Four foods and the add cell.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(StockText(0), "4");
    EXPECT_EQ(StockText(1), "0");
    // 120 is more than the label spells out, so it reads 99+.
    EXPECT_EQ(StockText(2), "99+");
    // The master's infinite flag wins over the stock of 0: the cell shows the sign and, as checked
    // below, is not dimmed.
    EXPECT_EQ(StockText(3), "∞");
    EXPECT_FALSE(IsShown("foodItem[0]/disabledObject"));
    EXPECT_TRUE(IsShown("foodItem[1]/disabledObject"));
    EXPECT_FALSE(IsShown("foodItem[3]/disabledObject"));
    Screenshot("foods");

    Tap("foodItem[0]/feedButton");
    Tap("foodItem[1]/feedButton"); // Out: the balloon plays instead.
    EXPECT_TRUE(IsShown("balloon"));
    Screenshot("out");
    Tap("foodItem[3]/iconButton"); // Never runs out.
    Tap("foodItem[4]/feedButton"); // The add cell.
    // The second cell left no entry, the icon reported just as the give button does, and the add
    // cell reported an empty id and not its key \"0\".
    EXPECT_EQ(reports.fed, (std::vector<std::string>{"8000-1-001-FO", "8000-1-004-FO", ""}));
}

TEST_F(FoodListMenuLayerTestBase, SwitchingFeedingOffDimsEveryFoodButNotTheAddCell)
{
    const auto list = OpenList(Foods({Food("8000-1-001-FO", 4)}));
    list->SetFeedButtonInteractable(false);
    // Cell 0 is the food; cell 1 is the add cell, which leads to no feeding and so stays lit.
    EXPECT_TRUE(IsShown("foodItem[0]/disabledObject"));
    EXPECT_FALSE(IsShown("foodItem[1]/disabledObject"));
    list->SetFeedButtonInteractable(true);
    EXPECT_FALSE(IsShown("foodItem[0]/disabledObject"));
    // Feeding is on again here, so the dimming that follows comes from the empty stock alone: the
    // same cover serves both reasons.
    list->UpdateFeedItemStock("8000-1-001-FO", 0);
    EXPECT_EQ(StockText(0), "0");
    EXPECT_TRUE(IsShown("foodItem[0]/disabledObject"));
    list->UpdateFeedItemStock("unknown", 3); // Ignored.
}

TEST_F(FoodListMenuLayerTestBase, ATabThatTurnsOffReportsBeforeTheOneThatTurnsOn)
{
    const auto list = OpenList(Foods({Food("8000-1-001-FO", 4)}));
    Tap("specialFoodTab");
    // Checked before front() and back() are used. Reports in between would not matter, just the
    // first and the last.
    ASSERT_GE(reports.tabs.size(), 2u);
    // A tab reports its own type when it turns off too, so a receiver can't take each report for a
    // new selection; SelectedTabType gives that.
    EXPECT_EQ(reports.tabs.front(), FoodTabType::Normal);
    EXPECT_EQ(reports.tabs.back(), FoodTabType::Special);
    EXPECT_EQ(list->SelectedTabType(), FoodTabType::Special);
}

TEST_F(FoodListMenuLayerTestBase, AReusedCellForgetsTheFoodItShowedBefore)
{
    // Both flags are set on this food, so that each of them would show if it were left behind in
    // the cell.
    const auto list = OpenList(Foods({Food("8000-1-005-FO", 2, true, true)}));
    // In the park a mystery food is greyed out; the add cell that takes its place is not.
    list->UpdateFoodList(Foods({}), true);
    EXPECT_FALSE(IsShown("foodItem[0]/thumbDisableButton"));
    // The flags are read from the cell itself as well, since a hidden cover alone would not prove
    // that they were cleared.
    EXPECT_FALSE(list->FoodItems()[0]->IsMysteryFeed());
    EXPECT_FALSE(list->FoodItems()[0]->IsInfiniteStock());
    // The list shrank from two entries to one; the cell that is left over is hidden.
    EXPECT_FALSE(IsShown("foodItem[1]"));
    // Now three entries: the mystery food takes over the former add cell, and the plain food next
    // to it shows that the park greys out by food and not by list.
    list->UpdateFoodList(Foods({Food("8000-1-005-FO", 2, false, true), Food("8000-1-001-FO", 1)}), true);
    EXPECT_TRUE(IsShown("foodItem[0]/thumbDisableButton"));
    EXPECT_FALSE(IsShown("foodItem[1]/thumbDisableButton"));
    EXPECT_EQ(list->FoodItems().size(), 3u);
    // Its give button reads as off, in ink; the plain food's stays as it was.
    EXPECT_EQ(Find<Text>("foodItem[0]/feedButtonLabel")->GetColor(), DisabledButtonLook::Label);
    EXPECT_NE(Find<Text>("foodItem[1]/feedButtonLabel")->GetColor(), DisabledButtonLook::Label);
    Screenshot("mystery-in-park");
}

TEST_F(FoodListMenuLayerTestBase, AGreyedOutFoodStaysOffWhileFeedingIsOffAndComesBackOnlyOnceBothLetGo)
{
    const auto list = OpenList(Foods({Food("8000-1-005-FO", 2, false, true)}));
    // Held across the updates below, which refill the cell and keep its button, so this one
    // reference shows each change of state.
    const Ref<Q7Button> give = Find<Q7Button>("foodItem[0]/feedButton");
    // The last argument greys out mystery foods. From here two separate reasons hold the button
    // back, this one and the feeding switch, and lifting one must not undo the other.
    list->UpdateFoodList(Foods({Food("8000-1-005-FO", 2, false, true)}), true);
    list->SetFeedButtonInteractable(false);
    // The list that takes no gift refuses taps, under the grey-out's cover as well.
    EXPECT_FALSE(give->IsInteractable());
    EXPECT_TRUE(IsShown("foodItem[0]/feedingDisableButton"));
    // Lifts the grey-out while feeding is still off: the cover goes, but the button keeps refusing
    // taps and its label keeps the look of a disabled one.
    list->UpdateFoodList(Foods({Food("8000-1-005-FO", 2, false, true)}), false);
    EXPECT_FALSE(IsShown("foodItem[0]/feedingDisableButton"));
    EXPECT_FALSE(give->IsInteractable());
    EXPECT_EQ(Find<Text>("foodItem[0]/feedButtonLabel")->GetColor(), DisabledButtonLook::Label);
    // The other way round: greyed out again, then feeding is switched on.
    list->UpdateFoodList(Foods({Food("8000-1-005-FO", 2, false, true)}), true);
    list->SetFeedButtonInteractable(true);
    // Only greyed out: it looks off and its cover takes the tap.
    EXPECT_TRUE(give->IsInteractable());
    EXPECT_EQ(Find<Text>("foodItem[0]/feedButtonLabel")->GetColor(), DisabledButtonLook::Label);
    // Aims at the cover that lies over the button. The button itself is interactable at this
    // point, so the cover is what keeps a tap from being reported.
    Tap("foodItem[0]/feedButton/feedingDisableButton");
    EXPECT_TRUE(reports.fed.empty());
    // With both reasons gone the label loses its disabled look and the tap gets through as the
    // first report of the test.
    list->UpdateFoodList(Foods({Food("8000-1-005-FO", 2, false, true)}), false);
    EXPECT_NE(Find<Text>("foodItem[0]/feedButtonLabel")->GetColor(), DisabledButtonLook::Label);
    Tap("foodItem[0]/feedButton");
    EXPECT_EQ(reports.fed, std::vector<std::string>{"8000-1-005-FO"});
}

TEST_F(FoodListMenuLayerTestBase, ClosingReportsOnceAndTheBalloonDoesNotRestart)
{
    const auto list = OpenList(Foods({}));
    list->PlaySatiationBalloon();
    Advance(0.5);
    Screenshot("full");
    // Called half a second after the first, while that balloon is still up.
    list->PlaySatiationBalloon(); // Still showing: left alone.
    EXPECT_TRUE(IsShown("satiationBalloon"));
    Tap("backButton");
    Advance(0.5);
    // Counted after half a second more, so a second report sent while the list closes would show
    // up here.
    EXPECT_EQ(reports.closed, 1);
}

TEST_F(FoodListMenuLayerTestBase, ASeasonsSkinColoursTheButtonsAndGaugesByTheirRoles)
{
    // Each role gets a colour of its own, so a part that reads the wrong field of the skin can't
    // pass by chance.
    PomletSkinSetting skin;
    skin.bgColor = Color::FromRgb(0x102030);
    skin.baseColor = Color::FromRgb(0x203040);
    skin.bioButtonBaseColor = Color::FromRgb(0x304050);
    skin.bioButtonIconColor = Color::FromRgb(0x405060);
    skin.bioGaugeColor = Color::FromRgb(0x506070);
    skin.bioGaugeFrameColor = Color::FromRgb(0x607080);
    skin.bioOtherTabColor = Color::FromRgb(0x708090);
    skin.bioOtherTabBaseColor = Color::FromRgb(0x8090A0);
    skin.bioOtherTabTextColor = Color::FromRgb(0x90A0B0);
    skin.bioOtherButtonBaseColor = Color::FromRgb(0xA0B0C0);
    skin.textColor = Color::FromRgb(0xB0C0D0);
    const auto list = OpenList(Foods({Food("8000-1-001-FO", 5)}), FoodTabType::Normal, &skin);
    const auto colour = [this](std::string_view part) { return Find(part)->Get<Graphic>()->GetColor(); };
    // The cells, made after the list took its colours, have them too; the count keeps the colour of its stock.
    const std::string cell = list->FoodItems().front()->GetNode().Name() + "/";
    // The keys are std::string and not views, since cell + \"feedButton\" makes a temporary that a
    // view would outlive.
    for (const auto& [part, expected] : {std::pair<std::string, Color>{"closeIcon", skin.bgColor},
                                         {"backButton", skin.baseColor},
                                         {"colorCheckerButton", skin.bioButtonBaseColor},
                                         {"foodShopIcon", skin.bioButtonIconColor},
                                         {"satiationFill", skin.bioGaugeColor},
                                         {"smellFrame", skin.bioGaugeFrameColor},
                                         {"smellMask", skin.bgColor},
                                         {"tabs", skin.bioOtherTabBaseColor},
                                         {"tabUnderLine", skin.bioOtherTabColor},
                                         {"normalSelected", skin.bioOtherTabColor},
                                         {"normalTabText", skin.bioOtherTabTextColor},
                                         {cell + "feedButton", skin.baseColor},
                                         {cell + "feedButtonLabel", skin.bgColor},
                                         {cell + "foodStockFrame", skin.bgColor},
                                         {cell + "detailIcon", skin.bgColor},
                                         {cell + "foodStock", FoodItem::StockColor}})
        EXPECT_EQ(colour(part), expected) << part;

    // Another player's creature: its own button colours, and the lab's cell coloured like the list's.
    list->Close(CloseMode::Force);
    // Both lists have a part called colorCheckerButton, so the first has to be gone before the
    // lookups below can mean the second.
    Advance(0.5);
    const auto others = Open(layers->AddLayerAsync<OthersPomletFoodListMenuLayer>(
        LayerType::Middle, SubLayerType::OthersPomletFoodListMenu));
    // The lab's food is passed by itself, as an id with its data, apart from the list of own
    // foods, which holds just the add cell here.
    Await(others->SetUp(BioRecordPomletData(), {"8000-1-000-FO", Food("8000-1-000-FO", 3)}, Foods({}), {}, {},
                        {.layerHandler = layers.Get()}, &skin));
    Advance(0.5);
    for (const auto& [part, expected] :
         {std::pair<std::string, Color>{"colorCheckerButton", skin.bioOtherButtonBaseColor},
          {"item/feedButton", skin.baseColor},
          {"laboFoodTabSelected", skin.bioOtherTabColor}})
        EXPECT_EQ(colour(part), expected) << part;
}

// This list has two tabs, one for the lab's single food and one for the player's own, and starts
// on the lab's. The callbacks are written out because the shop button is followed too, which
// OpenList leaves out.
TEST_F(FoodListMenuLayerTestBase, AnotherPlayersCreatureListOpensOnTheLabsFood)
{
    const auto list = Open(layers->AddLayerAsync<OthersPomletFoodListMenuLayer>(
        LayerType::Middle, SubLayerType::OthersPomletFoodListMenu));
    BioRecordPomletData data;
    data.SetSatiation(50);
    std::vector<FoodTabType> shops;
    FoodListMenuBase::Actions actions{
        .onFeed = {this, [this](const std::string& id, const auto&) { reports.fed.push_back(id); }},
        .onTabChanged = {this, [this](FoodTabType type) { reports.tabs.push_back(type); }},
        .onFoodShopOpen = {this, [&shops](FoodTabType type) { shops.push_back(type); }},
    };
    Await(list->SetUp(data, {"8000-1-000-FO", Food("8000-1-000-FO", 3)}, Foods({Food("8000-1-001-FO", 4)}),
                      std::move(actions), {}, {.layerHandler = layers.Get()}, nullptr));
    Advance(0.5);
    Screenshot("labo");
    EXPECT_TRUE(IsShown("laboContent"));
    EXPECT_FALSE(IsShown("ownContent"));
    Tap("foodShopButton");
    // The shop is asked for the type of the tab that is open, here the lab's.
    EXPECT_EQ(shops, std::vector{FoodTabType::Labo});

    Tap("ownFoodTab");
    EXPECT_TRUE(IsShown("ownContent"));
    Tap("laboFoodTab"); // The own tab turns off and reports; the lab tab reports nothing.
    // The first Normal is the own tab turning on, the second is the same tab turning off; opening
    // the list added none.
    EXPECT_EQ(reports.tabs, (std::vector{FoodTabType::Normal, FoodTabType::Normal}));
    EXPECT_EQ(list->SelectedTabType(), FoodTabType::Labo);

    // With true as the last argument the count goes to the lab's cell, even though the id is not
    // that of its food.
    list->UpdateFeedItemStock("another id", 0, true);
    EXPECT_EQ(TextOf("item/foodStock"), "0");
    Tap("item/feedButton"); // Out: no report.
    EXPECT_TRUE(reports.fed.empty());
}

} // namespace Verant::Pomlet
