/*
 * Passes the taps on the redecoration controls to callbacks given by the owner and keeps the
 * visible buttons in step with the current mode. In the main layer two flags, coordinate mode and
 * tutorial, feed UpdateMode, which sets the mode-dependent controls in one place; hiding the UI
 * overrides them without touching the flags, so showing it again restores the same mode. The
 * island layer clones one tab per sub-category and reports the chosen one through its own
 * callback, the first time a few frames after Setup.
 */
#include "app/redecoration/RedecorateMainLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RedecorateMainLayer);
REGISTER_COMPONENT(RedecorateIslandLayer);

using PotLayout::SubCategory;

namespace {

// Frames that pass between Setup and the report of the default tab.
constexpr int ReportFrames = 2;

/// The sub-categories in the order of their tabs, with what each tab reads.
std::vector<std::pair<SubCategory, std::string>> SubCategoryTabs()
{
    return {
        {SubCategory::All, Localize("すべて")},
        {SubCategory::Tree, Localize("ツリー")},
        {SubCategory::Base, Localize("台座")},
        {SubCategory::Ground, Localize("グラウンド")},
        {SubCategory::Rug, Localize("ラグ")},
        {SubCategory::Fence, Localize("フェンス")},
        {SubCategory::IslandBackL, Localize("島デコ左後")},
        {SubCategory::IslandBackR, Localize("島デコ右後")},
        {SubCategory::IslandFrontL, Localize("島デコ左前")},
        {SubCategory::IslandFrontR, Localize("島デコ右前")},
        {SubCategory::FrontL, Localize("手前左")},
        {SubCategory::FrontR, Localize("手前右")},
        {SubCategory::Sky, Localize("空")},
        {SubCategory::BackgroundColor, Localize("背景色")},
        {SubCategory::Frame, Localize("フレーム")},
        {SubCategory::Ornament, Localize("オーナメント")},
        {SubCategory::IslandSoundBgm, Localize("BGM")},
        {SubCategory::IslandSoundEnvironment, Localize("環境音")},
        {SubCategory::Filter, Localize("フィルター")},
        {SubCategory::IslandRamble, Localize("おさんぽポムレット")},
    };
}

// A missing button or an empty callback is skipped, so the owner may leave out events it has no
// use for.
void Wire(const Ref<Q7Button>& button, const Callback<>& action)
{
    if (button && action)
        button->OnClick(action);
}

} // namespace

void RedecorateMainLayer::Describe(Fields& fields)
{
    TabSelectCore::Describe(fields);
    FIELDS(undoButton, undoDisableObject, saveButton, deleteModeButton, backButton, closeButton, applyButton,
           coordButton, coordButtonOff, tabBar, coordTitleBar, uiHideButton, reloadButton, undoButtonObject,
           homOnOffButton, pomletOnOffButton, homOnOffIcon, pomletOnOffIcon);
}

// The events are stored as well as wired, because OnBack calls some of them directly. The layer is
// then put into its starting state, with the buttons of the current mode and undo disabled.
void RedecorateMainLayer::SetButtonEvents(Events given)
{
    events = std::move(given);
    Wire(undoButton, events.undo);
    Wire(saveButton, events.save);
    Wire(deleteModeButton, events.deleteMode);
    Wire(backButton, events.back);
    Wire(closeButton, events.close);
    Wire(applyButton, events.apply);
    Wire(coordButton, events.coordList);
    Wire(uiHideButton, events.hideUi);
    Wire(reloadButton, events.reload);
    WireToggle(homOnOffButton, homOnOffIcon, events.homOnOff);
    WireToggle(pomletOnOffButton, pomletOnOffIcon, events.pomletOnOff);
    UpdateMode();
    EnableUndo(false);
}

void RedecorateMainLayer::WireToggle(const Ref<Q7Toggle>& toggle, const Ref<Icon>& icon,
                                     const Callback<void(bool)>& action)
{
    // The icon is dimmed even when no callback was given. This runs on a change of value, so
    // wiring alone leaves the icon's opacity as it is.
    toggle->OnValueChanged(this, [icon, action](bool on) {
        SetImageOpacity(icon, on);
        if (action)
            action(on);
    });
}

void RedecorateMainLayer::SetImageOpacity(const Ref<Icon>& icon, bool on)
{
    if (icon)
        icon->SetAlpha(on ? 1.0f : IconOffOpacity);
}

void RedecorateMainLayer::ModeToCoordList()
{
    isCoordMode = true;
    UpdateMode();
}

void RedecorateMainLayer::ModeToMain()
{
    isCoordMode = false;
    UpdateMode();
}

