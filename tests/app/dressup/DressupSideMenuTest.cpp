/*
 * Drives the dressing screen's side menu and its header through taps, category changes and the
 * back key, and checks what they report. The menu tests share a fixture that builds a small menu
 * from markup and gathers the (button, on) pairs it sends into one list, which some tests clear
 * midway to look at later reports alone. The header test writes its three events as words into one
 * list, so a single comparison covers both which events came and in what order.
 */
#include "support/game/ScreenTest.h"

#include "app/dressup/DressupMainHeader.h"
#include "app/dressup/DressupSideMenu.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

using ButtonType = DressupSideMenu::ButtonType;
using Dressup::MainCategory;
using Reports = std::vector<std::pair<ButtonType, bool>>;

// Undo has a single form, while Delete names an on and an off button that take turns. The off form
// starts inactive, so a fresh menu shows one Delete button. No set is given for Save, which lets a
// test ask for an entry the menu does not have.
constexpr const char* Menu = R"(
<DressupSideMenu anchor="center" gap="14" states="Closet; Normal; Face" coordGroup="#coordMenus">
  <buttonSet name="Undo" type="Undo" on="#undoButton"/>
  <buttonSet name="Delete" type="Delete" on="#deleteButton" off="#deleteOffButton"/>
  <Q7Button id="undoButton" style="round"/>
  <DressupCoordGroupMenu id="coordMenus" states="Book; Save" layout="column" gap="14">
    <Q7Button id="deleteButton" style="round"/>
    <Q7Button id="deleteOffButton" style="round" active="false"/>
  </DressupCoordGroupMenu>
</DressupSideMenu>)";

class DressupSideMenuTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        menu = Show(Menu)->Get<DressupSideMenu>();
        menu->SetOnButtonAction({this, [this](ButtonType type, bool on) { reports.emplace_back(type, on); }});
        Step(2);
    }

    Ref<DressupSideMenu> menu;
    Reports reports;
};

} // namespace

TEST_F(DressupSideMenuTest, DeleteAlternatesBetweenItsTwoFormsAndReportsEach)
{
    // The flag tells which form was tapped: true for the on button, false for the off one.
    Tap("deleteButton");
    EXPECT_EQ(reports, (Reports{{ButtonType::Delete, true}}));
    EXPECT_TRUE(IsShown("deleteOffButton"));
    EXPECT_FALSE(IsShown("deleteButton"));
    Tap("deleteOffButton");
    EXPECT_EQ(reports, (Reports{{ButtonType::Delete, true}, {ButtonType::Delete, false}}));
    WaitFor("deleteButton");
    EXPECT_FALSE(IsShown("deleteOffButton"));

    // Without an alternative form a button is only greyed.
    menu->SetButtonEnable(ButtonType::Undo, false);
    EXPECT_FALSE(Find<Q7Button>("undoButton")->IsInteractable());
    menu->SetButtonEnable(ButtonType::Save, false); // No such entry: nothing happens.
}

TEST_F(DressupSideMenuTest, NoSavedOutfitEndsDeleteModeWithAReportBeforeTheButtonGreys)
{
    Tap("deleteButton");
    reports.clear();
    // The report is there as soon as the call returns, so it is checked before a frame passes; the
    // forms on screen are looked at after a step. Clearing the list first keeps the tap's own
    // {Delete, true} out of the comparison.
    menu->EnableCoordDelete(false);
    EXPECT_EQ(reports, (Reports{{ButtonType::Delete, false}}));
    Step();
    EXPECT_TRUE(IsShown("deleteButton"));
    EXPECT_FALSE(IsShown("deleteOffButton"));
    EXPECT_FALSE(Find<Q7Button>("deleteButton")->IsInteractable());
}

TEST_F(DressupSideMenuTest, ACategoryLaysTheMenuOutAndLeavingTheBookEndsDeleteMode)
{
    const Ref<Animator> animator = menu->GetNode().Get<Animator>();
    const Ref<Animator> group = Find("coordMenus")->Get<Animator>();
    struct Case {
        MainCategory category;
        int tab;
        bool save;
        bool reports;
    };
    // The book is the one category here that reports nothing. The other four send {Delete, false}
    // although delete mode was never entered, so a listener has to accept an end without a start.
    for (const auto& [category, tab, save, reported] : {
             Case{MainCategory::COORDBOOK, DressupSideMenu::kNormalTab, false, false},
             Case{MainCategory::MAKEUP, DressupSideMenu::kFaceTab, true, true},
             Case{MainCategory::PERFUME, DressupSideMenu::kFaceTab, true, true},
             Case{MainCategory::WEARING, DressupSideMenu::kClosetTab, true, true},
             Case{MainCategory::CLOTHES, DressupSideMenu::kNormalTab, true, true},
         }) {
        reports.clear();
        menu->SetCategory(category);
        EXPECT_EQ(animator->GetInt("tab"), tab) << static_cast<int>(category);
        EXPECT_EQ(group->GetBool("save"), save) << static_cast<int>(category);
        const Reports expected = reported ? Reports{{ButtonType::Delete, false}} : Reports{};
        EXPECT_EQ(reports, expected) << static_cast<int>(category);
    }
}

class DressupMainHeaderTest : public ScreenTest {};

TEST_F(DressupMainHeaderTest, TheBackKeyGoesBackInTheBookAndLeavesElsewhere)
{
    const auto header =
        Open(layers->AddLayerAsync<DressupMainHeader>(LayerType::Back, SubLayerType::DressupMainHeader));
    std::vector<std::string> events;
    header->OnCloseEvent = {this, [&] { events.push_back("close"); }};
    header->OnBackTo = {this, [&] { events.push_back("back"); }};
    header->OnSwitchBGColorEvent = {this, [&] { events.push_back("colour"); }};
    // The same key has two meanings. After SwitchButton(true) it raises OnBackTo; after
    // SwitchButton(false) the back button is hidden and the key raises OnCloseEvent, just as the
    // home button does.
    header->SwitchButton(true);
    header->OnBack(DressupMainHeader::BackReason::BackKey);
    Tap("switchBGColorButton");
    header->SwitchButton(false);
    EXPECT_FALSE(IsShown("backButton"));
    header->OnBack(DressupMainHeader::BackReason::BackKey);
    Tap("toHomeButton");
    EXPECT_EQ(events, (std::vector<std::string>{"back", "colour", "close", "close"}));
}

} // namespace Verant::Pomlet
