/*
 * Keeps two levels of tabs in step with one current main tab and one current sub tab. Taps on
 * either level arrive at ChangeTab, which hands a move within the same main tab to UpdateSubTab
 * and otherwise switches the whole sub row. After a change the callback hears the sub tab first,
 * and the markers move a frame later.
 */
#include "app/myshop/history/MyShopHistoryTab.h"

#include "app/ui/widgets/TabMarker.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopHistoryTab);

void MyShopHistoryTab::Describe(Fields& fields)
{
    FIELDS(selectMainTab, selectSubTab, buySellTab, shopHistoryTab, sellTab, buyTab, favoriteTab, visitTab);
}

MyShopHistoryTab::MainTab MyShopHistoryTab::MainTabOf(DataType subTab)
{
    return subTab == DataType::Buy || subTab == DataType::Sell ? MainTab::BuySell : MainTab::ShopHistory;
}

void MyShopHistoryTab::Setup(MainTab defaultMainTab, Callback<void(DataType)> changeTab)
{
    onChangeTab = std::move(changeTab);
    mainTabTable = {{MainTab::BuySell, buySellTab}, {MainTab::ShopHistory, shopHistoryTab}};
    for (const auto& [tab, toggle] : mainTabTable)
        toggle->OnValueChanged(this, [this, tab](bool on) {
            // Only the toggle that turns on acts; the one that turns off is ignored, so a tap
            // makes one change.
            if (on)
                ChangeTab(tab, currentSubTab, false);
        });
    subTabTable = {{DataType::Sell, sellTab},
                   {DataType::Buy, buyTab},
                   {DataType::Favorite, favoriteTab},
                   {DataType::Visit, visitTab}};
    for (const auto& [type, toggle] : subTabTable)
        toggle->OnValueChanged(this, [this, type](bool on) {
            if (on)
                ChangeTab(currentMainTab, type, false);
        });
    // Forced, because the current tabs already start as BuySell and Sell: an unforced call with
    // those values would return without telling the callback.
    ChangeTab(defaultMainTab, DataType::Sell, true);
}

// `subTab` counts only while the main tab stays the same. From Buy, a tap on ShopHistory passes
// Buy along but selects Favorite, and a tap back on BuySell selects Sell.
void MyShopHistoryTab::ChangeTab(MainTab mainTab, DataType subTab, bool forced)
{
    if (!forced && mainTab == currentMainTab) {
        if (subTab != currentSubTab)
            UpdateSubTab(subTab, false, true);
        return;
    }
    currentMainTab = mainTab;
    currentSubTab = mainTab == MainTab::BuySell ? DataType::Sell : DataType::Favorite;
    for (const auto& [type, toggle] : subTabTable)
        toggle->GetNode().SetActive(MainTabOf(type) == mainTab);
    if (forced)
        for (const auto& [tab, toggle] : mainTabTable)
            toggle->SetIsOnWithoutNotify(tab == currentMainTab);
    // No notice is asked for, since the lines below notify and move the markers themselves; with
    // it, both would happen twice.
    UpdateSubTab(currentSubTab, forced, false);
    if (onChangeTab)
        onChangeTab(currentSubTab);
    MoveTabProcess(!forced).Forget();
}

void MyShopHistoryTab::UpdateSubTab(DataType subTab, bool forced, bool notice)
{
    // Stored before the toggle is switched on: if that calls ChangeTab again, the sub tab already
    // matches and the call ends there.
    currentSubTab = subTab;
    if (const auto found = subTabTable.find(subTab); found != subTabTable.end()) {
        if (forced)
            for (const auto& [type, toggle] : subTabTable)
                toggle->SetIsOnWithoutNotify(type == subTab);
        else
            found->second->SetIsOn(true);
    }
    if (!notice)
        return;
    if (onChangeTab)
        onChangeTab(currentSubTab);
    MoveTabProcess(!forced).Forget();
}

// The current tabs are read after the wait, so when two changes fall within one frame both moves
// head for the later tab.
Task<> MyShopHistoryTab::MoveTabProcess(bool isAnimation)
{
    // The rows lay their tabs out by the next frame.
    co_await NextFrame(Lifetime());
    if (const auto main = mainTabTable.find(currentMainTab); main != mainTabTable.end())
        TabMarker::MoveTo(*selectMainTab, main->second->Rectangle(), isAnimation);
    if (const auto sub = subTabTable.find(currentSubTab); sub != subTabTable.end())
        TabMarker::MoveTo(*selectSubTab, sub->second->Rectangle(), isAnimation);
}

} // namespace Verant::Pomlet
