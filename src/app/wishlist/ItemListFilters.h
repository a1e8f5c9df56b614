#pragma once

#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "app/wishlist/WishlistEntries.h"

#include <initializer_list>
#include <map>

namespace Verant::Pomlet {

/// The filter of a list of item entries on tabs, as the wish lists and the board's item picker keep it: each tab has a
/// setting of its own, which opens in the order that the tab's list opens in and keeps what the player chose there.
/// `MainTab` names the list's tabs, among them `MainTab::Wish`.
template<typename MainTab>
class ItemListFilters {
public:
    /// Starts anew on a list of the player's own or another's, with a fresh setting on each of `tabs`, and the filter
    /// on that of `first`.
    void Reset(ILayerHandler& layers, const ItemMasterRepository& items, bool isMyList,
               std::initializer_list<MainTab> tabs, MainTab first)
    {
        mine = isMyList;
        settings.clear();
        for (const MainTab tab : tabs)
            settings.emplace(
                tab, Filter::ItemFilterSetting(WishlistEntries::DefaultSort(mine, tab == MainTab::Wish), {}, 0, ""));
        handler = Make<Filter::ItemFilterHandler>(layers, items, settings[first], Filter::Mode::NORMAL);
    }

    /// Lets the filter go with the list's screen.
    void Clear() { handler = nullptr; }
    /// The filter; none while no list is open.
    const Ref<Filter::ItemFilterHandler>& Handler() const { return handler; }

    /// Puts the tab's own setting in force.
    void ChangeTab(MainTab tab)
    {
        if (handler)
            handler->SetSetting(settings[tab]);
    }

    /// Opens the filter's screen on the tab's setting, with the orders that the tab offers; `onClose` hears whether
    /// the player changed it.
    void OpenScreen(MainTab tab, Callback<void(bool)> onClose)
    {
        if (!handler)
            return;
        handler->SetSetting(settings[tab]);
        handler
            ->OpenFilterLayer(std::move(onClose), settings[tab].SortTypeSetting,
                              WishlistEntries::HiddenSorts(mine, tab == MainTab::Wish))
            .Forget();
    }

    /// Keeps the filter's setting as the tab's own, after the player changed it; whether there was a filter to keep.
    bool KeepChange(MainTab tab)
    {
        if (!handler)
            return false;
        settings[tab] = handler->Setting();
        return true;
    }

private:
    Ref<Filter::ItemFilterHandler> handler;
    std::map<MainTab, Filter::ItemFilterSetting> settings;
    bool mine = true;
};

} // namespace Verant::Pomlet