// Coordinate mode and main mode show opposite sets of controls. In main mode exactly one of
// coordButton and coordButtonOff is visible: the off variant takes the button's place during the
// tutorial, and in coordinate mode both are hidden.
void RedecorateMainLayer::UpdateMode()
{
    deleteModeButton->SetActive(isCoordMode);
    saveButton->SetActive(isCoordMode);
    backButton->SetActive(isCoordMode);
    coordTitleBar->SetActive(isCoordMode);
    applyButton->SetActive(!isCoordMode);
    closeButton->SetActive(!isCoordMode);
    tabBar->SetActive(!isCoordMode);
    coordButton->SetActive(!isCoordMode && !isTutorial);
    coordButtonOff->SetActive(!isCoordMode && isTutorial);
}

void RedecorateMainLayer::EnableUndo(bool enable)
{
    undoButton->SetActive(enable);
    undoDisableObject->SetActive(!enable);
}

void RedecorateMainLayer::SetTutorialMode()
{
    isTutorial = true;
    UpdateMode();
}

// Hiding switches the mode's controls off one by one but leaves isCoordMode and isTutorial
// untouched, so UpdateMode can bring back the right set. The uiHideButton itself stays active,
// since it is the way back; the base class slides the tab area.
void RedecorateMainLayer::ShowHideUI(bool show)
{
    isUiShown = show;
    if (show) {
        UpdateMode();
    } else {
        for (const Ref<Q7Button>& button :
             {deleteModeButton, saveButton, backButton, applyButton, coordButton, closeButton})
            button->SetActive(false);
        coordButtonOff->SetActive(false);
        tabBar->SetActive(false);
        coordTitleBar->SetActive(false);
    }
    reloadButton->SetActive(show);
    undoButtonObject->SetActive(show);
    homOnOffButton->SetActive(show);
    pomletOnOffButton->SetActive(show);
    if (const auto animator = uiHideButton->GetNode().Get<Animator>())
        animator->SetBool("show", show);
    TabSelectCore::ShowHideUI(show);
}

// The order of the tests matters: with the UI hidden, back goes to hideUi in either mode, before
// it can leave the saved layouts or close the screen. An event that wasn't given makes back do
// nothing.
void RedecorateMainLayer::OnBack(BackReason)
{
    if (!isUiShown) {
        if (events.hideUi)
            events.hideUi();
    } else if (isCoordMode) {
        if (events.back)
            events.back();
    } else if (events.close) {
        events.close();
    }
}

void RedecorateIslandLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(tabParent, tabTemplate);
}

// Meant to be called once, as the clones are added to the tabs already there. The template is
// switched off and each clone switched on, so the template never appears as a tab of its own.
void RedecorateIslandLayer::Setup(SubCategory defaultTab, Callback<void(SubCategory)> callback,
                                  std::function<bool(SubCategory)> isNew, bool showNewBadge)
{
    onChange = std::move(callback);
    tabTemplate->SetActive(false);
    for (const auto& [category, label] : SubCategoryTabs()) {
        const auto tab = Instantiate(tabTemplate, tabParent);
        tab->SetActive(true);
        // The node is named after the enumerator, so Tree gives "TreeTab".
        tab->GetNode().SetName(std::string(EnumTableOf<SubCategory>().NameOf(static_cast<int>(category))) + "Tab");
        if (const auto text = tab->GetNode().GetInChildren<Text>(Search::IncludeInactive))
            text->SetText(label);
        tab->OnClick(this, [this, category] {
            // The kind already chosen keeps its list as it is.
            if (category != current)
                Select(category);
        });
        if (const auto badge = tab->GetNode().FindDescendant("newBadge"))
            badge->SetActive(showNewBadge && isNew && isNew(category));
        tabs.emplace_back(category, tab);
    }
    // The default goes straight to Select, without the check the click handler makes, so it is
    // reported whatever current holds. The owner's callback doesn't run inside Setup.
    ReportLater(defaultTab).Forget();
}

Task<> RedecorateIslandLayer::ReportLater(SubCategory tab)
{
    co_await DelayFrames(ReportFrames, Lifetime());
    Select(tab);
}

void RedecorateIslandLayer::Select(SubCategory tab)
{
    // Set before the callback runs, so that a further tap on the same tab is already ignored.
    current = tab;
    for (const auto& [category, button] : tabs) {
        if (const auto on = button->GetNode().FindDescendant("on"))
            on->SetActive(category == tab);
    }
    if (onChange)
        onChange(tab);
}

} // namespace Verant::Pomlet
