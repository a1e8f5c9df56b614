#pragma once

#include "app/core/items/InventoryDefine.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/ui/widgets/TabMarker.h"
#include "engine/async/Wait.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

#include <map>

namespace Verant::Pomlet {

/// The two rows of tabs over a list of items: the lists above, the kinds of item below, each row with a marker that
/// slides to its chosen tab. A list the player turns to starts on the kind that the bar names for it, not on the kind
/// chosen in the list before. The bar that derives names its toggles and the kinds each list shows.
template<typename MainTab>
class ItemListTabs : public UiComponent {
public:
    void ChangeTab(MainTab mainTab, SubCategory subTab, bool forced)
    {
        if (!forced && mainTab == currentMainTab) {
            if (subTab != currentSubTab)
                UpdateSubTab(subTab, false, true);
            return;
        }
        currentMainTab = mainTab;
        currentSubTab = FirstKindOf(mainTab);
        ShowKindsOf(mainTab);
        if (forced)
            for (const auto& [tab, toggle] : mainTabTable)
                toggle->SetIsOnWithoutNotify(tab == currentMainTab);
        UpdateSubTab(currentSubTab, true, false);
        if (onChangeTab)
            onChangeTab(currentMainTab, currentSubTab);
        MoveMarkers(!forced).Forget();
    }

    /// Chooses a kind of the list shown; `notice` tells the change and slides the markers.
    void UpdateSubTab(SubCategory subTab, bool forced, bool notice)
    {
        currentSubTab = subTab;
        if (const auto found = subTabTable.find(subTab); found != subTabTable.end()) {
            if (forced)
                for (const auto& [category, toggle] : subTabTable)
                    toggle->SetIsOnWithoutNotify(category == subTab);
            else
                found->second->SetIsOn(true);
        }
        if (!notice)
            return;
        if (onChangeTab)
            onChangeTab(currentMainTab, currentSubTab);
        MoveMarkers(!forced).Forget();
    }

    MainTab CurrentMainTab() const { return currentMainTab; }
    SubCategory CurrentSubTab() const { return currentSubTab; }

protected:
    /// Hears the toggles and opens on the list `first`, on all of its kinds.
    void SetupTabs(std::map<MainTab, Ref<Q7Toggle>> mainTabs, std::map<SubCategory, Ref<Q7Toggle>> subTabs,
                   MainTab first, Callback<void(MainTab, SubCategory)> changeTab)
    {
        onChangeTab = std::move(changeTab);
        mainTabTable = std::move(mainTabs);
        subTabTable = std::move(subTabs);
        for (const auto& [tab, toggle] : mainTabTable)
            toggle->OnValueChanged(this, [this, tab](bool on) {
                if (on)
                    ChangeTab(tab, currentSubTab, false);
            });
        for (const auto& [category, toggle] : subTabTable)
            toggle->OnValueChanged(this, [this, category](bool on) {
                if (on)
                    ChangeTab(currentMainTab, category, false);
            });
        ChangeTab(first, SubCategory::WISHLIST_ALL, true);
    }

    /// The kind a list starts on.
    virtual SubCategory FirstKindOf(MainTab mainTab) const = 0;
    /// Shows the kinds' tabs that the list has.
    virtual void ShowKindsOf(MainTab mainTab) = 0;

    Ref<RectTransform> selectMainTab;
    Ref<RectTransform> selectSubTab;

private:
    Task<> MoveMarkers(bool animated)
    {
        // The rows lay their tabs out by the next frame.
        co_await NextFrame(Lifetime());
        if (const auto main = mainTabTable.find(currentMainTab); main != mainTabTable.end())
            TabMarker::MoveTo(*selectMainTab, main->second->Rectangle(), animated);
        if (const auto sub = subTabTable.find(currentSubTab); sub != subTabTable.end())
            TabMarker::MoveTo(*selectSubTab, sub->second->Rectangle(), animated);
    }

    MainTab currentMainTab{};
    SubCategory currentSubTab = SubCategory::FASHION_ALL;
    Callback<void(MainTab, SubCategory)> onChangeTab;
    std::map<MainTab, Ref<Q7Toggle>> mainTabTable;
    std::map<SubCategory, Ref<Q7Toggle>> subTabTable;
};

} // namespace Verant::Pomlet
