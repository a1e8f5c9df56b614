#pragma once

#include "app/core/AbstractHandler.h"
#include "app/wishlist/WishlistLayer.h"

namespace Verant::Pomlet {

class GlobalTelopBar;
class ProfileData;

/// What the handlers of an item list keep alike, the wish lists and the board's item picker: whose list is open, the
/// priority switches, the taps of a cell that both answer alike, and the news ticker that stands in front of the list
/// while it is open.
class ItemListHandlerBase : public AbstractHandler {
public:
    explicit ItemListHandlerBase(IAppHandlers& handlers);
    ~ItemListHandlerBase() override;

protected:
    /// Starts an opening on `data`'s lists: the player's own or another's, the priority switches off.
    void BeginOpening(Ref<ProfileData> data);
    /// What the opening gives the screen, on `tab`, with the cells' taps; the list's other actions are for the
    /// handler to add.
    template<typename MainTab>
    ItemListSetup<MainTab> OpeningSetup(MainTab tab, ItemListCellActions cellActions) const
    {
        ItemListSetup<MainTab> setup;
        setup.isMyList = isMyList;
        setup.isWishPriority = isWishPriority;
        setup.isDoublePriority = isDoublePriority;
        setup.profileData = profileData;
        setup.wishCount = &WishCount();
        setup.totalCount = &TotalCount();
        setup.mainTab = tab;
        setup.cellActions = std::move(cellActions);
        return setup;
    }
    /// A cell's taps: the item and its wish mark go to the list's own handling, the private mark, the held-count
    /// label and the creatures' use count are answered alike.
    ItemListCellActions CellActions(Callback<void(const ItemListEntry&)> onSelectItem,
                                    Callback<void(const std::string&, bool)> onCheckWish);
    Task<> OnCheckPrivate(std::string itemId, bool isOn);
    /// How many of the player's creatures wear an item.
    int GetPomletUseCount(const std::string& itemId) const;
    /// Brings the ticker in front of the list's screen and offers the lesson of the item lists.
    Task<> ShowTicker();
    /// Takes the ticker away with the list, unless it stood before the list opened.
    void CloseTicker();

    Ref<ProfileData> profileData;
    bool isMyList = true;
    bool isWishPriority = false;
    bool isDoublePriority = false;

private:
    const ReactiveProperty<int>& WishCount() const;
    const ReactiveProperty<int>& TotalCount() const;

    Weak<GlobalTelopBar> telopBar;
};

} // namespace Verant::Pomlet
