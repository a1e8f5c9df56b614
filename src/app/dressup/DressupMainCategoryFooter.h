#pragma once

#include "app/dressup/DressupCategorySelectLayer.h"
#include "app/dressup/DressupSideMenu.h"

namespace Verant::Pomlet {

class Q7Button;

/// The main row of the dressing footer: the tabs of the closet and the way into the book of saved outfits, the apply
/// button, and the side menu of the buttons that act on the whole outfit. In the book the tabs and the item buttons
/// give way to the book's bar and menu, the swap button among them. A second press of apply within a second is
/// ignored.
class DressupMainCategoryFooter : public DressupCategorySelectLayer {
public:
    using ButtonType = DressupSideMenu::ButtonType;

    void Describe(Fields& fields) override;

    Callback<> OnCloseEvent;
    Callback<> OnApplyEvent;
    Callback<> OnFilterSelectEvent;
    /// The swap button, which turns the avatar round.
    Callback<> OnSwapEvent;

    /// Shows the book's bar and menu in place of the tabs and the item buttons.
    void SwitchMenu(bool toCoordinateBook);
    /// Out of the book, to the tab last chosen.
    void BackTo();
    /// The apply button is shown everywhere but in the book.
    void SwitchApplyButton(bool isCoordBook);
    void SetCoordBookButtonDisable();
    /// The swap button shows only where the avatar can turn: not on the tab of what it wears.
    void ShowSwapButton(bool shown);
    void SetSideMenuButtonAction(Callback<void(ButtonType, bool)> action);
    void SetSideMenuEnable(ButtonType type, bool enable);
    void SetSideMenuActive(ButtonType type, bool active);
    void EnableCoordDelete(bool enable);
    DressupSideMenu& SideMenu() const { return *sideMenu; }

protected:
    Task<> OnOpen() override;
    int Parse(std::string_view name) const override;

private:
    Task<> Apply();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> filterButton;
    Ref<Q7Button> swapButton;
    Ref<DressupSideMenu> sideMenu;
    Ref<Node> funcMenus;
    Ref<Node> tabBar;
    Ref<Node> coordMenus;
    Ref<Node> coordBar;
    Ref<Q7Button> coordBookButton;
    Ref<Node> coordBookGrayButton;
    Ref<RectTransform> sideMenuTransform;
};

} // namespace Verant::Pomlet
