#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <vector>

namespace Verant::Pomlet {

/// The title bar of a list whose tabs switch between kinds of rows, with a marker that slides under the chosen tab.
/// The header that derives from it names the marker among its fields and gives the tabs in `BindTabs`.
template<typename Category>
class TabbedListHeader : public AbstractSubLayer {
public:
    /// One tab and the rows it chooses.
    struct TabInfo {
        Category category{};
        Ref<Q7Toggle> toggle;
    };

    /// The marker slides under the tab and shows.
    void SelectTab(const TabInfo& tab, float seconds)
    {
        Node& marker = selectTab->GetNode();
        Tweens::Kill(marker);
        Tweens::Kill(selectTab);
        const float x = tab.toggle->GetNode().template Get<RectTransform>()->AnchoredPosition().x;
        Tweens::SlideX(marker, x, seconds, Ease::OutQuart);
        Tweens::Fade(selectTab, 1, seconds);
    }

protected:
    /// How quickly the marker follows a tab that the player chose.
    static constexpr float TabSlideSeconds = 0.1f;

    /// Takes `tabs` as the row: `first` is chosen at once, before the call returns, and each tab that turns on
    /// chooses its own and draws the marker under it.
    void BindTabs(std::vector<TabInfo> tabs, Callback<void(Category)> changeCategory, Category first)
    {
        onChangeCategory = std::move(changeCategory);
        tabInfos = std::move(tabs);
        // The first rows are chosen by the opening, not by a tap: they are never dropped as one.
        if (onChangeCategory)
            onChangeCategory(first);
        if (const TabInfo* tab = TabOf(first))
            tab->toggle->SetIsOnWithoutNotify(true);
        tabListeners.Clear();
        for (const TabInfo& tab : tabInfos)
            tabListeners.Add(tab.toggle->OnValueChanged(this, [this, tab](bool on) {
                if (!on)
                    return;
                if (onChangeCategory)
                    onChangeCategory(tab.category);
                SelectTab(tab, TabSlideSeconds);
            }));
    }

    /// The tab of `category`, when the row has one.
    const TabInfo* TabOf(Category category) const
    {
        const auto index = static_cast<std::size_t>(category);
        return index < tabInfos.size() ? &tabInfos[index] : nullptr;
    }

    Ref<Q7Image> selectTab;
    std::vector<TabInfo> tabInfos;

private:
    Callback<void(Category)> onChangeCategory;
    SubscriptionGroup tabListeners;
};

} // namespace Verant::Pomlet
